#include "lists/schedule_loaders.h"

#include "core/date_text.h"
#include "core/dates.h"
#include "lists/schedule_cache.h"
#include "mainwindow/state.h"

#include <strsafe.h>

namespace {

constexpr int kRangeLabelChars = 24;
constexpr int kCardSchedulePanel = 0;

void SetCardRangeLabel(HWND label, const wchar_t* fromDay)
{
    DateParts from;
    if (!label || !ReadDateText(fromDay, &from))
        return;
    wchar_t text[kRangeLabelChars];
    StringCchPrintfW(text, kRangeLabelChars, L"%02d-%02d-%02d~%02d-%02d-%02d", from.year % 100, from.month, from.day,
                     from.year % 100, from.month, DaysInMonth(from.year, from.month));
    SetWindowTextW(label, text);
}

// What the month list shows: its range and the chosen day.
void WriteMonthShownFor(wchar_t (&out)[kShownForChars])
{
    StringCchPrintfW(out, kShownForChars, L"%s~%s@%s", RangeStart, RangeEnd, CurrentDate);
}

// What the card's list shows: the contact's appointments from a day on.
void WriteCardShownFor(wchar_t (&out)[kShownForChars])
{
    StringCchPrintfW(out, kShownForChars, L"%lu@%s", static_cast<unsigned long>(SelectedContactOid),
                     ContactScheduleDate);
}

void Choose(ChosenScheduleRow* chosen, const ScheduleTable& table, int row,
            void (*writeShownFor)(wchar_t (&)[kShownForChars]))
{
    const ScheduleEntry* entry = ScheduleEntryAtRow(table, row);
    if (!entry)
        return;
    chosen->objectId = entry->objectId;
    chosen->linkedId = entry->linkedId;
    StringCchCopyW(chosen->dayDate, kScheduleDateChars, entry->dayDate);
    chosen->row = row;
    writeShownFor(chosen->shownFor);
}

// The chosen row when the list is to show what it showed when the row was
// chosen and its remembered row is still that row (opening the card or
// stepping its month sets the remembered row anew); else null.
const ChosenScheduleRow* StillChosen(const ChosenScheduleRow& chosen, int rememberedRow,
                                     void (*writeShownFor)(wchar_t (&)[kShownForChars]))
{
    wchar_t shownFor[kShownForChars];
    writeShownFor(shownFor);
    return chosen.shownFor[0] && chosen.row == rememberedRow && wcscmp(chosen.shownFor, shownFor) == 0 ? &chosen
                                                                                                        : nullptr;
}

}  // namespace

int LoadMonthScheduleInto(HWND list, const MonthListRange& range)
{
    EnsureMonthSchedule(range.rangeStart);
    SortScheduleTable(&MonthScheduleCache);
    return FillMonthScheduleList(list, range);
}

int LoadContactScheduleInto(HWND list, HWND rangeLabel, CEOID contactOid, const wchar_t* fromDay, CEOID reselect,
                            const ChosenScheduleRow* chosen)
{
    SetCardRangeLabel(rangeLabel, fromDay);
    QueryContactSchedule(contactOid, fromDay);
    SortScheduleTable(&ContactScheduleCache);
    return FillContactScheduleList(list, reselect, chosen);
}

// The appointment to select again is used by one load only: later reloads
// (a delete, the change watch, a mode change) must not jump back to it.
// They keep the row selected last instead while the list shows the same.
void LoadMonthSchedule()
{
    MonthListRange range = {RangeStart, RangeEnd, CurrentDate, ScheduleMode, AppointmentToReselect,
                            StillChosen(ChosenMonthRow, ViewSelection[kScheduleView], WriteMonthShownFor)};
    AppointmentToReselect = 0;
    ViewSelection[kScheduleView] = LoadMonthScheduleInto(ScheduleList, range);
}

void LoadContactSchedule()
{
    const CEOID reselect = AppointmentToReselect;
    AppointmentToReselect = 0;
    CardPanelSelection[kCardSchedulePanel] =
        LoadContactScheduleInto(CardScheduleList, CardPanelLabel, SelectedContactOid, ContactScheduleDate, reselect,
                                StillChosen(ChosenCardRow, CardPanelSelection[kCardSchedulePanel], WriteCardShownFor));
}

void ChooseMonthScheduleRow(int row)
{
    Choose(&ChosenMonthRow, MonthScheduleCache, row, WriteMonthShownFor);
}

void ChooseCardScheduleRow(int row)
{
    Choose(&ChosenCardRow, ContactScheduleCache, row, WriteCardShownFor);
}

const ScheduleEntry* SelectedScheduleEntry()
{
    if (CurrentView == kScheduleView)
        return ScheduleEntryAtRow(MonthScheduleCache, ViewSelection[kScheduleView]);
    return ScheduleEntryAtRow(ContactScheduleCache, CardPanelSelection[kCardSchedulePanel]);
}
