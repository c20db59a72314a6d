/*
 * Runs the dialog that adds or changes one anniversary. At WM_INITDIALOG it lays out and fills the
 * controls, from today's date or from the loaded ItemFormState.Anniversary depending on the
 * file-wide updating flag. Picking a person can write the title and, for the first kind, the
 * person's birthday; pickWrote remembers those writes so a later pick can take them back. Saving
 * checks the title and date, copies the controls into ItemFormState.Anniversary, and writes under
 * the selected id or a new one. On success it refreshes the views through the main window's hooks
 * before closing.
 */
#include "editors/anniversary_editor.h"

#include "core/anniversary_save.h"
#include "core/dates.h"
#include "core/id_counters.h"
#include "core/item_form.h"
#include "core/text_helpers.h"
#include "core/wait_cursor.h"
#include "editors/assignee_picker.h"
#include "editors/diary_form_frame.h"
#include "lists/anniversary_rows.h"
#include "lists/form_loaders.h"
#include "lists/item_list_state.h"
#include "mainwindow/hooks.h"
#include "mainwindow/state.h"
#include "resources/resource.h"

#include <strsafe.h>

#include <cwchar>

namespace {

constexpr wchar_t kNeedTitle[] = L"기념일 제목은 반드시 입력해야 합니다";
constexpr wchar_t kBadDate[] = L"날짜 자료가 올바르지 않습니다";
constexpr wchar_t kInsertFailed[] = L"기념일 등록에 실패했습니다";
constexpr wchar_t kUpdateFailed[] = L"기념일 수정에 실패했습니다";
// One less than the form's title buffer, leaving room for the terminator.
constexpr int kTitleChars = kFormTitleChars - 1;
constexpr int kYearDigits = 4;
// The longest day a lunar date may take, in any month.
constexpr int kLongestLunarMonth = 30;
constexpr int kFirstYear = 1601;  // the first a date of the object model holds
// The year range accepted for a lunar date with a known year.
constexpr int kFirstLunarYear = 1841;
constexpr int kLastLunarYear = 2050;

// A kind is stored as its index in this list as a digit, '0' to '3'; only the first kind takes a
// picked person's birthday.
const wchar_t* const kKinds[] = {L"생일", L"기념", L"제사", L"기타"};
// Twelve reminder choices; the saved choice is the list index, kept to 0..11 on load.
const wchar_t* const kReminderChoices[] = {L"당일",    L"1일 전",  L"2일 전",  L"3일 전",  L"4일 전",  L"5일 전",
                                           L"6일 전",  L"7일 전",  L"10일 전", L"15일 전", L"20일 전", L"30일 전"};
const wchar_t* const kMonths[] = {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12"};
const wchar_t* const kDays[] = {L"1",  L"2",  L"3",  L"4",  L"5",  L"6",  L"7",  L"8",  L"9",  L"10", L"11",
                                L"12", L"13", L"14", L"15", L"16", L"17", L"18", L"19", L"20", L"21", L"22",
                                L"23", L"24", L"25", L"26", L"27", L"28", L"29", L"30", L"31"};

constexpr int kLabelX = 2, kLabelWidth = 46, kFieldX = 50, kRowHeight = 20, kListHeight = 160;
// Rows are 22 pixels apart from y 2: Row(7) is 156, so the note field runs from 156 down to 266.
constexpr int Row(int n) { return 2 + n * 22; }

const ControlPlace kPlaces[] = {
    {IDC_ANNIVERSARY_TITLE_LABEL, kLabelX, Row(0) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_TITLE, kFieldX, Row(0), 188, kRowHeight},
    {IDC_ANNIVERSARY_KIND_LABEL, kLabelX, Row(1) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_KIND, kFieldX, Row(1), 80, kListHeight},
    {IDC_ANNIVERSARY_LUNAR, 140, Row(1) + 1, 60, 18},
    {IDC_ANNIVERSARY_DATE_LABEL, kLabelX, Row(2) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_MONTH, kFieldX, Row(2), 44, kListHeight},
    {IDC_ANNIVERSARY_MONTH_LABEL, 96, Row(2) + 2, 16, 18},
    {IDC_ANNIVERSARY_DAY, 114, Row(2), 44, kListHeight},
    {IDC_ANNIVERSARY_DAY_LABEL, 160, Row(2) + 2, 16, 18},
    {IDC_ANNIVERSARY_YEAR_KNOWN, kFieldX, Row(3) + 1, 52, 18},
    {IDC_ANNIVERSARY_YEAR, 104, Row(3), 54, kRowHeight},
    {IDC_ANNIVERSARY_TIME_LABEL, kLabelX, Row(4) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_TIME, kFieldX, Row(4), 70, kRowHeight},
    {IDC_ANNIVERSARY_REMINDER_LABEL, kLabelX, Row(5) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_REMINDER, kFieldX, Row(5) + 1, 76, 18},
    {IDC_ANNIVERSARY_REMINDER_CHOICE, 128, Row(5), 80, kListHeight},
    {IDC_ANNIVERSARY_PERSON_LABEL, kLabelX, Row(6) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_PERSON, kFieldX, Row(6), 110, kRowHeight},
    {IDC_ANNIVERSARY_NOTE_LABEL, kLabelX, Row(7) + 2, kLabelWidth, 18},
    {IDC_ANNIVERSARY_NOTE, kFieldX, Row(7), 188, 266 - Row(7)},
};

// True while the dialog changes a loaded anniversary. It is set at each init from EditMode and
// read by the display at init, the save, its failure text and the button drawing.
bool updating = false;

// The date as the controls show it.
struct DateFields {
    // Month and day here are list indexes, not numbers, and year is the year field's text, so two
    // readings compare equal only when the controls show the same.
    wchar_t year[kYearDigits + 1];
    int month, day;
    bool yearKnown, lunar;

    bool operator==(const DateFields& other) const
    {
        return wcscmp(year, other.year) == 0 && month == other.month && day == other.day &&
               yearKnown == other.yearKnown && lunar == other.lunar;
    }
};

// What the last picked person wrote, so that the next pick can take it
// back; a title or date changed since is the user's and stays.
struct PersonWrites {
    wchar_t title[kFormTitleChars];  // "" when the pick wrote none
    bool wroteDate;
    DateFields before;   // the date the first of the picks found
    DateFields written;  // the birthday the last pick wrote
};
// File-wide, so it is emptied at each init.
PersonWrites pickWrote = {};

void Select(HWND dialog, int id, int index)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void EnableByChecks(HWND dialog)
{
    EnableControl(dialog, IDC_ANNIVERSARY_YEAR, IsChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN));
    EnableControl(dialog, IDC_ANNIVERSARY_REMINDER_CHOICE, IsChecked(dialog, IDC_ANNIVERSARY_REMINDER));
}

void ShowDate(HWND dialog, int year, int month, int day)
{
    // A year of 0 or less leaves the year field as it is; month and day become list indexes, so
    // March 7 selects 2 and 6.
    if (year > 0)
        SetDlgItemInt(dialog, IDC_ANNIVERSARY_YEAR, static_cast<UINT>(year), FALSE);
    Select(dialog, IDC_ANNIVERSARY_MONTH, month - 1);
    Select(dialog, IDC_ANNIVERSARY_DAY, day - 1);
}

void ShowNewAnniversary(HWND dialog)
{
    SYSTEMTIME today;
    GetLocalTime(&today);
    ShowDate(dialog, today.wYear, today.wMonth, today.wDay);
    // The kind the list shows, when it shows one.
    wchar_t kind = AnniversaryKindCode(AnniversaryKindChoice);
    // A kind code such as '2' selects index 2; a zero code selects the first kind.
    Select(dialog, IDC_ANNIVERSARY_KIND, kind ? kind - L'0' : 0);
    SetPickerClock(dialog, IDC_ANNIVERSARY_TIME, kDefaultAnniversaryTime);
    Select(dialog, IDC_ANNIVERSARY_REMINDER_CHOICE, 0);
}

void ShowLoadedAnniversary(HWND dialog)
{
    const AnniversaryFormFields& form = ItemFormState.Anniversary;
    SetDlgItemTextW(dialog, IDC_ANNIVERSARY_TITLE, form.Title);
    int kind = form.Kind - L'0';
    Select(dialog, IDC_ANNIVERSARY_KIND, kind >= 0 && kind < 4 ? kind : 0);
    int year = 0, month = 1, day = 1;
    // A ten-character date is read as YYYY-MM-DD and any other as MM/DD. Without a year in the
    // date the start year is used; a start year that does not read as a number gives 0 and leaves
    // the year field as it is.
    if (wcslen(form.Date) == 10)
        swscanf(form.Date, L"%4d-%2d-%2d", &year, &month, &day);
    else
        swscanf(form.Date, L"%2d/%2d", &month, &day);
    if (year == 0)
        year = _wtoi(form.StartYear);
    ShowDate(dialog, year, month, day);
    SetChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN, form.YearKnown == L'1');
    SetChecked(dialog, IDC_ANNIVERSARY_LUNAR, form.Lunar == L'1');
    // A stored time the picker does not take falls back to 10:00.
    if (!SetPickerClock(dialog, IDC_ANNIVERSARY_TIME, form.Time))
        SetPickerClock(dialog, IDC_ANNIVERSARY_TIME, kDefaultAnniversaryTime);
    SetChecked(dialog, IDC_ANNIVERSARY_REMINDER, form.ReminderFlag == L'1');
    int choice = form.ReminderChoice;
    Select(dialog, IDC_ANNIVERSARY_REMINDER_CHOICE, choice >= 0 && choice < 12 ? choice : 0);
    SetDlgItemTextW(dialog, IDC_ANNIVERSARY_NOTE, form.Note);
}

BOOL OnAnniversaryInit(HWND dialog)
{
    updating = EditMode == kEditUpdate;
    pickWrote = {};
    StartDiaryForm(dialog, kPlaces);
    FillCombo(dialog, IDC_ANNIVERSARY_KIND, kKinds, 0);
    FillCombo(dialog, IDC_ANNIVERSARY_MONTH, kMonths, 0);
    FillCombo(dialog, IDC_ANNIVERSARY_DAY, kDays, 0);
    FillCombo(dialog, IDC_ANNIVERSARY_REMINDER_CHOICE, kReminderChoices, 0);
    SetPickerFormat(dialog, IDC_ANNIVERSARY_TIME, kTimeFormat);
    SendDlgItemMessageW(dialog, IDC_ANNIVERSARY_TITLE, EM_LIMITTEXT, kTitleChars, 0);
    SendDlgItemMessageW(dialog, IDC_ANNIVERSARY_YEAR, EM_LIMITTEXT, kYearDigits, 0);
    SendDlgItemMessageW(dialog, IDC_ANNIVERSARY_NOTE, EM_LIMITTEXT, kAnniversaryNoteChars - 1, 0);
    if (updating)
        ShowLoadedAnniversary(dialog);
    else
        ShowNewAnniversary(dialog);
    EnableByChecks(dialog);
    SetFocus(GetDlgItem(dialog, IDC_ANNIVERSARY_TITLE));
    // FALSE, because the focus was set here on the title.
    return FALSE;
}

// ---- the person ---------------------------------------------------------------------------

DateFields ReadDateFields(HWND dialog)
{
    DateFields date = {};
    // Reads only what the controls show, including a year field that may be disabled.
    GetDlgItemTextW(dialog, IDC_ANNIVERSARY_YEAR, date.year, ARRAYSIZE(date.year));
    date.month = ComboIndex(dialog, IDC_ANNIVERSARY_MONTH);
    date.day = ComboIndex(dialog, IDC_ANNIVERSARY_DAY);
    date.yearKnown = IsChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN);
    date.lunar = IsChecked(dialog, IDC_ANNIVERSARY_LUNAR);
    return date;
}

void ShowDateFields(HWND dialog, const DateFields& date)
{
    SetDlgItemTextW(dialog, IDC_ANNIVERSARY_YEAR, date.year);
    Select(dialog, IDC_ANNIVERSARY_MONTH, date.month);
    Select(dialog, IDC_ANNIVERSARY_DAY, date.day);
    SetChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN, date.yearKnown);
    SetChecked(dialog, IDC_ANNIVERSARY_LUNAR, date.lunar);
    EnableByChecks(dialog);
}

// The person's name is the title while the title is empty or the one the
// last pick wrote.
void ShowPersonTitle(HWND dialog, const ContactFormFields& contact)
{
    std::wstring title = TrimmedText(dialog, IDC_ANNIVERSARY_TITLE, kTitleChars);
    // A title the user typed or changed is kept. Clearing the remembered title keeps it the user's
    // for later picks too.
    if (!title.empty() && title != pickWrote.title) {
        pickWrote.title[0] = L'\0';
        return;
    }
    // Name and first name are joined with no separator, then trimmed of blanks.
    StringCchCopyW(pickWrote.title, ARRAYSIZE(pickWrote.title), contact.Name);
    StringCchCatW(pickWrote.title, ARRAYSIZE(pickWrote.title), contact.FirstName);
    TrimBlanks(pickWrote.title);
    SetDlgItemTextW(dialog, IDC_ANNIVERSARY_TITLE, pickWrote.title);
}

// A birthday's kind shows the person's birthday; a person without one
// takes back the birthday the last pick wrote.
void ShowPersonBirthday(HWND dialog, const ContactFormFields& contact)
{
    const DateFields shown = ReadDateFields(dialog);
    const bool shownIsPicked = pickWrote.wroteDate && shown == pickWrote.written;
    int year = 0, month = 0, day = 0;
    // Only the first kind takes a birthday, and only one whose text yields all three numbers as
    // YYYY-MM-DD.
    if (ComboIndex(dialog, IDC_ANNIVERSARY_KIND) != 0 || !contact.Birthday[0] ||
        swscanf(contact.Birthday, L"%4d-%2d-%2d", &year, &month, &day) != 3) {
        // The date is taken back only while it still shows what the last pick wrote; a date the
        // user changed since stays.
        if (shownIsPicked)
            ShowDateFields(dialog, pickWrote.before);
        pickWrote.wroteDate = false;
        return;
    }
    // Across successive picks, before keeps the date found ahead of the first pick, because each
    // later pick finds its own earlier write still shown.
    if (!shownIsPicked)
        pickWrote.before = shown;
    ShowDate(dialog, year, month, day);
    SetChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN, true);
    SetChecked(dialog, IDC_ANNIVERSARY_LUNAR, false);
    EnableByChecks(dialog);
    // Read back from the controls, so the next comparison uses the same form ReadDateFields gives.
    pickWrote.written = ReadDateFields(dialog);
    pickWrote.wroteDate = true;
}

// The picker chooses whose anniversary it is; the pending link of the items
// made afterwards stays as it was, and so does the main selection.
void PickPerson(HWND dialog)
{
    CEOID picked = 0;
    {
        // Within this scope the pending link is kept as it was outside the picker; the picked oid
        // is read before the scope ends.
        PendingLinkKept link;
        // Cleared first, so a cancelled pick leaves 0 and changes nothing.
        AssigneeOid = 0;
        AssigneeName[0] = L'\0';
        RunAssigneePicker(dialog);
        picked = AssigneeOid;
    }
    // No pick, or a contact that cannot be loaded, leaves the title and date untouched.
    if (picked == 0 || !LoadContactForm(picked))
        return;
    ShowPersonTitle(dialog, ItemFormState.Contact);
    ShowPersonBirthday(dialog, ItemFormState.Contact);
    SetFocus(GetDlgItem(dialog, IDC_ANNIVERSARY_TITLE));
}

// ---- saving --------------------------------------------------------------------------------

struct ChosenDay {
    int year;  // 0 when not known
    int month, day;
    bool lunar;
};

// The day as chosen; false, with the control to fix, when it cannot be saved.
bool ReadChosenDay(HWND dialog, ChosenDay* chosen, int* badControl)
{
    // List indexes become month and day numbers; no selection gives 0, which the day check
    // refuses.
    chosen->month = ComboIndex(dialog, IDC_ANNIVERSARY_MONTH) + 1;
    chosen->day = ComboIndex(dialog, IDC_ANNIVERSARY_DAY) + 1;
    chosen->lunar = IsChecked(dialog, IDC_ANNIVERSARY_LUNAR);
    chosen->year = 0;
    // An unchecked year saves as 0, meaning unknown, whatever the year field holds.
    if (IsChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN)) {
        BOOL read = FALSE;
        chosen->year = static_cast<int>(GetDlgItemInt(dialog, IDC_ANNIVERSARY_YEAR, &read, FALSE));
        // A lunar year must lie in 1841 to 2050 and a solar one in 1601 to 9999; an empty or
        // non-numeric field fails as unread.
        int first = chosen->lunar ? kFirstLunarYear : kFirstYear;
        int last = chosen->lunar ? kLastLunarYear : 9999;
        if (!read || chosen->year < first || chosen->year > last) {
            *badControl = IDC_ANNIVERSARY_YEAR;
            return false;
        }
    }
    if (!AnniversaryDayValid(chosen->month, chosen->day, chosen->lunar, chosen->year)) {
        *badControl = IDC_ANNIVERSARY_DAY;
        return false;
    }
    return true;
}

void CopyForm(HWND dialog, const ChosenDay& chosen)
{
    AnniversaryFormFields& form = ItemFormState.Anniversary;
    ReadText(dialog, IDC_ANNIVERSARY_TITLE, form.Title, ARRAYSIZE(form.Title));
    TrimBlanks(form.Title);
    int kind = ComboIndex(dialog, IDC_ANNIVERSARY_KIND);
    // The kind is stored as a digit; an unselected list stores '0'.
    form.Kind = static_cast<wchar_t>(L'0' + (kind >= 0 && kind < 4 ? kind : 0));
    form.YearKnown = chosen.year ? L'1' : L'0';
    // March 7 of 1990 gives "1990-03-07" and start year "1990"; with no year it gives "03/07" and
    // an empty start year.
    if (chosen.year)
        StringCchPrintfW(form.Date, ARRAYSIZE(form.Date), L"%04d-%02d-%02d", chosen.year, chosen.month, chosen.day);
    else
        StringCchPrintfW(form.Date, ARRAYSIZE(form.Date), L"%02d/%02d", chosen.month, chosen.day);
    form.StartYear[0] = L'\0';
    if (chosen.year)
        StringCchPrintfW(form.StartYear, ARRAYSIZE(form.StartYear), L"%04d", chosen.year);
    form.Lunar = chosen.lunar ? L'1' : L'0';
    PickerTimeText(dialog, IDC_ANNIVERSARY_TIME, form.Time, ARRAYSIZE(form.Time));
    form.ReminderFlag = IsChecked(dialog, IDC_ANNIVERSARY_REMINDER) ? L'1' : L'0';
    form.ReminderChoice = ComboIndex(dialog, IDC_ANNIVERSARY_REMINDER_CHOICE);
    // No selection (-1) is saved as the first choice.
    if (form.ReminderChoice < 0)
        form.ReminderChoice = 0;
    ReadText(dialog, IDC_ANNIVERSARY_NOTE, form.Note, ARRAYSIZE(form.Note));
}

bool SaveUnderId(int32_t id, const ChosenDay& chosen)
{
    AnniversaryFormFields& form = ItemFormState.Anniversary;
    wchar_t month[3], day[3];
    // Month and day are also passed as two-digit text, "03" and "07" for March 7.
    StringCchPrintfW(month, ARRAYSIZE(month), L"%02d", chosen.month);
    StringCchPrintfW(day, ARRAYSIZE(day), L"%02d", chosen.day);
    return SaveNewAnniversary(id, form.Title, form.YearKnown, form.Date, form.Lunar, form.Kind, form.ReminderFlag,
                              form.ReminderChoice, form.Time, form.StartYear, month, day, form.Note);
}

// A changed anniversary is saved again under its id; the save takes its old
// rows out once the new ones are in, so a save that fails leaves it whole.
bool WriteAnniversary(const ChosenDay& chosen, int32_t* id)
{
    *id = updating ? static_cast<int32_t>(SelectedAnniversaryId) : NextAnniversaryId();
    return SaveUnderId(*id, chosen);
}

void AfterSave(int32_t id)
{
    // Both the selection and the row to reselect after the list reload take the saved id.
    SelectedAnniversaryId = id;
    AnniversaryToReselect = id;
    if (CurrentView == kAnniversaryView) {
        // After CopyForm the kind is '0' to '3', so this index stays inside the list.
        const wchar_t* kind = kKinds[ItemFormState.Anniversary.Kind - L'0'];
        // When the list shows one other kind, its kind row goes back to 0 and the kind pick list
        // is refilled before the list reloads.
        if (wcscmp(kind, AnniversaryKindChoice) != 0 && wcscmp(AnniversaryKindChoice, kAllKindsChoice) != 0) {
            AnniversaryKindRow = 0;
            RunHook(Hooks.FillAnniversaryKindPickList);
        }
        RunHook(Hooks.LoadAnniversaryList);
    }
    // Both views are marked for reload and the month's schedule is dropped, since the anniversary
    // may show in them.
    ViewStale[kScheduleView] = 1;
    ViewStale[kAnniversaryView] = 1;
    RunHook(Hooks.ForgetMonthSchedule);
}

void SaveAnniversary(HWND dialog)
{
    // A title of blanks only counts as empty.
    if (TrimmedText(dialog, IDC_ANNIVERSARY_TITLE, kTitleChars).empty()) {
        TellUser(dialog, kNeedTitle, kErrorCaption, IDC_ANNIVERSARY_TITLE);
        return;
    }
    ChosenDay chosen;
    int badControl = 0;
    if (!ReadChosenDay(dialog, &chosen, &badControl)) {
        TellUser(dialog, kBadDate, kErrorCaption, badControl);
        return;
    }
    bool saved = false;
    int32_t id = 0;
    {
        // Validation and its messages come before the wait cursor, and this scope ends before the
        // failure message, so the message shows under the arrow.
        WaitCursor wait;
        CopyForm(dialog, chosen);
        saved = WriteAnniversary(chosen, &id);
        if (saved)
            AfterSave(id);
    }
    // On failure the dialog stays open with what was typed.
    if (!saved) {
        TellUser(dialog, updating ? kUpdateFailed : kInsertFailed, kNoticeCaption, IDC_EDITOR_OK);
        return;
    }
    EndDialog(dialog, IDOK);
}

void OnAnniversaryCommand(HWND dialog, int id, int code)
{
    switch (id) {
    case IDC_ANNIVERSARY_TITLE:
    case IDC_ANNIVERSARY_NOTE:
        // Title and note switch to Hangul input when they take the focus.
        if (code == EN_SETFOCUS)
            UseHangulInput(GetDlgItem(dialog, id));
        break;
    case IDC_ANNIVERSARY_YEAR_KNOWN:
    case IDC_ANNIVERSARY_REMINDER:
        if (code == BN_CLICKED)
            EnableByChecks(dialog);
        break;
    case IDC_ANNIVERSARY_PERSON:
        if (code == BN_CLICKED)
            PickPerson(dialog);
        break;
    case IDC_EDITOR_OK:
        if (code == BN_CLICKED)
            SaveAnniversary(dialog);
        break;
    // Cancel closes without saving.
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    }
}

}  // namespace

bool AnniversaryDayValid(int month, int day, bool lunar, int knownYear)
{
    // Month 1 to 12 and a day from 1 upward are required in every case.
    if (month < 1 || month > 12 || day < 1)
        return false;
    // A lunar day is checked only against 30, for any month and year.
    if (lunar)
        return day <= kLongestLunarMonth;
    // Without a year 29 February stands for the leap years' day.
    constexpr int kAnyLeapYear = 2000;
    // With no known year the month's length is taken for 2000, so 29 February passes; a known year
    // uses its own month length.
    return day <= DaysInMonth(knownYear ? knownYear : kAnyLeapYear, month);
}

INT_PTR CALLBACK AnniversaryEditDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return OnAnniversaryInit(dialog);
    case WM_COMMAND:
        OnAnniversaryCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        // Every command is reported as handled.
        return TRUE;
    case WM_DRAWITEM:
        // Owner-drawn buttons are drawn by the diary frame, which is told whether the form is
        // updating.
        return DrawDiaryFormButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), updating);
    }
    return FALSE;
}
