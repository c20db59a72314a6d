/*
 * Sorts the schedule tables and fills the month list and the contact card's list from them. A fill
 * walks the table's sorted order and writes each row's columns through a KeptRowsRefill. It also
 * records in rowMap which entry each list row shows, so ScheduleEntryAtRow can map a row back to
 * its entry. rowMap is rebuilt on every fill. Every row is offered to a RowToSelect, which picks
 * the selection that the fill passes to the refill and returns.
 */
#include "lists/schedule_list.h"

#include "lists/list_refill.h"

#include <strsafe.h>

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kColumnTextChars = 160;
constexpr int kMonthListColumns = 5;
constexpr int kCardListColumns = 3;
// Column 0 drops the year ("2007-") in the month list and the century
// ("20") in the card's list.
constexpr int kMonthListDateSkip = 5;
constexpr int kCardListDateSkip = 2;
constexpr wchar_t kHolidayPrefix[] = L"[공휴일] ";

// "yyyy-mm-dd hh:mm" (or "yyyy-mm-dd " for a later day) without its first
// `skip` characters.
void WriteDayColumn(wchar_t (&out)[kColumnTextChars], const ScheduleEntry& entry, int skip)
{
    wchar_t full[kColumnTextChars];
    StringCchPrintfW(full, kColumnTextChars, L"%s %s", entry.dayDate,
                     entry.continuation ? L"" : entry.startTime);
    // For "2007-05-03 09:00" a skip of 5 gives "05-03 09:00", and a continuation row gives "05-03
    // " with no time. A text no longer than the skip gives an empty column.
    StringCchCopyW(out, kColumnTextChars, wcslen(full) > static_cast<size_t>(skip) ? full + skip : L"");
}

void WriteNumber(wchar_t (&out)[kColumnTextChars], long value)
{
    StringCchPrintfW(out, kColumnTextChars, L"%ld", value);
}

// What the fills left in the month list and in the card's list.
ListTexts monthListTexts;
ListTexts cardListTexts;

bool IsListed(const ScheduleEntry& entry)
{
    // Appointments have positive ids. Id 0 is a holiday, listed only when it has a name; a
    // negative id is never listed.
    return entry.objectId > 0 || (entry.objectId == 0 && entry.subject[0]);
}

// The row a fill selects: the first row of the appointment asked for, else
// the row chosen before, else the fill's own rule.
class RowToSelect {
public:
    RowToSelect(CEOID reselect, const ChosenScheduleRow* chosen) : reselect_(reselect), chosen_(chosen) {}

    void Offer(int row, const ScheduleEntry& entry)
    {
        // Each search keeps its first match, so a multi-day appointment selects its first row.
        if (asked_ < 0 && reselect_ > 0 && static_cast<CEOID>(entry.objectId) == reselect_)
            asked_ = row;
        // A chosen row matches on id, linked id and day, so the same day of the same entry is
        // found again after a refill.
        if (chosenRow_ < 0 && chosen_ && entry.objectId == chosen_->objectId && entry.linkedId == chosen_->linkedId &&
            wcscmp(entry.dayDate, chosen_->dayDate) == 0)
            chosenRow_ = row;
    }

    // The appointment asked for comes first, then the earlier choice, then the caller's default.
    int Or(int byRule) const { return asked_ >= 0 ? asked_ : chosenRow_ >= 0 ? chosenRow_ : byRule; }

private:
    CEOID reselect_;
    const ChosenScheduleRow* chosen_;
    int asked_ = -1;
    int chosenRow_ = -1;
};

}  // namespace

void SortScheduleTable(ScheduleTable* table)
{
    const std::vector<ScheduleEntry>& entries = table->entries;
    // Rows are ordered by day text, then start time, then subject, and an empty start time sorts
    // first. The sort is stable, so fully equal entries keep their load order.
    std::stable_sort(table->order.begin(), table->order.end(), [&](uint16_t a, uint16_t b) {
        const ScheduleEntry& x = entries[a];
        const ScheduleEntry& y = entries[b];
        if (int c = wcscmp(x.dayDate, y.dayDate))
            return c < 0;
        if (int c = wcscmp(x.startTime, y.startTime))
            return c < 0;
        return wcscmp(x.subject, y.subject) < 0;
    });
}

int FillMonthScheduleList(HWND list, const MonthListRange& range)
{
    ScheduleTable& table = MonthScheduleCache;
    table.rowMap.clear();
    KeptRowsRefill refill(list, kMonthListColumns, &monthListTexts);
    RowToSelect selected(range.reselect, range.chosen);
    int onOrBeforeDate = 0;
    for (uint16_t index : table.order) {
        const ScheduleEntry& entry = table.entries[index];
        // Both ends of the range are included, and the comparison is done on the date text.
        bool inRange = wcscmp(entry.dayDate, range.rangeStart) >= 0 && wcscmp(entry.dayDate, range.rangeEnd) <= 0;
        if (!IsListed(entry) || !inRange)
            continue;
        int row = static_cast<int>(table.rowMap.size());
        wchar_t day[kColumnTextChars], text[kColumnTextChars], oid[kColumnTextChars], contactId[kColumnTextChars],
            linkedId[kColumnTextChars];
        WriteDayColumn(day, entry, kMonthListDateSkip);
        // The separator between month and day becomes a slash, so "05-03 09:00" becomes "05/03
        // 09:00".
        day[2] = L'/';
        // A linked contact's name appears in parentheses before the subject. Other appointments
        // show the subject alone, and a holiday gets the holiday prefix.
        if (entry.contact[0])
            StringCchPrintfW(text, kColumnTextChars, L"(%s)%s", entry.contact, entry.subject);
        else if (entry.objectId != 0)
            StringCchCopyW(text, kColumnTextChars, entry.subject);
        else
            StringCchPrintfW(text, kColumnTextChars, L"%s%s", kHolidayPrefix, entry.subject);
        WriteNumber(oid, entry.objectId);
        WriteNumber(contactId, entry.contactId);
        WriteNumber(linkedId, entry.linkedId);
        const wchar_t* columns[kMonthListColumns] = {day, text, oid, contactId, linkedId};
        refill.Add(columns);
        table.rowMap.push_back(index);

        // The appointment to select again and the chosen row win in every
        // mode: a saved appointment is shown selected in the week and the
        // month too.
        selected.Offer(row, entry);
        // Outside mode 'D' the default is the last row on or before the current date; in mode 'D'
        // it stays at row 0.
        if (range.mode != 'D' && wcscmp(entry.dayDate, range.currentDate) <= 0)
            onOrBeforeDate = row;
    }
    const int selection = selected.Or(onOrBeforeDate);
    ScheduleRowCount = static_cast<int>(table.rowMap.size());
    refill.End(selection);
    return selection;
}

int FillContactScheduleList(HWND list, CEOID reselect, const ChosenScheduleRow* chosen)
{
    ScheduleTable& table = ContactScheduleCache;
    table.rowMap.clear();
    KeptRowsRefill refill(list, kCardListColumns, &cardListTexts);
    RowToSelect selected(reselect, chosen);
    // The card's list shows every entry of the contact's table, with no range filter and no
    // listing filter, and the default selection is row 0.
    for (uint16_t index : table.order) {
        const ScheduleEntry& entry = table.entries[index];
        int row = static_cast<int>(table.rowMap.size());
        wchar_t day[kColumnTextChars], oid[kColumnTextChars];
        WriteDayColumn(day, entry, kCardListDateSkip);
        WriteNumber(oid, entry.objectId);
        const wchar_t* columns[kCardListColumns] = {day, entry.subject, oid};
        refill.Add(columns);
        table.rowMap.push_back(index);
        selected.Offer(row, entry);
    }
    const int selection = selected.Or(0);
    refill.End(selection);
    return selection;
}

const ScheduleEntry* ScheduleEntryAtRow(const ScheduleTable& table, int row)
{
    // A negative or out-of-range row gives null, and so does an index past the end of the entries.
    if (row < 0 || static_cast<size_t>(row) >= table.rowMap.size())
        return nullptr;
    uint16_t index = table.rowMap[static_cast<size_t>(row)];
    return index < table.entries.size() ? &table.entries[index] : nullptr;
}
