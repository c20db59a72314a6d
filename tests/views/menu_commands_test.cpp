// The menu commands of the running main window: the forwards to the
// toolbar window, the backup notice, the preferences sheet's return to the
// Today screen, the card's task headings, the messaging conditions, the
// About box, and the two ways out with their image lists.
#include "core/state.h"
#include "mainwindow/hooks.h"
#include "mainwindow/message_loop.h"
#include "mainwindow/state.h"
#include "mainwindow/view_controls.h"
#include "resources/resource.h"
#include "tests/support/box_watch.h"
#include "tests/support/dialog_driver.h"
#include "tests/views/main_window_fixture.h"

#include <commoncontrols.h>
#include <string>

namespace views {
namespace {

// Hook names recorded by the test lambdas, in call order; SetUp clears it and the tests that
// compare it clear it again before each case.
std::vector<std::string> g_calls;
// The owner window last handed to a hook that takes an HWND, so a test can check which window
// parents the part it runs.
HWND g_owner = nullptr;

// Sends the command synchronously, then pumps pending messages, so work the handler leaves queued
// has run before the expectations look at focus, text or records.
void Command(UINT id)
{
    SendMessageW(MainWindow, WM_COMMAND, id, 0);
    testkit::PumpPending();
}

// The view tab commands are numbered in a row from IDC_CONTACT_VIEW_TAB, so view kTaskView is
// reached by IDC_CONTACT_VIEW_TAB + kTaskView.
void Switch(int view)
{
    Command(IDC_CONTACT_VIEW_TAB + view);
}

class MenuCommandsTest : public ViewsTest {
protected:
    // The globals are shared by every test in the file, so they are reset here and no earlier
    // test's records or owner leak into the next one.
    void SetUp() override
    {
        ViewsTest::SetUp();
        g_calls.clear();
        g_owner = nullptr;
    }
};

// One menu command and the single item command it must hand on to the toolbar window.
struct ForwardCase {
    UINT menu;
    UINT item;
};

TEST_F(MenuCommandsTest, ItemCommandsAreForwardedAndTheFocusComesBack)
{
    // List and card menus can forward to the same item: both IDM_CONTACT_DIAL_MOBILE and
    // IDM_CARD_DIAL_MOBILE must give ID_CONTACT_DIAL_MOBILE.
    const ForwardCase cases[] = {
        {IDM_CONTACT_DIAL_MOBILE, ID_CONTACT_DIAL_MOBILE}, {IDM_CARD_DIAL_MOBILE, ID_CONTACT_DIAL_MOBILE},
        {IDM_CONTACT_DIAL_BUSINESS, ID_CONTACT_DIAL_BUSINESS}, {IDM_CARD_DIAL_BUSINESS, ID_CONTACT_DIAL_BUSINESS},
        {IDM_CONTACT_DIAL_HOME, ID_CONTACT_DIAL_HOME},     {IDM_CARD_DIAL_HOME, ID_CONTACT_DIAL_HOME},
        {IDM_CONTACT_MAIL, ID_CONTACT_MAIL},               {IDM_CARD_MAIL, ID_CONTACT_MAIL},
        {IDM_CONTACT_DETAIL, ID_CONTACT_CARD_OPEN},        {IDM_CONTACT_OUTLOOK, ID_CONTACT_SHOW_OUTLOOK},
        {IDM_CONTACT_NEW_ANNIVERSARY, ID_ANNIVERSARY_NEW}, {IDM_SCHEDULE_DETAIL, ID_SCHEDULE_DETAIL},
        {IDM_SCHEDULE_OUTLOOK, ID_APPOINTMENT_SHOW_OUTLOOK}, {IDM_SCHEDULE_DAY, ID_SCHEDULE_DAY_MODE},
        {IDM_SCHEDULE_WEEK, ID_SCHEDULE_WEEK_MODE},        {IDM_SCHEDULE_MONTH, ID_SCHEDULE_MONTH_MODE},
        {IDM_TASK_DETAIL, ID_TASK_DETAIL},                 {IDM_TASK_OUTLOOK, ID_TASK_SHOW_OUTLOOK},
        {IDM_MEMO_DETAIL, ID_MEMO_DETAIL},
    };
    // With the task view current, every case expects the focus back on TaskList, whatever view the
    // forwarded item belongs to.
    Switch(kTaskView);
    for (const ForwardCase& c : cases) {
        // The focus is moved away first, so the check below proves the command itself put it back
        // on the list.
        SetFocus(MainWindow);
        // A fresh record per case, so exactly one forwarded item is expected each time.
        RecordItemCommands();
        Command(c.menu);
        EXPECT_EQ(ItemCommandsSeen(), std::vector<UINT>{c.item}) << "menu " << c.menu;
        EXPECT_EQ(GetFocus(), TaskList) << "menu " << c.menu;
    }
}

TEST_F(MenuCommandsTest, BackClosesWhatTheViewHasOpen)
{
    // Back depends on the current view: schedule, task and memo close their detail, while the
    // contact and anniversary views both close the card.
    const std::pair<int, UINT> cases[] = {{kScheduleView, ID_SCHEDULE_BACK}, {kTaskView, ID_TASK_BACK},
                                          {kMemoView, ID_MEMO_BACK},         {kContactView, ID_CONTACT_CARD_CLOSE},
                                          {kAnniversaryView, ID_CONTACT_CARD_CLOSE}};
    for (const auto& [view, item] : cases) {
        Switch(view);
        RecordItemCommands();
        Command(IDM_BACK);
        EXPECT_EQ(ItemCommandsSeen(), std::vector<UINT>{item}) << "view " << view;
    }
}

TEST_F(MenuCommandsTest, CancelOnlyFocusesAndMenusSwitchSubViewsAndSorts)
{
    Switch(kMemoView);
    // The memo view is current, so each cancel must only put the focus on MemoList and forward
    // nothing.
    for (UINT cancel : {IDM_CONTACT_CANCEL, IDM_CARD_CANCEL, IDM_SCHEDULE_CANCEL, IDM_TASK_CANCEL, IDM_MEMO_CANCEL}) {
        SetFocus(MainWindow);
        RecordItemCommands();
        Command(cancel);
        EXPECT_EQ(GetFocus(), MemoList);
        EXPECT_TRUE(ItemCommandsSeen().empty());
    }
    // The sub-view menus set CurrentView directly: search gives 1, company 2, group 3.
    for (auto [menu, view] : {std::pair{IDM_VIEW_COMPANY, 2}, std::pair{IDM_VIEW_GROUP, 3},
                              std::pair{IDM_VIEW_SEARCH, 1}}) {
        Command(menu);
        EXPECT_EQ(CurrentView, view);
    }
    // Each sort key starts on the value the other command sets, so both directions of the change
    // are seen: 'D' to 'T' by title, back to 'D' by date.
    MemoSortKey = 'D';
    Command(IDM_MEMO_SORT_TITLE);
    EXPECT_EQ(MemoSortKey, 'T');
    Command(IDM_MEMO_SORT_DATE);
    EXPECT_EQ(MemoSortKey, 'D');
    AnniversarySortKey = 'D';
    Command(IDM_ANNIVERSARY_SORT_TITLE);
    EXPECT_EQ(AnniversarySortKey, 'T');
    Command(IDM_ANNIVERSARY_SORT_DATE);
    EXPECT_EQ(AnniversarySortKey, 'D');
    // Picking memos by date sets MemoPickByDate to 1, by category back to 0.
    Command(IDM_MEMO_BY_DATE);
    EXPECT_EQ(MemoPickByDate, 1);
    Command(IDM_MEMO_BY_CATEGORY);
    EXPECT_EQ(MemoPickByDate, 0);
    Command(IDM_CONTACT_SEARCH);
    EXPECT_EQ(GetFocus(), ContactSearchBox);
    // Lowers the input panel so it does not carry into later tests.
    SipShowIM(SIPF_OFF);
}

TEST_F(MenuCommandsTest, TaskMenusNameTheCardsFilterAndSort)
{
    // Counts the card's task list reloads; every filter or sort menu must reload it once.
    Hooks.LoadContactTaskList = [] { g_calls.push_back("LoadContactTaskList"); };
    // Filter menus write CardTaskFilterHeading and sort menus CardTaskSortHeading; each text ends
    // in the same marker character, and focus must end on CardTaskList.
    const struct {
        UINT menu;
        HWND* heading;
        const wchar_t* text;
    } cases[] = {
        {IDM_TASK_FILTER_ACTIVE, &CardTaskFilterHeading, L"진행중▽"},
        {IDM_TASK_FILTER_DONE, &CardTaskFilterHeading, L"완료▽"},
        {IDM_TASK_FILTER_OVERDUE, &CardTaskFilterHeading, L"지연▽"},
        {IDM_TASK_FILTER_ALL, &CardTaskFilterHeading, L"모든▽"},
        {IDM_TASK_SORT_STATE, &CardTaskSortHeading, L"상태▽"},
        {IDM_TASK_SORT_PRIORITY, &CardTaskSortHeading, L"우선순위▽"},
        {IDM_TASK_SORT_TITLE, &CardTaskSortHeading, L"제목▽"},
        {IDM_TASK_SORT_START, &CardTaskSortHeading, L"시작날짜▽"},
        {IDM_TASK_SORT_DUE, &CardTaskSortHeading, L"기한▽"},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        Command(c.menu);
        EXPECT_EQ(testkit::WindowText(*c.heading), c.text);
        EXPECT_EQ(g_calls, std::vector<std::string>{"LoadContactTaskList"});
        EXPECT_EQ(GetFocus(), CardTaskList);
    }
}

TEST_F(MenuCommandsTest, BackupShowsTheNoticeOfTheMemoSourceFirst)
{
    // Records the backup part, which must run once after the notice is answered.
    Hooks.BackupDiaryData = [] { g_calls.push_back("BackupDiaryData"); };
    const struct {
        int memoSource;
        const wchar_t* text;
    } cases[] = {
        {1, L"Vestamor 다이어리의 연락처,일정,작업,메모,기념일 자료를 백업합니다.\n\n하드리셋을 위한 백업작업이라면 백업 "
            L"파일을 주메모리가 아닌 보조 메모리에 만드시기 바랍니다."},
        {2, L"Vestamor 다이어리의 연락처,일정,작업,기념일 자료를 백업하며 아웃룩 메모 파일은 백업작업에서 "
            L"제외됩니다.\n\n하드리셋을 위한 백업작업이라면 백업 파일을 주메모리가 아닌 보조 메모리에 만드시고 주메모리에 "
            L"있는 아웃룩 메모 파일을 보조 메모리로 복사하시기 바랍니다."},
    };
    Switch(kAnniversaryView);
    // Settings is shared state, so the memo source is saved here and put back after the loop.
    const int saved = Settings.MemoSource;
    for (const auto& c : cases) {
        // Sources 1 and 2 each choose a different notice text; the caption is the same for both.
        Settings.MemoSource = c.memoSource;
        g_calls.clear();
        SetFocus(MainWindow);
        // The watcher answers the next message box on this thread with IDOK and records its
        // caption and text; Disarm hands back what it saw.
        boxwatch::ArmForThisThread(IDOK);
        Command(IDM_BACKUP);
        boxwatch::SeenBox box = boxwatch::Disarm();
        EXPECT_TRUE(box.seen);
        EXPECT_EQ(box.caption, L"알림");
        EXPECT_EQ(box.text, c.text) << "memo source " << c.memoSource;
        EXPECT_EQ(g_calls, std::vector<std::string>{"BackupDiaryData"});
        // The anniversary view is current, so after the box closes the focus must be back on its
        // list.
        EXPECT_EQ(GetFocus(), AnniversaryList);
    }
    Settings.MemoSource = saved;
}

TEST_F(MenuCommandsTest, FileMenuCommandsRunTheirPartsWithTheMainWindow)
{
    Hooks.RestoreDiaryData = [] { g_calls.push_back("RestoreDiaryData"); };
    Hooks.RunContactImport = [](HWND owner) {
        g_calls.push_back("RunContactImport");
        g_owner = owner;
    };
    Hooks.RunPreferencesSheet = [](HWND owner) {
        g_calls.push_back("RunPreferencesSheet");
        g_owner = owner;
    };
    Command(IDM_RESTORE);
    Command(IDM_CONTACT_IMPORT);
    // Checked before the preferences command, which overwrites g_owner with its own owner.
    EXPECT_EQ(g_owner, MainWindow);
    Command(IDM_PREFERENCES);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"RestoreDiaryData", "RunContactImport", "RunPreferencesSheet"}));
    EXPECT_TRUE(testkit::IsShown(MainWindow));

    // Started from the Today item: the user goes back to the Today screen.
    FromTodayRequest = true;
    Command(IDM_PREFERENCES);
    EXPECT_FALSE(FromTodayRequest);
    EXPECT_FALSE(testkit::IsShown(MainWindow));
    // Shown again so the main window is visible for the remaining checks and later tests.
    ShowWindow(MainWindow, SW_SHOW);

    // Without their parts the commands do nothing.
    Hooks = MainWindowHooks();
    for (UINT id : {IDM_RESTORE, IDM_CONTACT_IMPORT, IDM_PREFERENCES})
        Command(id);
    EXPECT_TRUE(testkit::IsShown(MainWindow));
}

// What the mobile preview hook returns; each case sets it before the command.
const wchar_t* g_mobile = L"";

TEST_F(MenuCommandsTest, MessagesNeedAContactWithAMobileNumber)
{
    Hooks.PreviewMobileDigits = [] { return g_mobile; };
    Hooks.LaunchMmsComposer = [] { g_calls.push_back("LaunchMmsComposer"); };
    // The list menu needs rows in the list, a selected contact and a non-empty mobile number; the
    // card menu launches even with an empty list (case 6) but still needs the number.
    const struct {
        const char* what;
        UINT menu;
        int rows;
        CEOID contact;
        const wchar_t* mobile;
        bool launched;
    } cases[] = {
        {"list menu", IDM_CONTACT_MESSAGE, 2, 7, L"0101234", true},
        {"list menu, empty list", IDM_CONTACT_MESSAGE, 0, 7, L"0101234", false},
        {"list menu, no contact", IDM_CONTACT_MESSAGE, 2, 0, L"0101234", false},
        {"list menu, no mobile", IDM_CONTACT_MESSAGE, 2, 7, L"", false},
        {"card menu", IDM_CARD_MESSAGE, 2, 7, L"0101234", true},
        {"card menu, empty list", IDM_CARD_MESSAGE, 0, 7, L"0101234", true},
        {"card menu, no mobile", IDM_CARD_MESSAGE, 0, 7, L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the row count without adding items, which is all the message check reads from the
        // list.
        ListView_SetItemCountEx(ContactList, c.rows, 0);
        SelectedContactOid = c.contact;
        g_mobile = c.mobile;
        g_calls.clear();
        Command(c.menu);
        EXPECT_EQ(g_calls.size(), c.launched ? 1u : 0u);
    }
    // Puts the list and the selection back to empty for later tests.
    ListView_SetItemCountEx(ContactList, 0, 0);
    SelectedContactOid = 0;
}

// Writes the Ctrl state into this thread's keyboard state, 0x80 for down, so the accelerator check
// of the message loop sees Ctrl held with the posted key.
void SetControlKey(bool down)
{
    BYTE keys[256] = {};
    // Reads the current state first, so only the two Ctrl entries change.
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = down ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Timer callback that ends the message loop when the About box never shows up.
void CALLBACK EndMessageLoop(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(0);
}

// Ctrl+A pressed on the focused list, taken through the program's message
// loop and its accelerators, opens the About box.
TEST_F(MenuCommandsTest, CtrlAOpensTheAboutBox)
{
    // Ten seconds, the longest the message loop may run.
    constexpr UINT kLoopLimitMs = 10000;
    HACCEL accelerators = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_ACCELERATORS));
    ASSERT_NE(accelerators, nullptr);
    Switch(kTaskView);
    SetFocus(TaskList);
    std::wstring title;
    dialogdriver::Driver driver;
    // When a dialog with the About description appears, its title is read, OK is clicked and a
    // quit is posted so RunMessageLoop returns.
    driver.Then("the About box", dialogdriver::DialogWith(IDC_ABOUT_DESCRIPTION), [&](HWND dialog) {
        title = dialogdriver::ControlText(dialog, IDC_ABOUT_TITLE);
        dialogdriver::Click(dialog, IDOK);
        PostQuitMessage(0);
    });
    // Run returns false when the expected dialog step was not seen; the steps missed are then in
    // driver.missed.
    const bool ran = driver.Run([&] {
        SetControlKey(true);
        // Posted, not sent, so the key goes through the queue where the loop applies the
        // accelerators; lParam 1 is a repeat count of one.
        PostMessageW(TaskList, WM_KEYDOWN, 'A', 1);
        // A loop that never sees the box still ends.
        const UINT_PTR limit = SetTimer(nullptr, 0, kLoopLimitMs, EndMessageLoop);
        RunMessageLoop(accelerators);
        KillTimer(nullptr, limit);
        // Ctrl is released so later tests do not see it held.
        SetControlKey(false);
    });
    DestroyAcceleratorTable(accelerators);
    EXPECT_TRUE(ran) << testing::PrintToString(driver.missed);
    EXPECT_EQ(title, L"Vestamor 다이어리");
    EXPECT_TRUE(IsWindow(MainWindow));
}

// The image list's object interface, {46EB5926-582E-4017-9FDF-E8998DAA0950};
// the query is looked up at run time (the import library lacks it).
const IID kImageListInterface = {0x46EB5926, 0x582E, 0x4017, {0x9F, 0xDF, 0xE8, 0x99, 0x8D, 0xAA, 0x09, 0x50}};
using QueryImageList = HRESULT(WINAPI*)(HIMAGELIST, REFIID, void**);

// Holds references to an image list, so that its destructions can be
// counted: each destruction gives one reference back.
class ImageListReferences {
public:
    // If the list, the looked-up query or the query itself fails, list_ stays null; otherwise the
    // query's own reference plus the AddRef make two held here.
    explicit ImageListReferences(HIMAGELIST images)
    {
        auto query = reinterpret_cast<QueryImageList>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "HIMAGELIST_QueryInterface")));
        if (images && query && SUCCEEDED(query(images, kImageListInterface, reinterpret_cast<void**>(&list_))))
            list_->AddRef();
    }
    // Releases the two references taken; the count left after the first
    // says how often the list was destroyed meanwhile (1 after once).
    ULONG CountAfterRelease()
    {
        // No references were taken; 0xFFFF can never equal the expected count of 1.
        if (!list_)
            return 0xFFFF;
        // Example: a list with one owner reference and two taken here counts 3; one destruction
        // leaves 2, and this first Release returns 1.
        ULONG left = list_->Release();
        // The second Release happens only while references remain, so a list already at zero is
        // not released again.
        if (left > 0)
            list_->Release();
        list_ = nullptr;
        return left;
    }

private:
    IImageList* list_ = nullptr;
};

// A plain test: it starts its own main window for each command, since the exit destroys it.
TEST(MainWindowExit, ExitAndCtrlQCloseTheWindowAndDestroyEachImageListOnce)
{
    for (UINT command : {IDM_EXIT, IDM_QUIT}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        ASSERT_NE(StartMainWindow(), nullptr);
        HWND window = MainWindow;
        // References are taken before the exit, so each destruction during the close shows in the
        // counts below.
        ImageListReferences toolbar(ToolbarImageList), rows(TaskRowImages), picks(PickListImages),
            sorts(TaskSortImages);
        // Exit must destroy the window, clear MainWindow and PickListImages, destroy each image
        // list once and post a quit message.
        SendMessageW(window, WM_COMMAND, command, 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(MainWindow, nullptr);
        EXPECT_EQ(PickListImages, nullptr);
        EXPECT_EQ(toolbar.CountAfterRelease(), 1u);
        EXPECT_EQ(rows.CountAfterRelease(), 1u);
        EXPECT_EQ(picks.CountAfterRelease(), 1u) << "the pick lists share it and leave it alone";
        EXPECT_EQ(sorts.CountAfterRelease(), 1u);
        MSG msg;
        // The quit is removed here, so the next command's round and later tests do not find it
        // waiting.
        EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the loop ends";
    }
}

}  // namespace
}  // namespace views
