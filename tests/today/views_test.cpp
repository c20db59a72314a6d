// The task, memo and month views: their filters, groupings, sort keys,
// headers and marks, and the menu commands that choose them.
#include "tests/today/today_fixture.h"

#include "core/own_databases.h"
#include "today/item_menus.h"
#include "today/layout.h"
#include "today/memo_view.h"
#include "today/month_view.h"
#include "today/resource.h"
#include "today/task_view.h"
#include "today/view_switch.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace todaytest;

// Collects the subject of every row the task view filled, in display order. A null subject becomes
// an empty string, so the result can be compared with a vector literal.
std::vector<std::wstring> TaskSubjects()
{
    std::vector<std::wstring> subjects;
    for (int i = 0; i < TaskRowCount; ++i)
        subjects.push_back(TaskRows[i].subject ? TaskRows[i].subject : L"");
    return subjects;
}

// Collects the title of every memo row in display order, so that filter and sort results can be
// compared as one vector.
std::vector<std::wstring> MemoTitles()
{
    std::vector<std::wstring> titles;
    for (int i = 0; i < MemoRowCount; ++i)
        titles.push_back(MemoRows[i].title);
    return titles;
}

// Collects the group names in the order the grouped memo view lists them.
std::vector<std::wstring> MemoGroupNames()
{
    std::vector<std::wstring> names;
    for (int i = 0; i < MemoGroupCount; ++i)
        names.push_back(MemoGroups[i].name);
    return names;
}

// The checked commands of a menu.
std::vector<UINT> Checked(ItemMenu which)
{
    // PrepareItemMenu builds the menu with its check marks already set from the current view
    // state. Only the ids of checked entries are kept, and the menu is destroyed after it is read.
    HMENU menu = PrepareItemMenu(which);
    std::vector<UINT> checked;
    for (const testkit::MenuEntry& entry : testkit::MenuEntries(menu))
        if (entry.checked)
            checked.push_back(entry.id);
    DestroyMenu(menu);
    return checked;
}

class TodayViewsTest : public TodayTest {};

// Three tasks are used. 가 starts 5/1, is due 5/10 and has low importance. 나 starts 5/3, is due 5/5
// and has high importance. 다 starts 5/2, is due 5/8 and is completed. As active tasks by due date,
// 나 (5/5) comes before 가 (5/10). Only 나 is overdue, because 다 is completed and 가 is not yet due.
TEST_F(TodayViewsTest, TasksByFilterAndSortKey)
{
    AddTask({L"가", Date(2024, 5, 1), Date(2024, 5, 10), false, olImportanceLow});
    AddTask({L"나", Date(2024, 5, 3), Date(2024, 5, 5), false, olImportanceHigh});
    AddTask({L"다", Date(2024, 5, 2), Date(2024, 5, 8), true, olImportanceNormal});
    ViewMode = kViewTasks;
    struct Case {
        int filter;
        int sort;
        std::vector<std::wstring> subjects;
        const wchar_t* title;
        const wchar_t* second;
    };
    // With all tasks shown, the sort keys give these orders. By due: 5/5, 5/8, 5/10. By state:
    // active tasks by due, then completed ones. By importance: high, normal, low. By start: 5/1
    // (가), 5/2 (다), 5/3 (나).
    const Case cases[] = {
        {kTasksActive, kSortByDue, {L"나", L"가"}, L"진행중인 작업", L"기한"},
        {kTasksCompleted, kSortByDue, {L"다"}, L"완료된 작업", L"기한"},
        {kTasksOverdue, kSortByDue, {L"나"}, L"지연된 작업", L"기한"},
        {kTasksAll, kSortByDue, {L"나", L"다", L"가"}, L"모든 작업", L"기한"},
        {kTasksAll, kSortByState, {L"나", L"가", L"다"}, L"모든 작업", L"상태"},
        {kTasksAll, kSortByImportance, {L"나", L"다", L"가"}, L"모든 작업", L"우선 순위"},
        {kTasksAll, kSortBySubject, {L"가", L"나", L"다"}, L"모든 작업", L"제목"},
        {kTasksAll, kSortByStart, {L"가", L"다", L"나"}, L"모든 작업", L"시작 날짜"},
    };
    for (const Case& c : cases) {
        // The trace key filter*10+sort is distinct for each case as long as the sort index stays
        // below 10.
        SCOPED_TRACE(c.filter * 10 + c.sort);
        // The filter command and then the sort command each report being handled. The view must
        // stay the task view after both.
        EXPECT_TRUE(OnItemCommand(IDM_TASK_FILTER_FIRST + c.filter));
        EXPECT_TRUE(OnItemCommand(IDM_TASK_SORT_FIRST + c.sort));
        EXPECT_EQ(ViewMode, kViewTasks);
        EXPECT_EQ(TaskSubjects(), c.subjects);
        EXPECT_EQ(std::wstring(HeaderTitle), c.title);
        EXPECT_EQ(std::wstring(HeaderSecond), c.second);
        const UINT filterCommand = IDM_TASK_FILTER_FIRST + c.filter, sortCommand = IDM_TASK_SORT_FIRST + c.sort;
        // Each menu must show exactly one checked entry: the command just chosen.
        EXPECT_EQ(Checked(ItemMenu::TaskFilter), std::vector<UINT>{filterCommand});
        EXPECT_EQ(Checked(ItemMenu::TaskSort), std::vector<UINT>{sortCommand});
    }
    // These checks run after the last case, which sorts by start date. Row 0 is the low-importance
    // task, stored as the character '1'. Row 2 is 나, whose high importance is stored as '3'.
    EXPECT_EQ(TaskRows[0].importance, L'1');  // 가, by start
    EXPECT_EQ(TaskRows[2].importance, L'3');
}

class TodayMemoViewTest : public TodayTest {
protected:
    // The category is passed to InsertNoteRecord through a local writable copy of up to 63
    // characters, not through the literal itself.
    void AddMemo(int id, const wchar_t* date, const wchar_t* category, const wchar_t* title)
    {
        wchar_t categoryText[64];
        wcscpy(categoryText, category);
        InsertNoteRecord(id, date, categoryText, title, 0);
    }
};

TEST_F(TodayMemoViewTest, OwnMemosByDateFilterCategoryAndSortKey)
{
    // Memo source 1 lists the memo records inserted with InsertNoteRecord. Source 2, in the later
    // tests, lists Notes files found on disk instead.
    Settings.MemoSource = 1;
    AddMemo(10001, L"2024-05-07", L"업무", L"회의록");
    AddMemo(10002, L"2024-05-01", L"", L"장보기");
    AddMemo(10003, L"2024-06-01", L"개인", L"여행");
    AddMemo(10004, L"2024-03-01", L"업무", L"옛날");
    AddMemo(10005, L"2024-04-07", L"개인", L"한달전");
    struct Case {
        UINT command;
        std::vector<std::wstring> titles;
        const wchar_t* title;
    };
    // The all filter lists newest first: 06-01, 05-07, 05-01, 04-07, 03-01. The today filter keeps
    // only 05-07, so the fixture's today is 2024-05-07. Seven days back keeps 05-01 as well.
    // Thirty-one days back adds 04-07, which is 30 days earlier. Only 03-01 is older than 31 days,
    // and only 06-01 lies in the future.
    const Case byDate[] = {
        {IDM_MEMO_FILTER_ALL, {L"여행", L"회의록", L"장보기", L"한달전", L"옛날"}, L"모든 메모"},
        {IDM_MEMO_FILTER_FIRST, {L"회의록"}, L"오늘 메모"},
        {IDM_MEMO_FILTER_FIRST + 1, {L"회의록", L"장보기"}, L"지난 7일간 메모"},
        {IDM_MEMO_FILTER_FIRST + 2, {L"회의록", L"장보기", L"한달전"}, L"지난 31일간 메모"},
        {IDM_MEMO_FILTER_FIRST + 3, {L"옛날"}, L"31일 지난 메모"},
        {IDM_MEMO_FILTER_FIRST + 4, {L"여행"}, L"미래 메모"},
    };
    // The date grouping is chosen first, so that every filter case below runs under it and keeps
    // the by-date second header.
    EXPECT_TRUE(OnItemCommand(IDM_MEMOS_BY_DATE));
    for (const Case& c : byDate) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(OnItemCommand(c.command));
        EXPECT_EQ(MemoTitles(), c.titles);
        EXPECT_EQ(std::wstring(HeaderTitle), c.title);
        EXPECT_EQ(std::wstring(HeaderSecond), L"일자별");
        EXPECT_EQ(Checked(ItemMenu::MemoFilter), std::vector<UINT>{c.command});
    }

    EXPECT_TRUE(OnItemCommand(IDM_MEMOS_BY_GROUP));
    // The group list starts with the all entry. The named categories follow in sorted order (개인
    // before 업무). The memo with an empty category is gathered into the uncategorized entry, which
    // comes last.
    EXPECT_EQ(MemoGroupNames(), (std::vector<std::wstring>{L"전체", L"개인", L"업무", L"분류없음"}));
    EXPECT_EQ(std::wstring(HeaderTitle), L"전체");
    EXPECT_EQ(std::wstring(HeaderSecond), L"분류별");
    EXPECT_EQ(MemoRowCount, 5);
    // Group index 2 is 업무. Its two memos come back newest first: 05-07, then 03-01.
    EXPECT_TRUE(OnItemCommand(IDM_MEMO_GROUP_FIRST + 2));
    EXPECT_EQ(MemoTitles(), (std::vector<std::wstring>{L"회의록", L"옛날"}));
    EXPECT_EQ(std::wstring(HeaderTitle), L"업무");
    EXPECT_EQ(Checked(ItemMenu::MemoGroups), std::vector<UINT>{IDM_MEMO_GROUP_FIRST + 2});
    // Index 3 is the uncategorized group. Its one memo keeps an empty group field rather than the
    // group's display name.
    EXPECT_TRUE(OnItemCommand(IDM_MEMO_GROUP_FIRST + 3));
    EXPECT_EQ(MemoTitles(), std::vector<std::wstring>{L"장보기"});
    EXPECT_EQ(std::wstring(MemoRows[0].group), L"");

    EXPECT_TRUE(OnItemCommand(IDM_MEMO_GROUP_FIRST));
    // Back on the all group, the title sort puts all five titles in Hangul order. The grouping
    // menu then checks both the grouping command and the sort command.
    EXPECT_TRUE(OnItemCommand(IDM_MEMO_SORT_TITLE));
    EXPECT_EQ(MemoTitles(), (std::vector<std::wstring>{L"여행", L"옛날", L"장보기", L"한달전", L"회의록"}));
    EXPECT_EQ(Checked(ItemMenu::MemoGrouping), (std::vector<UINT>{IDM_MEMOS_BY_GROUP, IDM_MEMO_SORT_TITLE}));
    // Row 0 after the title sort is 여행, which was inserted with id 10003.
    EXPECT_EQ(MemoRows[0].memoId, 10003);
}

TEST_F(TodayMemoViewTest, TheMemoViewHoldsAThousandRows)
{
    Settings.MemoSource = 1;
    // Five more memos than the row limit are inserted. The view stops filling rows at
    // kMaxTodayRows.
    for (int i = 0; i < kMaxTodayRows + 5; ++i)
        AddMemo(20000 + i, L"2024-05-01", L"", L"메모");
    ViewMode = kViewMemos;
    ShowCurrentView();
    EXPECT_EQ(MemoRowCount, kMaxTodayRows);
}

void WriteNote(const std::wstring& path, int year, int month, int day)
{
    // Writes a three-byte file. Its last-write time is then set to noon of the given day, and that
    // time gives the note its date in the memo view.
    testkit::WriteFileBytes(path, {1, 2, 3});
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = 12;
    FILETIME written = {};
    SystemTimeToFileTime(&time, &written);
    // Write-attributes access is enough for SetFileTime. The creation and access times are passed
    // as null, so only the last-write time changes.
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(file, nullptr, nullptr, &written);
    CloseHandle(file);
}

TEST_F(TodayMemoViewTest, NotesFilesOfTheDocumentFolderAndTheCards)
{
    Settings.MemoSource = 2;
    CreateDirectoryW(L"\\My Documents\\업무", nullptr);
    CreateDirectoryW(L"\\Storage Card\\카드", nullptr);
    WriteNote(L"\\My Documents\\업무\\주간.pwi", 2024, 5, 6);
    WriteNote(L"\\My Documents\\메모.pwi", 2024, 5, 7);
    WriteNote(L"\\My Documents\\서식 파일\\양식.pwi", 2024, 5, 7);
    WriteNote(L"\\Storage Card\\카드메모.pwi", 2024, 4, 1);
    WriteNote(L"\\Storage Card\\카드\\깊은.pwi", 2024, 5, 2);
    WriteNote(L"\\My Documents\\그림.bmp", 2024, 5, 7);

    EXPECT_TRUE(OnItemCommand(IDM_MEMOS_BY_DATE));
    // Only .pwi files are listed, so the .bmp is left out. The note in the 서식 파일 folder is not in
    // the date view either. The others are newest first: 5/7, 5/6, 5/2, 4/1. The card's files,
    // including one in a subfolder, are listed alongside the document folder's.
    EXPECT_EQ(MemoTitles(), (std::vector<std::wstring>{L"메모", L"주간", L"깊은", L"카드메모"}));
    // Row 1 is 주간. Its folder is the full path and its group is the last folder name. Its date
    // text comes from the write time. A file note carries memo id 0.
    EXPECT_EQ(std::wstring(MemoRows[1].folder), L"\\My Documents\\업무");
    EXPECT_EQ(std::wstring(MemoRows[1].group), L"업무");
    EXPECT_EQ(std::wstring(MemoRows[1].dateText), L"2024-05-06");
    EXPECT_EQ(MemoRows[1].memoId, 0);
    // With today 5/7, the seven-day filter drops 카드메모, dated 4/1.
    EXPECT_TRUE(OnItemCommand(IDM_MEMO_FILTER_FIRST + 1));  // the last 7 days
    EXPECT_EQ(MemoTitles(), (std::vector<std::wstring>{L"메모", L"주간", L"깊은"}));

    EXPECT_TRUE(OnItemCommand(IDM_MEMOS_BY_GROUP));
    EXPECT_EQ(std::wstring(HeaderSecond), L"폴더별");
    EXPECT_EQ(std::wstring(HeaderTitle), L"모든 폴더");
    std::vector<std::wstring> groups = MemoGroupNames();
    // The order of the folder groups is not asserted, so the 서식 파일 entry is found by name. Index 0
    // is the all-folders entry and must not match.
    ASSERT_EQ(groups.size(), 4u);
    int templates = -1;
    for (int i = 0; i < MemoGroupCount; ++i)
        if (groups[i] == L"서식 파일")
            templates = i;
    ASSERT_GT(templates, 0);
    // The note in the templates folder is reached only by choosing that folder's own group.
    EXPECT_TRUE(OnItemCommand(IDM_MEMO_GROUP_FIRST + templates));
    EXPECT_EQ(MemoTitles(), std::vector<std::wstring>{L"양식"});
    EXPECT_EQ(std::wstring(MemoRows[0].folder), L"\\My Documents\\서식 파일");
    // The files are deleted first, because RemoveDirectoryW does not remove a folder that still
    // has entries.
    for (const wchar_t* note : {L"\\My Documents\\업무\\주간.pwi", L"\\My Documents\\메모.pwi",
                                L"\\My Documents\\서식 파일\\양식.pwi", L"\\Storage Card\\카드메모.pwi",
                                L"\\Storage Card\\카드\\깊은.pwi", L"\\My Documents\\그림.bmp"})
        DeleteFileW(note);
    RemoveDirectoryW(L"\\My Documents\\업무");
    RemoveDirectoryW(L"\\Storage Card\\카드");
}

// A folder is told by its attribute bit, whatever other bits it carries: the
// Notes files of a hidden or read-only folder are listed, its name is a
// folder group, and a folder named like a Notes file is no memo.
TEST_F(TodayMemoViewTest, FoldersAreToldByTheirAttributeBit)
{
    Settings.MemoSource = 2;
    const struct {
        const wchar_t* folder;
        DWORD attributes;
    } folders[] = {
        {L"\\My Documents\\숨김", FILE_ATTRIBUTE_HIDDEN},
        {L"\\My Documents\\시스템", FILE_ATTRIBUTE_SYSTEM},
        {L"\\My Documents\\x.pwi", FILE_ATTRIBUTE_HIDDEN},
    };
    for (const auto& f : folders) {
        ASSERT_TRUE(CreateDirectoryW(f.folder, nullptr));
        WriteNote(std::wstring(f.folder) + L"\\안.pwi", 2024, 5, 6);
        ASSERT_TRUE(SetFileAttributesW(f.folder, f.attributes));
        // The attribute word must read as the directory bit plus the extra bit. This way the view
        // meets folders whose attributes are not plain FILE_ATTRIBUTE_DIRECTORY.
        ASSERT_EQ(GetFileAttributesW(f.folder), FILE_ATTRIBUTE_DIRECTORY | f.attributes);
    }

    EXPECT_TRUE(OnItemCommand(IDM_MEMOS_BY_DATE));
    std::vector<std::wstring> folderOfEach;
    for (int row = 0; row < MemoRowCount; ++row)
        folderOfEach.push_back(std::wstring(MemoRows[row].folder) + L"\\" + MemoRows[row].title);
    std::sort(folderOfEach.begin(), folderOfEach.end());
    EXPECT_EQ(folderOfEach, (std::vector<std::wstring>{L"\\My Documents\\x.pwi\\안", L"\\My Documents\\숨김\\안",
                                                       L"\\My Documents\\시스템\\안"}));

    EXPECT_TRUE(OnItemCommand(IDM_MEMOS_BY_GROUP));
    std::vector<std::wstring> groups = MemoGroupNames();
    std::sort(groups.begin(), groups.end());
    // The sorted group names include the all-folders entry and 서식 파일, next to the three test
    // folders. The folder named x.pwi is among them.
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"x.pwi", L"모든 폴더", L"서식 파일", L"숨김", L"시스템"}));

    for (const auto& f : folders) {
        // Each folder is set back to a plain directory before its note and the folder itself are
        // removed.
        SetFileAttributesW(f.folder, FILE_ATTRIBUTE_DIRECTORY);
        DeleteFileW((std::wstring(f.folder) + L"\\안.pwi").c_str());
        RemoveDirectoryW(f.folder);
    }
}

// The day texts of the month grid, week by week ("." for no day).
std::vector<std::wstring> MonthDays()
{
    std::vector<std::wstring> weeks;
    for (int week = 0; week < MonthWeeks; ++week) {
        std::wstring line;
        for (const MonthCell& cell : MonthCells[week])
            line += (cell.dayText[0] ? std::wstring(cell.dayText) : L".") + L" ";
        weeks.push_back(line);
    }
    return weeks;
}

TEST_F(TodayViewsTest, TheMonthInWeeksWithMarks)
{
    AddAppointment({L"치과", Date(2024, 5, 9, 10, 0), Date(2024, 5, 9, 11, 0)});
    AddAppointment({L"출장", Date(2024, 5, 14, 9, 0), Date(2024, 5, 16, 18, 0)});
    AddAppointment({L"야간", Date(2024, 5, 30, 22, 0), Date(2024, 5, 31, 0, 0)});
    AddTask({L"보고서", Date(2024, 5, 1), Date(2024, 5, 20)});
    InsertHolidayRecord(1, L"2024-05-15", L"석가탄신일", L"04/08");
    // IDM_MONTH_FIRST + 4 picks May, counting January as 0. May 2024 starts on a Wednesday, so a
    // Sunday-first week leaves three empty cells before day 1.
    EXPECT_TRUE(OnItemCommand(IDM_MONTH_FIRST + 4));
    EXPECT_EQ(ViewMode, kViewMonth);
    EXPECT_EQ(std::wstring(HeaderTitle), L"2024년 5월");
    EXPECT_EQ(MonthDays(), (std::vector<std::wstring>{
                               L". . . 1 2 3 4 ", L"5 6 7 8 9 10 11 ", L"12 13 14 15 16 17 18 ",
                               L"19 20 21 22 23 24 25 ", L"26 27 28 29 30 31 . "}));
    EXPECT_EQ(RowCount, 6);
    std::wstring marked;
    for (int week = 0; week < MonthWeeks; ++week)
        for (const MonthCell& cell : MonthCells[week])
            if (cell.marked)
                marked += std::wstring(cell.dayText) + L" ";
    // The dentist visit marks 9. The trip marks every day from 14 to 16. The task due 5/20 marks
    // 20. The night appointment ends at 00:00 on 5/31, so it marks 30 but not 31.
    EXPECT_EQ(marked, L"9 14 15 16 20 30 ");
    // Cell [2][3] is the third week's Wednesday, which holds day 15, the holiday inserted above.
    EXPECT_TRUE(MonthCells[2][3].holiday);  // 15
    EXPECT_TRUE(MonthCells[1][0].sunday);   // 5
    EXPECT_EQ(Checked(ItemMenu::Months), std::vector<UINT>{IDM_MONTH_FIRST + 4});

    // With a Monday-first week, June 2024 starts on a Saturday and fits in five weeks, 1–2 through
    // 24–30. With a Sunday-first week, day 30 spills into a sixth week.
    Settings.WeekStart = 1;
    EXPECT_TRUE(OnItemCommand(IDM_MONTH_FIRST + 5));
    EXPECT_EQ(std::wstring(HeaderTitle), L"2024년 6월");
    EXPECT_EQ(MonthDays().front(), L". . . . . 1 2 ");
    EXPECT_EQ(MonthWeeks, 5);
    Settings.WeekStart = 0;
    // ShowMonthMode redraws the current month without a menu command, so it picks up the changed
    // week start.
    ShowMonthMode();
    EXPECT_EQ(MonthWeeks, 6);
}

TEST_F(TodayViewsTest, SpanCommandsChooseTheDaysAndShowTheSchedule)
{
    ViewMode = kViewMonth;
    // The seven span commands, in order, choose 1, 2, 3, 5, 7, 14 and 31 days. The window's end
    // minus its start is one less than the span, because both ends are included.
    const int days[] = {1, 2, 3, 5, 7, 14, 31};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(days[i]);
        EXPECT_TRUE(OnItemCommand(IDM_SPAN_FIRST + i));
        EXPECT_EQ(ViewMode, kViewSchedule);
        EXPECT_EQ(ScheduleWindowEnd - ScheduleWindowStart, days[i] - 1);
        EXPECT_EQ(Checked(ItemMenu::Span), std::vector<UINT>{static_cast<UINT>(IDM_SPAN_FIRST + i)});
    }
    // After the last case, the 31-day span runs from today, 5/7, to 5/7 + 30 days, which is 6/6.
    EXPECT_EQ(std::wstring(HeaderTitle), L"5/7 ~ 6/6");
    EXPECT_TRUE(OnItemCommand(IDM_PICK_DATE));  // the pick-date pop-up (tests/popups)
    // A command id that no item menu owns is reported as not handled.
    EXPECT_FALSE(OnItemCommand(12345));
}

TEST_F(TodayViewsTest, KeysMoveBetweenTheViews)
{
    struct Case {
        int from;
        WPARAM key;
        int answer;
        int to;
    };
    // Left and right move between views in the order memos, month, schedule, tasks. Up and down
    // return 0 and leave the view as it was. Return is handled but keeps the task view.
    const Case cases[] = {
        {kViewMonth, VK_LEFT, 1, kViewMemos},   {kViewMemos, VK_RIGHT, 1, kViewMonth},
        {kViewSchedule, VK_LEFT, 1, kViewMonth}, {kViewSchedule, VK_RIGHT, 1, kViewTasks},
        {kViewTasks, VK_UP, 0, kViewTasks},       {kViewTasks, VK_DOWN, 0, kViewTasks},
        {kViewTasks, VK_RETURN, 1, kViewTasks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from * 1000 + static_cast<int>(c.key));
        ShowView(c.from);
        EXPECT_EQ(NavigateByKey(c.key), c.answer);
        EXPECT_EQ(ViewMode, c.to);
        // Every key, handled or not, leaves the settings file holding exactly a space followed by
        // the resulting view number.
        std::vector<uint8_t> saved = testkit::ReadFileBytes(L"\\Windows\\GlimmorM.ini");
        EXPECT_EQ(std::string(saved.begin(), saved.end()), " " + std::to_string(c.to));
    }
}

}  // namespace
