/*
 * Fields are checked one at a time to track which record kind is open and which kind's
 * after-fields may still follow. The first field out of place breaks the shape for good. Take
 * updates open_ and trailing_ and the exception and recipient flags. Finish then checks that
 * nothing is still open at the end of the file. Once broken, every later Take and Finish returns
 * false.
 */
#include "backup/record_shape.h"

#include "backup/own_rows.h"

namespace {

bool IsItemKind(BYTE kind)
{
    return kind == KindContact || kind == KindAppointment || kind == KindTask;
}

}  // namespace

bool IsAfterField(BYTE kind, WORD id)
{
    if (kind == KindContact)
        return id >= kContactPictureField && id <= kLastContactExtraField;
    if (kind == KindAppointment)
        return id >= kFirstExceptionField && id <= kLastRecipientField;
    return false;
}

void RecordShape::TakeAfterField(WORD id)
{
    // The original-date part of an exception opens it and its deleted flag closes it. Any other
    // part leaves the flag as it is.
    if (id >= kFirstExceptionField && id <= kLastExceptionField) {
        int part = ExceptionPartOf(id);
        if (part == kExceptionOriginalDate)
            exceptionOpen_ = true;
        else if (part == kExceptionDeleted)
            exceptionOpen_ = false;
        return;
    }
    // Any field past the exception range closes an open exception. Among recipient fields, a name
    // opens a recipient and any other recipient field closes it.
    exceptionOpen_ = false;
    if (id >= kFirstRecipientField && id <= kLastRecipientField)
        recipientOpen_ = IsRecipientName(id);
}

bool RecordShape::Break()
{
    broken_ = true;
    counted_ = false;
    return false;
}

bool RecordShape::Take(const BackupFieldHead& head, const BYTE* data)
{
    counted_ = false;
    if (broken_)
        return false;
    if (!IsBackupRecordKind(head.kind))
        return true;
    if (open_ != 0 && head.kind != open_)
        return Break();
    // The restore sets such a field on the item that ended last, not on
    // the one under way.
    if (open_ != 0 && IsAfterField(head.kind, head.id))
        return Break();
    // After-fields are accepted only between records and only when the record that just ended was
    // of the same kind. Otherwise an after-field has an id other than 1, and below it breaks an
    // item kind.
    const bool after = open_ == 0 && head.kind == trailing_ && IsAfterField(head.kind, head.id);
    if (after && head.kind == KindAppointment) {
        TakeAfterField(head.id);
    } else if (!after) {
        exceptionOpen_ = false;
        recipientOpen_ = false;
    }
    const WORD final = FinalFieldOf(head.kind);
    // Items must begin at field 1 and end at their final field. A field 1 inside an open item
    // breaks the shape rather than starting a second item.
    if (IsItemKind(head.kind)) {
        if (open_ == 0) {
            if (after)
                return true;
            if (head.id != 1)
                return Break();
            open_ = head.kind;
            trailing_ = 0;
            return true;
        }
        if (head.id == 1)
            return Break();  // a new item before the last one ended
        if (head.id == final) {
            open_ = 0;
            trailing_ = head.kind;
            counted_ = true;
        }
        return true;
    }
    // An own row has no start field: any field opens it and its final field closes it. It counts
    // only when that final field holds a value.
    trailing_ = 0;
    if (head.id == final) {
        open_ = 0;
        counted_ = OwnFinalFieldHasValue(head.kind, data, head.length);
    } else {
        open_ = head.kind;
    }
    return true;
}

bool RecordShape::Finish()
{
    // Reaching the end with an exception or recipient still half written means the file was cut.
    if (open_ != 0 || exceptionOpen_ || recipientOpen_)
        return Break();
    return !broken_;
}
