/*
 * Builds a diary device for the backup tests and gives them helpers around it. SetUp resets the
 * job state, deletes the volume and backup files, mounts the volume into the shared DiaryVolume
 * and DiarySession, logs on through the object model and creates the diary databases. TearDown
 * undoes these steps in reverse order, and FreshDevice does both around a store reset. BackUp and
 * Restore run the two passes over kBackupFilePath, and ParseBackup and RecordsOf take a written
 * file apart. The dump, property and sqlite helpers read or change stored records directly; the
 * sqlite ones open the volume file beside the mounted store.
 */
#include "tests/backup/diary_fixture.h"

#include "backup/restore_pass.h"
#include "backup/state.h"
#include "backup/write_pass.h"
#include "core/outlook_probes.h"
#include "core/own_databases.h"
#include "core/record_layouts.h"
#include "core/rich_ink_body.h"
#include "mainwindow/diary_databases.h"

#include <sqlite3.h>

#include <sstream>

namespace backuptest {

namespace {

wchar_t kVolumePath[] = L"\\pim.vol";
// The volume file together with its write-ahead log and shared-memory files, so that no leftover
// log comes back into a new volume.
const wchar_t* const kVolumeFiles[] = {L"\\pim.vol", L"\\pim.vol-wal", L"\\pim.vol-shm"};

// DumpDiary walks these databases in this fixed order, so two dumps can be compared line by line.
const wchar_t* const kDiaryDatabases[] = {
    L"QuillonEnv",        L"QuillonPlan",       L"QuillonTask",           L"QuillonNoteOutlook",
    L"QuillonNote",       L"QuillonMemo",       L"QuillonMemo2",          L"QuillonRest",
    L"QuillonShortcut",   L"Contacts Database", L"Appointments Database", L"Tasks Database",
    L"CategoryMainDB",    L"CategoryAssocDB",
};

void RemoveVolume()
{
    for (const wchar_t* file : kVolumeFiles)
        DeleteFileW(file);
}

void Mount()
{
    DiaryVolume = CEGUID();
    // A failing ASSERT in a void helper returns only from the helper, not from the test; SetUp
    // then goes on with its later steps.
    ASSERT_TRUE(CeMountDBVol(&DiaryVolume, kVolumePath, OPEN_ALWAYS));
    DiarySession = CeCreateSession(&DiaryVolume);
    ASSERT_TRUE(DiarySession && DiarySession != INVALID_HANDLE_VALUE);
}

void Unmount()
{
    // The session is skipped when Mount failed and left it null or INVALID_HANDLE_VALUE.
    if (DiarySession && DiarySession != INVALID_HANDLE_VALUE)
        CloseHandle(DiarySession);
    DiarySession = nullptr;
    CeUnmountDBVol(&DiaryVolume);
    DiaryVolume = CEGUID();
}

void LogOn()
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, 0)));
    ASSERT_EQ(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                               reinterpret_cast<void**>(&OutlookApp)),
              S_OK);
    ASSERT_EQ(OutlookApp->Logon(0), S_OK);
}

void LogOff()
{
    if (OutlookApp) {
        OutlookApp->Logoff();
        OutlookApp->Release();
    }
    // Nulled so that a second LogOff, such as TearDown after FreshDevice, neither logs off nor
    // releases the object again.
    OutlookApp = nullptr;
    CoUninitialize();
}

std::wstring ValueText(const CEPROPVAL& value)
{
    std::wostringstream out;
    // Each value prints as its id in hex, "=", then the value by its type. Blobs print as count
    // and bytes, each in hex with a space after it, so a one-byte blob 1 reads "[1:1 ]". A type
    // not listed prints only "id=".
    out << std::hex << value.propid << std::dec << "=";
    switch (TypeFromPropID(value.propid)) {
    case CEVT_I2: out << value.val.iVal; break;
    case CEVT_UI2: out << value.val.uiVal; break;
    case CEVT_I4: out << value.val.lVal; break;
    case CEVT_UI4:
    case CEVT_BOOL:
    case CEVT_AUTO_I4: out << value.val.ulVal; break;
    case CEVT_R8: out << value.val.dblVal; break;
    case CEVT_LPWSTR: out << L"\"" << (value.val.lpwstr ? value.val.lpwstr : L"") << L"\""; break;
    case CEVT_FILETIME: out << value.val.filetime.dwHighDateTime << ":" << value.val.filetime.dwLowDateTime; break;
    case CEVT_BLOB:
    case CEVT_STREAM:
        out << "[" << value.val.blob.dwCount << ":";
        for (DWORD i = 0; i < value.val.blob.dwCount; ++i)
            out << std::hex << static_cast<int>(value.val.blob.lpb[i]) << std::dec << " ";
        out << "]";
        break;
    }
    return out.str();
}

}  // namespace

ParsedBackup ParseBackup(const Bytes& file)
{
    ParsedBackup parsed;
    // A file shorter than the 25-byte head returns no fields and whole stays false.
    if (file.size() < 25)
        return parsed;
    // The record count sits big-endian in head bytes 23 and 24.
    parsed.count = static_cast<uint16_t>(file[23] << 8 | file[24]);
    size_t at = 25;
    // Each field has a 5-byte head: kind, then big-endian id and length, then the data. For
    // example 3,0,1,0,2,'5','7' is kind 3, id 1 with data "57". Fewer than 5 trailing bytes end
    // the loop short of the end, so whole stays false.
    while (at + 5 <= file.size()) {
        ParsedField field;
        field.kind = file[at];
        field.id = static_cast<uint16_t>(file[at + 1] << 8 | file[at + 2]);
        size_t length = static_cast<size_t>(file[at + 3] << 8 | file[at + 4]);
        at += 5;
        // Data said to run past the end stops the parse, keeps the earlier fields and leaves whole
        // false.
        if (at + length > file.size())
            return parsed;
        field.data = Bytes(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at + length));
        at += length;
        parsed.fields.push_back(field);
    }
    parsed.whole = at == file.size();
    return parsed;
}

const ParsedField* ParsedRecord::Find(uint16_t id) const
{
    for (const ParsedField& field : fields) {
        if (field.id == id)
            return &field;
    }
    return nullptr;
}

std::vector<uint16_t> ParsedRecord::Ids() const
{
    std::vector<uint16_t> ids;
    for (const ParsedField& field : fields)
        ids.push_back(field.id);
    return ids;
}

std::vector<ParsedRecord> RecordsOf(const ParsedBackup& backup)
{
    // For each kind 0 to 10, the field id that closes a record of that kind, such as 48 for kind
    // 1.
    static const uint16_t kFinal[] = {0, 48, 9999, 2, 13, 3, 2, 6, 9999, 2, 2};
    std::vector<ParsedRecord> records;
    bool open = false;
    for (const ParsedField& field : backup.fields) {
        // A closed record takes this field as an after-field when it is of the same kind and the
        // id falls in the contact (100-114) or appointment (110-9998) range.
        bool after = !open && !records.empty() && records.back().kind == field.kind &&
                     ((field.kind == 1 && field.id >= 100 && field.id <= 114) ||
                      (field.kind == 2 && field.id >= 110 && field.id <= 9998));
        if (!open && !after)
            records.push_back(ParsedRecord{field.kind, {}});
        records.back().fields.push_back(field);
        // For example (1,1) opens a contact, (1,48) closes it, (1,100) joins it as an after-field,
        // and (2,1) starts a new record. After-fields and kinds outside 1-10 never leave a record
        // open, so each such field starts its own record.
        open = !after && field.kind >= 1 && field.kind <= 10 && field.id != kFinal[field.kind];
    }
    return records;
}

void DiaryTest::SetUp()
{
    // Gives each test a fresh BackupJobState, so no position, failure count or hook carries over
    // from the previous test.
    BackupJob = BackupJobState();
    RemoveVolume();
    DeleteFileW(kBackupFilePath);
    Mount();
    LogOn();
    // The order matters: the volume comes before the session, the session before logon, and logon
    // before the databases are created.
    CreateDiaryDatabases();
}

void DiaryTest::TearDown()
{
    BackupJob = BackupJobState();
    FreeRichInkBody();
    LogOff();
    Unmount();
    DeleteFileW(kBackupFilePath);
}

void DiaryTest::FreshDevice()
{
    LogOff();
    Unmount();
    // Runs the store reset only after logoff and unmount, so nothing is open while the store is
    // cleared.
    CeResetForTests();
    RemoveVolume();
    Mount();
    LogOn();
    CreateDiaryDatabases();
}

Bytes BackUp(bool* ok)
{
    HANDLE file = CreateFileW(kBackupFilePath, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    BYTE head[25];
    // The head is written with count 0 and the pass appends its fields after it, starting from
    // position 0.
    EncodeBackupHeader(0, head);
    DWORD written = 0;
    WriteFile(file, head, sizeof(head), &written, nullptr);
    BackupJob.position = 0;
    bool done = WriteBackupFile(file);
    CloseHandle(file);
    // When ok is given, the pass's result is returned instead of being checked as a test
    // expectation.
    if (ok)
        *ok = done;
    else
        EXPECT_TRUE(done) << "the backup's own check";
    return testkit::ReadFileBytes(kBackupFilePath);
}

bool Restore(const Bytes& bytes)
{
    EXPECT_TRUE(testkit::WriteFileBytes(kBackupFilePath, bytes));
    HANDLE file = CreateFileW(kBackupFilePath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    BYTE head[25] = {};
    DWORD read = 0;
    ReadFile(file, head, sizeof(head), &read, nullptr);
    // For example a head count of 1 gives total = 1 + kRestoreResetSteps. The restore test expects
    // 2 * 11 - 10 = 12 steps for such a file.
    BackupJob.total = static_cast<uint32_t>(head[23] << 8 | head[24]) + kRestoreResetSteps;
    BackupJob.position = 0;
    RestoreFromBackupFile(file);
    CloseHandle(file);
    // A restore counts as complete only with no damage, no failures, and every step up to 2 *
    // total - kRestoreResetSteps taken.
    return !BackupJob.damaged && BackupJob.failures == 0 && BackupJob.position == 2 * BackupJob.total - kRestoreResetSteps;
}

namespace {

template <class I>
CEOID SaveItem(ComRef<I> item, const std::function<void(I*)>& fill)
{
    // A null item, from a failed creation or cast, returns 0 without calling fill.
    if (!item)
        return 0;
    fill(item.Get());
    EXPECT_EQ(item->Save(), S_OK);
    return OidOf(item.Get());
}

}  // namespace

CEOID SaveContact(const std::function<void(IContact*)>& fill)
{
    ComRef<IPOutlookItemCollection> items = FolderItems(olFolderContacts);
    ComRef<IDispatch> item;
    // Contacts are added through their folder's collection; appointments and tasks come from
    // CreateItem.
    items->Add(item.Out());
    return SaveItem(ItemAs<IContact>(item.Get(), IID_IContact), fill);
}

CEOID SaveAppointment(const std::function<void(IAppointment*)>& fill)
{
    ComRef<IDispatch> item;
    OutlookApp->CreateItem(olAppointmentItem, item.Out());
    return SaveItem(ItemAs<IAppointment>(item.Get(), IID_IAppointment), fill);
}

CEOID SaveTask(const std::function<void(ITask*)>& fill)
{
    ComRef<IDispatch> item;
    OutlookApp->CreateItem(olTaskItem, item.Out());
    return SaveItem(ItemAs<ITask>(item.Get(), IID_ITask), fill);
}

void SetContactProps(CEOID contact, std::vector<CEPROPVAL> values)
{
    ComRef<IItem> item = PropertyItemOf(contact);
    ASSERT_TRUE(item);
    ASSERT_EQ(item->SetProps(0, static_cast<WORD>(values.size()), values.data()), S_OK);
    ASSERT_EQ(item->Save(), S_OK);
}

void SetContactPicture(CEOID contact, const Bytes& picture)
{
    ComRef<IItem> item = PropertyItemOf(contact);
    ASSERT_TRUE(item);
    ComRef<IStream> stream;
    ASSERT_EQ(item->OpenProperty(0x00FF0064, GENERIC_WRITE, stream.Out()), S_OK);
    ULONG written = 0;
    ULARGE_INTEGER size = {};
    size.QuadPart = picture.size();
    // Sizing the stream first means a shorter picture leaves no old bytes after it.
    stream->SetSize(size);
    ASSERT_EQ(stream->Write(picture.data(), static_cast<ULONG>(picture.size()), &written), S_OK);
    ASSERT_EQ(stream->Commit(0), S_OK);
    ASSERT_EQ(item->Save(), S_OK);
}

void InsertNote(int32_t id, const wchar_t* date, const wchar_t* category, const wchar_t* title,
                           CEOID contact, const Bytes& body)
{
    ASSERT_TRUE(SetRichInkBody(body.data(), static_cast<DWORD>(body.size())));
    std::wstring kept = category;
    // InsertNoteRecord gets a writable copy of the category.
    InsertNoteRecord(id, date, kept.data(), title, contact);
    FreeRichInkBody();
}

std::vector<std::wstring> DumpDatabase(const wchar_t* name)
{
    std::vector<std::wstring> lines;
    CEOID oid = 0;
    HANDLE db = CeOpenDatabaseInSession(DiarySession, &DiaryVolume, &oid, const_cast<LPWSTR>(name), nullptr, 0, nullptr);
    if (db == INVALID_HANDLE_VALUE || !db)
        return {std::wstring(name) + L" missing"};
    DWORD index = 0;
    CEOID at = CeSeekDatabaseEx(db, CEDB_SEEK_BEGINNING, 0, 0, &index);
    while (at != 0) {
        WORD count = 0;
        BYTE* buffer = nullptr;
        DWORD size = 0;
        // CEDB_ALLOWREALLOC lets the store allocate the buffer, which is freed once the line is
        // built. A failed read ends the walk, as does the seek returning 0 at the end.
        CEOID record = CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr);
        if (!record)
            break;
        std::wostringstream line;
        line << name << L" " << std::hex << record << std::dec;
        const CEPROPVAL* values = reinterpret_cast<const CEPROPVAL*>(buffer);
        for (WORD i = 0; i < count; ++i)
            line << L" " << ValueText(values[i]);
        LocalFree(buffer);
        lines.push_back(line.str());
        at = CeSeekDatabaseEx(db, CEDB_SEEK_CURRENT, 1, 0, &index);
    }
    CloseHandle(db);
    return lines;
}

std::wstring RowValues(const std::wstring& line)
{
    // Skips the first two space-separated words, so "QuillonEnv 1a 3=10000" gives "3=10000". A
    // line with no second space gives an empty result.
    size_t second = line.find(L' ', line.find(L' ') + 1);
    return second == std::wstring::npos ? std::wstring() : line.substr(second + 1);
}

std::vector<std::wstring> DumpDiary()
{
    std::vector<std::wstring> lines;
    for (const wchar_t* name : kDiaryDatabases) {
        std::vector<std::wstring> records = DumpDatabase(name);
        lines.insert(lines.end(), records.begin(), records.end());
    }
    return lines;
}

std::vector<CEOID> ItemIds(int folder)
{
    std::vector<CEOID> ids;
    ComRef<IPOutlookItemCollection> items = FolderItems(folder);
    int count = 0;
    // If the folder or its count cannot be read, no ids are returned.
    if (!items || FAILED(items->get_Count(&count)))
        return ids;
    // The collection is 1-based.
    for (int i = 1; i <= count; ++i) {
        ComRef<IDispatch> item;
        items->Item(i, item.Out());
        ComRef<IContact> contact = ItemAs<IContact>(item.Get(), IID_IContact);
        ComRef<IAppointment> appointment = ItemAs<IAppointment>(item.Get(), IID_IAppointment);
        ComRef<ITask> task = ItemAs<ITask>(item.Get(), IID_ITask);
        // Each item is tried as a contact, then as an appointment, then as a task.
        ids.push_back(contact ? OidOf(contact.Get()) : appointment ? OidOf(appointment.Get()) : OidOf(task.Get()));
    }
    return ids;
}

namespace {

HANDLE OpenDatabase(const wchar_t* name)
{
    CEOID oid = 0;
    HANDLE db = CeOpenDatabaseInSession(DiarySession, &DiaryVolume, &oid, const_cast<LPWSTR>(name), nullptr, 0, nullptr);
    EXPECT_TRUE(db && db != INVALID_HANDLE_VALUE) << "database " << testing::PrintToString(std::wstring(name));
    return db;
}

}  // namespace

void StoreProperty(const wchar_t* database, CEOID record, CEPROPVAL value)
{
    HANDLE db = OpenDatabase(database);
    // On success CeWriteRecordProps returns the id of the written record.
    EXPECT_EQ(CeWriteRecordProps(db, record, 1, &value), record);
    CloseHandle(db);
}

Bytes StoredBlob(const wchar_t* database, CEOID record, CEPROPID property)
{
    HANDLE db = OpenDatabase(database);
    DWORD index = 0;
    Bytes blob;
    WORD count = 1;
    BYTE* buffer = nullptr;
    DWORD size = 0;
    if (CeSeekDatabaseEx(db, CEDB_SEEK_CEOID, record, 0, &index) == record &&
        CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, &property, &buffer, &size, nullptr) == record) {
        const CEPROPVAL& value = *reinterpret_cast<const CEPROPVAL*>(buffer);
        // A property the record lacks comes back flagged CEDB_PROPNOTFOUND, and the result stays
        // empty.
        if (!(value.wFlags & CEDB_PROPNOTFOUND))
            blob = Bytes(value.val.blob.lpb, value.val.blob.lpb + value.val.blob.dwCount);
    }
    LocalFree(buffer);
    CloseHandle(db);
    return blob;
}

namespace {

void ExecOnVolumeFile(const std::string& sql)
{
    sqlite3* file = nullptr;
    // Opens the volume file itself through sqlite while the store holds it mounted. The busy
    // timeout waits up to 5 s for the store's locks.
    ASSERT_EQ(sqlite3_open_v2("\\pim.vol", &file, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(file, 5000);
    EXPECT_EQ(sqlite3_exec(file, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
}

}  // namespace

void KeepDatabaseFromDeletion(const char* name)
{
    // Drops the trigger first, so each call replaces the previous one and a null name only drops
    // it.
    ExecOnVolumeFile("DROP TRIGGER IF EXISTS kept_by_test");
    if (name)
        ExecOnVolumeFile(std::string("CREATE TRIGGER kept_by_test BEFORE DELETE ON dbs WHEN old.name = '") + name +
                         "' BEGIN SELECT RAISE(ABORT, 'kept by the test'); END");
}

void SpoilRecord(CEOID record)
{
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open_v2("\\pim.vol", &file, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(file, 5000);
    sqlite3_stmt* statement = nullptr;
    // The props column becomes the single byte FF; requiring exactly one changed row catches an
    // oid that matches nothing.
    ASSERT_EQ(sqlite3_prepare_v2(file, "UPDATE recs SET props = x'FF' WHERE oid = ?1", -1, &statement, nullptr),
              SQLITE_OK);
    sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(record));
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    EXPECT_EQ(sqlite3_changes(file), 1) << "record " << record;
    sqlite3_finalize(statement);
    sqlite3_close(file);
}

int RecordCount(const wchar_t* database)
{
    // Reads the count from the store itself, not through the object model.
    return ReadSystemRecordCount(database);
}

}  // namespace backuptest
