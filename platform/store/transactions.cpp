// A store call's transaction, and the read transaction kept from one call
// to the next.
#include "platform/store/volume_file.h"

namespace store {

namespace {

// While the volume is as stamped before the kept read began, nothing that
// any process committed is missing from it.
bool KeptReadCurrent(VolumeFile& file)
{
    return file.readKept && StillCurrent(file, file.keptStamp);
}

}  // namespace

void EndKeptRead(VolumeFile& file)
{
    if (!file.readKept)
        return;
    file.readKept = false;
    DWORD error = GetLastError();
    if (!Statement(file, kCommit).Run())
        Statement(file, kRollback).Run();
    SetLastError(error);
}

void LeaveKeptReadFor(VolumeFile& file, sqlite3_stmt* statement)
{
    if (!file.readKept || file.callTransactions > 0)
        return;  // nothing kept, or the call's own transaction decided
    if (!statement || !sqlite3_stmt_readonly(statement) || !KeptReadCurrent(file))
        EndKeptRead(file);
}

Transaction::Transaction(VolumeFile& file, bool write)
    : file_(file), inBatch_(file.batchDepth > 0), write_(write)
{
    // Decided before this call counts as under way: the stamp is known only
    // between calls.
    joined_ = !inBatch_ && !write && KeptReadCurrent(file);
    ++file.callTransactions;
    if (joined_) {
        began_ = true;
        return;
    }
    if (inBatch_ && !write) {
        began_ = true;
        done_ = true;
        return;
    }
    if (inBatch_ && sqlite3_get_autocommit(file.db)) {
        // SQLite rolled the batch back (a full disk, an I/O error): what
        // follows must not commit on its own as if it were still batched.
        SetLastError(ERROR_GEN_FAILURE);
        return;
    }
    if (!inBatch_) {
        EndKeptRead(file);
        if (!write)
            stamp_ = StampNow(file);
    }
    if (write_)
        ++file.writeGeneration;
    Statement begin(file, inBatch_ ? kSavepoint : write ? kBeginWrite : kBegin);
    began_ = begin.Run();
    done_ = !began_;
}

Transaction::~Transaction()
{
    if (!done_) {
        DWORD error = GetLastError();
        Statement(file_, inBatch_ ? kRollbackTo : kRollback).Run();
        if (inBatch_)
            Statement(file_, kRelease).Run();
        else
            file_.readKept = false;  // a kept read ends with a call that failed in it
        SetLastError(error);
    }
    if (write_)
        ++file_.writeGeneration;
    --file_.callTransactions;
}

bool Transaction::Commit()
{
    if (inBatch_ && !write_)
        return began_;
    if (done_)
        return false;
    if (joined_ || (!write_ && !inBatch_ && stamp_.known)) {
        file_.readKept = true;
        if (!joined_)
            file_.keptStamp = stamp_;
        done_ = true;
        return true;
    }
    Statement commit(file_, inBatch_ ? kRelease : kCommit);
    if (!commit.Run())
        return false;
    done_ = true;
    return true;
}

}  // namespace store
