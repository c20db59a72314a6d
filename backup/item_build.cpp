/*
 * Builds one contact, appointment or task item field by field: Begin takes a new item and, for
 * appointments and tasks, its recurrence pattern; Apply sends each field id to the item's own
 * field table or to the pattern; Release drops both. A pattern type field that succeeds decides
 * which later pattern fields are applied, so fields must come in the file's order. SeriesStart
 * keeps the time of day from an appointment's field 4, so that an exception's original date
 * becomes the start of that occurrence.
 */
#include "backup/item_build.h"

#include "backup/item_fields.h"

#include <type_traits>

namespace {

// The fields of each kind that are set on the item, and those on its
// pattern (a task's pattern has no times of day).
template <class I>
std::span<const ItemField<I>> OwnFieldsOf();
template <>
std::span<const ItemField<IContact>> OwnFieldsOf<IContact>() { return ContactFields(); }
template <>
std::span<const ItemField<IAppointment>> OwnFieldsOf<IAppointment>() { return AppointmentFields(); }
template <>
std::span<const ItemField<ITask>> OwnFieldsOf<ITask>() { return TaskFields(); }

// Contacts have no recurrence pattern, so no pattern field is ever set on them.
template <class I>
constexpr bool kHasPattern = !std::is_same_v<I, IContact>;

template <class I>
bool SetsPatternField(WORD id)
{
    if constexpr (!kHasPattern<I>)
        return false;
    else
        return id >= kFirstPatternField && id <= kLastPatternField &&
               !(std::is_same_v<I, ITask> && IsPatternTimeField(id));
}

}  // namespace

// Release runs first, so the previous item, its refusals and its pattern type never carry over. If
// the pattern cannot be fetched, pattern_ stays empty and later pattern fields return S_OK without
// setting anything.
template <class I>
void ItemBuild<I>::Begin(ComRef<I> item)
{
    Release();
    item_ = std::move(item);
    active_ = true;
    if constexpr (kHasPattern<I>) {
        if (item_)
            item_->GetRecurrencePattern(pattern_.Out());
    }
}

// An id that is in neither table, or that the current pattern type does not use, returns S_OK; so
// does any field when there is no item.
template <class I>
HRESULT ItemBuild<I>::Apply(WORD id, const BYTE* data, size_t length)
{
    HRESULT result = S_OK;
    if (const ItemField<I>* field = FindItemField(OwnFieldsOf<I>(), id)) {
        if (item_)
            result = ApplyItemField(item_.Get(), *field, data, length);
    } else if (SetsPatternField<I>(id) && PatternFieldUsedBy(patternType_, id)) {
        const ItemField<IRecurrencePattern>* patternField = FindItemField(PatternFields(), id);
        if (pattern_ && patternField)
            result = ApplyItemField(pattern_.Get(), *patternField, data, length);
        // The type is kept only when it was set and had data, so later pattern fields follow the
        // type the pattern really took.
        if (id == kFirstPatternField && length > 0 && SUCCEEDED(result))
            patternType_ = DecodeSignedData(data, length);
    }
    // Each failure is recorded with its id until Release clears the list.
    if (FAILED(result))
        refusals_.push_back(FieldRefusal{id, result});
    return result;
}

template <class I>
ComRef<I> ItemBuild<I>::ItemRef() const
{
    if (item_)
        item_->AddRef();
    // With no item, no AddRef is made and the result wraps a null pointer.
    return ComRef<I>(item_.Get());
}

template <class I>
void ItemBuild<I>::Release()
{
    pattern_.Reset();
    item_.Reset();
    refusals_.clear();
    patternType_ = kTypeNotSet;
    active_ = false;
}

template class ItemBuild<IContact>;
template class ItemBuild<IAppointment>;
template class ItemBuild<ITask>;

ComRef<IContact> NewContactIn(IPOutlookItemCollection* contacts)
{
    ComRef<IDispatch> item;
    // A missing collection, a failed Add or no item all give an empty reference.
    if (!contacts || FAILED(contacts->Add(item.Out())) || !item)
        return ComRef<IContact>();
    return ItemAs<IContact>(item.Get(), IID_IContact);
}

bool FieldDateTime(const BYTE* data, size_t length, DATE* date)
{
    SYSTEMTIME time;
    return DecodeDateTimeData(data, length, &time) && VariantDateOfField(time, date);
}

void SeriesStart::Take(WORD id, const BYTE* data, size_t length)
{
    SYSTEMTIME start;
    // Only field 4 holding a well-formed date-time changes the kept time; any other field leaves
    // it as it was.
    if (id == 4 && DecodeDateTimeData(data, length, &start)) {
        hour = start.wHour;
        minute = start.wMinute;
    }
}

bool SeriesStart::OccurrenceDate(const BYTE* data, size_t length, DATE* start) const
{
    SYSTEMTIME time;
    if (!DecodeDateTimeData(data, length, &time))
        return false;
    // Example: if field 4 held 09:30, an original date whose time is 00:00 becomes that day at
    // 09:30.
    time.wHour = hour;
    time.wMinute = minute;
    return VariantDateOfField(time, start);
}
