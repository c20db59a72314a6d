/*
 * A backup file is replayed into the device in three stages. First the check pass verifies the
 * file and its record count. Then the program's own databases and the three Outlook folders are
 * emptied. Then every field goes to the applier for its kind. Item fields build a new item that is
 * saved at its id field, and link rows that named the item's old id are moved to its new id.
 * Own-row fields are collected and written at their final field. Store writes go in batches that
 * end before any database is dropped and at the end. Each failure is logged and counted in
 * BackupJob.failures.
 */
#include "backup/restore_pass.h"

#include "backup/backup_file.h"
#include "backup/check_pass.h"
#include "backup/item_build.h"
#include "backup/item_fields.h"
#include "backup/own_rows.h"
#include "backup/progress.h"
#include "backup/record_shape.h"
#include "backup/rekey.h"
#include "backup/state.h"
#include "core/anniversary_save.h"
#include "core/link_tables.h"
#include "core/own_databases.h"
#include "core/rich_ink_body.h"

#include <vector>

namespace {

using FieldApplier = void (*)(WORD id, const BYTE* data, WORD length);

// The table is indexed by the field's kind byte, so its order must follow the kind values 1 to 10.
// ReplayFields skips every other kind, so slot 0 is never called.
const FieldApplier kRestoreAppliers[] = {
    nullptr,
    RestoreContactField,
    RestoreAppointmentField,
    RestorePlanLinkField,
    RestoreAnniversaryField,
    RestoreIdCounterField,
    RestoreTaskLinkField,
    RestoreNoteField,
    RestoreTaskField,
    RestoreNoteFileLinkField,
    RestoreAnniversaryTextField,
};

// ---- failures ----------------------------------------------------------------------

void ReportFailure(const wchar_t* kind, uint32_t oldId, const wchar_t* what, HRESULT result)
{
    // Each failure is written to the debug output and counted. The progress dialog treats any
    // nonzero count as a failed restore.
    NKDbgPrintfW(L"restore: %s %lu: %s (0x%08lX)\r\n", kind, static_cast<unsigned long>(oldId), what,
                 static_cast<unsigned long>(result));
    ++BackupJob.failures;
}

template <class I>
void ReportRefusals(const ItemBuild<I>& build, const wchar_t* kind, uint32_t oldId)
{
    // A refused id of five digits fits in this buffer. The explicit terminator covers _snwprintf,
    // which writes none when it truncates.
    wchar_t what[48];
    for (const FieldRefusal& refusal : build.Refusals()) {
        _snwprintf(what, ARRAYSIZE(what), L"field %u refused", refusal.id);
        what[ARRAYSIZE(what) - 1] = L'\0';
        ReportFailure(kind, oldId, what, refusal.result);
    }
}

// ---- store batches ----------------------------------------------------------------

// The restore's writes reach the store in transactions of about this many
// records (or deleted items): a restore killed part way loses at most the
// one under way, and the next run starts over from the reset anyway.
constexpr uint32_t kRecordsPerBatch = 100;

bool batchOpen = false;
uint32_t deletedItems = 0;
uint32_t batchBegan = 0;  // records done and items deleted when it began

// Progress moves one step per check record, per reset step and per finished record. Adding deleted
// items, which take no progress step, lets a large deletion fill batches too.
uint32_t RecordsDone()
{
    return BackupJob.position + deletedItems;
}

void BeginRestoreBatch()
{
    batchOpen = CeStoreBeginBatch(&DiaryVolume) != FALSE;
    batchBegan = RecordsDone();
    // Without a batch every write commits on its own: slower, no less whole.
    if (!batchOpen)
        NKDbgPrintfW(L"restore: writes not batched (error %lu)\r\n", GetLastError());
}

void EndRestoreBatch()
{
    // A batch that fails to end counts as a single failure, however many records it held.
    if (batchOpen && !CeStoreEndBatch(&DiaryVolume)) {
        NKDbgPrintfW(L"restore: a batch of records not stored (error %lu)\r\n", GetLastError());
        ++BackupJob.failures;
    }
    batchOpen = false;
}

// Between records: a batch that holds enough is committed and another begun.
void NextBatchWhenFull()
{
    // Example: with batchBegan at 250, the batch is committed and a new one begun once RecordsDone
    // reaches 350. Nothing happens while no batch is open.
    if (batchOpen && RecordsDone() - batchBegan >= kRecordsPerBatch) {
        EndRestoreBatch();
        BeginRestoreBatch();
    }
}

// ---- what the replay holds ----------------------------------------------------------

// The fields after an item's final field: a contact's further properties,
// set on the saved contact and stored once they have all come; an
// appointment's exceptions (one occurrence at a time) and recipients.
struct AfterFields {
    // Contact: the saved contact in its property form.
    ComRef<IItem> contact;
    // Appointment: the series reopened for the current exception or
    // recipient.
    ComRef<IAppointment> exceptionSeries;
    // EndException saves the occurrence first and only then drops the pattern and the series it
    // was found through.
    ComRef<IRecurrencePattern> exceptionPattern;
    ComRef<IAppointment> occurrence;
    ComRef<IAppointment> recipientSeries;
    ComRef<IRecipient> recipient;
};

struct RestoreState {
    ComRef<IPOutlookItemCollection> contacts;
    ItemBuild<IContact> contact;
    ItemBuild<IAppointment> appointment;
    ItemBuild<ITask> task;
    // The item record that ended last: its id in the file and its new id
    // (0 when it was not saved).
    uint32_t oldOid = 0;
    uint32_t newOid = 0;
    // The start of the appointment under way, for finding its occurrences.
    SeriesStart start;
    AfterFields after;
    // The slots are indexed by kind byte up to KindAnniversaryText. A slot's values carry over
    // from field to field until its row's final field clears them.
    OwnRowValues rows[KindAnniversaryText + 1];
};

// This points at RestoreFromBackupFile's local state only while the fields are replayed. The
// appliers use it without a null check, so they may run only in that window.
RestoreState* replay = nullptr;

// Stores what a run of after-fields changed and lets go of it.
template <class I>
void SaveAfterFields(ComRef<I>& item, const wchar_t* kind, const wchar_t* what)
{
    // A null item means nothing was opened for these fields, so there is nothing to save. The
    // reference is dropped either way.
    if (item) {
        HRESULT saved = item->Save();
        if (FAILED(saved))
            ReportFailure(kind, replay->oldOid, what, saved);
    }
    item.Reset();
}

void EndException()
{
    AfterFields& after = replay->after;
    SaveAfterFields(after.occurrence, L"appointment", L"exception not saved");
    after.exceptionPattern.Reset();
    after.exceptionSeries.Reset();
}

void EndRecipient()
{
    AfterFields& after = replay->after;
    // The recipient is let go before the series it was added to is saved.
    after.recipient.Reset();
    SaveAfterFields(after.recipientSeries, L"appointment", L"recipient not saved");
}

void EndContactExtras()
{
    SaveAfterFields(replay->after.contact, L"contact", L"further properties not saved");
}

// Whatever the fields after the last item's end left open is stored.
void EndAfterFields()
{
    EndContactExtras();
    EndException();
    EndRecipient();
}

// ---- Pocket Outlook records -----------------------------------------------------------

// The end of an item's record: stored, its new id read and the rows that
// name its old id moved; one step whatever happened.
template <class I>
void EndItemRecord(ItemBuild<I>& build, const wchar_t* kind, const BYTE* data, WORD length,
                   bool (*const* rekeys)(CEOID, CEOID), size_t rekeyCount)
{
    // The old id comes from the id field's own data, so even an item that was never made has an id
    // to report.
    replay->oldOid = DecodeUnsignedData(data, length);
    replay->newOid = 0;
    if (!build.Made()) {
        ReportFailure(kind, replay->oldOid, L"not made", E_FAIL);
    } else {
        ReportRefusals(build, kind, replay->oldOid);
        HRESULT saved = build.Item()->Save();
        if (FAILED(saved)) {
            ReportFailure(kind, replay->oldOid, L"not saved", saved);
        } else {
            replay->newOid = OidOf(build.Item());
            // When newOid stays 0, no rows are moved, and the appliers skip the after-fields that
            // follow because each of them tests newOid.
            if (replay->newOid == 0)
                ReportFailure(kind, replay->oldOid, L"saved without an id", E_FAIL);
            // Every rekey runs while the new id is known, and one that fails does not stop the
            // others.
            for (size_t i = 0; replay->newOid != 0 && i < rekeyCount; ++i) {
                if (!rekeys[i](replay->oldOid, replay->newOid))
                    ReportFailure(kind, replay->oldOid, L"rows not moved to its new id", E_FAIL);
            }
        }
    }
    // The build is released and the progress step taken on every path, so a failed item still
    // moves the bar by one.
    build.Release();
    BackupProgressStep();
}

template <class I>
void RestoreItemField(ItemBuild<I>& build, ComRef<I> made, WORD id, const BYTE* data, WORD length)
{
    // Only field 1 hands over a new item. Every other field reaches the build only while it is
    // active.
    if (id == 1)
        build.Begin(std::move(made));
    if (build.Active())
        build.Apply(id, data, length);
}

void SetContactExtra(WORD id, const BYTE* data, WORD length)
{
    AfterFields& after = replay->after;
    // The saved contact is reopened in its property form once, at its first further property, and
    // kept until EndContactExtras saves it.
    if (!after.contact) {
        after.contact = PropertyItemOf(replay->newOid);
        if (!after.contact) {
            ReportFailure(L"contact", replay->oldOid, L"not found for its further properties", E_FAIL);
            return;
        }
    }
    HRESULT result = S_OK;
    // The picture stream is sized to the data, written and committed. Each step runs only if the
    // one before it succeeded.
    if (id == kContactPictureField) {
        ComRef<IStream> stream;
        ULARGE_INTEGER size = {};
        size.QuadPart = length;
        ULONG written = 0;
        result = after.contact->OpenProperty(kContactPictureProperty, GENERIC_WRITE, stream.Out());
        if (SUCCEEDED(result))
            result = stream->SetSize(size);
        if (SUCCEEDED(result))
            result = stream->Write(data, length, &written);
        if (SUCCEEDED(result))
            result = stream->Commit(0);
    } else {
        // An id that is not among the extra fields sets nothing, so result stays S_OK and nothing
        // is reported.
        for (const ContactExtraField& field : ContactExtraFields()) {
            if (field.id != id)
                continue;
            std::wstring text;
            CEPROPVAL value = {};
            value.propid = field.property;
            // text must live until SetProps returns, because value points into its buffer.
            if (TypeFromPropID(field.property) == CEVT_LPWSTR) {
                text = DecodeTextData(data, length);
                value.val.lpwstr = text.data();
            } else {
                value.val.ulVal = DecodeUnsignedData(data, length);
            }
            result = after.contact->SetProps(0, 1, &value);
        }
    }
    if (FAILED(result)) {
        wchar_t what[48];
        _snwprintf(what, ARRAYSIZE(what), L"field %u refused", id);
        what[ARRAYSIZE(what) - 1] = L'\0';
        ReportFailure(L"contact", replay->oldOid, what, result);
    }
}

void OpenException(const BYTE* data, WORD length)
{
    // A new original date first closes and saves the exception before it.
    EndException();
    AfterFields& after = replay->after;
    DATE start = 0;
    ComRef<IDispatch> series;
    HRESULT result = E_FAIL;
    // The occurrence is looked for at the series' start time on the exception's date. A date that
    // cannot be read leaves result at E_FAIL, and that is reported below.
    if (replay->start.OccurrenceDate(data, length, &start) &&
        SUCCEEDED(result = OutlookApp->GetItemFromOid(static_cast<long>(replay->newOid), series.Out()))) {
        after.exceptionSeries = ItemAs<IAppointment>(series.Get(), IID_IAppointment);
        if (after.exceptionSeries)
            result = after.exceptionSeries->GetRecurrencePattern(after.exceptionPattern.Out());
        if (SUCCEEDED(result) && after.exceptionPattern)
            result = after.exceptionPattern->GetOccurrence(start, after.occurrence.Out());
    }
    if (FAILED(result) || !after.occurrence)
        ReportFailure(L"appointment", replay->oldOid, L"occurrence of an exception not found", result);
}

void EndExceptionWithFlag(const BYTE* data, WORD length)
{
    AfterFields& after = replay->after;
    // Only a set flag deletes the occurrence. EndException then runs either way.
    if (after.occurrence && DecodeFlagData(data, length)) {
        HRESULT deleted = after.occurrence->Delete();
        if (FAILED(deleted))
            ReportFailure(L"appointment", replay->oldOid, L"occurrence not deleted", deleted);
    }
    EndException();
}

void RestoreExceptionField(WORD id, const BYTE* data, WORD length)
{
    int part = ExceptionPartOf(id);
    if (part == kExceptionOriginalDate) {
        OpenException(data, length);
        return;
    }
    if (part == kExceptionDeleted) {
        EndExceptionWithFlag(data, length);
        return;
    }
    // Parts that arrive when no occurrence was found are dropped; the failure was already reported
    // when the exception opened.
    IAppointment* occurrence = replay->after.occurrence.Get();
    if (!occurrence)
        return;
    HRESULT result = ApplyExceptionField(occurrence, part, data, length);
    if (FAILED(result))
        ReportFailure(L"appointment", replay->oldOid, L"exception field refused", result);
}

void RestoreRecipientField(WORD id, const BYTE* data, WORD length)
{
    AfterFields& after = replay->after;
    // Any recipient field closes an open exception, so that occurrence is saved before the series
    // is reopened for recipients.
    EndException();
    // An empty field returns before anything else. An empty name therefore neither starts a new
    // recipient nor ends the one before it.
    if (length == 0)
        return;
    if (IsRecipientName(id)) {
        EndRecipient();
        ComRef<IDispatch> series;
        if (SUCCEEDED(OutlookApp->GetItemFromOid(static_cast<long>(replay->newOid), series.Out())))
            after.recipientSeries = ItemAs<IAppointment>(series.Get(), IID_IAppointment);
    }
    // An address without its name is nothing to add.
    bool completes = !IsRecipientName(id) && after.recipient;
    // completes was read before this call. An address completes a recipient only when a name had
    // already opened one, and then the series is saved.
    HRESULT result = ApplyRecipientField(after.recipientSeries.Get(), id, data, length, after.recipient);
    if (completes && SUCCEEDED(result))
        EndRecipient();
    if (FAILED(result))
        ReportFailure(L"appointment", replay->oldOid, L"recipient refused", result);
}

// ---- own rows ------------------------------------------------------------------------------------

bool WritePlanLinkRow(const OwnRowValues& row)
{
    return AddPlanLink(row.Number(1), row.Number(2));
}

bool WriteTaskLinkRow(const OwnRowValues& row)
{
    return AddTaskLink(row.Number(1), row.Number(2));
}

bool WriteNoteFileLinkRow(const OwnRowValues& row)
{
    return AddNoteFileLink(row.Number(1), row.Text(2).c_str());
}

// The memo's body goes through the shared body buffer; whatever the buffer
// and the pending contact held before is theirs again afterwards.
bool WriteNoteRow(const OwnRowValues& row)
{
    const std::string& body = row.Data(6);
    // The held buffer and assignee are put back after FreeRichInkBody, which runs whether or not
    // the insert succeeded.
    RichInkBuffer held = RichInkBody;
    CEOID assignee = AssigneeOid;
    RichInkBody = RichInkBuffer{0, nullptr};
    bool ok = SetRichInkBody(body.data(), static_cast<DWORD>(body.size()));
    // The category is kept in a named string because the insert takes a pointer that is not const.
    std::wstring category = row.Text(2);
    if (ok)
        ok = InsertNoteRecord(static_cast<int32_t>(row.Number(1)), row.Text(5).c_str(), category.data(),
                              row.Text(3).c_str(), row.Number(4));
    FreeRichInkBody();
    RichInkBody = held;
    AssigneeOid = assignee;
    return ok;
}

bool WriteAnniversaryRow(const OwnRowValues& row)
{
    // The time buffer takes the default "10:00" when the time is empty.
    std::wstring time = row.Text(12);
    // The buffer always has at least six characters, enough for "10:00" and its terminator.
    // Example: "9:30" needs 5, so 6 are made. A longer time gets its own length plus one.
    std::vector<wchar_t> timeBuffer(std::max<size_t>(time.size() + 1, 6), L'\0');
    std::copy(time.begin(), time.end(), timeBuffer.begin());
    return InsertAnniversaryRecord(static_cast<int32_t>(row.Number(1)), row.Text(2).c_str(), row.Letter(3),
                                   row.Text(4).c_str(), row.Letter(8), row.Letter(9), row.Letter(10),
                                   static_cast<int32_t>(row.Number(11)), timeBuffer.data(), row.Text(5).c_str(),
                                   row.Text(6).c_str(), row.Text(7).c_str(), row.Number(13), L"");
}

bool WriteAnniversaryTextRow(const OwnRowValues& row)
{
    return InsertAnniversaryText(static_cast<int32_t>(row.Number(1)), row.Text(2).c_str());
}

bool WriteIdCounterRow(const OwnRowValues& row)
{
    return InsertIdCounterRecord(static_cast<int32_t>(row.Number(1)), static_cast<int32_t>(row.Number(2)),
                                 static_cast<int32_t>(row.Number(3)));
}

struct OwnRowWriter {
    BYTE kind;
    const wchar_t* name;  // for the log
    bool (*write)(const OwnRowValues& row);
};

// The counter kind is listed here even though OwnRowKinds leaves it out. A kind with no entry here
// would still take its progress step but write no row.
const OwnRowWriter kOwnRowWriters[] = {
    {KindPlanLink, L"plan link of contact", WritePlanLinkRow},
    {KindTaskLink, L"task link of contact", WriteTaskLinkRow},
    {KindNoteFileLink, L"note file link of contact", WriteNoteFileLinkRow},
    {KindNote, L"memo", WriteNoteRow},
    {KindAnniversary, L"anniversary", WriteAnniversaryRow},
    {KindAnniversaryText, L"anniversary text", WriteAnniversaryTextRow},
    {KindIdCounter, L"id counters", WriteIdCounterRow},
};

// Keeps the fields of an own row; at its final field the row is written
// with the ids as the file holds them (one step), unless the final field
// holds no value, which leaves the row and its step out.
void RestoreOwnField(BYTE kind, WORD id, const BYTE* data, WORD length)
{
    // A field id repeated within one row overwrites the earlier value for that id.
    OwnRowValues& values = replay->rows[kind];
    values.Keep(id, data, length);
    if (id != FinalFieldOf(kind))
        return;
    // A final field with no value writes nothing and takes no step. This matches the check's
    // count, so the position still ends at the expected total.
    if (OwnFinalFieldHasValue(kind, data, length)) {
        for (const OwnRowWriter& writer : kOwnRowWriters) {
            if (writer.kind == kind && !writer.write(values))
                ReportFailure(writer.name, values.Number(1), L"row not written", E_FAIL);
        }
        BackupProgressStep();
    }
    // The values are cleared whether or not a row was written, so the next row of this kind starts
    // empty.
    values.Clear();
}

// ---- the reset ------------------------------------------------------------------------

bool ResetDatabase(int (*drop)(), int (*create)())
{
    // -1: there was none to drop.
    return drop() != 0 && create() == 1;
}

// A step's run reports whether its store was emptied and made ready. A false is logged by name and
// counted, and the restore goes on.
struct ResetStep {
    const wchar_t* name;
    bool (*run)();
    bool dropsDatabase;  // run outside any batch
};

// The own databases are dropped and recreated first, each outside any batch. Then the three
// Outlook folders are emptied inside a batch. Each entry is one progress step.
const ResetStep kResetSteps[kRestoreResetSteps] = {
    {L"QuillonEnv", [] { return ResetDatabase(DropIdCounterDatabase, CreateIdCounterDatabase); }, true},
    {L"QuillonMemo", [] { return ResetDatabase(DropAnniversaryDatabase, CreateAnniversaryDatabase); }, true},
    {L"QuillonMemo2", [] { return ResetDatabase(DropAnniversaryTextDatabase, CreateAnniversaryTextDatabase); }, true},
    {L"QuillonPlan", [] { return ResetDatabase(DropPlanLinkDatabase, CreatePlanLinkDatabase); }, true},
    {L"QuillonTask", [] { return ResetDatabase(DropTaskLinkDatabase, CreateTaskLinkDatabase); }, true},
    {L"QuillonNoteOutlook", [] { return ResetDatabase(DropNoteFileLinkDatabase, CreateNoteFileLinkDatabase); }, true},
    {L"QuillonNote", [] { return ResetDatabase(DropNoteDatabase, CreateNoteDatabase); }, true},
    {L"contacts", DeleteAllOutlookContacts, false},
    {L"appointments", DeleteAllOutlookAppointments, false},
    {L"tasks", DeleteAllOutlookTasks, false},
};

template <class I>
bool DeleteAllItems(int folder, REFIID iid, const wchar_t* name)
{
    // Item 1 is deleted each time and the count is read again. The loop stops at zero, on any
    // failure, or when the count stops shrinking, so an item that will not go cannot loop forever.
    ComRef<IPOutlookItemCollection> items = FolderItems(folder);
    int count = 0;
    int before = -1;
    HRESULT result = items ? items->get_Count(&count) : E_FAIL;
    while (SUCCEEDED(result) && count > 0 && count != before) {
        before = count;
        ComRef<IDispatch> item;
        result = items->Item(1, item.Out());
        ComRef<I> typed = ItemAs<I>(item.Get(), iid);
        if (SUCCEEDED(result))
            result = typed ? typed->Delete() : E_NOINTERFACE;
        if (SUCCEEDED(result)) {
            // Each deletion counts toward the batch size, so a large folder is deleted over
            // several commits.
            ++deletedItems;
            NextBatchWhenFull();
            result = items->get_Count(&count);
        }
    }
    if (SUCCEEDED(result) && count == 0)
        return true;
    NKDbgPrintfW(L"restore: %d %s left undeleted (0x%08lX)\r\n", count, name, static_cast<unsigned long>(result));
    return false;
}

void ResetDiary()
{
    // A batch is ended before each database is dropped, and one is opened again for the Outlook
    // deletions.
    for (const ResetStep& step : kResetSteps) {
        if (step.dropsDatabase)
            EndRestoreBatch();
        else if (!batchOpen)
            BeginRestoreBatch();
        if (!step.run()) {
            NKDbgPrintfW(L"restore: %s not emptied\r\n", step.name);
            ++BackupJob.failures;
        }
        // Every step moves the progress bar, whether or not it succeeded.
        BackupProgressStep();
    }
    if (!ForgetUnfinishedAnniversary()) {
        NKDbgPrintfW(L"restore: an unfinished anniversary save or delete left noted\r\n");
        ++BackupJob.failures;
    }
}

void ReplayFields(HANDLE file)
{
    BackupInput input(file);
    BackupFieldHead head = {};
    FieldRead read;
    // The loop stops at the first read that is not a whole field. Anything but a clean end counts
    // as one failure.
    while ((read = input.Next(&head)) == FieldRead::Field) {
        if (!IsBackupRecordKind(head.kind))
            continue;
        // Each field that is not an after-field first closes whatever the last item's after-fields
        // left open. Batches roll over only here, so a run of after-fields is never split between
        // two batches.
        if (!IsAfterField(head.kind, head.id)) {
            EndAfterFields();
            NextBatchWhenFull();
        }
        // Only record kinds get this far, so the kind is a valid index into the table.
        kRestoreAppliers[head.kind](head.id, input.Data(), head.length);
    }
    EndAfterFields();
    if (read != FieldRead::End) {
        NKDbgPrintfW(L"restore: the file ended inside a field\r\n");
        ++BackupJob.failures;
    }
}

}  // namespace

bool DeleteAllOutlookContacts()
{
    return DeleteAllItems<IContact>(olFolderContacts, IID_IContact, L"contacts");
}

bool DeleteAllOutlookAppointments()
{
    return DeleteAllItems<IAppointment>(olFolderCalendar, IID_IAppointment, L"appointments");
}

bool DeleteAllOutlookTasks()
{
    return DeleteAllItems<ITask>(olFolderTasks, IID_ITask, L"tasks");
}

void RestoreFromBackupFile(HANDLE file)
{
    // The check pass reads the whole file first. The diary is changed only when the file is whole
    // and its count agrees with its head.
    BackupJob.recordTally = 0;
    BackupJob.damaged = false;
    BackupJob.failures = 0;
    CheckBackupFile(file, false);
    uint16_t headCount = static_cast<uint16_t>(BackupJob.total - kRestoreResetSteps);
    if (BackupJob.damaged || !RecordCountMatches(headCount, BackupJob.recordTally)) {
        NKDbgPrintfW(L"restore: the file is %s (%lu records counted, %u in its head); nothing changed\r\n",
                     BackupJob.damaged ? L"damaged" : L"incomplete", static_cast<unsigned long>(BackupJob.recordTally),
                     headCount);
        return;
    }
    // The head keeps 16 bits of the count; the file's own count stands.
    BackupJob.total = BackupJob.recordTally + kRestoreResetSteps;
    // Example: 70000 records and the ten reset steps listed give a total of 70010 and a range of
    // 140010. The position starts at 70000, the check's half, and reaches 140010 after the 10
    // reset steps and the 70000 records.
    SetBackupProgressRange(2 * BackupJob.total - kRestoreResetSteps);
    BackupJob.position = BackupJob.recordTally;
    ShowBackupProgress(BackupJob.position);

    // Batch sizes for this run count deletions from here.
    deletedItems = 0;
    ResetDiary();
    // ResetDiary normally ends with the Outlook deletions' batch still open. A new batch is opened
    // only when there is none.
    if (!batchOpen)
        BeginRestoreBatch();
    BeginRekeying();
    KeepRekeyingTablesOpen(true);
    RestoreState state;
    state.contacts = FolderItems(olFolderContacts);
    replay = &state;
    // Replay starts just past the header. A failed seek counts one failure and replays nothing
    // after the reset.
    if (SetFilePointer(file, static_cast<LONG>(kBackupHeaderBytes), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER)
        ++BackupJob.failures;
    else
        ReplayFields(file);
    // replay is cleared before the state it points to goes out of scope.
    replay = nullptr;
    KeepRekeyingTablesOpen(false);
    // Everything is stored, and seen by every process, before the restore reports.
    EndRestoreBatch();
}

void RestoreContactField(WORD id, const BYTE* data, WORD length)
{
    // Further properties are set only when the backup holds them, the field has data and the last
    // contact was saved with an id.
    if (IsAfterField(KindContact, id)) {
        if (ContactExtraFieldsInBackup() && length > 0 && replay->newOid != 0)
            SetContactExtra(id, data, length);
        return;
    }
    if (id == kContactOidField) {
        // A contact's new id is carried into the plan links, task links, note file links and memos
        // that name its old id.
        static bool (*const rekeys[])(CEOID, CEOID) = {RekeyPlanLinksOfContact, RekeyTaskLinksOfContact,
                                                        RekeyNoteFileLinksOfContact, RekeyNotesOfContact};
        EndItemRecord(replay->contact, L"contact", data, length, rekeys, ARRAYSIZE(rekeys));
        return;
    }
    // A new contact is made only for field 1. Other fields pass an empty reference, which
    // RestoreItemField ignores.
    RestoreItemField(replay->contact, id == 1 ? NewContactIn(replay->contacts.Get()) : ComRef<IContact>(), id, data,
                     length);
}

void RestoreAppointmentField(WORD id, const BYTE* data, WORD length)
{
    // Exception and recipient fields reach the series only when the last appointment was saved
    // with an id.
    if (id >= kFirstExceptionField && id <= kLastExceptionField) {
        if (replay->newOid != 0)
            RestoreExceptionField(id, data, length);
        return;
    }
    if (id >= kFirstRecipientField && id <= kLastRecipientField) {
        if (replay->newOid != 0)
            RestoreRecipientField(id, data, length);
        return;
    }
    if (id == kItemOidField) {
        static bool (*const rekeys[])(CEOID, CEOID) = {RekeyPlanLinkOfAppointment, RekeyAnniversaryOfAppointment};
        EndItemRecord(replay->appointment, L"appointment", data, length, rekeys, ARRAYSIZE(rekeys));
        return;
    }
    // Every ordinary field is offered to the series start, so later exceptions can find their
    // occurrences at that time.
    replay->start.Take(id, data, length);
    RestoreItemField(replay->appointment, id == 1 ? NewAppointmentItem() : ComRef<IAppointment>(), id, data, length);
}

void RestoreTaskField(WORD id, const BYTE* data, WORD length)
{
    if (id == kItemOidField) {
        static bool (*const rekeys[])(CEOID, CEOID) = {RekeyTaskLinkOfTask};
        EndItemRecord(replay->task, L"task", data, length, rekeys, ARRAYSIZE(rekeys));
        return;
    }
    // Task fields above the id field are dropped.
    if (id > kItemOidField)
        return;
    RestoreItemField(replay->task, id == 1 ? NewTaskItem() : ComRef<ITask>(), id, data, length);
}

// Each own kind's applier only passes its kind byte on to RestoreOwnField.
void RestorePlanLinkField(WORD id, const BYTE* data, WORD length) { RestoreOwnField(KindPlanLink, id, data, length); }
void RestoreAnniversaryField(WORD id, const BYTE* data, WORD length)
{
    RestoreOwnField(KindAnniversary, id, data, length);
}
void RestoreIdCounterField(WORD id, const BYTE* data, WORD length) { RestoreOwnField(KindIdCounter, id, data, length); }
void RestoreTaskLinkField(WORD id, const BYTE* data, WORD length) { RestoreOwnField(KindTaskLink, id, data, length); }
void RestoreNoteField(WORD id, const BYTE* data, WORD length) { RestoreOwnField(KindNote, id, data, length); }
void RestoreNoteFileLinkField(WORD id, const BYTE* data, WORD length)
{
    RestoreOwnField(KindNoteFileLink, id, data, length);
}
void RestoreAnniversaryTextField(WORD id, const BYTE* data, WORD length)
{
    RestoreOwnField(KindAnniversaryText, id, data, length);
}
