// The task editor: its lists and check boxes to the saved task, the hidden
// reminder time below version 5, and a repeat removed.
#include "core/outlook_items.h"
#include "core/rich_ink_body.h"
#include "editors/editor_controls.h"
#include "mainwindow/state.h"
#include "resources/resource.h"
#include "tests/editors/editors_fixture.h"

#include <strsafe.h>

namespace editorstest {
namespace {

using namespace dialogdriver;
using TaskEditorTest = EditorsTest;

// One case of the insert test: the priority and status combo indexes and date check boxes set in
// the dialog, then the importance, completion and stored dates the saved task must hold.
struct TaskCase {
    const char* name;
    int priority, status;
    bool startSet, dueSet;
    long importance;
    bool complete;
    const wchar_t* startDate;
    const wchar_t* dueDate;
};
// Priority indexes 0, 1 and 2 are expected to give high, normal and low importance, and status
// index 1 a complete task. The last case clears both date boxes, so both stored dates are expected
// as 4501-01-01 rather than the picker dates.
const TaskCase kTasks[] = {
    {"high, open, dated", 0, 0, true, true, olImportanceHigh, false, L"2024-03-04", L"2024-03-08"},
    {"normal, done", 1, 1, true, true, olImportanceNormal, true, L"2024-03-04", L"2024-03-08"},
    {"low, no dates", 2, 0, false, false, olImportanceLow, false, L"4501-01-01", L"4501-01-01"},
};

TEST_F(TaskEditorTest, ListsAndChecksBecomeTheTask)
{
    CurrentView = kTaskView;
    for (const TaskCase& c : kTasks) {
        SCOPED_TRACE(c.name);
        Restart();
        // CurrentView is set again after Restart, so each case runs with the task view current
        // whatever Restart resets.
        CurrentView = kTaskView;
        Driver driver;
        // The step waits for the dialog holding IDC_TASK_TITLE and then runs inside it. The
        // pickers are set even when their box is cleared, so an unchecked date is shown not to be
        // saved from its picker.
        driver.Then("fill", DialogWith(IDC_TASK_TITLE), [&](HWND dialog) {
            SetCheck(dialog, IDC_TASK_START_SET, c.startSet);
            SetCheck(dialog, IDC_TASK_DUE_SET, c.dueSet);
            SetPickerDate(dialog, IDC_TASK_START_DATE, 2024, 3, 4);
            SetPickerDate(dialog, IDC_TASK_DUE_DATE, 2024, 3, 8);
            ChooseComboItem(dialog, IDC_TASK_PRIORITY, c.priority);
            ChooseComboItem(dialog, IDC_TASK_STATUS, c.status);
            Type(dialog, IDC_TASK_TITLE, L"보고서");
            // The note is typed with a trailing space, and the stored body is expected without it.
            Type(dialog, IDC_TASK_NOTE, L"초안 ");
            Click(dialog, IDC_EDITOR_OK);
        });
        // Run executes the editor in insert mode while the queued step drives the dialog;
        // ExpectRan checks that the step really ran.
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditInsert); }));
        // A zero oid stops the case before ReadTask reads a task that is not there.
        CEOID oid = OnlyTask();
        ASSERT_NE(oid, 0u);
        StoredTask read = ReadTask(oid);
        EXPECT_EQ(read.subject, L"보고서");
        EXPECT_EQ(read.body, L"초안");
        EXPECT_EQ(read.importance, c.importance);
        EXPECT_EQ(read.complete, c.complete);
        EXPECT_EQ(read.startDate, c.startDate);
        EXPECT_EQ(read.dueDate, c.dueDate);
        // ItemFormState keeps the form after the save. StartSet follows the check box as 'T' or
        // 'F', while StartDate keeps the picker text even when the box is cleared.
        EXPECT_EQ(ItemFormState.StartSet, c.startSet ? L'T' : L'F');
        EXPECT_EQ(std::wstring(ItemFormState.StartDate), L"2024-03-04");  // the picker's date all the same
        // After an insert, the new task is both selected and queued for reselection. The task list
        // is reloaded once and the task view is marked stale.
        EXPECT_EQ(SelectedTaskOid, oid);
        EXPECT_EQ(TaskToReselect, oid);
        EXPECT_EQ(Seen.taskList, 1);
        EXPECT_EQ(ViewStale[kTaskView], 1);
    }
}

// The main window shows 29 February 2024, not the device's day: the new
// task's dates and its repeat texts are that day's.
TEST_F(TaskEditorTest, ANewTaskStartsOnTheMainWindowsDate)
{
    CurrentView = kTaskView;
    // CurrentDate holds the main window's day. A leap day that falls on a Thursday makes each
    // derived repeat text show that this day was used.
    StringCchCopyW(CurrentDate, ARRAYSIZE(CurrentDate), L"2024-02-29");
    std::vector<SYSTEMTIME> shown;
    std::vector<std::wstring> repeats;
    Driver driver;
    driver.Then("read and save", DialogWith(IDC_TASK_TITLE), [&](HWND dialog) {
        // The three pickers are read before anything is changed, so they hold the dialog's initial
        // dates.
        for (int id : {IDC_TASK_START_DATE, IDC_TASK_DUE_DATE, IDC_TASK_REMINDER_DATE})
            shown.push_back(PickerValue(dialog, id));
        repeats = testkit::ComboItems(GetDlgItem(dialog, IDC_TASK_RECURRENCE));
        SetCheck(dialog, IDC_TASK_START_SET, true);
        SetCheck(dialog, IDC_TASK_DUE_SET, true);
        SetCheck(dialog, IDC_TASK_REMINDER, true);
        Type(dialog, IDC_TASK_TITLE, L"월말 정산");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditInsert); }));
    ASSERT_EQ(shown.size(), 3u);
    for (const SYSTEMTIME& day : shown) {
        EXPECT_EQ(day.wYear, 2024);
        EXPECT_EQ(day.wMonth, 2);
        EXPECT_EQ(day.wDay, 29);
    }
    // The repeat items are built from the shown day: once, every Thursday, monthly on the 29th,
    // yearly on 29 February, and a last item that edits the pattern.
    EXPECT_EQ(repeats, (std::vector<std::wstring>{L"한 번", L"목요일마다", L"매월 29일", L"2월 29일마다",
                                                  L"<유형 편집...>"}));
    StoredTask read = ReadTask(OnlyTask());
    EXPECT_EQ(read.startDate, L"2024-02-29");
    EXPECT_EQ(read.dueDate, L"2024-02-29");
    // The reminder is stored as a date and a time, so only its first 10 characters, the date, are
    // compared.
    EXPECT_EQ(read.reminderTime.substr(0, 10), L"2024-02-29");
}

// A save the store refuses: the user is told, the dialog stays with the
// focus on the title, and no list is reloaded.
TEST_F(TaskEditorTest, AFailedInsertIsReportedAndTheDialogStays)
{
    CurrentView = kTaskView;
    // box takes the text and caption of the message box that the driver answers.
    boxwatch::SeenBox box;
    int focus = 0;
    Driver driver;
    driver.Then("save", DialogWith(IDC_TASK_TITLE), [](HWND dialog) {
                  Type(dialog, IDC_TASK_TITLE, L"보고서");
                  // This makes the store refuse the next change to the tasks database, so the
                  // insert started by the OK click fails.
                  CeStoreFailNextChange(L"Tasks Database", 0);
                  Click(dialog, IDC_EDITOR_OK);
              })
        .AnswerBox(&box)
        .Then("still open", DialogWith(IDC_TASK_TITLE), [&](HWND dialog) {
            // Messages are pumped for 50 ms so that any focus change queued as the box closed has
            // taken effect before the focus is read.
            testkit::PumpFor(50);
            focus = FocusedControl(dialog);
            // Cancel is posted to close the dialog, which is still open, so Run can return.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditInsert); }));
    // The setting is called with no database after the run, so an armed failure that was never
    // used does not reach later code.
    CeStoreFailNextChange(nullptr, 0);
    EXPECT_EQ(box.text, L"작업 등록에 실패했습니다");
    EXPECT_EQ(box.caption, L"알림");
    EXPECT_EQ(focus, IDC_TASK_TITLE);
    // The refused insert leaves no task behind, reloads no list and marks no view stale.
    EXPECT_EQ(TaskCount(), 0);
    EXPECT_EQ(Seen.taskList, 0);
    EXPECT_EQ(ViewStale[kTaskView], 0);
}

// "계속등록": saved, then the title, note, repeat and person emptied for
// the next task, its dates, reminder and priority kept.
TEST_F(TaskEditorTest, ContinueSavesAndClearsForTheNextTask)
{
    CurrentView = kTaskView;
    CEOID contact = MakeContact(L"김", L"철수");
    std::wstring title, note, person;
    int repeat = -1, priority = -1;
    bool dueSet = false, reminder = false;
    SYSTEMTIME due = {};
    Driver driver;
    driver.Then("two tasks", DialogWith(IDC_TASK_TITLE), [&](HWND dialog) {
        // The assignee globals are filled as the person picker would fill them, and the person
        // edit is given the same name by hand.
        AssigneeOid = contact;  // as the picker leaves it
        StringCchCopyW(AssigneeName, ARRAYSIZE(AssigneeName), L"김철수");
        SetDlgItemTextW(dialog, IDC_TASK_PERSON, AssigneeName);
        SetCheck(dialog, IDC_TASK_DUE_SET, true);
        SetPickerDate(dialog, IDC_TASK_DUE_DATE, 2024, 3, 8);
        SetCheck(dialog, IDC_TASK_REMINDER, true);
        ChooseComboItem(dialog, IDC_TASK_PRIORITY, 0);
        ChooseComboItem(dialog, IDC_TASK_RECURRENCE, 1);
        Type(dialog, IDC_TASK_TITLE, L"첫째");
        Type(dialog, IDC_TASK_NOTE, L"메모");
        // Continue saves the first task and keeps the dialog open. The controls are read straight
        // after, before the second title is typed.
        Click(dialog, IDC_EDITOR_CONTINUE);
        title = ControlText(dialog, IDC_TASK_TITLE);
        note = ControlText(dialog, IDC_TASK_NOTE);
        person = ControlText(dialog, IDC_TASK_PERSON);
        repeat = ComboIndex(dialog, IDC_TASK_RECURRENCE);
        priority = ComboIndex(dialog, IDC_TASK_PRIORITY);
        dueSet = IsDlgButtonChecked(dialog, IDC_TASK_DUE_SET) == BST_CHECKED;
        reminder = IsDlgButtonChecked(dialog, IDC_TASK_REMINDER) == BST_CHECKED;
        due = PickerValue(dialog, IDC_TASK_DUE_DATE);
        Type(dialog, IDC_TASK_TITLE, L"둘째");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditInsert); }));
    // After Continue, the title, note and person are empty, AssigneeOid is 0 and the repeat is
    // back at index 0. Priority 0, both checks and due day 8 remain.
    EXPECT_EQ(title, L"");
    EXPECT_EQ(note, L"");
    EXPECT_EQ(person, L"");
    EXPECT_EQ(AssigneeOid, 0u);
    EXPECT_EQ(repeat, 0);
    EXPECT_EQ(priority, 0);
    EXPECT_TRUE(dueSet);
    EXPECT_TRUE(reminder);
    EXPECT_EQ(due.wDay, 8);
    // Both saves reach the store, and the task list is reloaded once per save.
    EXPECT_EQ(TaskCount(), 2);
    EXPECT_EQ(Seen.taskList, 2);
    // Only the first task had the person.
    ASSERT_EQ(TaskLinks().size(), 1u);
    // The one link's first member is the contact's oid.
    EXPECT_EQ(TaskLinks()[0].first, static_cast<long>(contact));
}

// Saved from a contact card: the card's task panel is reloaded, not the
// task view's list, and the card's contact is linked and kept.
TEST_F(TaskEditorTest, FromAContactCardTheCardsTaskPanelIsReloaded)
{
    // The contact view is current and the assignee is preset, so the dialog saves with a person it
    // was never given by typing.
    CEOID contact = MakeContact(L"홍", L"길동");
    CurrentView = kContactView;
    AssigneeOid = contact;
    StringCchCopyW(AssigneeName, ARRAYSIZE(AssigneeName), L"홍길동");
    Driver driver;
    driver.Then("save", DialogWith(IDC_TASK_TITLE), [](HWND dialog) {
        Type(dialog, IDC_TASK_TITLE, L"전화하기");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditInsert); }));
    CEOID oid = OnlyTask();
    ASSERT_NE(oid, 0u);
    // From the contact view, only the card's task panel is reloaded, yet the task view is still
    // marked stale.
    EXPECT_EQ(Seen.contactTaskList, 1);
    EXPECT_EQ(Seen.taskList, 0);
    EXPECT_EQ(TaskLinks(), (commandstest::Links{{static_cast<long>(contact), static_cast<long>(oid)}}));
    // The assignee stays set after this save, unlike after Continue, where it is cleared.
    EXPECT_EQ(AssigneeOid, contact);
    EXPECT_EQ(SelectedTaskOid, oid);
    EXPECT_EQ(ViewStale[kTaskView], 1);
}

// A title of spaces only counts as blank. The error box is answered, the dialog is cancelled, and
// nothing is stored.
TEST_F(TaskEditorTest, BlankTitleIsRefused)
{
    boxwatch::SeenBox box;
    Driver driver;
    driver
        .Then("save", DialogWith(IDC_TASK_TITLE),
              [](HWND dialog) {
                  Type(dialog, IDC_TASK_TITLE, L"  ");
                  Click(dialog, IDC_EDITOR_OK);
              })
        .AnswerBox(&box)
        .CancelDialogWith(IDC_TASK_TITLE);
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditInsert); }));
    EXPECT_EQ(box.text, L"작업 제목은 반드시 입력해야 합니다");
    EXPECT_EQ(box.caption, L"오류");
    EXPECT_EQ(TaskCount(), 0);
}

TEST_F(TaskEditorTest, OnVersion4TheReminderTimeIsHiddenAndKept)
{
    OsMajorVersion = 4;
    // The task is stored first, because update mode saves over SelectedTaskOid. The form is then
    // filled by hand as the loader would leave it.
    CEOID oid = MakeTask(L"알림 작업");
    // The form as the task loader leaves it.
    ItemFormFields& f = ItemFormState;
    StringCchCopyW(f.Title, ARRAYSIZE(f.Title), L"알림 작업");
    StringCchCopyW(f.StartDate, ARRAYSIZE(f.StartDate), L"2024-03-04");
    StringCchCopyW(f.EndDate, ARRAYSIZE(f.EndDate), L"2024-03-08");
    f.ReminderFlag = L'1';
    StringCchCopyW(f.ReminderDate, ARRAYSIZE(f.ReminderDate), L"2024-03-07");
    StringCchCopyW(f.ReminderTime, ARRAYSIZE(f.ReminderTime), L"17:45");
    f.Priority = L'2';
    f.Status = L'F';
    f.RecurrenceCode = L'0';
    SelectedTaskOid = oid;
    // An empty Rich Ink body is set before the run, and the case stops if that cannot be done.
    ASSERT_TRUE(SetRichInkBody(nullptr, 0));
    bool timeShown = true;
    Driver driver;
    driver.Then("save", DialogWith(IDC_TASK_TITLE), [&](HWND dialog) {
        timeShown = IsControlShown(dialog, IDC_TASK_REMINDER_TIME);
        // Messages are pumped for 150 ms so the dialog is painted before the screen is captured
        // and saved under the given name.
        testkit::PumpFor(150);
        testkit::SaveScreenshot(testkit::CaptureScreen(), L"task_editor_ce4");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditUpdate); }));
    EXPECT_FALSE(timeShown);
    EXPECT_EQ(OnlyTask(), oid);
    StoredTask read = ReadTask(oid);
    EXPECT_TRUE(read.reminderSet);
    // The reminder time, never shown, is still stored, joined to the reminder date as "date time".
    EXPECT_EQ(read.reminderTime, L"2024-03-07 17:45");
}

// Choosing index 0 on a repeating task stores a new task instead of updating the old one. The new
// oid differs from the old one, is selected, does not recur, and holds the note typed into Rich
// Ink.
TEST_F(TaskEditorTest, WeeklyToOnceMakesANewSelectedTaskWithTheNote)
{
    CurrentView = kTaskView;
    CEOID old = MakeTask(L"반복 작업", 3);
    ItemFormFields& f = ItemFormState;
    StringCchCopyW(f.Title, ARRAYSIZE(f.Title), L"반복 작업");
    StringCchCopyW(f.StartDate, ARRAYSIZE(f.StartDate), L"2024-03-04");
    f.RecurrenceCode = L'1';
    f.Priority = L'2';
    f.Status = L'F';
    SelectedTaskOid = old;
    ASSERT_TRUE(SetRichInkBody(nullptr, 0));
    Driver driver;
    driver.Then("once", DialogWith(IDC_TASK_TITLE), [](HWND dialog) {
        // The note editor is the dialog's child of window class RichInk, and the text is typed
        // into it directly.
        HWND ink = FindWindowExW(dialog, nullptr, L"RichInk", nullptr);
        TypeIntoRichInk(ink, L"남길 내용");
        ChooseComboItem(dialog, IDC_TASK_RECURRENCE, 0);
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditUpdate); }));
    CEOID made = OnlyTask();
    ASSERT_NE(made, 0u);
    EXPECT_NE(made, old);
    EXPECT_EQ(SelectedTaskOid, made);
    StoredTask read = ReadTask(made);
    EXPECT_EQ(read.type, olRecursNone);
    // Only containment is checked, so the stored body may hold more than the typed text.
    EXPECT_NE(read.body.find(L"남길 내용"), std::wstring::npos);
}

// A note the Rich Ink control cannot give back: the update is reported as
// failed and the stored note and title stay.
TEST_F(TaskEditorTest, AFailedNoteReadKeepsTheStoredNote)
{
    // Each pass restarts and recreates the task. One pass keeps the repeat; the other chooses
    // index 0, the path that otherwise makes a new task.
    for (bool once : {false, true}) {
        SCOPED_TRACE(once ? "repeat removed" : "series kept");
        Restart();
        CEOID oid = MakeTask(L"반복 작업", 3);
        {
            // The note is saved through ITask in its own block, so item goes out of scope before
            // LoadTask reads the task into the form.
            ComRef<ITask> item = TaskFromOid(oid);
            ASSERT_TRUE(item);
            item->put_Body(TextArg(L"남을 메모"));
            ASSERT_TRUE(SUCCEEDED(item->Save()));
        }
        ASSERT_TRUE(LoadTask(oid));
        boxwatch::SeenBox box;
        Driver driver;
        driver.Then("change and save", DialogWith(IDC_TASK_TITLE), [&](HWND dialog) {
                  // FailStreamOut makes reading the note back from the Rich Ink control fail, so
                  // the save cannot get the body.
                  FailStreamOut(FindWindowExW(dialog, nullptr, L"RichInk", nullptr));
                  Type(dialog, IDC_TASK_TITLE, L"바뀐 제목");
                  if (once)
                      ChooseComboItem(dialog, IDC_TASK_RECURRENCE, 0);
                  Click(dialog, IDC_EDITOR_OK);
              })
            .AnswerBox(&box)
            .CancelDialogWith(IDC_TASK_TITLE);
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_TASK_EDITOR, kEditUpdate); }));
        // Either way the whole update is refused: the one task keeps its oid, old note, old title
        // and daily recurrence.
        EXPECT_EQ(box.text, L"작업 수정에 실패했습니다");
        EXPECT_EQ(OnlyTask(), oid);
        StoredTask read = ReadTask(oid);
        EXPECT_EQ(read.body, L"남을 메모");
        EXPECT_EQ(read.subject, L"반복 작업");
        EXPECT_EQ(read.type, olRecursDaily);
    }
}

}  // namespace
}  // namespace editorstest
