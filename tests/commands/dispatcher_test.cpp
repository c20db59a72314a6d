// The item command dispatcher on the running main window: each command over
// its view, rows and state, with the tests' editor and the stand-ins of the
// lists and the dial route.
#include "core/contact_names.h"
#include "core/item_form.h"
#include "core/outlook_items.h"
#include "lists/contacts_cache.h"
#include "lists/form_loaders.h"
#include "mainwindow/command_steps.h"
#include "mainwindow/state.h"
#include "mainwindow/view_utils.h"
#include "platform/outlook/client_values.h"
#include "resources/resource.h"
#include "tests/commands/dispatcher_window.h"
#include "tests/commands/test_editors.h"

#include <gmock/gmock.h>

namespace commandstest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Expected caption of every confirmation box in these tests; kNotice below is the caption of the
// boxes that only report and are answered with OK.
constexpr wchar_t kQuestion[] = L"확인";
constexpr wchar_t kNotice[] = L"알림";
// Copied into AnniversaryKindChoice before a view is shown: the holiday kind makes the dispatcher
// refuse new, edit and delete and apply the holiday year range, while the birthday kind stands for
// any ordinary kind.
constexpr wchar_t kHolidayKind[] = L"공휴일";
constexpr wchar_t kBirthdayKind[] = L"생일";
// Panel indices written into ContactCardPanel and passed to CardPanelList and CardPanelSelection,
// choosing which list the contact card opens.
constexpr int kCardTasks = 1;
constexpr int kCardMemos = 2;

// ---- the selection after a delete ---------------------------------------------------

TEST(SelectionAfterDelete, TheNextRowTakesThePlaceButAfterTheLast)
{
    // One delete case: the selected row, the row count before the delete, and the row expected to
    // be selected afterwards, or -1 when no row is left.
    struct Case {
        int selected, rowsBefore, expected;
    };
    const Case cases[] = {
        {0, 3, 0},   // first: its successor moves up
        {1, 3, 1},   // middle
        {2, 3, 1},   // last: its predecessor
        {0, 1, -1},  // only row: none left
    };
    // Worked case {2, 3, 1}: the last of three rows goes, two remain, and index 1 is now the last
    // row. The streamed values name the failing case in the output.
    for (const Case& c : cases)
        EXPECT_EQ(SelectionAfterDelete(c.selected, c.rowsBefore), c.expected) << c.selected << " of " << c.rowsBefore;
}

using Dispatcher = DispatcherTest;

// ---- tasks ------------------------------------------------------------------------------

TEST_F(Dispatcher, ATaskDeleteAsksWithNoAsDefaultAndSelectsTheRowInItsPlace)
{
    // expectedRow is what SelectionAfterDelete(selected, rows) gives, so the dispatcher's own pick
    // is checked against that rule.
    struct Case {
        const char* name;
        int rows, selected;
        int expectedRow;
    };
    // For "last": three tasks, row 2 selected. After Yes two rows remain and row 1 is expected,
    // the same result as SelectionAfterDelete(2, 3).
    const Case cases[] = {{"last", 3, 2, 1}, {"middle", 3, 1, 1}, {"only", 1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ids are cleared for each case so that the list shows only the rows added in this
        // case, which the row count check after the delete depends on.
        tasks.ids.clear();
        for (int i = 0; i < c.rows; ++i)
            tasks.ids.push_back(static_cast<long>(AddTask((L"작업" + std::to_wstring(i)).c_str())));
        ShowView(kTaskView, c.selected);
        ASSERT_EQ(SelectedRow(TaskList), c.selected);
        // The id is read before any command runs, because a delete moves the selection and
        // SelectedTaskOid to another row.
        long deleted = tasks.ids[c.selected];
        ASSERT_EQ(SelectedTaskOid, static_cast<CEOID>(deleted));

        // Answered No: nothing goes.
        boxwatch::SeenBox box = SendAnswering(ID_TASK_DELETE, IDNO);
        EXPECT_EQ(box.caption, kQuestion);
        EXPECT_EQ(box.text, L"작업 자료를 삭제 하시겠습니까?");
        // With No as the default button, accepting the box unchanged keeps the task.
        EXPECT_EQ(box.defaultButton, IDNO);
        EXPECT_TRUE(TaskFromOid(static_cast<CEOID>(deleted)));

        // The same row is still selected after the No, so this Yes deletes the task checked above.
        box = SendAnswering(ID_TASK_DELETE, IDYES);
        ASSERT_TRUE(box.seen);
        EXPECT_FALSE(TaskFromOid(static_cast<CEOID>(deleted)));
        EXPECT_EQ(ListView_GetItemCount(TaskList), c.rows - 1);
        // The selection stored for the view and the selection in the list control are both
        // checked, because the two must agree after a refill.
        EXPECT_EQ(ViewSelection[kTaskView], c.expectedRow);
        EXPECT_EQ(SelectedRow(TaskList), c.expectedRow);
        // Focus goes back to the list after the box closes, so keys keep moving the rows.
        EXPECT_EQ(GetFocus(), TaskList);
    }
}

// The second argument to AddTask makes this task a recurring series, which is why the dispatcher
// shows a three-button prompt instead of the Yes/No one.
TEST_F(Dispatcher, ARepeatingTaskDeleteOffersAllThisOneOrCancel)
{
    CEOID series = AddTask(L"물주기", 5);
    tasks.ids = {static_cast<long>(series)};
    ShowView(kTaskView);

    // Cancel is answered first. It must leave the series untouched, and the box must offer Yes, No
    // and Cancel with Cancel as the default.
    boxwatch::SeenBox box = SendAnswering(ID_TASK_DELETE, IDCANCEL);
    EXPECT_EQ(box.text, L"'물주기'에 대한 되풀이 항목의 모든 작업을 삭제하겠습니까?");
    EXPECT_EQ(box.defaultButton, IDCANCEL);
    EXPECT_THAT(box.buttons, ElementsAre(IDYES, IDNO, IDCANCEL));
    EXPECT_TRUE(TaskFromOid(series));

    // No: this occurrence is skipped, the series stays.
    SendAnswering(ID_TASK_DELETE, IDNO);
    ASSERT_TRUE(TaskFromOid(series));
    EXPECT_EQ(ListView_GetItemCount(TaskList), 1);

    // Yes removes the whole series, so its object and its only row are gone.
    SendAnswering(ID_TASK_DELETE, IDYES);
    EXPECT_FALSE(TaskFromOid(series));
    EXPECT_EQ(ListView_GetItemCount(TaskList), 0);
}

// The second task is deleted later through its own item and not through a command, so the
// dispatcher meets a row whose item no longer exists.
TEST_F(Dispatcher, EditorsSeeTheirModeAndAGoneTaskOpensNone)
{
    CEOID task = AddTask(L"보고서");
    CEOID gone = AddTask(L"사라진 작업");
    tasks.ids = {static_cast<long>(task), static_cast<long>(gone)};
    ShowView(kTaskView);

    // Each editor run is recorded in order: the new task first, then the update of the selected
    // row.
    Send(ID_TASK_NEW);
    Send(ID_TASK_EDIT);
    ASSERT_EQ(EditorRuns().size(), 2u);
    EXPECT_EQ(EditorRuns()[0].dialogId, IDD_TASK_EDITOR);
    // The mode passed to the editor is 'I' for a new item and 'U' for an update. The update also
    // receives the row's title.
    EXPECT_EQ(EditorRuns()[0].editMode, L'I');
    EXPECT_EQ(EditorRuns()[0].owner, MainWindow);  // the toolbar window's top level
    EXPECT_EQ(EditorRuns()[1].editMode, L'U');
    EXPECT_EQ(EditorRuns()[1].title, L"보고서");
    // After an editor closes, focus returns to the task list.
    EXPECT_EQ(GetFocus(), TaskList);

    // Deleted elsewhere meanwhile: reported, no editor, the list refilled.
    ShowView(kTaskView, 1);
    ComRef<ITask> item = TaskFromOid(gone);
    ASSERT_TRUE(item);
    // The item is deleted directly in the store, and the reference is released before the command
    // so that no object stays open on it.
    ASSERT_EQ(item->Delete(), S_OK);
    item.Reset();
    // The edit finds nothing: a notice answered with OK appears and no third editor run is added.
    boxwatch::SeenBox box = SendAnswering(ID_TASK_EDIT, IDOK);
    EXPECT_EQ(box.caption, kNotice);
    EXPECT_EQ(box.text, L"선택한 자료를 찾을 수 없습니다");
    EXPECT_EQ(EditorRuns().size(), 2u);
    // The recorded calls show the order: the form load is tried first and fails, then the list is
    // reloaded, which leaves the one remaining row.
    EXPECT_THAT(StandInCalls(), ElementsAre("LoadTaskForm", "LoadTaskList"));
    EXPECT_EQ(ListView_GetItemCount(TaskList), 1);
}

TEST_F(Dispatcher, AfterACommandOfTheTodayItemTheMainWindowStepsAside)
{
    tasks.ids = {static_cast<long>(AddTask(L"오늘"))};
    ShowView(kTaskView);
    // This flag marks a command that came from the today item. After the command the dispatcher
    // clears it and hides the main window.
    FromTodayRequest = true;
    Send(ID_TASK_EDIT);
    EXPECT_EQ(EditorRuns().size(), 1u);
    EXPECT_FALSE(FromTodayRequest);
    EXPECT_FALSE(IsWindowVisible(MainWindow));
    // The window is shown again so that the second half starts from a visible window, like a
    // command that did not come from the today item.
    ShowWindow(MainWindow, SW_SHOW);

    // Otherwise the list keeps the focus and the window stays.
    Send(ID_TASK_NEW);
    EXPECT_TRUE(IsWindowVisible(MainWindow));
    EXPECT_EQ(GetFocus(), TaskList);
}

TEST_F(Dispatcher, TheDetailIsOpenedAgainAfterAnEditAndADelete)
{
    tasks.ids = {static_cast<long>(AddTask(L"하나")), static_cast<long>(AddTask(L"둘"))};
    ShowView(kTaskView);
    Send(ID_TASK_DETAIL);
    // The detail is in mode 'V' once opened. TakeCommands then empties the record so that the next
    // checks see only the commands that follow.
    ASSERT_EQ(DetailMode[kTaskDetail], 'V');
    TakeCommands();

    Send(ID_TASK_EDIT);
    // An edit in the detail is followed by back and detail, so the detail is closed and opened
    // again on the current row.
    EXPECT_THAT(TakeCommands(), ElementsAre(ID_TASK_EDIT, ID_TASK_BACK, ID_TASK_DETAIL));
    SendAnswering(ID_TASK_DELETE, IDYES);
    // A delete follows the same sequence while a row is left to show.
    EXPECT_THAT(TakeCommands(), ElementsAre(ID_TASK_DELETE, ID_TASK_BACK, ID_TASK_DETAIL));
    // The last row gone: the detail closes and stays closed.
    SendAnswering(ID_TASK_DELETE, IDYES);
    // With no row left, no detail command follows the back, and the detail mode becomes 'M'.
    EXPECT_THAT(TakeCommands(), ElementsAre(ID_TASK_DELETE, ID_TASK_BACK));
    EXPECT_EQ(DetailMode[kTaskDetail], 'M');
}

// ---- appointments ------------------------------------------------------------------------

TEST_F(Dispatcher, ARepeatingAppointmentIsEditedOnItsDayOrWhole)
{
    // This appointment starts on 2026-03-02 and recurs by its last argument, and one of its
    // occurrences falls on 2026-03-09. A zero id would mean it was not created.
    CEOID series = AddAppointment(L"주간 회의", L"2026-03-02", L"10:00", L"11:00", 3);
    ASSERT_NE(series, 0u);
    ShowScheduleMonthOf(L"2026-03-09");
    // The row of the 2026-03-09 occurrence is selected, so an edit of only this occurrence must
    // start on that day and not on the day of the series.
    ASSERT_TRUE(SelectScheduleRow(series, L"2026-03-09"));

    struct Case {
        int answer;
        bool editorRuns;
        int single;
        const wchar_t* start;  // the start date the editor sees
    };
    // Yes edits only the row's day: singleOccurrence is 1 and the start is 2026-03-09. No edits
    // the whole series: 0, starting 2026-03-02. Cancel opens no editor at all.
    const Case cases[] = {{IDYES, true, 1, L"2026-03-09"}, {IDNO, true, 0, L"2026-03-02"}, {IDCANCEL, false, 0, L""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The run count is taken before each case, so the check below sees whether this case added
        // an editor run.
        size_t runs = EditorRuns().size();
        boxwatch::SeenBox box = SendAnswering(ID_APPOINTMENT_EDIT, c.answer);
        EXPECT_EQ(box.caption, kQuestion);
        EXPECT_EQ(box.text, L"이 항목을 편집하시겠습니까?\n\n전체 되풀이 일정을 편집하려면 [아니오]를 누르십시오");
        EXPECT_EQ(box.defaultButton, IDYES);
        EXPECT_THAT(box.buttons, ElementsAre(IDYES, IDNO, IDCANCEL));
        ASSERT_EQ(EditorRuns().size(), runs + (c.editorRuns ? 1 : 0));
        if (!c.editorRuns)
            continue;
        EXPECT_EQ(EditorRuns().back().dialogId, IDD_SCHEDULE_EDITOR);
        EXPECT_EQ(EditorRuns().back().editMode, L'U');
        EXPECT_EQ(EditorRuns().back().singleOccurrence, c.single);
        EXPECT_EQ(EditorRuns().back().title, L"주간 회의");
        // ItemFormState.StartDate holds the start date that was handed to the editor.
        EXPECT_STREQ(ItemFormState.StartDate, c.start);
    }
    // The series is deleted so that its rows do not show up in the month views of later tests.
    ComRef<IAppointment>(AppointmentFromOid(series))->Delete();
}

TEST_F(Dispatcher, AnAppointmentDeleteTakesTheSeriesOrTheRowsDay)
{
    CEOID single = AddAppointment(L"한 번", L"2026-03-04", L"09:00", L"09:30");
    CEOID series = AddAppointment(L"되풀이", L"2026-03-03", L"14:00", L"15:00", 3);
    ShowScheduleMonthOf(L"2026-03-01");

    // A one-time appointment gets the plain Yes/No prompt with No as the default, and Yes removes
    // it together with its row.
    ASSERT_TRUE(SelectScheduleRow(single, L"2026-03-04"));
    boxwatch::SeenBox box = SendAnswering(ID_APPOINTMENT_DELETE, IDNO);
    EXPECT_EQ(box.text, L"일정 자료를 삭제 하시겠습니까?");
    EXPECT_EQ(box.defaultButton, IDNO);
    EXPECT_TRUE(AppointmentFromOid(single));
    SendAnswering(ID_APPOINTMENT_DELETE, IDYES);
    EXPECT_FALSE(AppointmentFromOid(single));
    EXPECT_FALSE(SelectScheduleRow(single, L"2026-03-04"));
    EXPECT_EQ(GetFocus(), ScheduleList);

    // No: only the occurrence of the row's day goes.
    ASSERT_TRUE(SelectScheduleRow(series, L"2026-03-10"));
    box = SendAnswering(ID_APPOINTMENT_DELETE, IDNO);
    EXPECT_EQ(box.text, L"되풀이 일정의 모든 일정을 삭제 하시겠습니까?");
    EXPECT_EQ(box.defaultButton, IDCANCEL);
    EXPECT_TRUE(AppointmentFromOid(series));
    EXPECT_FALSE(SelectScheduleRow(series, L"2026-03-10"));
    EXPECT_TRUE(SelectScheduleRow(series, L"2026-03-17"));
    EXPECT_TRUE(SelectScheduleRow(series, L"2026-03-03"));

    // Cancel keeps the series. Yes then deletes it, and every one of its rows disappears.
    SendAnswering(ID_APPOINTMENT_DELETE, IDCANCEL);
    EXPECT_TRUE(AppointmentFromOid(series));
    SendAnswering(ID_APPOINTMENT_DELETE, IDYES);
    EXPECT_FALSE(AppointmentFromOid(series));
    EXPECT_FALSE(SelectScheduleRow(series, L"2026-03-17"));
}

TEST_F(Dispatcher, AnniversaryRowsAndGoneAppointmentsOpenNoEditor)
{
    CEOID gone = AddAppointment(L"곧 사라짐", L"2026-03-05", L"08:00", L"09:00");
    ShowScheduleMonthOf(L"2026-03-01");
    ASSERT_TRUE(SelectScheduleRow(gone, L"2026-03-05"));

    // A row that mirrors an anniversary or holiday.
    SelectedAnniversaryId = 7;
    const std::pair<UINT, const wchar_t*> notices[] = {
        {ID_APPOINTMENT_EDIT, L"일정 자료중 기념일은 수정할 수 없습니다"},
        {ID_APPOINTMENT_DELETE, L"일정 자료중 기념일은 삭제할 수 없습니다"},
        {ID_APPOINTMENT_SHOW_OUTLOOK, L"일정 자료중 기념일/공휴일은 아웃룩 보기를 할 수 없습니다"},
    };
    for (const auto& [command, text] : notices) {
        boxwatch::SeenBox box = SendAnswering(command, IDOK);
        EXPECT_EQ(box.caption, kNotice);
        EXPECT_EQ(box.text, text);
    }
    // The id is reset so that the next edit treats the row as an ordinary appointment again.
    SelectedAnniversaryId = 0;

    // The appointment is deleted outside the dispatcher. The edit then reports that nothing was
    // found, opens no editor, and the list is refilled without the row.
    ComRef<IAppointment> item = AppointmentFromOid(gone);
    ASSERT_EQ(item->Delete(), S_OK);
    item.Reset();
    boxwatch::SeenBox box = SendAnswering(ID_APPOINTMENT_EDIT, IDOK);
    EXPECT_EQ(box.text, L"선택한 자료를 찾을 수 없습니다");
    EXPECT_THAT(EditorRuns(), IsEmpty());
    EXPECT_FALSE(SelectScheduleRow(gone, L"2026-03-05"));
}

TEST_F(Dispatcher, TheScheduleDetailShowsTheRowsOccurrence)
{
    CEOID series = AddAppointment(L"미리보기 회의", L"2026-03-02", L"10:00", L"11:30", 2);
    {
        // The location and a reminder are saved on the series. The inner scope releases the item
        // before the view is filled.
        ComRef<IAppointment> item = AppointmentFromOid(series);
        item->put_Location(poomclient::Text(L"본사 3층"));
        item->put_ReminderSet(VARIANT_TRUE);
        item->put_ReminderMinutesBeforeStart(10);
        ASSERT_EQ(item->Save(), S_OK);
    }
    ShowScheduleMonthOf(L"2026-03-01");
    ASSERT_TRUE(SelectScheduleRow(series, L"2026-03-09"));
    Send(ID_SCHEDULE_DETAIL);
    EXPECT_EQ(DetailMode[kScheduleDetail], 'V');
    EXPECT_EQ(testkit::WindowText(DetailTitleLabel), L"미리보기 회의");
    // The subtitle uses the date of the selected occurrence, 2026-03-09, with the series' times,
    // and not the series' first day.
    EXPECT_EQ(testkit::WindowText(DetailSubtitleLabel), L"2026-03-09 10:00 ~ 2026-03-09 11:30");
    EXPECT_EQ(testkit::WindowText(DetailLine3), L"본사 3층");
    // The two buttons show only because the appointment has a reminder and a recurrence.
    EXPECT_TRUE(IsWindowVisible(DetailButtonA)) << "reminder";
    EXPECT_TRUE(IsWindowVisible(DetailButtonB)) << "repeats";
    EXPECT_TRUE(IsWindowVisible(DetailInk));
    // The window is painted and pending messages are handled before the capture, so the screenshot
    // shows the filled detail.
    UpdateWindow(MainWindow);
    testkit::PumpPending();
    testkit::SaveScreenshot(testkit::CaptureWindow(MainWindow), L"schedule_detail");

    // A step to the row before shows that row's day.
    Send(ID_SCHEDULE_PREVIOUS_ROW);
    EXPECT_EQ(testkit::WindowText(DetailSubtitleLabel), L"2026-03-02 10:00 ~ 2026-03-02 11:30");

    // Gone meanwhile: the panes are emptied, not left on it.
    ComRef<IAppointment>(AppointmentFromOid(series))->Delete();
    Send(ID_SCHEDULE_NEXT_ROW);
    EXPECT_EQ(testkit::WindowText(DetailTitleLabel), L"");
    EXPECT_FALSE(IsWindowVisible(DetailInk));

    // Back closes the detail: the mode returns to 'M' and its labels are hidden.
    Send(ID_SCHEDULE_BACK);
    EXPECT_EQ(DetailMode[kScheduleDetail], 'M');
    EXPECT_FALSE(IsWindowVisible(DetailTitleLabel));
}

// ---- memos -----------------------------------------------------------------------------

TEST_F(Dispatcher, AMemoDeleteSignalsTheTodayItemOnlyWhenItWent)
{
    const wchar_t* signal = L"\\Windows\\Quillon2.qmk";
    // The file is removed first so that each check below sees only what this test's deletes
    // produce.
    DeleteFileW(signal);
    // Row 2 of ids 11, 12, 13 is selected, so id 13 is the memo the deletes act on.
    memos.ids = {11, 12, 13};
    ShowView(kMemoView, 2);
    ASSERT_EQ(SelectedMemoId, 13);

    boxwatch::SeenBox box = SendAnswering(ID_MEMO_DELETE, IDNO);
    EXPECT_EQ(box.text, L"메모 자료를 삭제 하시겠습니까?");
    EXPECT_EQ(box.defaultButton, IDNO);
    EXPECT_FALSE(testkit::FileExists(signal));

    // A delete that failed is reported; no signal, the row stays.
    failNextDelete = true;
    std::vector<boxwatch::SeenBox> boxes = SendAnsweringBoxes(ID_MEMO_DELETE, {IDYES, IDOK});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[1].text.find(L"Line="), std::wstring::npos) << boxes[1].text;
    EXPECT_FALSE(testkit::FileExists(signal));
    EXPECT_EQ(ListView_GetItemCount(MemoList), 3);

    // A delete that succeeds removes id 13, writes the signal file and selects row 1, which is id
    // 12, the new last row.
    SendAnswering(ID_MEMO_DELETE, IDYES);
    EXPECT_THAT(memos.ids, ElementsAre(11, 12));
    EXPECT_TRUE(testkit::FileExists(signal));
    EXPECT_EQ(SelectedRow(MemoList), 1);
    EXPECT_EQ(SelectedMemoId, 12);
    EXPECT_THAT(StandInCalls(), testing::Contains("DeleteNoteRecord 13"));
    // The signal file is removed so that the next delete must create it again.
    DeleteFileW(signal);

    // With the Notes files as memos, the selected file goes.
    Settings.MemoSource = 2;
    // With this memo source the delete goes through DeleteNoteFile instead of DeleteNoteRecord,
    // and it still writes the signal.
    SendAnswering(ID_MEMO_DELETE, IDYES);
    EXPECT_THAT(memos.ids, ElementsAre(11));
    EXPECT_THAT(StandInCalls(), testing::Contains("DeleteNoteFile 12"));
    EXPECT_TRUE(testkit::FileExists(signal));
    DeleteFileW(signal);
}

// ---- anniversaries -------------------------------------------------------------------------

TEST_F(Dispatcher, HolidaysCannotBeAddedChangedOrDeleted)
{
    // With the holiday kind chosen, new, edit and delete each show a refusal notice. No editor
    // runs and the ids are unchanged.
    anniversaries.ids = {1, 2};
    lstrcpyW(AnniversaryKindChoice, kHolidayKind);
    ShowView(kAnniversaryView);
    const std::pair<UINT, const wchar_t*> cases[] = {
        {ID_ANNIVERSARY_NEW, L"기념일 자료중 공휴일은 등록할 수 없습니다"},
        {ID_ANNIVERSARY_EDIT, L"기념일 자료중 공휴일은 수정할 수 없습니다"},
        {ID_ANNIVERSARY_DELETE, L"기념일 자료중 공휴일은 삭제할 수 없습니다"},
    };
    for (const auto& [command, text] : cases) {
        boxwatch::SeenBox box = SendAnswering(command, IDOK);
        EXPECT_EQ(box.caption, kNotice);
        EXPECT_EQ(box.text, text);
    }
    EXPECT_THAT(EditorRuns(), IsEmpty());
    EXPECT_THAT(anniversaries.ids, ElementsAre(1, 2));
}

TEST_F(Dispatcher, AnAnniversaryDeleteDefaultsToYes)
{
    anniversaries.ids = {1, 2, 3};
    lstrcpyW(AnniversaryKindChoice, kBirthdayKind);
    // Row 2 of three is deleted with Yes as the default button. Row 1, the new last row, is then
    // selected.
    ShowView(kAnniversaryView, 2);
    boxwatch::SeenBox box = SendAnswering(ID_ANNIVERSARY_DELETE, IDYES);
    EXPECT_EQ(box.text, L"기념일 자료를 삭제 하시겠습니까?");
    EXPECT_EQ(box.defaultButton, IDYES);
    EXPECT_THAT(anniversaries.ids, ElementsAre(1, 2));
    EXPECT_EQ(SelectedRow(AnniversaryList), 1);

    // Edit on an ordinary kind opens the anniversary editor in update mode.
    Send(ID_ANNIVERSARY_EDIT);
    ASSERT_EQ(EditorRuns().size(), 1u);
    EXPECT_EQ(EditorRuns()[0].editMode, L'U');
    EXPECT_EQ(EditorRuns()[0].dialogId, IDD_ANNIVERSARY_EDITOR);
}

// The calendar accepts years 1841 to 2050. A step past either end shows a notice and keeps the
// year. A step onto an end, such as 1842 to 1841, is taken without any notice.
TEST_F(Dispatcher, YearStepsStopAtTheCalendarsBoundsAndAtTheHolidaysYears)
{
    anniversaries.ids = {1};
    lstrcpyW(AnniversaryKindChoice, kBirthdayKind);
    ShowView(kAnniversaryView);
    struct Case {
        int year;
        UINT command;
        int expectedYear;
        const wchar_t* notice;  // null: none
    };
    const Case cases[] = {
        {2000, ID_ANNIVERSARY_NEXT_YEAR, 2001, nullptr},
        {2000, ID_ANNIVERSARY_PREVIOUS_YEAR, 1999, nullptr},
        {2050, ID_ANNIVERSARY_NEXT_YEAR, 2050, L"최대 2050년도까지만 지원합니다"},
        {1841, ID_ANNIVERSARY_PREVIOUS_YEAR, 1841, L"최소 1841년도까지만 지원합니다"},
        {1842, ID_ANNIVERSARY_PREVIOUS_YEAR, 1841, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        AnniversaryYear = c.year;
        boxwatch::SeenBox box = SendAnswering(c.command, IDOK);
        EXPECT_EQ(AnniversaryYear, c.expectedYear);
        // A box is seen only in the cases that expect a notice.
        EXPECT_EQ(box.seen, c.notice != nullptr);
        if (c.notice) {
            EXPECT_EQ(box.text, c.notice);
        }
    }

    // The holidays are listed for 1990-2030 only: a step out of them is
    // taken back, the list filled again for the year kept.
    lstrcpyW(AnniversaryKindChoice, kHolidayKind);
    // These two values set the range of holiday years. For the holiday kind, stepping from 2030 to
    // 2031 is taken back with a notice, the year stays 2030, and the list is filled again with the
    // one row of the ids.
    firstHolidayYear = 1990;
    lastHolidayYear = 2030;
    AnniversaryYear = 2030;
    boxwatch::SeenBox box = SendAnswering(ID_ANNIVERSARY_NEXT_YEAR, IDOK);
    EXPECT_EQ(box.text, L"공휴일 자료는 최대 2030년도까지만 지원합니다");
    EXPECT_EQ(AnniversaryYear, 2030);
    EXPECT_EQ(ListView_GetItemCount(AnniversaryList), 1);
    AnniversaryYear = 1990;
    box = SendAnswering(ID_ANNIVERSARY_PREVIOUS_YEAR, IDOK);
    EXPECT_EQ(box.text, L"공휴일 자료는 최소 1990년도까지만 지원합니다");
    EXPECT_EQ(AnniversaryYear, 1990);
}

// ---- contacts ----------------------------------------------------------------------------

TEST_F(Dispatcher, ContactsDialTheirNumbersFallingBackToHome)
{
    // The numbers passed after the two name parts are the mobile, business and home numbers, then
    // the email. The cases show that only the digits are dialled, and that the main number uses
    // the business number or, when there is none, the home number.
    CEOID both = AddContact(L"가", L"나", L"010-1111-2222", L"02-333-4444", L"031-555", L"ga@example.com");
    CEOID homeOnly = AddContact(L"가", L"다", L"", L"", L"(032) 777-8888");
    ASSERT_NE(both, 0u);
    ASSERT_NE(homeOnly, 0u);
    ShowContactViewAt(0);

    struct Case {
        CEOID contact;
        UINT command;
        const wchar_t* number;  // null: nothing dialled
    };
    // The dialled name is the two name parts joined without a space. A missing mobile or business
    // number dials nothing.
    const Case cases[] = {
        {both, ID_CONTACT_DIAL_MOBILE, L"01011112222"},   {both, ID_CONTACT_DIAL_MAIN, L"023334444"},
        {both, ID_CONTACT_DIAL_BUSINESS, L"023334444"},   {both, ID_CONTACT_DIAL_HOME, L"031555"},
        {homeOnly, ID_CONTACT_DIAL_MAIN, L"0327778888"}, {homeOnly, ID_CONTACT_DIAL_MOBILE, nullptr},
        {homeOnly, ID_CONTACT_DIAL_BUSINESS, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The contact is chosen by setting SelectedContactOid directly, without selecting a row in
        // the list.
        SelectedContactOid = c.contact;
        size_t before = DialledNumbers().size();
        Send(c.command);
        if (!c.number) {
            EXPECT_EQ(DialledNumbers().size(), before);
            continue;
        }
        ASSERT_EQ(DialledNumbers().size(), before + 1);
        EXPECT_EQ(DialledNumbers().back().number, c.number);
        EXPECT_EQ(DialledNumbers().back().name, c.contact == both ? L"가나" : L"가다");
    }
    // ContactDialInfo is refilled on each dial, and the last contact read has no email.
    EXPECT_STREQ(ContactDialInfo.PreviewEmail, L"");  // the last read was the second contact

    // A contact gone meanwhile leaves nobody to dial.
    SelectedContactOid = both;
    Send(ID_CONTACT_DIAL_MOBILE);
    ComRef<IContact> contact = ContactFromOid(both);
    ASSERT_EQ(contact->Delete(), S_OK);
    contact.Reset();
    size_t before = DialledNumbers().size();
    Send(ID_CONTACT_DIAL_MOBILE);
    EXPECT_EQ(DialledNumbers().size(), before);
    EXPECT_STREQ(ContactDialInfo.LinkedContactName, L"");
    // The second contact is deleted so that it does not remain for later tests.
    ComRef<IContact> other = ContactFromOid(homeOnly);
    other->Delete();
}

TEST_F(Dispatcher, TheCardLinksNewItemsToItsContactUntilItCloses)
{
    CEOID owner = AddContact(L"박", L"카드");
    CEOID other = AddContact(L"최", L"다른");
    ShowContactViewAt(0);
    SelectedContactOid = owner;
    // Opening the card on its task panel makes the owner the assignee, joins the owner's two name
    // parts into AssigneeName, links the contact, loads the panel's list once and gives it the
    // focus.
    ContactCardPanel = kCardTasks;
    cardTasks.ids = {static_cast<long>(AddTask(L"카드 작업"))};
    Send(ID_CONTACT_CARD_OPEN);
    EXPECT_EQ(AssigneeOid, owner);
    EXPECT_STREQ(AssigneeName, L"박카드");
    EXPECT_EQ(LinkedContactOid, owner);
    EXPECT_TRUE(IsWindowVisible(CardPanelList(kCardTasks)));
    EXPECT_EQ(cardTasks.loads, 1);
    EXPECT_EQ(GetFocus(), CardPanelList(kCardTasks));

    // Another contact's form loaded meanwhile leaves the card's name alone.
    ASSERT_TRUE(LoadContactForm(other));
    Send(ID_TASK_NEW);
    ASSERT_EQ(EditorRuns().size(), 1u);
    EXPECT_EQ(EditorRuns()[0].assignee, owner);
    EXPECT_EQ(EditorRuns()[0].assigneeName, L"박카드");
    EXPECT_EQ(EditorRuns()[0].contactName.substr(0, 1), L"최");  // the form holds the other one

    // An update of a card's task keeps the link for the next new item.
    Send(ID_TASK_EDIT);
    EXPECT_EQ(AssigneeOid, owner);

    // Closing the card clears the assignee, hides the panel and returns focus to the contact list.
    // A new task after that has no assignee.
    Send(ID_CONTACT_CARD_CLOSE);
    EXPECT_EQ(AssigneeOid, 0u);
    EXPECT_STREQ(AssigneeName, L"");
    EXPECT_FALSE(IsWindowVisible(CardPanelList(kCardTasks)));
    EXPECT_EQ(GetFocus(), ContactList);
    Send(ID_TASK_NEW);
    EXPECT_EQ(EditorRuns().back().assignee, 0u);
    ContactFromOid(owner)->Delete();
    ContactFromOid(other)->Delete();
}

TEST_F(Dispatcher, ACardsMemoDeleteActsOnTheCardsList)
{
    CEOID owner = AddContact(L"윤", L"메모");
    ShowContactViewAt(0);
    SelectedContactOid = owner;
    ContactCardPanel = kCardMemos;
    cardMemos.ids = {21, 22};
    Send(ID_CONTACT_CARD_OPEN);
    // Row 1 of the card's memo list is selected, which makes id 22 the selected memo, so the
    // delete acts on the card's list instead of the memo view.
    ListView_SetItemState(CardPanelList(kCardMemos), 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(SelectedMemoId, 22);
    SendAnswering(ID_MEMO_DELETE, IDYES);
    EXPECT_THAT(cardMemos.ids, ElementsAre(21));
    // The card's selection moves to row 0, and the memo view is flagged in ViewStale because its
    // rows may include the deleted memo.
    EXPECT_EQ(CardPanelSelection[kCardMemos], 0);
    EXPECT_EQ(ViewStale[kMemoView], 1);
    // A memo delete writes the signal file, so it is removed here.
    DeleteFileW(L"\\Windows\\Quillon2.qmk");
    ContactFromOid(owner)->Delete();
}

TEST_F(Dispatcher, AContactDeleteNamesItAndDefaultsToYes)
{
    CEOID first = AddContact(L"강", L"하나");
    CEOID second = AddContact(L"강", L"둘");
    ShowContactViewAt(0);
    int rows = ListView_GetItemCount(ContactList);
    ASSERT_GE(rows, 2);
    // The selected row's contact, whichever the list shows first.
    CEOID selected = SelectedContactOid;
    ASSERT_TRUE(selected == first || selected == second);
    wchar_t name[64];
    ReadContactDisplayName(selected, name, ARRAYSIZE(name));

    boxwatch::SeenBox box = SendAnswering(ID_CONTACT_DELETE, IDNO);
    // The prompt names the contact, and its default button is Yes, unlike the task and memo
    // deletes.
    EXPECT_NE(box.text.find(L"연락처(" + std::wstring(name) + L")"), std::wstring::npos) << box.text;
    EXPECT_EQ(box.defaultButton, IDYES);
    EXPECT_TRUE(ContactFromOid(selected));

    // After Yes the contact is gone, the list has one row less, row 0 is selected and
    // SelectedContactOid moves to another contact.
    SendAnswering(ID_CONTACT_DELETE, IDYES);
    EXPECT_FALSE(ContactFromOid(selected));
    EXPECT_EQ(ListView_GetItemCount(ContactList), rows - 1);
    EXPECT_EQ(SelectedRow(ContactList), 0);
    EXPECT_NE(SelectedContactOid, selected);
    ContactFromOid(selected == first ? second : first)->Delete();
}

TEST_F(Dispatcher, PagingStepsThirteenRowsAndStopsAtTheEnds)
{
    std::vector<CEOID> made;
    for (int i = 0; i < 20; ++i)
        made.push_back(AddContact(L"페", (L"이지" + std::to_wstring(100 + i)).c_str()));
    ShowContactViewAt(0);
    int rows = ListView_GetItemCount(ContactList);
    ASSERT_GE(rows, 20);
    // Worked with 20 rows: down goes to 13, down again is clamped to 19, up goes to 6, up again is
    // clamped to 0, and a last up stays at 0. The view's stored selection follows each step.
    const std::pair<UINT, int> steps[] = {
        {ID_CONTACT_PAGE_DOWN, 13}, {ID_CONTACT_PAGE_DOWN, rows - 1}, {ID_CONTACT_PAGE_UP, rows - 14},
        {ID_CONTACT_PAGE_UP, std::max(0, rows - 27)}, {ID_CONTACT_PAGE_UP, 0}};
    for (const auto& [command, row] : steps) {
        Send(command);
        EXPECT_EQ(SelectedRow(ContactList), row);
        EXPECT_EQ(ViewSelection[kContactView], row);
    }
    EXPECT_EQ(GetFocus(), ContactList);
    for (CEOID oid : made)
        ContactFromOid(oid)->Delete();
    // The cache is reloaded so that it no longer holds the deleted contacts.
    ReloadContactsCache();
}

TEST_F(Dispatcher, TheCardsContactSeenOnScreen)
{
    CEOID owner = AddContact(L"정", L"화면", L"010-2222-3333", L"02-444-5555", L"", L"view@example.com");
    ShowContactViewAt(0);
    SelectedContactOid = owner;
    ContactCardPanel = kCardTasks;
    cardTasks.ids = {};
    Send(ID_CONTACT_CARD_OPEN);
    UpdateWindow(MainWindow);
    testkit::PumpPending();
    testkit::SaveScreenshot(testkit::CaptureWindow(MainWindow), L"contact_card");
    // The card's first line shows the contact's two name parts joined.
    EXPECT_EQ(testkit::WindowText(CardLines[0]), L"정화면");
    ContactFromOid(owner)->Delete();
}

// ---- the platform's own forms ---------------------------------------------------------

HWND ShownForm()
{
    // A form window counts only once it has an OK control, so a window that is still being built
    // is not returned.
    HWND form = FindWindowW(L"PimForm", nullptr);
    return form && GetDlgItem(form, IDOK) ? form : nullptr;
}

std::wstring ClassOf(HWND window)
{
    // A null window gives an empty name. The result only feeds the failure message below.
    wchar_t name[64] = L"";
    if (window)
        GetClassNameW(window, name, ARRAYSIZE(name));
    return name;
}

// The form is another program's window; once it closes, the program's own
// window is in front again with its list, and a key moves that list.
TEST_F(Dispatcher, AfterThePlatformsFormTheMainWindowIsInFrontAndItsListTakesKeys)
{
    CEOID first = AddContact(L"가", L"하나");
    CEOID second = AddContact(L"나", L"둘");
    CEOID meeting = AddAppointment(L"회의", L"2026-04-07", L"09:00", L"10:00");
    CEOID lunch = AddAppointment(L"점심", L"2026-04-07", L"12:00", L"13:00");
    ASSERT_NE(meeting, 0u);
    ASSERT_NE(lunch, 0u);
    // Each list gets at least two rows, so that Down has a row 1 to move to.
    tasks.ids = {static_cast<long>(AddTask(L"하나")), static_cast<long>(AddTask(L"둘"))};
    const struct {
        UINT command;
        int view;
        HWND* list;
    } cases[] = {
        {ID_CONTACT_SHOW_OUTLOOK, kContactView, &ContactList},  {ID_CONTACT_NEW_OUTLOOK, kContactView, &ContactList},
        {ID_APPOINTMENT_SHOW_OUTLOOK, kScheduleView, &ScheduleList},
        {ID_APPOINTMENT_NEW_OUTLOOK, kScheduleView, &ScheduleList},
        {ID_TASK_SHOW_OUTLOOK, kTaskView, &TaskList},          {ID_TASK_NEW_OUTLOOK, kTaskView, &TaskList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        if (c.view == kContactView)
            ShowContactViewAt(0);
        else if (c.view == kScheduleView)
            ShowScheduleMonthOf(L"2026-04-07");
        else
            ShowView(c.view, 0);
        // Every selection is cleared, then row 0 is selected, so that a Down that reaches the list
        // ends on row 1.
        ListView_SetItemState(*c.list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_SetItemState(*c.list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // The main window is brought to the front and the focus put on the list before the
        // command, and the test waits until the window really is in front.
        SetForegroundWindow(MainWindow);
        SetFocus(*c.list);
        ASSERT_TRUE(testkit::PumpUntil([] { return GetForegroundWindow() == MainWindow; }));
        // When the list is short, the message shows the schedule mode and the current date that
        // filled it.
        ASSERT_GE(ListView_GetItemCount(*c.list), 2) << ScheduleMode << " " << testing::PrintToString(std::wstring(CurrentDate));

        Send(c.command);
        HWND form = nullptr;
        // The test waits for the form to exist and then to come to the front before pressing its
        // OK.
        ASSERT_TRUE(testkit::PumpUntil([&] { return (form = ShownForm()) != nullptr; }, 20000));
        ASSERT_TRUE(testkit::PumpUntil([&] { return GetForegroundWindow() == form; }));
        // The click is posted rather than sent, so the test does not block inside the form's
        // handling and can wait for the window to be destroyed.
        PostMessageW(GetDlgItem(form, IDOK), BM_CLICK, 0, 0);
        ASSERT_TRUE(testkit::PumpUntil([&] { return !IsWindow(form); }, 20000));

        // Once the form is gone, the main window must be in front again, with its title in the top
        // bar and the focus on the list.
        EXPECT_TRUE(testkit::PumpUntil([] { return GetForegroundWindow() == MainWindow; }))
            << "in front: " << testing::PrintToString(ClassOf(GetForegroundWindow()));
        HWND topBar = FindWindowW(CE_TOP_BAR_CLASS, nullptr);
        EXPECT_TRUE(testkit::PumpUntil([=] { return testkit::WindowText(topBar) == L"다이어리"; }))
            << "the top bar shows " << testing::PrintToString(testkit::WindowText(topBar));
        EXPECT_EQ(GetFocus(), *c.list);
        // An injected Down key that moves the selection to row 1 shows that keys reach the list
        // after the form.
        testkit::InjectKey(VK_DOWN);
        EXPECT_TRUE(testkit::PumpUntil([&] { return SelectedRow(*c.list) == 1; }, 2000))
            << "the Down key did not reach the list";
        if (c.command == ID_TASK_NEW_OUTLOOK)
            testkit::SaveScreenshot(testkit::CaptureScreen(), L"after_platform_form");
    }
    // The contacts and appointments made here are deleted and the contacts cache reloaded, so that
    // later tests do not see them.
    ContactFromOid(first)->Delete();
    ContactFromOid(second)->Delete();
    ReloadContactsCache();
    ComRef<IAppointment>(AppointmentFromOid(meeting))->Delete();
    ComRef<IAppointment>(AppointmentFromOid(lunch))->Delete();
}

}  // namespace
}  // namespace commandstest
