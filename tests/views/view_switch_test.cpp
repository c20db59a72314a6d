// The view switch on the running main window: reloads of stale views
// against kept ones (a reloaded list types Latin letters), the details
// closed on the way in order, the one toolbar left shown, the input panel,
// and where the focus lands.
#include "mainwindow/hooks.h"
#include "mainwindow/state.h"
#include "mainwindow/toolbar_window.h"
#include "mainwindow/view_controls.h"
#include "mainwindow/view_layouts.h"
#include "resources/resource.h"
#include "tests/views/main_window_fixture.h"

#include <cwchar>
#include <string>

namespace views {
namespace {

// The hooks a view switch may run, each recording its name and the view's
// remembered row at the moment it ran.
std::vector<std::string> g_calls;
// The current view's remembered row when a hook last ran, or -1 when CurrentView is outside 0 to
// kViewCount - 1.
int g_rowAtCall = -1;

// Each N makes a separate plain function, so one template fills every hook; N indexes kNames in
// the same order as the assignments in RecordListHooks.
template <int N>
void Called()
{
    static const char* const kNames[] = {
        "FilterContactsByInitial", "FilterContactsByKeypad", "FilterContactsByCompany", "FilterContactsByGroup",
        "FillCompanyPickList",     "FillGroupPickList",      "FillAnniversaryKindPickList", "LoadAnniversaryList",
        "FillTaskFilterPickList",  "FillTaskSortPickList",   "LoadTaskList",            "FillMemoCategoryPickList",
        "LoadMemoList",            "ShowAnniversaryHeader",
    };
    g_calls.push_back(kNames[N]);
    // Read at call time, so a test can see whether the remembered row was reset before the reload
    // started.
    g_rowAtCall = CurrentView >= 0 && CurrentView < kViewCount ? ViewSelection[CurrentView] : -1;
}

// Clears the records and points every list hook at its recorder.
void RecordListHooks()
{
    g_calls.clear();
    g_rowAtCall = -1;
    Hooks.FilterContactsByInitial = Called<0>;
    Hooks.FilterContactsByKeypad = Called<1>;
    Hooks.FilterContactsByCompany = Called<2>;
    Hooks.FilterContactsByGroup = Called<3>;
    Hooks.FillCompanyPickList = Called<4>;
    Hooks.FillGroupPickList = Called<5>;
    Hooks.FillAnniversaryKindPickList = Called<6>;
    Hooks.LoadAnniversaryList = Called<7>;
    Hooks.FillTaskFilterPickList = Called<8>;
    Hooks.FillTaskSortPickList = Called<9>;
    Hooks.LoadTaskList = Called<10>;
    Hooks.FillMemoCategoryPickList = Called<11>;
    Hooks.LoadMemoList = Called<12>;
    Hooks.ShowAnniversaryHeader = Called<13>;
}

void Switch(int view)
{
    // Same tab command arithmetic as the menu tests: view number added to IDC_CONTACT_VIEW_TAB,
    // then pending messages pumped.
    SendMessageW(MainWindow, WM_COMMAND, IDC_CONTACT_VIEW_TAB + view, 0);
    testkit::PumpPending();
}

// Five rows, row `selected` selected and focused.
void FillList(HWND list, bool ownerData, int selected)
{
    ListView_DeleteAllItems(list);
    if (ownerData) {
        // An owner-data list holds only a count, so five rows are made without items.
        ListView_SetItemCountEx(list, 5, 0);
    } else {
        for (int i = 0; i < 5; ++i) {
            wchar_t text[8];
            _snwprintf(text, 8, L"row %d", i);
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = text;
            ListView_InsertItem(list, &item);
        }
    }
    // Index -1 clears the selection and focus on every row before the chosen row gets both.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, selected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

std::vector<int> SelectedRows(HWND list)
{
    std::vector<int> rows;
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        if (ListView_GetItemState(list, i, LVIS_SELECTED))
            rows.push_back(i);
    }
    return rows;
}

// Reads the IME conversion mode of the window's input context; 0 means no mode flag set, neither
// Hangul nor any other.
DWORD ConversionOf(HWND window)
{
    DWORD conversion = 0, sentence = 0;
    HIMC context = ImmGetContext(window);
    ImmGetConversionStatus(context, &conversion, &sentence);
    ImmReleaseContext(window, context);
    return conversion;
}

void SetConversionOf(HWND window, DWORD conversion)
{
    HIMC context = ImmGetContext(window);
    ImmSetConversionStatus(context, conversion, 0);
    ImmReleaseContext(window, context);
}

// reload lists the hooks expected when the view is stale, keep those expected when it is not.
struct StaleCase {
    int view;
    HWND* list;
    bool ownerData;
    std::vector<std::string> reload;
    std::vector<std::string> keep;
};

TEST_F(ViewsTest, AStaleViewReloadsFromRowZeroAKeptOneSelectsItsRow)
{
    const StaleCase cases[] = {
        {0, &ContactList, true, {"FilterContactsByInitial"}, {"FilterContactsByInitial"}},
        {1, &KeypadResultList, true, {"FilterContactsByKeypad"}, {"FilterContactsByKeypad"}},
        {2, &CompanyContactList, true, {"FillCompanyPickList", "FilterContactsByCompany"}, {"FilterContactsByCompany"}},
        {3, &GroupContactList, true, {"FillGroupPickList", "FilterContactsByGroup"}, {"FilterContactsByGroup"}},
        {4, &ScheduleList, false, {}, {}},
        // Kept: the selected row's change shows its header, then the switch does.
        {5, &AnniversaryList, false, {"FillAnniversaryKindPickList", "LoadAnniversaryList", "ShowAnniversaryHeader"},
         {"ShowAnniversaryHeader", "ShowAnniversaryHeader"}},
        {6, &TaskList, false, {"FillTaskFilterPickList", "FillTaskSortPickList", "LoadTaskList"}, {}},
        {7, &MemoList, false, {"FillMemoCategoryPickList", "LoadMemoList"}, {}},
    };
    // Month mode, so the stale schedule view is expected to rebuild with ID_SCHEDULE_MONTH_MODE.
    ScheduleMode = 'M';
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view);
        // Any view but the one tested; the company view uses the group view as its other.
        const int other = c.view == 2 ? 3 : 2;

        // Kept: the list keeps its rows and selects the remembered one.
        Switch(other);
        // Row 1 is selected but row 3 remembered, so a kept view that reselects shows 3 rather
        // than leaving 1.
        FillList(*c.list, c.ownerData, 1);
        ViewSelection[c.view] = 3;
        ViewStale[c.view] = 0;
        RecordListHooks();
        RecordItemCommands();
        Switch(c.view);
        EXPECT_EQ(g_calls, c.keep);
        EXPECT_EQ(ListView_GetItemCount(*c.list), 5);
        EXPECT_EQ(SelectedRows(*c.list), std::vector<int>{3});
        EXPECT_TRUE(ListView_GetItemState(*c.list, 3, LVIS_FOCUSED));
        EXPECT_TRUE(ItemCommandsSeen().empty());

        // Stale: the row goes back to 0 before the reload, the flag clears.
        Switch(other);
        ViewSelection[c.view] = 3;
        ViewStale[c.view] = 1;
        RecordListHooks();
        RecordItemCommands();
        // Hangul mode is set before the stale switch, so a conversion of 0 afterwards shows the
        // reload reset it.
        SetConversionOf(*c.list, IME_CMODE_HANGUL);
        Switch(c.view);
        EXPECT_EQ(ConversionOf(*c.list), 0u) << "the reloaded list does not type Latin letters";
        EXPECT_EQ(g_calls, c.reload);
        EXPECT_EQ(ViewSelection[c.view], 0);
        if (!c.reload.empty()) {
            // A recorded row of 0 proves the remembered row was reset before the first reload hook
            // ran.
            EXPECT_EQ(g_rowAtCall, 0);
        }
        EXPECT_EQ(ViewStale[c.view], 0);
        if (c.view == kScheduleView) {
            EXPECT_EQ(ItemCommandsSeen(), std::vector<UINT>{ID_SCHEDULE_MONTH_MODE}) << "by the schedule mode";
        }
    }
}

TEST_F(ViewsTest, TheScheduleViewRebuildsByItsModeOrShowsTheLastDayName)
{
    // Each schedule mode must rebuild the stale view with its own command.
    for (const ModeCommand& m : kScheduleModeCommands) {
        ScheduleMode = m.mode;
        ViewStale[kScheduleView] = 1;
        // Shown first, so the rebuild is seen hiding it.
        ShowControl(ScheduleDayNameLabels[2], true);
        RecordItemCommands();
        Switch(kScheduleView);
        EXPECT_EQ(ItemCommandsSeen(), std::vector<UINT>{m.command}) << m.mode;
        EXPECT_FALSE(testkit::IsShown(ScheduleDayNameLabels[2])) << "a rebuild hides the day names";
        // Switches away so the next round switches into the schedule view again.
        Switch(kContactView);
    }
    // The month grid, painting as the view shows, names the current date's
    // weekday too: a Thursday.
    wchar_t kept[kDateTextChars];
    // CurrentDate is shared, so it is kept here and written back at the end.
    wcscpy(kept, CurrentDate);
    wcscpy(CurrentDate, L"2007-03-01");
    // Not stale: the view only shows the day name at this index, and leaving the view hides it
    // again.
    ScheduleDayNameIndex = 4;
    ViewStale[kScheduleView] = 0;
    Switch(kScheduleView);
    for (int day = 0; day < kWeekDays; ++day)
        EXPECT_EQ(testkit::IsShown(ScheduleDayNameLabels[day]), day == 4) << "day " << day;
    Switch(kTaskView);
    EXPECT_FALSE(testkit::IsShown(ScheduleDayNameLabels[4]));
    ScheduleDayNameIndex = -1;
    wcscpy(CurrentDate, kept);
}

// modes fills DetailMode in index order; in the cases 'V' marks an open detail and 'L' a card
// panel, and closes lists the item commands expected in that order.
struct CloseCase {
    const char* what;
    int from;
    char modes[3];
    int to;
    std::vector<UINT> closes;
};

TEST_F(ViewsTest, OpenDetailsCloseInOrderOnTheWayIn)
{
    const CloseCase cases[] = {
        {"schedule detail to tasks", 4, {'V', 'M', 'M'}, 6, {ID_SCHEDULE_BACK}},
        {"card to the schedule", 0, {'L', 'M', 'M'}, 4, {ID_CONTACT_CARD_CLOSE}},
        {"card and details to memos", 0, {'M', 'L', 'V'}, 7, {ID_CONTACT_CARD_CLOSE, ID_MEMO_BACK}},
        {"every detail", 6, {'V', 'V', 'V'}, 5, {ID_SCHEDULE_BACK, ID_TASK_BACK, ID_MEMO_BACK}},
        {"card among the contact views", 0, {'L', 'M', 'M'}, 2, {}},
        {"card and a detail among the contact views", 1, {'M', 'L', 'V'}, 3, {ID_MEMO_BACK}},
        {"nothing open", 4, {'M', 'M', 'M'}, 6, {}},
    };
    // The cases expect the card closed first, then open details in index order; a card opened from
    // a contact view stays when the target is another contact view.
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.what);
        Switch(c.from);
        for (int i = 0; i < 3; ++i)
            DetailMode[i] = c.modes[i];
        RecordItemCommands();
        Switch(c.to);
        EXPECT_EQ(ItemCommandsSeen(), c.closes);
        // Every mode goes back to 'M' so the next case starts with nothing open.
        for (char& mode : DetailMode)
            mode = 'M';
    }
}

// What the close commands do once their handlers are in: the layout goes
// back and its modes with it.
void CloseScheduleDetail(HWND, UINT)
{
    HideScheduleDetail();
    DetailMode[kScheduleDetail] = 'M';
}
// Resets every detail mode, hides the card and shows the contacts toolbar, which the next switch
// must then hide.
void CloseContactCard(HWND, UINT)
{
    for (char& mode : DetailMode)
        mode = 'M';
    HideContactCard();
    ShowControl(ContactsToolbar, true);
}

TEST_F(ViewsTest, OnlyTheNewViewsToolbarStaysShown)
{
    // With these registered, the close commands really change the layout, so the visible toolbars
    // show what the switch closed.
    RegisterItemCommand(ID_SCHEDULE_BACK, CloseScheduleDetail);
    RegisterItemCommand(ID_CONTACT_CARD_CLOSE, CloseContactCard);

    Switch(kScheduleView);
    DetailMode[kScheduleDetail] = 'V';
    ShowScheduleDetail();
    Switch(kTaskView);
    EXPECT_EQ(VisibleToolbars(), std::vector<HWND>{TaskToolbar}) << "the schedule detail closed first";

    Switch(kContactView);
    // Card panel 1 with the task detail 'L' makes the card's task toolbar the one shown.
    ContactCardPanel = 1;
    DetailMode[kTaskDetail] = 'L';
    ShowContactCard();
    Switch(kCompanyView);
    EXPECT_EQ(VisibleToolbars(), std::vector<HWND>{CardTaskToolbar}) << "the card stays open over the sub-view";
    // Leaving the contact views closes the card, so its portrait must be hidden and only the
    // anniversary toolbar shown.
    Switch(kAnniversaryView);
    EXPECT_EQ(VisibleToolbars(), std::vector<HWND>{AnniversaryToolbar});
    EXPECT_FALSE(testkit::IsShown(CardPortrait));
    ContactCardPanel = 0;
}

TEST_F(ViewsTest, TheFocusEndsOnTheListOfTheNewView)
{
    const struct {
        int view;
        HWND* list;
    } cases[] = {{1, &KeypadResultList}, {2, &CompanyContactList}, {3, &GroupContactList}, {4, &ScheduleList},
                 {5, &AnniversaryList},  {6, &TaskList},           {7, &MemoList},          {0, &ContactList}};
    // The contact view comes last, so a switch back into it from another view is checked too.
    for (const auto& c : cases) {
        Switch(c.view);
        EXPECT_EQ(GetFocus(), *c.list) << "view " << c.view;
    }
    // With the card open over a contact view, its panel's list.
    ContactCardPanel = 2;
    DetailMode[kMemoDetail] = 'L';
    ShowContactCard();
    Switch(kGroupView);
    EXPECT_EQ(GetFocus(), CardMemoList);
    ContactCardPanel = 0;
}

TEST_F(ViewsTest, AnyViewButTheContactViewPutsTheInputPanelDown)
{
    // Only view 0 may leave the input panel up; 1, 4 and 7 must put it down.
    for (int view : {0, 1, 4, 7}) {
        SipShowIM(SIPF_ON);
        Switch(view);
        SIPINFO info = {};
        info.cbSize = 48;
        ASSERT_TRUE(SipGetInfo(&info));
        EXPECT_EQ((info.fdwFlags & SIPF_ON) != 0, view == kContactView) << "view " << view;
    }
    SipShowIM(SIPF_OFF);
}

TEST_F(ViewsTest, TheAnniversaryViewShowsTheHeaderOfASolarSelection)
{
    RecordListHooks();
    ViewStale[kAnniversaryView] = 0;
    ListView_DeleteAllItems(AnniversaryList);
    AnniversaryLunarFlag = L'1';
    Switch(kAnniversaryView);
    // With no rows there is nothing selected, so no header runs and the flag keeps its value.
    EXPECT_TRUE(g_calls.empty()) << "an empty list has no header";
    EXPECT_EQ(AnniversaryLunarFlag, L'1');
    EXPECT_EQ(GetFocus(), AnniversaryList);

    Switch(kContactView);
    // Five plain rows with row 0 selected; the header runs and the flag ends as L'0'.
    FillList(AnniversaryList, false, 0);
    g_calls.clear();
    Switch(kAnniversaryView);
    // Once for the row the switch selects again, once for the switch itself.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ShowAnniversaryHeader", "ShowAnniversaryHeader"}));
    EXPECT_EQ(AnniversaryLunarFlag, L'0');
    EXPECT_EQ(GetFocus(), AnniversaryList);
}

}  // namespace
}  // namespace views
