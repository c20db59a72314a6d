// The two schedule loaders: the schedule view's list over the month table,
// and the contact card's appointment list over the contact's own table.
#pragma once

#include "lists/schedule_list.h"

// Queries the month of range.rangeStart when the month table does not hold
// it, then sorts and fills the list; returns the row selected.
int LoadMonthScheduleInto(HWND list, const MonthListRange& range);

// Queries the contact's linked appointments from fromDay to its month's end,
// sets the range label ("yy-mm-dd~yy-mm-dd") and fills the list; returns the
// row selected.
int LoadContactScheduleInto(HWND list, HWND rangeLabel, CEOID contactOid, const wchar_t* fromDay, CEOID reselect,
                            const ChosenScheduleRow* chosen = nullptr);

// The schedule view's list over RangeStart..RangeEnd; its selection becomes
// the view's remembered row. It selects AppointmentToReselect (and clears
// it), else ChosenMonthRow while it is still chosen (RangeStart, RangeEnd
// and CurrentDate as they were), else by the date rule.
void LoadMonthSchedule();
// The contact card's appointment list for the selected contact from
// ContactScheduleDate; its selection becomes the panel's remembered row.
// It selects AppointmentToReselect (and clears it), else ChosenCardRow while
// it is still chosen (the contact and the first day as they were), else
// row 0.
void LoadContactSchedule();

// The row of the month list, or of the card's list, becomes the chosen row
// of that list, for what the list shows now. A row the list does not have
// changes nothing.
void ChooseMonthScheduleRow(int row);
void ChooseCardScheduleRow(int row);

// The entry of the selected row of the list that belongs to the current
// view: the schedule list in the schedule view, else the card's list; null
// when that list has no such row.
const ScheduleEntry* SelectedScheduleEntry();
