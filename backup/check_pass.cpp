#include "backup/check_pass.h"

#include "backup/backup_file.h"
#include "backup/item_build.h"
#include "backup/item_fields.h"
#include "backup/own_rows.h"
#include "backup/progress.h"
#include "backup/record_shape.h"
#include "backup/state.h"

namespace {

using FieldApplier = void (*)(WORD id, const BYTE* data, WORD length);

const FieldApplier kCheckAppliers[] = {
    nullptr,
    CheckContactField,
    CheckAppointmentField,
    CheckPlanLinkField,
    CheckAnniversaryField,
    CheckIdCounterField,
    CheckTaskLinkField,
    CheckNoteField,
    CheckTaskField,
    CheckNoteFileLinkField,
    CheckAnniversaryTextField,
};

// The appointment that ended last, kept unsaved for the exceptions and
// recipients after its end: each occurrence is looked for and each value
// set as the restore sets them on the saved one.
struct CheckedSeries {
    ComRef<IAppointment> item;
    ComRef<IAppointment> occurrence;
    ComRef<IRecipient> recipient;
    void Release()
    {
        recipient.Reset();
        occurrence.Reset();
        item.Reset();
    }
};

}  // namespace

// What the check holds while it reads: the collection new contacts are made
// in, the items under way, each own kind's values, and what the field just
// taken was refused with.
struct CheckState {
    ComRef<IPOutlookItemCollection> contacts;
    ItemBuild<IContact> contact;
    ItemBuild<IAppointment> appointment;
    ItemBuild<ITask> task;
    SeriesStart start;
    CheckedSeries series;
    OwnRowValues rows[KindAnniversaryText + 1];
    HRESULT refusal = S_OK;
};

namespace {

// The check under way, for the appliers.
CheckState* check = nullptr;

// The restore would be refused the field just taken.
void Refuse(HRESULT result)
{
    if (SUCCEEDED(check->refusal))
        check->refusal = FAILED(result) ? result : E_FAIL;
}

// Items are built at field 1 whatever its data, as the restore does, and
// released unsaved at their final field.
template <class I>
void CheckItemField(ItemBuild<I>& build, ComRef<I> (*make)(), WORD id, const BYTE* data, WORD length, WORD final)
{
    if (id == 1)
        build.Begin(make());
    if (id == final) {
        build.Release();
        return;
    }
    if (!build.Active())
        return;
    HRESULT result = build.Apply(id, data, length);
    if (FAILED(result))
        Refuse(result);
}

void CheckExceptionField(WORD id, const BYTE* data, WORD length)
{
    CheckedSeries& series = check->series;
    int part = ExceptionPartOf(id);
    if (part == kExceptionOriginalDate) {
        series.occurrence.Reset();
        ComRef<IRecurrencePattern> pattern;
        DATE start = 0;
        HRESULT result = E_FAIL;
        if (check->start.OccurrenceDate(data, length, &start) &&
            SUCCEEDED(result = series.item->GetRecurrencePattern(pattern.Out())) && pattern)
            result = pattern->GetOccurrence(start, series.occurrence.Out());
        if (FAILED(result) || !series.occurrence)
            Refuse(result);
        return;
    }
    if (part == kExceptionDeleted) {
        series.occurrence.Reset();
        return;
    }
    if (!series.occurrence)
        return;
    HRESULT result = ApplyExceptionField(series.occurrence.Get(), part, data, length);
    if (FAILED(result))
        Refuse(result);
}

void CheckRecipientField(WORD id, const BYTE* data, WORD length)
{
    CheckedSeries& series = check->series;
    series.occurrence.Reset();
    if (length == 0)
        return;
    HRESULT result = ApplyRecipientField(series.item.Get(), id, data, length, series.recipient);
    if (!IsRecipientName(id))
        series.recipient.Reset();
    if (FAILED(result))
        Refuse(result);
}

void KeepOwnField(BYTE kind, WORD id, const BYTE* data, WORD length)
{
    OwnRowValues& values = check->rows[kind];
    values.Keep(id, data, length);
    if (id == FinalFieldOf(kind))
        values.Clear();
}

ComRef<IContact> NewCheckedContact()
{
    return NewContactIn(check->contacts.Get());
}

bool ReadHead(HANDLE file, int* count)
{
    BYTE bytes[kBackupHeaderBytes];
    DWORD read = 0;
    BackupHeader header = {};
    if (!ReadFile(file, bytes, sizeof(bytes), &read, nullptr) || !DecodeBackupHeader(bytes, read, &header))
        return false;
    *count = header.recordCount;
    return true;
}

// A value the restore would be refused fails the file: the reset would
// already have emptied the diary when the replay met it.
void CheckFields(HANDLE file)
{
    BackupFieldCheck fields;
    BackupInput input(file);
    RecordShape shape;
    BackupFieldHead head = {};
    FieldRead read;
    bool counterSeen = false;  // every backup holds the counter record first
    while ((read = input.Next(&head)) == FieldRead::Field) {
        if (!shape.Take(head, input.Data()))
            break;
        if (!counterSeen && IsBackupRecordKind(head.kind) && head.kind != KindIdCounter)
            break;
        HRESULT result = fields.Take(head.kind, head.id, input.Data(), head.length);
        if (FAILED(result)) {
            NKDbgPrintfW(L"check: field %u of kind %u after %lu records refused (0x%08lX)\r\n", head.id, head.kind,
                         static_cast<unsigned long>(BackupJob.recordTally), static_cast<unsigned long>(result));
            BackupJob.damaged = true;
        }
        if (shape.Counted()) {
            counterSeen = true;
            ++BackupJob.recordTally;
            ShowBackupProgress(BackupJob.position + BackupJob.recordTally);
        }
    }
    if (read != FieldRead::End || !shape.Finish() || !counterSeen)
        BackupJob.damaged = true;
}

}  // namespace

BackupFieldCheck::BackupFieldCheck() : state_(std::make_unique<CheckState>())
{
    state_->contacts = FolderItems(olFolderContacts);
    check = state_.get();
}

BackupFieldCheck::~BackupFieldCheck()
{
    state_->series.Release();
    check = nullptr;
}

HRESULT BackupFieldCheck::Take(BYTE kind, WORD id, const BYTE* data, WORD length)
{
    if (!IsBackupRecordKind(kind))
        return S_OK;
    if (!IsAfterField(kind, id))
        check->series.Release();
    check->refusal = S_OK;
    kCheckAppliers[kind](id, data, length);
    return check->refusal;
}

int CheckBackupFile(HANDLE file, bool readHeader)
{
    int count = -1;
    if (readHeader && !ReadHead(file, &count)) {
        BackupJob.damaged = true;
        return -1;
    }
    CheckFields(file);
    return count;
}

void CheckContactField(WORD id, const BYTE* data, WORD length)
{
    // Fields 100-114 come after the record's end and set nothing here: an
    // unsaved item has no property form to set them on.
    if (IsAfterField(KindContact, id))
        return;
    CheckItemField(check->contact, NewCheckedContact, id, data, length, kContactOidField);
}

void CheckAppointmentField(WORD id, const BYTE* data, WORD length)
{
    if (IsAfterField(KindAppointment, id)) {
        if (!check->series.item)
            return;
        if (id <= kLastExceptionField)
            CheckExceptionField(id, data, length);
        else
            CheckRecipientField(id, data, length);
        return;
    }
    check->start.Take(id, data, length);
    if (id == kItemOidField)
        check->series.item = check->appointment.ItemRef();
    CheckItemField(check->appointment, NewAppointmentItem, id, data, length, kItemOidField);
}

void CheckTaskField(WORD id, const BYTE* data, WORD length)
{
    CheckItemField(check->task, NewTaskItem, id, data, length, kItemOidField);
}

void CheckPlanLinkField(WORD id, const BYTE* data, WORD length) { KeepOwnField(KindPlanLink, id, data, length); }
void CheckAnniversaryField(WORD id, const BYTE* data, WORD length) { KeepOwnField(KindAnniversary, id, data, length); }
void CheckIdCounterField(WORD id, const BYTE* data, WORD length) { KeepOwnField(KindIdCounter, id, data, length); }
void CheckTaskLinkField(WORD id, const BYTE* data, WORD length) { KeepOwnField(KindTaskLink, id, data, length); }
void CheckNoteField(WORD id, const BYTE* data, WORD length) { KeepOwnField(KindNote, id, data, length); }
void CheckNoteFileLinkField(WORD id, const BYTE* data, WORD length) { KeepOwnField(KindNoteFileLink, id, data, length); }
void CheckAnniversaryTextField(WORD id, const BYTE* data, WORD length)
{
    KeepOwnField(KindAnniversaryText, id, data, length);
}
