// The memo view and the contact card's memo panel in the running main
// window: date filters over the device's posed date, categories, Notes
// files, the orders and the reselection.
#include "core/link_tables.h"
#include "lists/state.h"
#include "lists/item_list_state.h"
#include "lists/memo_bodies.h"
#include "lists/memo_lists.h"
#include "mainwindow/state.h"
#include "mainwindow/toolbar_window.h"
#include "resources/resource.h"
#include "tests/lists/list_window.h"
#include "tests/support/box_watch.h"

#include <algorithm>
#include <string>
#include <vector>

namespace liststest {
namespace {

using Texts = std::vector<std::wstring>;

class MemoViewTest : public ListWindowTest {};

// Ten memos cluster around a month end, a year end and the 2008 leap day, so each filter's window
// edges are checked against posed dates rather than the real clock.
TEST_F(MemoViewTest, DateFiltersOverThePosedDeviceDate)
{
    AddMemo(10001, L"2007-11-30", L"", L"nov30");
    AddMemo(10002, L"2007-12-01", L"", L"dec01");
    AddMemo(10003, L"2007-12-26", L"", L"dec26");
    AddMemo(10004, L"2007-12-31", L"", L"dec31");
    AddMemo(10005, L"2008-01-01", L"", L"jan01");
    AddMemo(10006, L"2008-01-02", L"", L"jan02");
    AddMemo(10007, L"2008-02-23", L"", L"feb23");
    AddMemo(10008, L"2008-02-24", L"", L"feb24");
    AddMemo(10009, L"2008-02-29", L"", L"feb29");
    AddMemo(10010, L"2008-03-01", L"", L"mar01");
    struct Case {
        int year, month, day;
        int filter;
        // Expected first-column titles, in the order the list must show them.
        Texts titles;  // newest first
    };
    // The expectations bound each filter: 1 keeps only the posed day; 2 on 2008-03-01 keeps feb24
    // but not feb23, six days back counting the leap day; 3 keeps dec01 on Dec 31 but not on Jan
    // 1; 4 is dec01 and before on Jan 1; 5 is everything after the posed day; 0 is all ten.
    const Case cases[] = {
        {2008, 1, 1, 1, {L"jan01"}},
        {2008, 1, 1, 2, {L"jan01", L"dec31", L"dec26"}},
        {2008, 1, 1, 3, {L"jan01", L"dec31", L"dec26"}},
        {2008, 1, 1, 4, {L"dec01", L"nov30"}},
        {2008, 1, 1, 5, {L"mar01", L"feb29", L"feb24", L"feb23", L"jan02"}},
        {2007, 12, 31, 3, {L"dec31", L"dec26", L"dec01"}},
        {2007, 12, 31, 5, {L"mar01", L"feb29", L"feb24", L"feb23", L"jan02", L"jan01"}},
        {2008, 3, 1, 1, {L"mar01"}},
        {2008, 3, 1, 2, {L"mar01", L"feb29", L"feb24"}},
        {2008, 3, 1, 0, {L"mar01", L"feb29", L"feb24", L"feb23", L"jan02", L"jan01", L"dec31", L"dec26", L"dec01",
                         L"nov30"}},
    };
    ShowView(kMemoView);
    for (const auto& c : cases) {
        // Labels any failure with the posed date and filter, since one loop runs every case.
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " filter " << c.filter);
        ASSERT_TRUE(testkit::PoseDeviceTime(c.year, c.month, c.day, 9, 30));
        MemoPickByDate = 1;
        MemoPickRow = c.filter;
        // The pick list is refilled after MemoPickRow changes so that its selection can be checked
        // against the filter below.
        FillMemoCategoryPickList();
        LoadMemoList();
        EXPECT_EQ(FirstColumn(MemoList), c.titles);
        EXPECT_EQ(MemoRowCount, static_cast<int>(c.titles.size()));
        // The date pick list always shows the same six filter texts, whatever day is posed.
        EXPECT_EQ(FirstColumn(MemoPickList), Texts(kMemoDateFilterTexts, kMemoDateFilterTexts + 6));
        EXPECT_EQ(testkit::ListViewSelection(MemoPickList), c.filter);
    }
}

// Categories differing only in case must stay separate pick rows, and a blank category must fall
// under the last row.
TEST_F(MemoViewTest, CategoriesWithCaseVariantsAndTheUncategorised)
{
    AddMemo(10001, L"2007-05-01", L"Work", L"W1");
    AddMemo(10002, L"2007-05-02", L"work", L"w1");
    AddMemo(10003, L"2007-05-03", L"Work", L"W2");
    AddMemo(10004, L"2007-05-04", L"", L"none");
    AddMemo(10005, L"2007-05-05", L"work", L"w2");
    ShowView(kMemoView);
    MemoPickChoice[0] = L'\0';
    FillMemoCategoryPickList();
    const Texts picks = FirstColumn(MemoPickList);
    // Four rows: the first and last rows plus one each for "Work" and "work".
    ASSERT_EQ(picks.size(), 4u);
    EXPECT_EQ(picks.front(), L"전체");
    EXPECT_EQ(picks.back(), L"분류없음");
    EXPECT_EQ(MemoPickCount, 4);

    struct Case {
        const wchar_t* pick;
        Texts titles;
    };
    // The first row's case lists all five memos newest first, so the uncategorised memo of 05-04
    // sits between w2 and W2.
    const Case cases[] = {
        {L"work", {L"w2", L"w1"}},
        {L"Work", {L"W2", L"W1"}},
        {L"분류없음", {L"none"}},
        {L"전체", {L"w2", L"none", L"W2", L"w1", L"W1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pick)));
        // The pick list's notification names the choice; the next fill
        // selects its row.
        wcscpy(MemoPickChoice, c.pick);
        // Both the remembered choice and the list filter are set, as a pick notification would set
        // them, before the fill.
        wcscpy(MemoListFilter, c.pick);
        FillMemoCategoryPickList();
        // The picked row's notification names the choice again.
        EXPECT_STREQ(MemoPickChoice, c.pick);
        ASSERT_GE(MemoPickRow, 0);
        // The fill must find the row whose text matches the choice exactly, case included.
        EXPECT_EQ(picks[MemoPickRow], c.pick);
        EXPECT_EQ(testkit::ListViewSelection(MemoPickList), MemoPickRow);
        LoadMemoList();
        EXPECT_EQ(FirstColumn(MemoList), c.titles);
    }
}

// A third memo dated 2099 checks that the two-digit year column still sorts it as newest.
TEST_F(MemoViewTest, ColumnsOrdersAndReselection)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    AddMemo(10001, L"2007-05-01", L"", L"b", hong);
    AddMemo(10002, L"2007-05-02", L"", L"a");
    AddMemo(10003, L"2099-01-01", L"", L"c");
    ShowView(kMemoView);
    MemoPickByDate = 1;
    MemoPickRow = 0;
    LoadMemoList();
    // Columns are title (with the linked contact's name in parentheses first), a yy-mm-dd date and
    // the record id.
    EXPECT_EQ(ListRows(MemoList, 3), (Texts{L"c|99-01-01|10003", L"a|07-05-02|10002", L"(홍길동)b|07-05-01|10001"}));

    MemoSortKey = 'T';
    MemoToReselect = 10001;
    LoadMemoList();
    // Under the 'T' order the linked memo b comes last here, so reselecting 10001 must follow it
    // to row 2.
    EXPECT_EQ(FirstColumn(MemoList), (Texts{L"a", L"c", L"(홍길동)b"}));
    EXPECT_EQ(ViewSelection[kMemoView], 2);
    EXPECT_EQ(testkit::ListViewSelection(MemoList), 2);

    // Gone from the list: the remembered row stays, within the rows.
    MemoToReselect = 99999;
    // Both the reselect id and the remembered row are stale: 99999 matches no memo and row 7 is
    // beyond the three rows, and the selection ends on row 0.
    ViewSelection[kMemoView] = 7;
    LoadMemoList();
    EXPECT_EQ(ViewSelection[kMemoView], 0);
    EXPECT_EQ(testkit::ListViewSelection(MemoList), 0);
}

// The card panel lists only the selected contact's memos; kim's memo must not appear.
TEST_F(MemoViewTest, CardPanelListsTheContactsMemos)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    const CEOID kim = MakeContact(L"김", L"철수");
    AddMemo(10001, L"2007-05-03", L"", L"b", hong);
    AddMemo(10002, L"2007-05-01", L"", L"a", hong);
    AddMemo(10003, L"2007-05-02", L"", L"k", kim);
    SelectedContactOid = hong;
    MemoSortKey = 'D';
    LoadContactMemoList();
    // With the same 'D' key, the panel lists hong's memos oldest first, unlike the memo view's
    // newest first.
    EXPECT_EQ(ListRows(CardMemoList, 3), (Texts{L"a|07-05-01|10002", L"b|07-05-03|10001"}));
    EXPECT_EQ(CardMemoRowCount, 2);
    MemoSortKey = 'T';
    MemoToReselect = 10001;
    LoadContactMemoList();
    EXPECT_EQ(FirstColumn(CardMemoList), (Texts{L"a", L"b"}));
    // The panel's own selection slot records the reselected memo's row under the 'T' order.
    EXPECT_EQ(CardPanelSelection[2], 1);
}

// A tapped memo stays the chosen one through a delete and a reload,
// whatever memo a Today request left to select again.
TEST_F(MemoViewTest, ATappedMemoStaysChosenThroughReloads)
{
    AddMemo(10001, L"2007-05-01", L"", L"첫째");
    AddMemo(10002, L"2007-05-02", L"", L"둘째");
    AddMemo(10003, L"2007-05-03", L"", L"셋째");
    // A Today request's memo, selected by the view's load.
    MemoToReselect = 10001;
    // Showing the view loads the list, and the pending reselect id puts the selection on the
    // oldest memo, row 2.
    ShowView(kMemoView);
    ASSERT_EQ(FirstColumn(MemoList), (Texts{L"셋째", L"둘째", L"첫째"}));
    ASSERT_EQ(testkit::ListViewSelection(MemoList), 2);

    TapRow(MemoList, 0);
    EXPECT_EQ(SelectedMemoId, 10003);
    // IDYES answers the delete confirmation box so the command goes ahead.
    boxwatch::ArmForThisThread(IDYES);
    SendItemCommand(ID_MEMO_DELETE);
    EXPECT_TRUE(boxwatch::Disarm().seen);
    EXPECT_EQ(FirstColumn(MemoList), (Texts{L"둘째", L"첫째"}));
    EXPECT_EQ(testkit::ListViewSelection(MemoList), 0);
    // After the tapped memo is deleted, the selection takes the row that moved into its place, not
    // the earlier Today memo.
    EXPECT_EQ(SelectedMemoId, 10002);

    TapRow(MemoList, 1);
    EXPECT_EQ(SelectedMemoId, 10001);
    AddMemo(10004, L"2007-05-04", L"", L"넷째");
    // The new memo shifts every row down by one, and the tapped memo 10001 is found again at row 2
    // rather than staying at row 1.
    ShowView(kMemoView);
    EXPECT_EQ(FirstColumn(MemoList), (Texts{L"넷째", L"둘째", L"첫째"}));
    EXPECT_EQ(testkit::ListViewSelection(MemoList), 2);
    EXPECT_EQ(SelectedMemoId, 10001);
}

// The card's memo panel keeps the memo tapped through a reload that moves
// its row.
TEST_F(MemoViewTest, ATappedCardMemoStaysChosenThroughAReload)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    AddMemo(10001, L"2007-05-01", L"", L"a", hong);
    AddMemo(10002, L"2007-05-02", L"", L"b", hong);
    SelectedContactOid = hong;
    MemoSortKey = 'D';
    MemoToReselect = 10002;
    LoadContactMemoList();
    ASSERT_EQ(FirstColumn(CardMemoList), (Texts{L"a", L"b"}));
    ASSERT_EQ(testkit::ListViewSelection(CardMemoList), 1);
    // The panel is shown only for the tap and hidden again after the reload.
    ShowWindow(CardMemoList, SW_SHOW);
    TapRow(CardMemoList, 0);
    EXPECT_EQ(SelectedMemoId, 10001);
    // An older memo sorts first under 'D', so the tapped memo moves from row 0 to row 1 and the
    // selection must follow it.
    AddMemo(10003, L"2007-04-01", L"", L"c", hong);
    LoadContactMemoList();
    ShowWindow(CardMemoList, SW_HIDE);
    EXPECT_EQ(FirstColumn(CardMemoList), (Texts{L"c", L"a", L"b"}));
    EXPECT_EQ(testkit::ListViewSelection(CardMemoList), 1);
    EXPECT_EQ(SelectedMemoId, 10001);
}

// Notes files in the document folder and on the storage card.
class NoteFileViewTest : public ListWindowTest {
protected:
    // Every file gets the same UTC write time, so each listed date reads 07-05-01 and date order
    // cannot decide the expected rows.
    void SetUp() override
    {
        ListWindowTest::SetUp();
        Settings.MemoSource = kMemoSourceNotesFiles;
        for (const wchar_t* folder : {L"\\My Documents\\업무", L"\\Storage Card\\서식 파일"})
            CreateDirectoryW(folder, nullptr);
        for (const wchar_t* file : {L"\\My Documents\\root.pwi", L"\\My Documents\\업무\\일정 회의.pwi",
                                    L"\\My Documents\\서식 파일\\template.pwi", L"\\Storage Card\\card.pwi",
                                    L"\\Storage Card\\서식 파일\\card template.pwi"})
            ASSERT_TRUE(WriteFileAt(file, Utc(2007, 5, 1, 3)));
    }
    void TearDown() override
    {
        // Only the files are removed; the folders created in SetUp are left in place.
        for (const wchar_t* file : {L"\\My Documents\\root.pwi", L"\\My Documents\\업무\\일정 회의.pwi",
                                    L"\\My Documents\\서식 파일\\template.pwi", L"\\Storage Card\\card.pwi",
                                    L"\\Storage Card\\서식 파일\\card template.pwi"})
            DeleteFileW(file);
        ListWindowTest::TearDown();
    }
};

TEST_F(NoteFileViewTest, FoldersAndFiles)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    AddNoteFileLink(hong, L"\\My Documents\\업무\\일정 회의.pwi");
    ShowView(kMemoView);
    MemoPickByDate = 0;
    MemoPickRow = 0;
    FillMemoCategoryPickList();
    // The template folder name appears twice, once for the document folder and once for the
    // storage card.
    EXPECT_EQ(FirstColumn(MemoPickList), (Texts{L"모든 폴더", L"서식 파일", L"서식 파일", L"업무"}));
    LoadMemoList();
    // Files carry id 0; the storage card's template file is in the all-folders list while the
    // document folder's template file is not.
    EXPECT_EQ(ListRows(MemoList, 3),
              (Texts{L"card|07-05-01|0", L"card template|07-05-01|0", L"root|07-05-01|0", L"(홍길동)일정 회의|07-05-01|0"}));

    // The document folder's templates only when that folder is picked.
    MemoPickRow = 1;
    LoadMemoList();
    EXPECT_EQ(FirstColumn(MemoList), (Texts{L"template"}));

    // Selected again by path.
    MemoPickRow = 0;
    wcscpy(CurrentNotePath, L"\\My Documents\\root.pwi");
    LoadMemoList();
    // With no id to match, the row is found by CurrentNotePath; root is third in name order.
    EXPECT_EQ(ViewSelection[kMemoView], 2);
    EXPECT_EQ(testkit::ListViewSelection(MemoList), 2);
}

// A tapped file is selected again by its path when the folder's files
// change, and the next command acts on it.
TEST_F(NoteFileViewTest, ATappedFileStaysChosenThroughReloads)
{
    ShowView(kMemoView);
    MemoPickByDate = 0;
    MemoPickRow = 0;
    FillMemoCategoryPickList();
    LoadMemoList();
    ASSERT_EQ(FirstColumn(MemoList), (Texts{L"card", L"card template", L"root", L"일정 회의"}));
    TapRow(MemoList, 2);
    EXPECT_STREQ(CurrentNotePath, L"\\My Documents\\root.pwi");
    ASSERT_TRUE(WriteFileAt(L"\\My Documents\\base.pwi", Utc(2007, 5, 1, 3)));
    LoadMemoList();
    // The extra file is removed right after the load because TearDown deletes only the five files
    // it wrote.
    DeleteFileW(L"\\My Documents\\base.pwi");
    EXPECT_EQ(FirstColumn(MemoList), (Texts{L"base", L"card", L"card template", L"root", L"일정 회의"}));
    // base sorts first, so root moves from row 2 to row 3 and is found again by path.
    EXPECT_EQ(testkit::ListViewSelection(MemoList), 3);
    EXPECT_EQ(CurrentNoteFilePath(), L"\\My Documents\\root.pwi");
}

// A tapped pick row, of any kind, refills the memo list with its memos.
TEST_F(NoteFileViewTest, ATappedPickRowRefillsTheMemoList)
{
    struct Case {
        const char* name;
        int source;
        int byDate;
        const wchar_t* pick;  // the text of the row tapped
        Texts titles;
    };
    // Source 1 lists own memos; the date case picks the posed day's filter, which must list both
    // 05-02 memos newest first.
    const Case cases[] = {
        {"category", 1, 0, L"업무", {L"회의록", L"보고서"}},
        {"date", 1, 1, L"오늘 메모", {L"장보기", L"회의록"}},
        {"folder", kMemoSourceNotesFiles, 0, L"업무", {L"일정 회의"}},
    };
    ASSERT_TRUE(testkit::PoseDeviceTime(2007, 5, 2, 9, 30));
    AddMemo(10001, L"2007-05-01", L"업무", L"보고서");
    AddMemo(10002, L"2007-05-02", L"개인", L"장보기");
    AddMemo(10003, L"2007-05-02", L"업무", L"회의록");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings.MemoSource = c.source;
        MemoPickByDate = c.byDate;
        MemoPickRow = 0;
        ShowView(kMemoView);
        const Texts picks = FirstColumn(MemoPickList);
        const auto row = std::find(picks.begin(), picks.end(), c.pick);
        ASSERT_NE(row, picks.end());
        // The list must differ before the tap, so only the tap can produce the expected titles.
        ASSERT_NE(FirstColumn(MemoList), c.titles);
        TapRow(MemoPickList, static_cast<int>(row - picks.begin()));
        EXPECT_EQ(FirstColumn(MemoList), c.titles);
        EXPECT_EQ(testkit::ListViewSelection(MemoPickList), row - picks.begin());
        // The tap also moves keyboard focus to the memo list.
        EXPECT_EQ(GetFocus(), MemoList);
    }
}

// Notes files listed by date after the own memos' categories filled the
// pick table (the memo source switched while the date filters are shown):
// the files are looked for in the note folders, not under the categories.
TEST_F(NoteFileViewTest, FilesByDateAfterTheCategoriesFilledThePickTable)
{
    Settings.MemoSource = 1;
    AddMemo(10001, L"2007-05-01", L"출장", L"보고서");
    MemoPickByDate = 0;
    MemoPickRow = 0;
    ShowView(kMemoView);
    // With own memos as the source, the pick table holds categories: the first row, 출장 and the
    // uncategorised row.
    ASSERT_EQ(FirstColumn(MemoPickList), (Texts{L"전체", L"출장", L"분류없음"}));
    MemoPickByDate = 1;
    FillMemoCategoryPickList();
    Settings.MemoSource = kMemoSourceNotesFiles;
    // All memos, and those of 31 days ago and before: the files' dates.
    for (int filter : {0, 4}) {
        SCOPED_TRACE(filter);
        MemoPickRow = filter;
        FillMemoCategoryPickList();
        LoadMemoList();
        // The document folder's template file stays out under both date filters, as in the
        // all-folders listing.
        EXPECT_EQ(FirstColumn(MemoList), (Texts{L"card", L"card template", L"root", L"일정 회의"}));
    }
}

TEST_F(NoteFileViewTest, CardPanelSkipsLinkedFilesThatAreGone)
{
    const CEOID hong = MakeContact(L"홍", L"길동");
    AddNoteFileLink(hong, L"\\My Documents\\root.pwi");
    // This link names a file that was never written, so the panel must leave it out.
    AddNoteFileLink(hong, L"\\My Documents\\없어진 메모.pwi");
    AddNoteFileLink(hong, L"\\Storage Card\\card.pwi");
    SelectedContactOid = hong;
    LoadContactMemoList();
    // The two remaining files are listed, the storage card's first.
    EXPECT_EQ(ListRows(CardMemoList, 3), (Texts{L"card|07-05-01|0", L"root|07-05-01|0"}));
}

TEST_F(NoteFileViewTest, Screenshots)
{
    ShowView(kMemoView);
    MemoPickByDate = 0;
    MemoPickRow = 0;
    FillMemoCategoryPickList();
    LoadMemoList();
    Shot(L"memo-view-notes-files");

    // Switching back to own memos makes ShowView refill the pick table and list from the memo
    // records for the second shot.
    Settings.MemoSource = 1;
    AddMemo(10001, L"2007-05-01", L"업무", L"주간 회의 준비");
    AddMemo(10002, L"2007-05-02", L"", L"장보기 목록");
    AddMemo(10003, L"2007-05-03", L"업무", L"출장 보고서 작성");
    ShowView(kMemoView);
    Shot(L"memo-view-own-memos");
    EXPECT_EQ(testkit::ListViewCount(MemoList), 3);
}

}  // namespace
}  // namespace liststest
