// The device's keys in the main window's lists, on the running window: the
// command each key sends by list, phone model and Shift or action state,
// the pick lists' steps and the detail layouts' Up and Down.
#include "lists/contact_filters.h"
#include "lists/pick_lists.h"
#include "mainwindow/hooks.h"
#include "mainwindow/list_keys.h"
#include "mainwindow/state.h"
#include "resources/resource.h"
#include "tests/contacts/contacts_window.h"

namespace contactstest {
namespace {

using ListKeysTest = ContactsWindowTest;

// Main and Toolbar build the expected SentCommand; the flag is false for a command to the main
// window and true for one sent to the toolbar window.
constexpr SentCommand Main(UINT id)
{
    return {false, id};
}
constexpr SentCommand Toolbar(UINT id)
{
    return {true, id};
}

// A case is a list, the phone model to set, the keys pressed in order, and the commands they must
// send, which is empty when they must send none.
struct KeyCase {
    HWND* list;
    int model;
    std::vector<UINT> keys;
    std::vector<SentCommand> sent;
};

TEST_F(ListKeysTest, EachKeySendsTheCommandOfItsListModelAndState)
{
    // Each case starts on tab 0 with nothing pending. The same key means different things by
    // model: '2' in the keypad list sends IDC_KEY_1 on model 0 but IDC_KEY_1 + 1 on model 3.
    const KeyCase cases[] = {
        // Index tabs: from tab 0.
        {&ContactList, 0, {VK_SHIFT, '3'}, {Main(IDC_INDEX_TAB_FIRST + 1)}},
        {&ContactList, 0, {VK_SHIFT, '8'}, {Main(IDC_INDEX_TAB_LAST)}},
        {&ContactList, 0, {'3'}, {}},
        {&ContactList, 2, {kKeyNext136}, {Main(IDC_INDEX_TAB_FIRST + 1)}},
        {&ContactList, 3, {kKeyProcess}, {Main(IDC_INDEX_TAB_LAST)}},
        {&ContactList, 2, {VK_SPACE}, {Main(IDC_INDEX_TAB_FIRST)}},
        {&ContactList, 4, {VK_RETURN}, {Main(IDC_INDEX_TAB_LAST)}},  // LG: Enter alone is clear
        {&ContactList, 4, {kKeyAction, VK_RETURN}, {}},               // with the action key: the popup
        {&ContactList, 0, {VK_LEFT}, {Main(IDC_ANNIVERSARY_VIEW_TAB)}},
        {&ContactList, 0, {VK_RIGHT}, {Main(IDC_SEARCH_VIEW_TAB)}},
        // Keypad.
        {&KeypadResultList, 0, {'8'}, {Main(IDC_KEY_1 + 7)}},
        {&KeypadResultList, 0, {VK_SHIFT, '8'}, {Main(IDC_KEY_BACK)}},
        {&KeypadResultList, 0, {VK_SHIFT, VK_DOWN, '3'}, {Main(IDC_KEY_FIELD)}},  // the Shift waits
        {&KeypadResultList, 0, {'2'}, {Main(IDC_KEY_1)}},
        {&KeypadResultList, 3, {'2'}, {Main(IDC_KEY_1 + 1)}},
        {&KeypadResultList, 0, {'W'}, {Main(IDC_KEY_1 + 8)}},
        {&KeypadResultList, 2, {kKeyPeriod}, {Main(IDC_KEY_1)}},
        {&KeypadResultList, 4, {VK_RETURN}, {Main(IDC_KEY_BACK)}},
        {&KeypadResultList, 0, {VK_RIGHT}, {Main(IDC_SCHEDULE_VIEW_TAB)}},
        // Schedule list, to the toolbar window.
        {&ScheduleList, 0, {VK_SHIFT, '3'}, {Toolbar(ID_SCHEDULE_NEXT_PERIOD)}},
        {&ScheduleList, 0, {'0'}, {Toolbar(ID_SCHEDULE_TODAY)}},
        {&ScheduleList, 2, {VK_SPACE}, {Toolbar(ID_SCHEDULE_TODAY)}},
        {&ScheduleList, 4, {VK_RETURN}, {Toolbar(ID_SCHEDULE_PREVIOUS_PERIOD)}},
        {&ScheduleList, 0, {VK_RIGHT}, {Main(IDC_TASK_VIEW_TAB)}},
        // Neighbours of the other lists.
        {&CompanyContactList, 0, {VK_LEFT}, {Main(IDC_CONTACT_VIEW_TAB)}},
        {&AnniversaryList, 0, {VK_LEFT}, {Main(IDC_MEMO_VIEW_TAB)}},
        {&TaskList, 0, {VK_RIGHT}, {Main(IDC_MEMO_VIEW_TAB)}},
        {&MemoList, 0, {VK_RIGHT}, {Main(IDC_ANNIVERSARY_VIEW_TAB)}},
        {&CardScheduleList, 0, {VK_LEFT}, {Main(IDC_CARD_MEMO_TAB)}},
        {&CardTaskList, 0, {VK_RIGHT}, {Main(IDC_CARD_MEMO_TAB)}},
        {&CardMemoList, 0, {VK_RIGHT}, {Main(IDC_CARD_SCHEDULE_TAB)}},
        {&CardMemoList, 0, {VK_SHIFT, '3'}, {}},  // the card's panels take no Shift
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << *c.list << " model " << c.model << " first key "
                                        << c.keys.front());
        // Model, tab and both pending flags are reset before every case, so no case inherits a
        // Shift or action key from the one before.
        PhoneModel = c.model;
        IndexTab = 0;
        KeypadShiftPending = ActionKeyPending = false;
        for (UINT key : c.keys)
            testkit::KeyDown(*c.list, key);
        // Only the commands of this case's keys are compared; an extra or missing command fails
        // the case.
        EXPECT_EQ(TakeCommands(), c.sent);
        // Every case must end with the action key cleared, including the one that arms it with
        // kKeyAction before Enter.
        EXPECT_FALSE(ActionKeyPending) << "every Enter clears it";
    }
}

// The pick lists' keys are their own: none arms the Shift or the action key,
// clears the action key or resets the list's input method.
TEST_F(ListKeysTest, PickListsTakeNoListKeys)
{
    const struct {
        const char* name;
        HWND* list;
    } pickLists[] = {{"company", &CompanyPickList},          {"group", &GroupPickList},
                     {"anniversary kind", &AnniversaryKindPickList}, {"task filter", &TaskFilterPickList},
                     {"task sort", &TaskSortPickList},          {"memo", &MemoPickList}};
    for (const auto& entry : pickLists) {
        SCOPED_TRACE(entry.name);
        HWND* pick = entry.list;
        // Model 4 is the model whose action key and Enter the table above tests.
        PhoneModel = 4;
        KeypadShiftPending = ActionKeyPending = false;
        testkit::KeyDown(*pick, VK_SHIFT);
        EXPECT_FALSE(KeypadShiftPending);
        testkit::KeyDown(*pick, kKeyAction);
        EXPECT_FALSE(ActionKeyPending);
        // The flag is armed by hand, and Enter in a pick list must leave it armed.
        ActionKeyPending = true;
        testkit::KeyDown(*pick, VK_RETURN);
        EXPECT_TRUE(ActionKeyPending) << "only a list's Enter clears it";
        ActionKeyPending = false;

        // Hangul mode is set on the pick list's own input context; a Down on model 3 must leave
        // that mode as it was.
        PhoneModel = 3;
        HIMC context = ImmGetContext(*pick);
        ImmSetConversionStatus(context, IME_CMODE_HANGUL, 0);
        testkit::KeyDown(*pick, VK_DOWN);
        DWORD conversion = 0, sentence = 0;
        ImmGetConversionStatus(context, &conversion, &sentence);
        ImmReleaseContext(*pick, context);
        EXPECT_EQ(conversion, static_cast<DWORD>(IME_CMODE_HANGUL)) << "the input method was reset";

        // A Shift pressed in a pick list must not carry over. The next '3' in the keypad list
        // sends IDC_KEY_1 + 2, its digit command on model 3.
        testkit::KeyDown(*pick, VK_SHIFT);
        testkit::KeyDown(KeypadResultList, '3');
        EXPECT_EQ(TakeCommands(), (std::vector<SentCommand>{Main(IDC_KEY_1 + 2)})) << "a '3', not a '#'";
    }
}

TEST_F(ListKeysTest, TheRightOfTheContactAndScheduleListsIsTheLastContactSubView)
{
    const struct {
        char subView;
        UINT tab;
    } cases[] = {{'S', IDC_SEARCH_VIEW_TAB}, {'C', IDC_COMPANY_VIEW_TAB}, {'G', IDC_GROUP_VIEW_TAB}};
    // Right in the contact list and Left in the schedule list both go to the tab of the current
    // sub-view: 'S' to search, 'C' to company, 'G' to group.
    for (const auto& c : cases) {
        ContactSubView = c.subView;
        testkit::KeyDown(ContactList, VK_RIGHT);
        testkit::KeyDown(ScheduleList, VK_LEFT);
        EXPECT_EQ(TakeCommands(), (std::vector<SentCommand>{Main(c.tab), Main(c.tab)}));
    }
    // The sub-view is set back to 'S' so later tests start from the search view.
    ContactSubView = 'S';
}

TEST_F(ListKeysTest, IndexTabsWrapBetweenAllAndSearch)
{
    // Next from the search tab wraps to all, and previous from all wraps to search. The commands
    // sent are the first and last index tabs.
    IndexTab = kIndexTabSearch;
    testkit::KeyDown(ContactList, VK_SHIFT);
    testkit::KeyDown(ContactList, '3');
    EXPECT_EQ(IndexTab, kIndexTabAll);
    IndexTab = kIndexTabAll;
    testkit::KeyDown(ContactList, VK_SHIFT);
    testkit::KeyDown(ContactList, '8');
    EXPECT_EQ(IndexTab, kIndexTabSearch);
    EXPECT_EQ(TakeCommands(), (std::vector<SentCommand>{Main(IDC_INDEX_TAB_FIRST), Main(IDC_INDEX_TAB_LAST)}));
}

TEST_F(ListKeysTest, EnterAsActionOpensTheListsPopupInsideTheList)
{
    // The hook lambda captures nothing, so it records into statics; opened is reset so each run
    // counts from zero.
    static POINT at = {};
    static int opened = 0;
    opened = 0;
    Hooks.ShowContactSubViewMenu = [](HWND, POINT point) {
        at = point;
        ++opened;
    };
    FilterContactsByKeypad();
    testkit::KeyDown(KeypadResultList, VK_RETURN);
    EXPECT_EQ(opened, 1);
    RECT area = testkit::ScreenRect(KeypadResultList);
    // The menu opens once, at a point inside the keypad list's screen rectangle.
    EXPECT_TRUE(PtInRect(&area, at));
}

// The company view's pick list with the cache's companies (one row: only
// "회사없음" when no contact has a company).
TEST_F(ListKeysTest, PickListStepsWrapAndRefillTheGovernedList)
{
    SendMessageW(MainWindow, WM_COMMAND, IDC_COMPANY_VIEW_TAB, 0);  // recorded only
    CompanyRow = 0;
    FillCompanyPickList();
    ASSERT_EQ(CompanyCount, 1);
    FilterContactsByCompany();
    EXPECT_EQ(CompanyContactCount, 5);
    // Space and kKeyProcess each step the pick list on model 3. With one row the row stays 0, but
    // the contact list is still refilled, which the planted company shows: the count drops from 5
    // to 4.
    for (UINT key : {static_cast<UINT>(VK_SPACE), static_cast<UINT>(kKeyProcess)}) {
        PhoneModel = 3;
        ContactsCache.rows[ContactOrder[0]].company = L"가나";  // a refill would drop it
        testkit::KeyDown(CompanyContactList, key);
        EXPECT_EQ(CompanyRow, 0) << "one row: next and previous stay";
        EXPECT_EQ(CompanyContactCount, 4) << "and still refill";
        // The plant is undone and the list refiltered so the next key starts again from five.
        ContactsCache.rows[ContactOrder[0]].company.clear();
        FilterContactsByCompany();
    }

    // Two companies give three rows, with the no-company row last, as row 2.
    ContactsCache.rows[ContactOrder[0]].company = L"가나";
    ContactsCache.rows[ContactOrder[1]].company = L"다라";
    FillCompanyPickList();
    ASSERT_EQ(CompanyCount, 3);
    // Shift+'8' steps back from row 0 to row 2 (the no-company row, three contacts). Shift+'3'
    // then steps on from row 2 to row 0 (가나, one contact), and focus stays on the contact list.
    testkit::KeyDown(CompanyContactList, VK_SHIFT);
    testkit::KeyDown(CompanyContactList, '8');
    EXPECT_EQ(CompanyRow, 2) << "previous from the first row wraps to the last";
    EXPECT_STREQ(CompanyChoice, kNoCompanyRow);
    EXPECT_EQ(CompanyContactCount, 3);
    testkit::KeyDown(CompanyContactList, VK_SHIFT);
    testkit::KeyDown(CompanyContactList, '3');
    EXPECT_EQ(CompanyRow, 0);
    EXPECT_STREQ(CompanyChoice, L"가나");
    EXPECT_EQ(CompanyContactCount, 1);
    EXPECT_EQ(GetFocus(), CompanyContactList);
    // The cache rows are shared with the rest of the test, so the planted companies are cleared.
    ContactsCache.rows[ContactOrder[0]].company.clear();
    ContactsCache.rows[ContactOrder[1]].company.clear();
}

TEST_F(ListKeysTest, UpAndDownInADetailLayoutMoveOneRowAndThePreviewFollows)
{
    // The hook captures nothing, so the oids it previews are kept in a static vector, cleared on
    // each run.
    static std::vector<CEOID> previewed;
    previewed.clear();
    Hooks.ShowTaskPreview = [] { previewed.push_back(SelectedTaskOid); };
    // Three tasks whose oids are 201 to 203, so row r previews oid 201 + r.
    FillItemList(TaskList, {{L"201"}, {L"202"}, {L"203"}});
    TaskViewRowCount = 3;
    ShowWindow(TaskList, SW_SHOW);
    ListView_SetItemState(TaskList, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(TaskList);
    DetailMode[kTaskDetail] = 'V';
    const struct {
        UINT key;
        int row;
    } steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_UP, 0}, {VK_UP, 0}};
    std::vector<CEOID> expected;
    for (const auto& step : steps) {
        testkit::KeyDown(TaskList, step.key);
        EXPECT_EQ(ViewSelection[kTaskView], step.row);
        EXPECT_EQ(testkit::ListViewSelection(TaskList), step.row) << "one row, not two";
        expected.push_back(200 + step.row + 1);
    }
    EXPECT_EQ(previewed, expected) << "the preview shows the selected task, at the ends too";

    // In layout 'M' an Up must not run the preview hook.
    DetailMode[kTaskDetail] = 'M';
    previewed.clear();
    testkit::KeyDown(TaskList, VK_UP);
    EXPECT_TRUE(previewed.empty()) << "outside the detail layout the list moves itself";
    // The row count is set back to 0 so later tests start without task rows.
    TaskViewRowCount = 0;
}

}  // namespace
}  // namespace contactstest
