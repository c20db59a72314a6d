// The schedule editor run as the dispatcher runs it, filled as a user fills
// it, its appointment read back through the object model.
#include "core/link_tables.h"
#include "core/outlook_items.h"
#include "core/rich_ink_body.h"
#include "editors/schedule_editor.h"
#include "mainwindow/state.h"
#include "resources/resource.h"
#include "tests/editors/editors_fixture.h"

#include <strsafe.h>

namespace editorstest {
namespace {

using namespace dialogdriver;
using poomtest::FormRequests;

// A form as the user fills it.
struct ScheduleForm {
    // Label passed to SCOPED_TRACE, so a failing expectation names the case it came from.
    const char* name;
    int year, month, day;
    // Off gives an all-day item: the "all-day" case leaves it off and expects midnight start and
    // allDay true.
    bool times;
    int startHour, startMinute;
    bool period;
    // End date and time are set only when period is on, and the end time only when times is also
    // on; otherwise these values are never typed.
    int endYear, endMonth, endDay, endHour, endMinute;
    bool reminder;
    // Typed into the amount box exactly as written, so over-long text tests the box's own input
    // limit.
    const wchar_t* amount;
    // Reminder unit list index, as the cases show: 0 minutes, 1 hours, 2 days, 3 weeks (e.g. "2"
    // with unit 2 expects 2 × 1440 = 2880 minutes).
    int unit;
    // By the expected types, 0 is once, 1 weekly, 2 monthly and 3 yearly.
    int code;  // the repeat list's entry, 0-3
};

// What is read back; an empty text is not looked at.
struct Expected {
    // Compared as the "YYYY-MM-DD HH:MM" text ReadAppointment gives; the end and allDay checks
    // follow the same empty-means-skip rule.
    const wchar_t* start;
    const wchar_t* end;
    bool allDay;
    long minutes;  // -1: no reminder
    // One of the olRecurs constants, compared on every case, unlike the zero-skipped fields after
    // it.
    long type;
    // A zero in any of these three skips its check; a nonzero mask is one bit per weekday from
    // Sunday, so 2024-03-03 (Sunday) gives 1 and 2024-03-09 (Saturday) gives 64.
    long mask, dayOfMonth, monthOfYear;
};

// Sets the controls in the order a user would: a control is touched only when the switch above it
// is on, so values for hidden or disabled controls are never typed.
void Fill(HWND dialog, const ScheduleForm& f)
{
    // Start date goes in first; the later recurrence choice picks by index from a list whose texts
    // come from this date.
    SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, f.year, f.month, f.day);
    SetCheck(dialog, IDC_SCHEDULE_TIMES_ON, f.times);
    if (f.times)
        SetPickerClock(dialog, IDC_SCHEDULE_START_TIME, f.startHour, f.startMinute);
    SetCheck(dialog, IDC_SCHEDULE_PERIOD_ON, f.period);
    if (f.period) {
        SetPickerDate(dialog, IDC_SCHEDULE_END_DATE, f.endYear, f.endMonth, f.endDay);
        if (f.times)
            SetPickerClock(dialog, IDC_SCHEDULE_END_TIME, f.endHour, f.endMinute);
    }
    SetCheck(dialog, IDC_SCHEDULE_REMINDER, f.reminder);
    if (f.reminder) {
        // Reminder unit is chosen before the amount is typed.
        ChooseComboItem(dialog, IDC_SCHEDULE_REMINDER_UNIT, f.unit);
        Type(dialog, IDC_SCHEDULE_REMINDER_AMOUNT, f.amount);
    }
    // Title, place and note are the same in every case; the note is typed with two spaces each
    // side and must come back trimmed.
    Type(dialog, IDC_SCHEDULE_TITLE, L"회의");
    Type(dialog, IDC_SCHEDULE_PLACE, L"본사");
    Type(dialog, IDC_SCHEDULE_NOTE, L"  안건  ");
    // Chosen by index, so only the position in the list matters, not its date-based wording.
    ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, f.code);
}

// Pairs what the user enters with what must be read back from the stored appointment.
struct FormCase {
    ScheduleForm form;
    Expected expected;
};

// Weekly cases walk 2024-03-03 to 2024-03-09 to cover every weekday bit; the last six check
// reminder arithmetic, e.g. "2" weeks is 2 × 7 × 1440 = 20160 minutes and "1234567" stops at
// 12345.
const FormCase kForms[] = {
    {{"timed", 2024, 3, 4, true, 9, 30, false, 0, 0, 0, 0, 0, false, L"", 0, 0},
     {L"2024-03-04 09:30", L"", false, -1, olRecursNone, 0, 0, 0}},
    {{"all-day", 2024, 3, 4, false, 0, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 0},
     {L"2024-03-04 00:00", L"", true, -1, olRecursNone, 0, 0, 0}},
    {{"period on", 2024, 3, 4, true, 9, 0, true, 2024, 3, 5, 10, 30, false, L"", 0, 0},
     {L"2024-03-04 09:00", L"2024-03-05 10:30", false, -1, olRecursNone, 0, 0, 0}},
    {{"period off keeps one day", 2024, 3, 4, true, 9, 0, false, 2024, 3, 9, 10, 30, false, L"", 0, 0},
     {L"2024-03-04 09:00", L"", false, -1, olRecursNone, 0, 0, 0}},
    {{"weekly sunday", 2024, 3, 3, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"2024-03-03 08:00", L"", false, -1, olRecursWeekly, 1, 0, 0}},
    {{"weekly monday", 2024, 3, 4, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"", L"", false, -1, olRecursWeekly, 2, 0, 0}},
    {{"weekly tuesday", 2024, 3, 5, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"", L"", false, -1, olRecursWeekly, 4, 0, 0}},
    {{"weekly wednesday", 2024, 3, 6, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"", L"", false, -1, olRecursWeekly, 8, 0, 0}},
    {{"weekly thursday", 2024, 3, 7, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"", L"", false, -1, olRecursWeekly, 16, 0, 0}},
    {{"weekly friday", 2024, 3, 8, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"", L"", false, -1, olRecursWeekly, 32, 0, 0}},
    {{"weekly saturday", 2024, 3, 9, true, 8, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 1},
     {L"", L"", false, -1, olRecursWeekly, 64, 0, 0}},
    {{"monthly on a month end", 2024, 1, 31, false, 0, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 2},
     {L"2024-01-31 00:00", L"", true, -1, olRecursMonthly, 0, 31, 0}},
    {{"yearly on 29 February", 2024, 2, 29, false, 0, 0, false, 0, 0, 0, 0, 0, false, L"", 0, 3},
     {L"2024-02-29 00:00", L"", true, -1, olRecursYearly, 0, 29, 2}},
    {{"90 minutes", 2024, 3, 4, true, 9, 0, false, 0, 0, 0, 0, 0, true, L"90", 0, 0},
     {L"", L"", false, 90, olRecursNone, 0, 0, 0}},
    {{"2 hours", 2024, 3, 4, true, 9, 0, false, 0, 0, 0, 0, 0, true, L"2", 1, 0},
     {L"", L"", false, 120, olRecursNone, 0, 0, 0}},
    {{"2 days", 2024, 3, 4, true, 9, 0, false, 0, 0, 0, 0, 0, true, L"2", 2, 0},
     {L"", L"", false, 2880, olRecursNone, 0, 0, 0}},
    {{"2 weeks", 2024, 3, 4, true, 9, 0, false, 0, 0, 0, 0, 0, true, L"2", 3, 0},
     {L"", L"", false, 20160, olRecursNone, 0, 0, 0}},
    {{"1440 typed whole", 2024, 3, 4, true, 9, 0, false, 0, 0, 0, 0, 0, true, L"1440", 0, 0},
     {L"", L"", false, 1440, olRecursNone, 0, 0, 0}},
    {{"typing stops at five digits", 2024, 3, 4, true, 9, 0, false, 0, 0, 0, 0, 0, true, L"1234567", 0, 0},
     {L"", L"", false, 12345, olRecursNone, 0, 0, 0}},
};

using ScheduleEditorTest = EditorsTest;

TEST_F(ScheduleEditorTest, FormsBecomeAppointments)
{
    // Each case gets a fresh store via Restart, so OnlyAppointment finds just the item this case
    // saved.
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.form.name);
        Restart();
        Driver driver;
        // The step runs once a dialog holding the title control exists; Driver.Run then drives the
        // editor's modal loop until OK closes it.
        driver.Then("fill and save", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
            Fill(dialog, c.form);
            Click(dialog, IDC_EDITOR_OK);
        });
        // ExpectRan checks both that the editor ran and that every queued step actually fired.
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
        // Returns 0 when the store does not hold exactly one appointment, which the next assertion
        // rejects.
        CEOID oid = OnlyAppointment();
        ASSERT_NE(oid, 0u);
        StoredAppointment read = ReadAppointment(oid);
        EXPECT_EQ(read.subject, L"회의");
        EXPECT_EQ(read.location, L"본사");
        // Checks that the padded note was trimmed on save.
        EXPECT_EQ(read.body, L"안건");
        if (c.expected.start[0]) {
            EXPECT_EQ(read.start, c.expected.start);
        }
        if (c.expected.end[0]) {
            EXPECT_EQ(read.end, c.expected.end);
        }
        // allDay is checked only where a start is expected, so the cases that test reminders or
        // weekday bits leave it unchecked.
        if (c.expected.start[0]) {
            EXPECT_EQ(read.allDay, c.expected.allDay);
        }
        // A negative expected value means the reminder must be off; any value at or above zero
        // means it must be on with that many minutes.
        EXPECT_EQ(read.reminderSet, c.expected.minutes >= 0);
        if (c.expected.minutes >= 0) {
            EXPECT_EQ(read.reminderMinutes, c.expected.minutes);
        }
        EXPECT_EQ(read.type, c.expected.type);
        if (c.expected.mask) {
            EXPECT_EQ(read.mask, c.expected.mask);
        }
        if (c.expected.dayOfMonth) {
            EXPECT_EQ(read.dayOfMonth, c.expected.dayOfMonth);
        }
        if (c.expected.monthOfYear) {
            EXPECT_EQ(read.monthOfYear, c.expected.monthOfYear);
        }
        // After an insert the saved item becomes the selected appointment.
        EXPECT_EQ(SelectedAppointmentOid, oid);
        // Without a contact to assign, saving must not add any plan link.
        EXPECT_TRUE(PlanLinks().empty());
    }
}

TEST_F(ScheduleEditorTest, SavedInTheScheduleViewRefillsItByMode)
{
    // 'W' puts the schedule view in week mode; the toolbar command checked below is expected to
    // match it.
    ScheduleMode = 'W';
    Driver driver;
    driver.Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
        SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 5, 17);
        Type(dialog, IDC_SCHEDULE_TITLE, L"점심");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    // The view's current date follows the saved item's start date.
    EXPECT_EQ(std::wstring(CurrentDate), L"2024-05-17");
    EXPECT_EQ(Seen.toolbarCommands, std::vector<UINT>{ID_SCHEDULE_WEEK_MODE});
    // The schedule view is marked stale exactly once, and the contact schedule is not refreshed.
    EXPECT_EQ(ViewStale[kScheduleView], 1);
    EXPECT_EQ(Seen.contactSchedule, 0);
}

TEST_F(ScheduleEditorTest, FromAContactCardTheCardsContactIsLinked)
{
    CEOID contact = MakeContact(L"홍", L"길동");
    // Opening from the contact view with an assignee set is what fills the person field with that
    // contact.
    CurrentView = kContactView;
    AssigneeOid = contact;
    StringCchCopyW(AssigneeName, ARRAYSIZE(AssigneeName), L"홍길동");
    std::wstring shown;
    bool enabled = true;
    Driver driver;
    driver.Then("save", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
        // Read before saving: the person field must show the card's name and stay disabled, so the
        // user cannot change the link.
        shown = ControlText(dialog, IDC_SCHEDULE_PERSON);
        enabled = IsControlEnabled(dialog, IDC_SCHEDULE_PERSON);
        Type(dialog, IDC_SCHEDULE_TITLE, L"상담");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    EXPECT_EQ(shown, L"홍길동");
    EXPECT_FALSE(enabled);
    CEOID oid = OnlyAppointment();
    ASSERT_NE(oid, 0u);
    // One link, from the card's contact to the new appointment.
    EXPECT_EQ(PlanLinks(), (commandstest::Links{{static_cast<long>(contact), static_cast<long>(oid)}}));
    EXPECT_EQ(AssigneeOid, contact);  // kept for the card's next item
    // Saving from a card is counted once in each of these two fields, and no toolbar mode command
    // is sent.
    EXPECT_EQ(Seen.forgetSchedule, 1);
    EXPECT_EQ(Seen.contactSchedule, 1);
    EXPECT_TRUE(Seen.toolbarCommands.empty());
    EXPECT_EQ(ViewStale[kScheduleView], 1);
}

TEST_F(ScheduleEditorTest, APickedPersonIsLinkedAndTheFocusMovesOn)
{
    CEOID contact = MakeContact(L"김", L"철수");
    // A second contact gives the search something to filter out.
    MakeContact(L"이", L"영희");
    HWND focusAfter = nullptr;
    std::wstring shown;
    Driver driver;
    driver
        .Then("open the picker", DialogWith(IDC_SCHEDULE_TITLE),
              [](HWND dialog) {
                  Type(dialog, IDC_SCHEDULE_TITLE, L"방문");
                  // Focusing the person field is what opens the picker; the next step waits for a
                  // dialog holding the picker list.
                  Focus(dialog, IDC_SCHEDULE_PERSON);
              })
        .Then("search and choose", DialogWith(IDC_PICKER_LIST),
              [](HWND picker) {
                  // Searching narrows the list to the matching contact before Choose takes the
                  // selection.
                  Type(picker, IDC_PICKER_SEARCH_TEXT, L"철수");
                  Click(picker, IDC_PICKER_SEARCH);
                  Click(picker, IDC_PICKER_CHOOSE);
              })
        .Then("read and save", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
            // Gives the editor time after the picker closes before the person text and focus are
            // read.
            testkit::PumpFor(100);
            shown = ControlText(dialog, IDC_SCHEDULE_PERSON);
            focusAfter = GetFocus();
            Click(dialog, IDC_EDITOR_OK);
        });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    EXPECT_EQ(shown, L"김철수");
    // Focus must leave the person field, or focusing it again would reopen the picker.
    EXPECT_NE(GetDlgCtrlID(focusAfter), IDC_SCHEDULE_PERSON);
    CEOID oid = OnlyAppointment();
    EXPECT_EQ(PlanLinks(), (commandstest::Links{{static_cast<long>(contact), static_cast<long>(oid)}}));
    EXPECT_EQ(AssigneeOid, 0u);  // cleared in the schedule view
}

// ---- failures ---------------------------------------------------------------------------

struct FailureCase {
    // Label passed to SCOPED_TRACE.
    const char* name;
    // Written to OsMajorVersion before the run; the 31-day limit on a period applies on 4 but not
    // on 5.
    DWORD osMajor;
    const wchar_t* title;
    int endMonth, endDay;  // period from 2024-01-01
    // Repeat list index, as in the form cases: 1 is weekly.
    int code;
    const wchar_t* amount;  // weeks, reminder on when set
    const wchar_t* text;    // empty: saved
    // Expected message box caption, compared only when the case is refused.
    const wchar_t* caption;
    // Control expected to hold focus after the refusal; 0 on saved cases, where it is not checked.
    int focus;
};
// From 2024-01-01 an end of 01-31 saves on OS 4 and 02-01 is refused there but saved on 5; a
// one-week lead on a weekly repeat is refused and sends focus to the amount box.
const FailureCase kFailures[] = {
    {"blank title", 5, L"   ", 0, 0, 0, nullptr, L"일정 제목은 반드시 입력해야 합니다", L"오류", IDC_SCHEDULE_TITLE},
    {"31 days on CE 4", 4, L"a", 1, 31, 0, nullptr, L"", L"", 0},
    {"32 days on CE 4", 4, L"a", 2, 1, 0, nullptr, L"약속은 31일보다 길 수 없습니다", L"알림", IDC_SCHEDULE_END_DATE},
    {"32 days on CE 5", 5, L"a", 2, 1, 0, nullptr, L"", L"", 0},
    {"weekly with a week's lead", 5, L"a", 0, 0, 1, L"1", L"일정 등록에 실패했습니다", L"알림",
     IDC_SCHEDULE_REMINDER_AMOUNT},
};

TEST_F(ScheduleEditorTest, RefusalsTellTheUserAndSaveNothing)
{
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        Restart();
        OsMajorVersion = c.osMajor;
        // An empty expected text marks a case that must save.
        bool refused = c.text[0] != L'\0';
        boxwatch::SeenBox box;
        int focus = 0;
        bool arrow = false;
        Driver driver;
        // Start is fixed at 2024-01-01 so each end date gives a known period length.
        driver.Then("fill and save", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
            SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 1, 1);
            if (c.endMonth) {
                SetCheck(dialog, IDC_SCHEDULE_PERIOD_ON, true);
                SetPickerDate(dialog, IDC_SCHEDULE_END_DATE, 2024, c.endMonth, c.endDay);
            }
            if (c.amount) {
                SetCheck(dialog, IDC_SCHEDULE_REMINDER, true);
                // Unit index 3 is weeks, so an amount of "1" asks for a one-week lead.
                ChooseComboItem(dialog, IDC_SCHEDULE_REMINDER_UNIT, 3);
                Type(dialog, IDC_SCHEDULE_REMINDER_AMOUNT, c.amount);
            }
            ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, c.code);
            Type(dialog, IDC_SCHEDULE_TITLE, c.title);
            Click(dialog, IDC_EDITOR_OK);
        });
        if (refused) {
            // After the box is answered the editor must still be open; the step reads focus and
            // cursor, then cancels.
            driver.AnswerBox(&box).Then("still open", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
                // Gives focus time to settle after the box closes before it is read.
                testkit::PumpFor(50);
                focus = FocusedControl(dialog);
                arrow = GetCursor() != LoadCursorW(nullptr, IDC_WAIT);  // no wait cursor left behind
                // Posted, not sent, so the cancel is handled by the editor's own message loop
                // after this step returns.
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
        }
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
        // Saved cases only check that an item exists; the box, focus and view checks below apply
        // to refusals.
        if (!refused) {
            EXPECT_NE(OnlyAppointment(), 0u);
            continue;
        }
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, c.caption);
        EXPECT_EQ(focus, c.focus);
        EXPECT_TRUE(arrow);
        EXPECT_EQ(AppointmentCount(), 0);
        // A refused save must leave the schedule view not stale.
        EXPECT_EQ(ViewStale[kScheduleView], 0);
    }
}

TEST_F(ScheduleEditorTest, AFailedOccurrenceSaveIsReported)
{
    // A weekly series starting 2024-05-06; the same call in later tests reads back as
    // olRecursWeekly.
    CEOID oid = MakeAppointment(L"주간", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
    // Loads the single occurrence on 2024-05-13 at 09:00 rather than the whole series.
    ASSERT_TRUE(LoadAppointment(oid, true, L"2024-05-13", L"09:00"));
    // The occurrence went meanwhile.
    StringCchCopyW(ItemFormState.OccurrenceStartDate, ARRAYSIZE(ItemFormState.OccurrenceStartDate), L"2024-05-14");
    boxwatch::SeenBox box;
    Driver driver;
    // Save, answer the failure box, then cancel the editor that stays open.
    driver.Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_OK); })
        .AnswerBox(&box)
        .CancelDialogWith(IDC_SCHEDULE_TITLE);
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
    // The message and caption are checked; the store is not.
    EXPECT_EQ(box.text, L"일정 수정에 실패했습니다");
    EXPECT_EQ(box.caption, L"알림");
}

// ---- updates ------------------------------------------------------------------------------

TEST_F(ScheduleEditorTest, RemovingTheRepeatMakesANewItemWithTheNoteAndLink)
{
    // The linked contact lets the test check that the link moves to the new item.
    CEOID contact = MakeContact(L"박", L"민수");
    CEOID old = MakeAppointment(L"주간", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
    ASSERT_TRUE(AddPlanLink(contact, old));
    ASSERT_TRUE(LoadAppointment(old));
    // Confirms the loaded item is a series, so choosing "once" changes its repeat.
    ASSERT_NE(ItemFormState.RecurrenceCode, L'0');
    Driver driver;
    driver.Then("once, with a note", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
        // The note is edited in the Rich Ink child window, found by its class name.
        HWND ink = FindWindowExW(dialog, nullptr, L"RichInk", nullptr);
        TypeIntoRichInk(ink, L"메모 본문");
        ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 0);
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
    // Removing the repeat yields a different item id: the new item replaces the series rather than
    // updating it.
    CEOID made = OnlyAppointment();
    ASSERT_NE(made, 0u);
    EXPECT_NE(made, old);
    // The old series is gone from the store.
    EXPECT_FALSE(ReadAppointment(old).found);
    StoredAppointment read = ReadAppointment(made);
    EXPECT_EQ(read.type, olRecursNone);
    EXPECT_NE(read.body.find(L"메모 본문"), std::wstring::npos);
    // The contact's link now points at the new item, and the selection follows it.
    EXPECT_EQ(PlanLinks(), (commandstest::Links{{static_cast<long>(contact), static_cast<long>(made)}}));
    EXPECT_EQ(SelectedAppointmentOid, made);
}

// The old series cannot be deleted: the new item goes again, the series
// and its link stay as they were, and the update is reported as failed.
TEST_F(ScheduleEditorTest, AnOldSeriesThatCannotGoKeepsItsPlace)
{
    // Runs the same failure for the appointment editor and the task editor, each with its own
    // database, repeat list and message.
    struct Case {
        const char* name;
        int dialogId;
        const wchar_t* database;
        int recurrenceList;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"appointment", IDD_SCHEDULE_EDITOR, L"Appointments Database", IDC_SCHEDULE_RECURRENCE,
         L"일정 수정에 실패했습니다"},
        {"task", IDD_TASK_EDITOR, L"Tasks Database", IDC_TASK_RECURRENCE, L"작업 수정에 실패했습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Every call below picks the task or appointment form of a helper by this flag.
        const bool task = c.dialogId == IDD_TASK_EDITOR;
        CurrentView = task ? kTaskView : kScheduleView;
        CEOID contact = MakeContact(L"박", L"민수");
        CEOID old = task ? MakeTask(L"반복", 3)
                         : MakeAppointment(L"반복", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
        ASSERT_TRUE(task ? AddTaskLink(contact, old) : AddPlanLink(contact, old));
        ASSERT_TRUE(task ? LoadTask(old) : LoadAppointment(old));
        // Taken before the run so the links can be compared after the failed update.
        const commandstest::Links links = task ? TaskLinks() : PlanLinks();
        // Both selections point at the old item so either view's selection can be checked for
        // being left alone.
        SelectedAppointmentOid = SelectedTaskOid = old;
        boxwatch::SeenBox box;
        bool stayedOpen = false;
        Driver driver;
        driver.Then("once", DialogWith(c.recurrenceList), [&](HWND dialog) {
                  ChooseComboItem(dialog, c.recurrenceList, 0);
                  // The new item's add and its note's write go through; the delete does not.
                  CeStoreFailLaterChange(c.database, 2, 0);
                  // OK runs with the injected store failure in place.
                  Click(dialog, IDC_EDITOR_OK);
              })
            .AnswerBox(&box)
            .Then("still open", DialogWith(c.recurrenceList), [&](HWND dialog) {
                // Reaching this step proves the editor stayed open after the failure box.
                stayedOpen = true;
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
        ExpectRan(driver, driver.Run([&] { RunEditor(c.dialogId, kEditUpdate); }));
        CeStoreFailNextChange(nullptr, 0);
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, L"알림");
        EXPECT_TRUE(stayedOpen);
        // The old item is still the only one, with its subject, links and selection unchanged.
        EXPECT_EQ(task ? OnlyTask() : OnlyAppointment(), old);
        EXPECT_EQ(task ? ReadTask(old).subject : ReadAppointment(old).subject, L"반복");
        EXPECT_EQ(task ? TaskLinks() : PlanLinks(), links);
        EXPECT_EQ(task ? SelectedTaskOid : SelectedAppointmentOid, old);
    }
}

// Covers both update paths on one weekly series: one occurrence moved in time, then the whole
// series turned monthly.
TEST_F(ScheduleEditorTest, UpdatesKeepTheIdAndTheSingleEditMakesAnException)
{
    CEOID oid = MakeAppointment(L"주간", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
    // Loads only the 2024-05-13 occurrence, which is what disables the repeat list.
    ASSERT_TRUE(LoadAppointment(oid, true, L"2024-05-13", L"09:00"));
    bool recurrenceEnabled = true;
    bool datesShown = false;
    int checkX = 0;
    Driver driver;
    driver.Then("one day later", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
        recurrenceEnabled = IsControlEnabled(dialog, IDC_SCHEDULE_RECURRENCE);
        datesShown = IsControlShown(dialog, IDC_SCHEDULE_START_DATE) && IsControlShown(dialog, IDC_SCHEDULE_END_DATE);
        // Only the left edge of the times checkbox is read; the test expects 170.
        checkX = ControlRect(dialog, IDC_SCHEDULE_TIMES_ON).left;
        // Moves this one occurrence to 15:00–16:00 on its own day.
        SetPickerClock(dialog, IDC_SCHEDULE_START_TIME, 15, 0);
        SetPickerClock(dialog, IDC_SCHEDULE_END_TIME, 16, 0);
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
    EXPECT_FALSE(recurrenceEnabled);
    // One occurrence can be moved: its date pickers show, the time boxes beside them.
    EXPECT_TRUE(datesShown);
    EXPECT_EQ(checkX, 170);
    EXPECT_EQ(OnlyAppointment(), oid);
    EXPECT_EQ(ReadAppointment(oid).type, olRecursWeekly);
    // Reads the start of each occurrence from 05-06 to 05-26.
    std::vector<std::wstring> starts = OccurrenceStarts(L"2024-05-06", L"2024-05-26");
    // The edited occurrence moved to 15:00, while the next week's occurrence keeps 09:00.
    EXPECT_NE(std::find(starts.begin(), starts.end(), L"2024-05-13 15:00"), starts.end());
    EXPECT_NE(std::find(starts.begin(), starts.end(), L"2024-05-20 09:00"), starts.end());

    // The whole series to monthly keeps its id.
    ASSERT_TRUE(LoadAppointment(oid));
    // Loading without an occurrence date edits the whole series.
    Driver again;
    again.Then("monthly", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
        // Index 2 is monthly; the id must stay the same.
        ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 2);
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(again, again.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
    EXPECT_EQ(OnlyAppointment(), oid);
    EXPECT_EQ(ReadAppointment(oid).type, olRecursMonthly);
}

// One occurrence moved to another day: the end follows the start, the
// occurrence leaves its day, and the rest of the series stays.
TEST_F(ScheduleEditorTest, OneOccurrenceMovesToAnotherDay)
{
    CEOID oid = MakeAppointment(L"주간", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
    ASSERT_TRUE(LoadAppointment(oid, true, L"2024-05-13", L"09:00"));
    SYSTEMTIME end = {};
    Driver driver;
    driver.Then("two days later", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
        // Moves the 05-13 occurrence to 05-15, two days later.
        SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 5, 15);
        // Read after the start changes, to check the end date followed it to the 15th.
        end = PickerValue(dialog, IDC_SCHEDULE_END_DATE);
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
    EXPECT_EQ(end.wDay, 15);
    EXPECT_EQ(OnlyAppointment(), oid);
    EXPECT_EQ(ReadAppointment(oid).type, olRecursWeekly);
    // 05-13 is gone, 05-15 appears, and the occurrences on either side stay where they were.
    EXPECT_EQ(OccurrenceStarts(L"2024-05-06", L"2024-05-26"),
              (std::vector<std::wstring>{L"2024-05-06 09:00", L"2024-05-15 09:00", L"2024-05-20 09:00"}));
    EXPECT_EQ(SelectedAppointmentOid, oid);
    // The view's date follows the moved occurrence.
    EXPECT_EQ(std::wstring(CurrentDate), L"2024-05-15");
}

// A stored item and how the editor's switches should look when it is loaded.
struct StartCase {
    const char* name;
    const wchar_t* start;
    const wchar_t* end;
    bool allDay;
    // Passed as MakeAppointment's last argument; 0 gives a single item, 3 a weekly series.
    int weeks;
    // Expected checkbox states and whether the date pickers show on load.
    bool timesOn, periodOn, datesShown;
};
// Equal start and end leaves the period off, and an all-day item ending the next midnight counts
// as one day, while one ending three days later turns the period on; the weekly series hides the
// dates.
const StartCase kStarts[] = {
    {"timed", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 0, true, true, true},
    {"same times", L"2024-05-06 09:00", L"2024-05-06 09:00", false, 0, true, false, true},
    {"all-day", L"2024-05-06 00:00", L"2024-05-07 00:00", true, 0, false, false, true},
    {"all-day days", L"2024-05-06 00:00", L"2024-05-09 00:00", true, 0, false, true, true},
    {"weekly", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3, true, true, false},
};

TEST_F(ScheduleEditorTest, AnUpdateStartsFromTheLoadedFields)
{
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.name);
        Restart();
        CEOID oid = MakeAppointment(L"항목", c.start, c.end, c.allDay, c.weeks);
        ASSERT_TRUE(LoadAppointment(oid));
        bool timesOn = false, periodOn = false, datesShown = false, endTimeEnabled = false;
        Driver driver;
        driver.Then("read", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
            timesOn = IsDlgButtonChecked(dialog, IDC_SCHEDULE_TIMES_ON) == BST_CHECKED;
            periodOn = IsDlgButtonChecked(dialog, IDC_SCHEDULE_PERIOD_ON) == BST_CHECKED;
            datesShown = IsControlShown(dialog, IDC_SCHEDULE_START_DATE);
            endTimeEnabled = IsControlEnabled(dialog, IDC_SCHEDULE_END_TIME);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
        EXPECT_EQ(timesOn, c.timesOn);
        EXPECT_EQ(periodOn, c.periodOn);
        EXPECT_EQ(datesShown, c.datesShown);
        // The end time is enabled only when both times and period are on.
        EXPECT_EQ(endTimeEnabled, c.timesOn && c.periodOn);
    }
}

TEST_F(ScheduleEditorTest, LeadsThatNoListOffersSurviveOpenAndSave)
{
    // Neither lead fits a unit list choice: 1441 is one day (1440) plus a minute, and 40319 is
    // four weeks (4 × 10080 = 40320) minus a minute.
    for (long lead : {1441L, 40319L}) {
        SCOPED_TRACE(lead);
        Restart();
        CEOID oid = MakeAppointment(L"알림", L"2024-05-06 09:00", L"2024-05-06 10:00");
        {
            ComRef<IAppointment> item = AppointmentFromOid(oid);
            item->put_ReminderSet(VARIANT_TRUE);
            item->put_ReminderMinutesBeforeStart(lead);
            item->Save();
        }
        ASSERT_TRUE(LoadAppointment(oid));
        Driver driver;
        // Opening and saving without changes must keep the stored lead unchanged.
        driver.Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_OK); });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
        EXPECT_EQ(ReadAppointment(oid).reminderMinutes, lead);
    }
}

// ---- the other buttons, the pick list, the look ---------------------------------------------

TEST_F(ScheduleEditorTest, ContinueSavesAndClearsTheTextsOnly)
{
    // Values read straight after Continue, before the second item is typed.
    std::wstring title, place, amount;
    int code = -1;
    SYSTEMTIME start = {};
    Driver driver;
    driver.Then("two items", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
        SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 6, 3);
        SetCheck(dialog, IDC_SCHEDULE_REMINDER, true);
        Type(dialog, IDC_SCHEDULE_REMINDER_AMOUNT, L"30");
        Type(dialog, IDC_SCHEDULE_TITLE, L"첫째");
        Type(dialog, IDC_SCHEDULE_PLACE, L"여기");
        ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 1);
        // Continue saves the first item and leaves the editor open for the next one.
        Click(dialog, IDC_EDITOR_CONTINUE);
        title = ControlText(dialog, IDC_SCHEDULE_TITLE);
        place = ControlText(dialog, IDC_SCHEDULE_PLACE);
        amount = ControlText(dialog, IDC_SCHEDULE_REMINDER_AMOUNT);
        code = static_cast<int>(SendDlgItemMessageW(dialog, IDC_SCHEDULE_RECURRENCE, CB_GETCURSEL, 0, 0));
        start = PickerValue(dialog, IDC_SCHEDULE_START_DATE);
        Type(dialog, IDC_SCHEDULE_TITLE, L"둘째");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    // Title and place are cleared, while the reminder amount and start date stay; the repeat goes
    // back to index 0.
    EXPECT_EQ(title, L"");
    EXPECT_EQ(place, L"");
    EXPECT_EQ(amount, L"30");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(start.wDay, 3);
    // One item from Continue and one from OK.
    EXPECT_EQ(AppointmentCount(), 2);
}

TEST_F(ScheduleEditorTest, ExtendOpensTheSavedItemInTheForm)
{
    Driver driver;
    driver.Then("extend", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
        Type(dialog, IDC_SCHEDULE_TITLE, L"자세히");
        Click(dialog, IDC_EDITOR_EXTEND);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    CEOID oid = OnlyAppointment();
    ASSERT_NE(oid, 0u);
    // Waits up to 15000 ms for the extend button to post a request to open the full form.
    ASSERT_TRUE(testkit::PumpUntil([] { return !FormRequests().empty(); }, 15000));
    // The request must name the id of the item that was just saved.
    EXPECT_NE(FormRequests().front().find(std::to_wstring(oid)), std::wstring::npos) << FormRequests().front();
}

TEST_F(ScheduleEditorTest, ExtendOnOneOccurrenceOpensThatOccurrence)
{
    CEOID oid = MakeAppointment(L"주간", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
    ASSERT_TRUE(LoadAppointment(oid, true, L"2024-05-13", L"09:00"));
    Driver driver;
    driver.Then("extend", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_EXTEND); });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
    ASSERT_TRUE(testkit::PumpUntil([] { return !FormRequests().empty(); }, 15000));
    const std::wstring request = FormRequests().front();  // a copy: the list is a temporary
    // The request carries both the series id and the occurrence's start, so the full form opens at
    // that occurrence.
    EXPECT_NE(request.find(L"/oid " + std::to_wstring(oid)), std::wstring::npos) << request;
    EXPECT_NE(request.find(L"2024-05-13 09:00"), std::wstring::npos) << request;
}

TEST_F(ScheduleEditorTest, TheStartDateRebuildsTheListAndLunarLabel)
{
    std::vector<std::wstring> before, after;
    std::wstring lunar;
    SYSTEMTIME end = {};
    Driver driver;
    driver.Then("move the start", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
        // Start set to 2024-03-04 so the list texts are built for that date.
        SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 4);
        ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 1);
        before = testkit::ComboItems(GetDlgItem(dialog, IDC_SCHEDULE_RECURRENCE));
        // Moving the start to the 12th rebuilds every date-based text while keeping index 1
        // selected.
        SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 12);
        after = testkit::ComboItems(GetDlgItem(dialog, IDC_SCHEDULE_RECURRENCE));
        lunar = ControlText(dialog, IDC_SCHEDULE_LUNAR);
        end = PickerValue(dialog, IDC_SCHEDULE_END_DATE);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_SCHEDULE_RECURRENCE, CB_GETCURSEL, 0, 0), 1);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    // Entries 1 to 3 name the start's weekday, day of month and month-and-day; the first and last
    // entries do not change with the date.
    EXPECT_EQ(before, (std::vector<std::wstring>{L"한 번", L"월요일마다", L"매월 4일", L"3월 4일마다", L"<유형 편집...>"}));
    EXPECT_EQ(after, (std::vector<std::wstring>{L"한 번", L"화요일마다", L"매월 12일", L"3월 12일마다", L"<유형 편집...>"}));
    // The lunar label is rebuilt for the new start as well.
    EXPECT_EQ(lunar, L"화(음2/3)");
    EXPECT_EQ(end.wDay, 12);  // the end follows a later start
    EXPECT_EQ(AppointmentCount(), 0);  // cancel saves nothing
}

TEST_F(ScheduleEditorTest, ControlsSitWhereTheyBelongAndLookRight)
{
    RECT window = {};
    std::vector<std::pair<int, RECT>> rects;
    Driver driver;
    driver.Then("measure", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
        GetWindowRect(dialog, &window);
        // Measures every control in the SchedulePlaces table, then the four foot buttons that the
        // table does not list.
        for (const ControlPlace& place : SchedulePlaces())
            rects.push_back({place.id, ControlRect(dialog, place.id)});
        for (int id : {IDC_EDITOR_OK, IDC_EDITOR_CONTINUE, IDC_EDITOR_EXTEND, IDCANCEL})
            rects.push_back({id, ControlRect(dialog, id)});
        Type(dialog, IDC_SCHEDULE_TITLE, L"팀 회의");
        Type(dialog, IDC_SCHEDULE_PLACE, L"3층 회의실");
        testkit::PumpFor(200);
        // Screenshot is saved with the title and place filled, after a 200 ms pump.
        testkit::SaveScreenshot(testkit::CaptureScreen(), L"schedule_editor_insert");
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    // The dialog sits at (0, 26) and is 240 by 294.
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 26);
    EXPECT_EQ(window.right - window.left, 240);
    EXPECT_EQ(window.bottom - window.top, 294);
    for (const auto& [id, rect] : rects) {
        SCOPED_TRACE(id);
        bool found = false;
        for (const ControlPlace& place : SchedulePlaces()) {
            if (place.id != id)
                continue;
            found = true;
            EXPECT_EQ(rect.left, place.x);
            EXPECT_EQ(rect.top, place.y);
            EXPECT_EQ(rect.right - rect.left, place.width);
            // A closed combo box is its field; its place holds the list's drop.
            const bool combo = id == IDC_SCHEDULE_TITLE || id == IDC_SCHEDULE_PLACE || id == IDC_SCHEDULE_RECURRENCE ||
                               id == IDC_SCHEDULE_REMINDER_AMOUNT || id == IDC_SCHEDULE_REMINDER_UNIT;
            // Each placed control must match its table position and width; the five combo boxes
            // have a closed height of 20, and every other control must match the table's height.
            EXPECT_EQ(rect.bottom - rect.top, combo ? 20 : place.height);
        }
        if (!found) {  // the buttons along the foot
            // Buttons not in the table sit on one row at top 273, each 50 wide.
            EXPECT_EQ(rect.top, 273);
            EXPECT_EQ(rect.right - rect.left, 50);
        }
    }

    CEOID oid = MakeAppointment(L"주간 회의", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
    // Loading an existing series opens the editor in update mode.
    ASSERT_TRUE(LoadAppointment(oid));
    Driver update;
    update.Then("look", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
        testkit::PumpFor(200);
        testkit::SaveScreenshot(testkit::CaptureScreen(), L"schedule_editor_update");
        // In update mode Continue is hidden, so Extend and Cancel shift left to 52 and 103.
        EXPECT_FALSE(IsControlShown(dialog, IDC_EDITOR_CONTINUE));
        EXPECT_EQ(ControlRect(dialog, IDC_EDITOR_EXTEND).left, 52);
        EXPECT_EQ(ControlRect(dialog, IDCANCEL).left, 103);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ExpectRan(update, update.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
}

// A note the Rich Ink control cannot give back: the update is reported as
// failed and the stored note and title stay, on every path of an update.
TEST_F(ScheduleEditorTest, AFailedNoteReadKeepsTheStoredNote)
{
    struct Case {
        const char* name;
        // Picks the occurrence load instead of the whole series.
        bool single;    // one occurrence of the series
        // When set, the repeat list is set to "once", the path that would replace the series with
        // a new item.
        bool once;      // the repeat removed
    };
    const Case cases[] = {
        {"whole series", false, false},
        {"one occurrence", true, false},
        {"repeat removed", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // A weekly series whose stored note must survive the failed update.
        CEOID oid = MakeAppointment(L"주간", L"2024-05-06 09:00", L"2024-05-06 10:00", false, 3);
        {
            ComRef<IAppointment> item = AppointmentFromOid(oid);
            ASSERT_TRUE(item);
            // The note is stored through the object model before the editor ever opens the item.
            item->put_Body(TextArg(L"남을 메모"));
            ASSERT_TRUE(SUCCEEDED(item->Save()));
        }
        ASSERT_TRUE(c.single ? LoadAppointment(oid, true, L"2024-05-13", L"09:00") : LoadAppointment(oid));
        boxwatch::SeenBox box;
        Driver driver;
        driver.Then("change and save", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
                  // Makes the Rich Ink control fail when its note is read, so the save cannot get
                  // the note.
                  FailStreamOut(FindWindowExW(dialog, nullptr, L"RichInk", nullptr));
                  // A changed title, which must not reach the store either.
                  Type(dialog, IDC_SCHEDULE_TITLE, L"바뀐 제목");
                  if (c.once)
                      ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 0);
                  Click(dialog, IDC_EDITOR_OK);
              })
            .AnswerBox(&box)
            .CancelDialogWith(IDC_SCHEDULE_TITLE);
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
        // Each of the three paths reports the same failure, and the series keeps its id, note,
        // title and weekly type.
        EXPECT_EQ(box.text, L"일정 수정에 실패했습니다");
        EXPECT_EQ(OnlyAppointment(), oid);
        StoredAppointment read = ReadAppointment(oid);
        EXPECT_EQ(read.body, L"남을 메모");
        EXPECT_EQ(read.subject, L"주간");
        EXPECT_EQ(read.type, olRecursWeekly);
    }
}

}  // namespace
}  // namespace editorstest
