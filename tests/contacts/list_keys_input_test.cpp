// Real keys in the main window's lists, through the system's input queue and
// the message loop as a person presses them: Enter opens each list's pop-up
// menu and the menu stays open for a choice.
#include "lists/contact_filters.h"
#include "mainwindow/request_hooks.h"
#include "mainwindow/state.h"
#include "mainwindow/view_layouts.h"
#include "mainwindow/view_switch.h"
#include "resources/resource.h"
#include "tests/contacts/contacts_window.h"

namespace contactstest {
namespace {

// A pop-up menu as the main window saw it: its items' ids, and whether it
// stayed open until its loop waited for the user (the watch then closes it).
struct MenuSeen {
    int opened = 0;
    int waited = 0;
    std::vector<UINT> ids;
};
MenuSeen g_menu;

std::vector<UINT> ItemIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (const testkit::MenuEntry& item : testkit::MenuEntries(menu))
        ids.push_back(item.separator ? 0 : item.id);
    return ids;
}

LRESULT CALLBACK WatchMenus(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->hwnd == MainWindow) {
        if (call->message == WM_INITMENUPOPUP) {
            ++g_menu.opened;
            g_menu.ids = ItemIds(reinterpret_cast<HMENU>(call->wParam));
        }
        if (call->message == WM_ENTERIDLE && call->wParam == MSGF_MENU) {
            ++g_menu.waited;
            EndMenu();
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The items of a menu resource's pop-up.
std::vector<UINT> ResourceMenuIds(int resource)
{
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(resource));
    std::vector<UINT> ids = menu ? ItemIds(GetSubMenu(menu, 0)) : std::vector<UINT>();
    if (menu)
        DestroyMenu(menu);
    return ids;
}

class ListKeysInputTest : public ContactsWindowTest {
protected:
    void SetUp() override
    {
        ContactsWindowTest::SetUp();
        SetRequestHooks();
        hook_ = SetWindowsHookExW(WH_CALLWNDPROC, WatchMenus, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook_, nullptr);
        g_menu = {};
        savedMemoSource_ = Settings.MemoSource;
    }
    void TearDown() override
    {
        UnhookWindowsHookEx(hook_);
        HideContactCard();
        for (char& mode : DetailMode)
            mode = 'M';
        ContactSubView = 'S';  // the sub-views visited leave theirs
        Settings.MemoSource = savedMemoSource_;
        ContactsWindowTest::TearDown();
    }

    // The list of the view in front with its first row selected and the
    // keyboard focus.
    static void PutInFront(int view, HWND list, int cardPanel)
    {
        SwitchView(view);
        if (cardPanel >= 0) {
            const int slots[] = {kScheduleDetail, kTaskDetail, kMemoDetail};
            DetailMode[slots[cardPanel]] = 'L';
            ContactCardPanel = cardPanel;
            ShowContactCard();
        }
        if (cardPanel < 0 && view == kContactView)
            FilterContactsByInitial();
        else if (view == kContactSearchView)
            FilterContactsByKeypad();
        else if (view == kCompanyView)
            FilterContactsByCompany();
        else if (view == kGroupView)
            FilterContactsByGroup();
        else
            FillItemList(list, {{L"1", L"0", L"0"}, {L"2", L"0", L"0"}});
        ShowWindow(list, SW_SHOW);
        SetForegroundWindow(MainWindow);
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        SetFocus(list);
        ASSERT_TRUE(testkit::PumpUntil([=] { return GetForegroundWindow() == MainWindow && GetFocus() == list; }));
        ASSERT_GT(ListView_GetItemCount(list), 0);
        TakeCommands();
    }

    // A real key, taken and acted on; a menu it opens has closed again.
    static void Press(UINT key)
    {
        testkit::InjectKey(key);
        EXPECT_TRUE(testkit::PumpUntil([] { return HIWORD(GetQueueStatus(QS_KEY)) == 0; }, 2000));
    }

    HHOOK hook_ = nullptr;
    int32_t savedMemoSource_ = 0;
};

struct EnterCase {
    const char* name;
    int view;
    HWND* list;
    int cardPanel;  // -1: the view's own list
    int menu;
};

TEST_F(ListKeysInputTest, EnterOpensEachListsPopupAndItStaysOpen)
{
    const EnterCase cases[] = {
        {"contact list", kContactView, &ContactList, -1, IDR_CONTACT_MENU},
        {"keypad list", kContactSearchView, &KeypadResultList, -1, IDR_CONTACT_SUBVIEW_MENU},
        {"company list", kCompanyView, &CompanyContactList, -1, IDR_CONTACT_SUBVIEW_MENU},
        {"group list", kGroupView, &GroupContactList, -1, IDR_CONTACT_SUBVIEW_MENU},
        {"schedule list", kScheduleView, &ScheduleList, -1, IDR_SCHEDULE_MENU},
        {"anniversary list", kAnniversaryView, &AnniversaryList, -1, IDR_ANNIVERSARY_MENU},
        {"task list", kTaskView, &TaskList, -1, IDR_TASK_MENU},
        {"memo list", kMemoView, &MemoList, -1, IDR_MEMO_MENU},
        {"card appointments", kContactView, &CardScheduleList, 0, IDR_CARD_MENU},
        {"card tasks", kContactView, &CardTaskList, 1, IDR_CARD_MENU},
        {"card memos", kContactView, &CardMemoList, 2, IDR_CARD_MENU},
    };
    Settings.MemoSource = 1;
    for (const EnterCase& c : cases) {
        SCOPED_TRACE(c.name);
        PutInFront(c.view, *c.list, c.cardPanel);
        g_menu = {};
        Press(VK_RETURN);
        EXPECT_EQ(g_menu.opened, 1);
        EXPECT_EQ(g_menu.ids, ResourceMenuIds(c.menu));
        EXPECT_EQ(g_menu.waited, 1) << "the menu closed before a choice could be made";
        EXPECT_EQ(TakeCommands(), std::vector<SentCommand>()) << "a menu closed unchosen sends nothing";
        HideContactCard();
        for (char& mode : DetailMode)
            mode = 'M';
    }
}

// The LG phone's Enter is the clear key unless its action key came first.
TEST_F(ListKeysInputTest, OnTheLgPhoneEnterAloneClearsAndAfterTheActionKeyOpens)
{
    PhoneModel = 4;
    PutInFront(kContactView, ContactList, -1);
    IndexTab = kIndexTabAll;
    Press(VK_RETURN);
    EXPECT_EQ(g_menu.opened, 0);
    EXPECT_EQ(IndexTab, kIndexTabSearch) << "clear: the previous index tab";
    EXPECT_EQ(TakeCommands(), (std::vector<SentCommand>{{false, IDC_INDEX_TAB_LAST}}));

    PutInFront(kScheduleView, ScheduleList, -1);
    Press(VK_RETURN);
    EXPECT_EQ(g_menu.opened, 0);
    EXPECT_EQ(TakeCommands(), (std::vector<SentCommand>{{true, ID_SCHEDULE_PREVIOUS_PERIOD}}));

    Press(testkit::kKeyDevice134);
    Press(VK_RETURN);
    EXPECT_EQ(g_menu.ids, ResourceMenuIds(IDR_SCHEDULE_MENU));
    EXPECT_EQ(g_menu.waited, 1) << "the menu closed before a choice could be made";
    EXPECT_FALSE(ActionKeyPending);
    EXPECT_EQ(TakeCommands(), std::vector<SentCommand>());
}

}  // namespace
}  // namespace contactstest
