// The apply: fields to controls and back as the file's bytes, what restarts
// the Today item, the marker, Cancel, and the side effects on the main
// window.
#include "core/settings_file.h"
#include "editors/preferences_sheet.h"
#include "editors/preferences_state.h"
#include "lists/mini_calendar.h"
#include "lists/schedule_loaders.h"
#include "mainwindow/hooks.h"
#include "mainwindow/state.h"
#include "platform/outlook/client_values.h"
#include "resources/resource.h"
#include "tests/preferences/sheet_driver.h"
#include "tests/support/box_watch.h"
#include "tests/views/main_window_fixture.h"

#include <commctrl.h>

#include <thread>

namespace {

// Drives the preferences property sheet through its test driver and checks what applying it does.
// Values in the settings structure must appear in the page controls, and edited controls must end
// up as the exact bytes of the settings file. Each apply leaves a marker file, and Today-related
// edits restart the Today item with one notice. Cancel drops edits, and the main window's week
// range, memo view, contact columns and keypad search follow the new values. The fixture saves the
// settings and deletes the marker before each case; tests restore any hooks or globals they
// change.
constexpr wchar_t kMarker[] = L"\\Windows\\Quillon3.qmk";
constexpr wchar_t kRestartNotice[] = L"투데이 환경이 변경되어 투데이를 새로 실행합니다";

// Returns the drop list's selected item index, or -1 (CB_ERR) when nothing is selected, which is
// how the "lines outside" case tells a value with no item.
int Selection(HWND page, int id)
{
    return static_cast<int>(SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0));
}

// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool Checked(HWND page, int id)
{
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

// Each case starts with the main window built, the views reset, the preferences hooks installed,
// day mode and view 0.
class ApplyTest : public testing::Test {
protected:
    void SetUp() override
    {
        views::EnsureMainWindow();
        views::ResetViews();
        SetPreferencesHooks();
        ScheduleMode = 'D';
        CurrentView = 0;
        // The file and the memory agree before each case.
        ASSERT_TRUE(SaveSettings());
        // With the marker gone, a case can tell whether its own apply created it.
        DeleteFileW(kMarker);
    }
};

// ---- fields to controls at creation ---------------------------------------------------------

struct ShownCase {
    const char* name;
    int page;
    // Member pointer, so one loop can set any int32 field of the settings before the sheet is
    // created.
    int32_t DiarySettings::*field;
    int32_t value;
    int control;
    // For a box this is 0 or 1, because the bool from Checked converts to int when stored in seen.
    int expected;  // drop list: the item selected; box: 1 checked
    bool dropList;
};
using S = DiarySettings;
// Worked mappings from the table: TodayLines is the item index, so 0 selects item 0 and 15 selects
// nothing. Name parts 2 checks the box and 1 leaves it clear. Columns 2 and memo source 1 select
// items 1 and 0. Weather region 1 selects item 0 and 901 selects item 9, while 55, which matches
// no item, also shows item 0.
const ShownCase kShownCases[] = {
    {"lines 0", kTodayPage, &S::TodayLines, 0, IDC_TODAY_LINES, 0, true},
    {"lines 14", kTodayPage, &S::TodayLines, 14, IDC_TODAY_LINES, 14, true},
    {"lines outside", kTodayPage, &S::TodayLines, 15, IDC_TODAY_LINES, -1, true},
    {"name parts 1", kDiaryPage, &S::ContactNameParts, 1, IDC_DIARY_NAME_PARTS, 0, false},
    {"name parts 2", kDiaryPage, &S::ContactNameParts, 2, IDC_DIARY_NAME_PARTS, 1, false},
    {"columns 2", kDiaryPage, &S::ContactListColumns, 2, IDC_DIARY_COLUMNS, 1, true},
    {"memo source 1", kDiaryPage, &S::MemoSource, 1, IDC_DIARY_MEMO_SOURCE, 0, true},
    {"region 1", kTodayExtrasPage, &S::WeatherRegion, 1, IDC_EXTRAS_WEATHER_REGION, 0, true},
    {"region 901", kTodayExtrasPage, &S::WeatherRegion, 901, IDC_EXTRAS_WEATHER_REGION, 9, true},
    {"region 55", kTodayExtrasPage, &S::WeatherRegion, 55, IDC_EXTRAS_WEATHER_REGION, 0, true},
    {"status divider 1", kTodayExtrasPage, &S::TodayStatusDivider, 1, IDC_EXTRAS_STATUS_DIVIDER, 1, false},
    {"shortcut divider 0", kTodayExtrasPage, &S::TodayShortcutDivider, 0, IDC_EXTRAS_SHORTCUT_DIVIDER, 0, false},
    {"day divider 1", kTodayPage, &S::TodayDayDivider, 1, IDC_TODAY_DAY_DIVIDER, 1, false},
};

TEST_F(ApplyTest, FieldsShowInTheirControls)
{
    for (const ShownCase& c : kShownCases) {
        SCOPED_TRACE(c.name);
        Settings.*c.field = c.value;
        // Starts at -2, a value neither a box nor a drop list can yield, so a callback that never
        // ran fails the check.
        int seen = -2;
        ASSERT_TRUE(prefs::RunSheet(c.page, [&](HWND sheet) {
            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
            seen = c.dropList ? Selection(page, c.control) : Checked(page, c.control);
            // Cancel closes the sheet without applying, so reading the controls does not alter the
            // settings or the file for the next case.
            prefs::PressCancel(page);
        }));
        EXPECT_EQ(c.expected, seen);
    }
}

// Fifteen items from "3" to "17" mean item index n shows n + 3, which is why TodayLines 0 and 14
// select the first and last items above.
TEST_F(ApplyTest, TodayLinesItemsRunFromThreeToSeventeen)
{
    std::vector<std::wstring> items;
    ASSERT_TRUE(prefs::RunSheet(kTodayPage, [&](HWND sheet) {
        HWND page = PropSheet_GetCurrentPageHwnd(sheet);
        items = testkit::ComboItems(GetDlgItem(page, IDC_TODAY_LINES));
        prefs::PressCancel(page);
    }));
    ASSERT_EQ(15u, items.size());
    EXPECT_EQ(L"3", items.front());
    EXPECT_EQ(L"17", items.back());
}

TEST_F(ApplyTest, ExtraInfoShowsAsTheBoxAndItsTwoRadios)
{
    struct Row {
        int32_t value;
        bool box, time, dday;
    };
    // TodayExtraInfo 0 clears the box and both radios; 1 checks the box and the time radio; 2
    // checks the box and the day-count radio.
    for (const Row& row : {Row{0, false, false, false}, Row{1, true, true, false}, Row{2, true, false, true}}) {
        SCOPED_TRACE(row.value);
        Settings.TodayExtraInfo = row.value;
        ASSERT_TRUE(prefs::RunSheet(kTodayPage, [&](HWND sheet) {
            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
            EXPECT_EQ(row.box, Checked(page, IDC_TODAY_EXTRA_INFO));
            EXPECT_EQ(row.time, Checked(page, IDC_TODAY_EXTRA_TIME));
            EXPECT_EQ(row.dday, Checked(page, IDC_TODAY_EXTRA_DDAY));
            prefs::PressCancel(page);
        }));
    }
}

// ---- controls to fields, as the file's bytes ------------------------------------------------

TEST_F(ApplyTest, OkAndDoneWriteTheControlsAndNothingElse)
{
    // Runs once closing through the page's OK and once through the sheet's OK button; both must
    // write the same record.
    for (bool done : {false, true}) {
        SCOPED_TRACE(done ? "Done" : "OK");
        Settings.ContactNameParts = 1;
        Settings.TodayExtraInfo = 0;
        // 9 matches no span item, and the file must still hold 9, so an apply keeps a field whose
        // value the drop list cannot show.
        Settings.TodaySpan = 9;  // names no item: kept
        Settings.WeatherRegion = 55;
        Settings.TodayShortcutDivider = 0;
        // Saving first makes the file equal to expected, so any byte that differs afterwards comes
        // from the sheet.
        ASSERT_TRUE(SaveSettings());
        // Starts as a copy of memory and takes only the edits made below, so the comparison also
        // proves no other field changed.
        DiarySettings expected = Settings;
        prefs::NoticeCounter notices;
        ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [&](HWND sheet) {
            HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
            prefs::SetCheck(diary, IDC_DIARY_NAME_PARTS, true);
            expected.ContactNameParts = 2;
            prefs::SetCombo(diary, IDC_DIARY_LOADER, 1);
            expected.ContactLoader = 1;
            HWND today = prefs::ShowPage(sheet, kTodayPage);
            prefs::SetCheck(today, IDC_TODAY_EXTRA_INFO, true);
            // The click after setting the check lets the page react to the box as a user click
            // would, before its radios are set.
            prefs::Click(today, IDC_TODAY_EXTRA_INFO);
            prefs::SetCheck(today, IDC_TODAY_EXTRA_TIME, false);
            prefs::SetCheck(today, IDC_TODAY_EXTRA_DDAY, true);
            expected.TodayExtraInfo = 2;
            HWND extras = prefs::ShowPage(sheet, kTodayExtrasPage);
            prefs::SetCombo(extras, IDC_EXTRAS_WEATHER_REGION, 3);
            // Weather region item 3 is stored as 301, in line with 1 and 901 for items 0 and 9.
            expected.WeatherRegion = 301;
            prefs::SetCheck(extras, IDC_EXTRAS_SHOW_SHORTCUTS, true);
            prefs::Click(extras, IDC_EXTRAS_SHOW_SHORTCUTS);
            prefs::SetCheck(extras, IDC_EXTRAS_SHORTCUT_DIVIDER, true);
            expected.TodayShowShortcuts = 1;
            expected.TodayShortcutDivider = 1;
            if (done)
                PropSheet_PressButton(sheet, PSBTN_OK);
            else
                prefs::PressOk(extras);
        }));
        // Compares the whole record as bytes, so padding, order and every untouched field are
        // checked too.
        EXPECT_EQ(prefs::RecordOf(expected), prefs::SettingsFileBytes());
        EXPECT_TRUE(testkit::FileExists(kMarker));
        // Removed so the second pass proves its own apply creates the marker.
        DeleteFileW(kMarker);
    }
}

// ---- the Today item's restart ----------------------------------------------------------------

struct RestartCase {
    const char* name;
    int page;
    int control;
    bool dropList;
    bool restarts;
};
// The first nine controls must restart the Today item; the span, the three dividers and an
// unchanged colours page must not, though each still writes the marker.
const RestartCase kRestartCases[] = {
    {"memo source", kDiaryPage, IDC_DIARY_MEMO_SOURCE, true, true},
    {"lines", kTodayPage, IDC_TODAY_LINES, true, true},
    {"clock", kTodayPage, IDC_TODAY_SHOW_CLOCK, false, true},
    {"status", kTodayExtrasPage, IDC_EXTRAS_SHOW_STATUS, false, true},
    {"shortcuts", kTodayExtrasPage, IDC_EXTRAS_SHOW_SHORTCUTS, false, true},
    {"shortcut size", kTodayExtrasPage, IDC_EXTRAS_SHORTCUT_SIZE, true, true},
    {"weather", kTodayExtrasPage, IDC_EXTRAS_SHOW_WEATHER, false, true},
    {"weather size", kTodayExtrasPage, IDC_EXTRAS_WEATHER_SIZE, true, true},
    {"region", kTodayExtrasPage, IDC_EXTRAS_WEATHER_REGION, true, true},
    {"span", kTodayPage, IDC_TODAY_SPAN, true, false},
    {"day divider", kTodayPage, IDC_TODAY_DAY_DIVIDER, false, false},
    {"status divider", kTodayExtrasPage, IDC_EXTRAS_STATUS_DIVIDER, false, false},
    {"shortcut divider", kTodayExtrasPage, IDC_EXTRAS_SHORTCUT_DIVIDER, false, false},
    {"colours page", kTodayColorsPage, 0, false, false},
};

TEST_F(ApplyTest, RestartFieldsRestartTheTodayItemOnce)
{
    // Both enabled first, so the status and shortcut controls below apply with their groups
    // switched on.
    Settings.TodayShowStatus = 1;
    Settings.TodayShowShortcuts = 1;
    for (const RestartCase& c : kRestartCases) {
        SCOPED_TRACE(c.name);
        // Deleted in the loop because earlier cases apply too and SetUp runs only once for the
        // whole loop.
        DeleteFileW(kMarker);
        prefs::BroadcastProbe probe;
        prefs::NoticeCounter notices;
        // Holds the sheet, not the page, because the notice box is expected to be owned by the
        // sheet.
        HWND changedPage = nullptr;  // the sheet of the page read
        ASSERT_TRUE(prefs::RunSheet(c.page, [&](HWND sheet) {
            HWND page = PropSheet_GetCurrentPageHwnd(sheet);
            changedPage = sheet;
            if (c.dropList) {
                const int count = static_cast<int>(SendDlgItemMessageW(page, c.control, CB_GETCOUNT, 0, 0));
                // Moves to the next item and wraps at the end, so the value always changes
                // whatever the current selection, as long as the list has more than one item.
                prefs::SetCombo(page, c.control, (Selection(page, c.control) + 1) % count);
            } else if (c.control) {
                prefs::SetCheck(page, c.control, !Checked(page, c.control));
            }
            prefs::PressOk(page);
        }));
        EXPECT_TRUE(testkit::FileExists(kMarker));
        if (c.restarts) {
            // A restart is two broadcasts with the same wParam, the first with enabled 0 and the
            // second with 1, and nothing else.
            ASSERT_EQ(2u, probe.seen.size());
            EXPECT_EQ(0xF2u, probe.seen[0].wParam);
            EXPECT_EQ(0u, probe.seen[0].enabled);
            EXPECT_EQ(0xF2u, probe.seen[1].wParam);
            EXPECT_EQ(1u, probe.seen[1].enabled);
            ASSERT_EQ(1u, notices.texts().size());
            EXPECT_EQ(kRestartNotice, notices.texts()[0]);
            // A box over a page is owned by the page's sheet.
            EXPECT_EQ(changedPage, notices.owners()[0]);
        } else {
            EXPECT_TRUE(probe.seen.empty());
            EXPECT_TRUE(notices.texts().empty());
        }
    }
}

// Creating three pages before Done has each page take the apply, yet a single change must give one
// notice, not one per page.
TEST_F(ApplyTest, DoneOverThreeCreatedPagesShowsOneNotice)
{
    prefs::NoticeCounter notices;
    ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [&](HWND sheet) {
        prefs::ShowPage(sheet, kTodayExtrasPage);
        HWND today = prefs::ShowPage(sheet, kTodayPage);
        // 15 is the item count of the lines list, so this wraps to item 0 from the last item.
        prefs::SetCombo(today, IDC_TODAY_LINES, (Selection(today, IDC_TODAY_LINES) + 1) % 15);
        PropSheet_PressButton(sheet, PSBTN_OK);
    }));
    EXPECT_EQ(1u, notices.texts().size());
    EXPECT_TRUE(testkit::FileExists(kMarker));
}

// A window on another thread that pumps no messages for six seconds must not block the apply's
// broadcasts; the apply has to finish within five seconds and still show its notice.
TEST_F(ApplyTest, AHungWindowDoesNotStopTheApply)
{
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread hung([created] {
        HWND window = CreateWindowExW(0, L"STATIC", L"hung", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                      nullptr);
        // Signalled only once the window exists, so the sheet never runs before the hung window is
        // there to be reached.
        SetEvent(created);
        Sleep(6000);  // reads no message meanwhile
        DestroyWindow(window);
    });
    // Waits for the window before starting the sheet, and at most five seconds if the thread fails
    // to signal.
    WaitForSingleObject(created, 5000);
    CloseHandle(created);
    prefs::NoticeCounter notices;
    const DWORD start = GetTickCount();
    EXPECT_TRUE(prefs::RunSheet(kTodayPage, [&](HWND sheet) {
        HWND today = PropSheet_GetCurrentPageHwnd(sheet);
        prefs::SetCheck(today, IDC_TODAY_SHOW_CLOCK, !Checked(today, IDC_TODAY_SHOW_CLOCK));
        prefs::PressOk(today);
    }));
    // Measured before join, which waits out the six-second sleep and would otherwise count it.
    const DWORD elapsed = GetTickCount() - start;
    hung.join();
    EXPECT_EQ(1u, notices.texts().size());
    EXPECT_LT(elapsed, 5000u);
}

// ---- Cancel, then only the colours page -------------------------------------------------------

TEST_F(ApplyTest, CancelThenTheColoursPageChangesNothingElse)
{
    // Saved colours; an unsaved pick and this run's view, letters and
    // layout in memory.
    Settings.KeypadLayout = 2;
    // The file now holds layout 2; later in-memory changes are unsaved.
    ASSERT_TRUE(SaveSettings());
    const int32_t savedColour = Settings.HeaderColor;
    Settings.HeaderColor = 0x123456;
    CurrentView = kAnniversaryView;
    ScheduleMode = 'M';
    KeypadSearchField = 'T';
    ContactSearchField = 'C';
    Settings.KeypadLayout = 3;
    ActiveKeypadLayout = 3;
    const DiarySettings before = Settings;

    // The week start and name-part edits are made and then cancelled, so none of them may reach
    // memory or the file.
    ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [](HWND sheet) {
        HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
        prefs::SetCombo(diary, IDC_DIARY_WEEK_START, 1);
        prefs::SetCheck(diary, IDC_DIARY_NAME_PARTS, true);
        prefs::PressCancel(diary);
    }));
    prefs::NoticeCounter notices;
    // OK on the colours page alone makes the apply write the file from memory.
    ASSERT_TRUE(prefs::RunSheet(kTodayColorsPage, [](HWND sheet) {
        prefs::PressOk(PropSheet_GetCurrentPageHwnd(sheet));
    }));

    // Memory goes to the file as it is, except that the header colour is the saved one rather than
    // the unsaved pick. The run's letters are stored as numbers: 'M' as 3, 'T' as 3 and 'C' as 2.
    // Keypad layout 3 replaces the saved 2.
    DiarySettings expected = before;
    expected.HeaderColor = savedColour;
    expected.ScheduleMode = 3;  // 'M'
    expected.KeypadSearchField = 3;  // 'T'
    expected.ContactSearchField = 2;  // 'C'
    EXPECT_EQ(prefs::RecordOf(expected), prefs::SettingsFileBytes());
    // The apply leaves the current view, the schedule mode letter and the in-memory layout as they
    // were.
    EXPECT_EQ(kAnniversaryView, CurrentView);
    EXPECT_EQ('M', ScheduleMode);
    EXPECT_EQ(3, Settings.KeypadLayout);
    EXPECT_TRUE(notices.texts().empty());
    // These globals are shared by later tests, so the letters and view set here are put back.
    CurrentView = 0;
    ScheduleMode = 'D';
    KeypadSearchField = 'S';
    ContactSearchField = 'S';
}

// ---- side effects on the main window ---------------------------------------------------------

std::vector<std::string> g_calls;

struct WeekCase {
    const char* name;
    char mode;
    int32_t from;
    const wchar_t* start;
    const wchar_t* end;
    const wchar_t* newStart;
    const wchar_t* newEnd;
    const wchar_t* firstHeader;
    const wchar_t* locale;
};
// A Sunday-start week from 2023-12-31 moves forward one day to the Monday week 2024-01-01 to
// 2024-01-07, crossing the year. A Monday-start week from 2024-04-01 moves back to the Sunday week
// from 2024-03-31. The locale column is the expected LOCALE_IFIRSTDAYOFWEEK value, where "0" is
// Monday and "6" is Sunday.
const WeekCase kWeekCases[] = {
    {"to Monday over a month's end", 'W', 0, L"2023-12-31", L"2024-01-06", L"2024-01-01", L"2024-01-07", L" 월", L"0"},
    {"back to Sunday", 'W', 1, L"2024-04-01", L"2024-04-07", L"2024-03-31", L"2024-04-06", L" 일", L"6"},
    {"day mode keeps the range", 'D', 0, L"2024-05-05", L"2024-05-05", L"2024-05-05", L"2024-05-05", L" 월", L"0"},
};

TEST_F(ApplyTest, WeekStartMovesTheShownWeekAndTheHeaders)
{
    const MainWindowHooks saved = Hooks;
    for (const WeekCase& c : kWeekCases) {
        SCOPED_TRACE(c.name);
        Settings.WeekStart = c.from;
        // The stored and the in-use week start both begin at from, so the apply sees a real
        // change.
        ActiveWeekStart = c.from;
        ScheduleMode = c.mode;
        wcscpy(RangeStart, c.start);
        wcscpy(RangeEnd, c.end);
        wcscpy(CurrentDate, L"2024-02-02");
        g_calls.clear();
        // Static so the hook lambda, which cannot capture, can record the date it was asked to
        // draw.
        static std::wstring drawnFor;
        drawnFor.clear();
        Hooks.DrawMiniCalendarForDate = [](const wchar_t* date) { drawnFor = date; };
        Hooks.LoadMonthSchedule = [] { g_calls.push_back("LoadMonthSchedule"); };
        prefs::NoticeCounter notices;
        ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [&](HWND sheet) {
            HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
            // 1 - from flips between the two week starts, 0 and 1.
            prefs::SetCombo(diary, IDC_DIARY_WEEK_START, 1 - c.from);
            prefs::PressOk(diary);
        }));
        EXPECT_EQ(1 - c.from, Settings.WeekStart);
        EXPECT_EQ(c.newStart, std::wstring(RangeStart));
        EXPECT_EQ(c.newEnd, std::wstring(RangeEnd));
        // In week mode the current date follows the new week's start, the mini calendar is drawn
        // for it, and the month is loaded once. In day mode the date stays and nothing is loaded.
        if (c.mode == 'W') {
            EXPECT_EQ(c.newStart, std::wstring(CurrentDate));
            EXPECT_EQ(c.newStart, drawnFor);
            EXPECT_EQ(std::vector<std::string>{"LoadMonthSchedule"}, g_calls);
        } else {
            EXPECT_EQ(L"2024-02-02", std::wstring(CurrentDate));
            EXPECT_TRUE(g_calls.empty());
        }
        EXPECT_EQ(c.firstHeader, testkit::WindowText(WeekdayHeaderWindows[0]));
        wchar_t locale[4] = L"";
        // The apply also sets the user locale's first weekday; the test reads it back.
        GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, locale, 4);
        EXPECT_EQ(c.locale, std::wstring(locale));
        EXPECT_TRUE(notices.texts().empty());
    }
    Hooks = saved;
    ScheduleMode = 'D';
}

// A week moved into the next month: the grid is painted from that month's
// appointments, not from the month loaded before.
TEST_F(ApplyTest, AWeekMovedIntoTheNextMonthIsLoadedBeforeTheGridPaintsIt)
{
    ASSERT_NE(OutlookApp, nullptr);
    IAppointment* item = nullptr;
    // A real appointment on 2024-01-10, in January but outside the shown week of 2023-12-31, which
    // is cached under December.
    ASSERT_TRUE(SUCCEEDED(OutlookApp->CreateItem(olAppointmentItem, reinterpret_cast<IDispatch**>(&item))) && item);
    item->put_Subject(poomclient::Text(L"치과"));
    item->put_Start(poomclient::Date(2024, 1, 10, 14, 0));
    item->put_End(poomclient::Date(2024, 1, 10, 15, 0));
    long dentist = 0;
    EXPECT_EQ(S_OK, item->Save());
    item->get_Oid(&dentist);

    const MainWindowHooks saved = Hooks;
    Settings.WeekStart = ActiveWeekStart = 0;
    ScheduleMode = 'W';
    wcscpy(RangeStart, L"2023-12-31");
    wcscpy(RangeEnd, L"2024-01-06");
    wcscpy(CurrentDate, L"2024-01-03");
    ScheduleCacheKey[0] = L'\0';
    LoadMonthSchedule();
    // The cache key is the first of the month that holds the range start, so this week is cached
    // as December.
    ASSERT_EQ(std::wstring(L"2023-12-01"), ScheduleCacheKey);

    // Whether the grid, when painted, had the appointment of the month it
    // shows.
    static int paintedWithDentist;
    // Statics, because the drawing hook is a lambda without captures; -1 means the grid was never
    // painted.
    static long paintedOid;
    paintedWithDentist = -1;
    paintedOid = dentist;
    // The real loader is kept, so only the order of loading and painting decides the result.
    Hooks.LoadMonthSchedule = LoadMonthSchedule;
    Hooks.DrawMiniCalendarForDate = [](const wchar_t* date) {
        paintedWithDentist = 0;
        for (const ScheduleEntry& entry : MonthScheduleCache.entries)
            paintedWithDentist |= entry.objectId == paintedOid && wcscmp(entry.dayDate, L"2024-01-10") == 0;
        // Paints after the check, so the normal drawing still runs.
        DrawMiniCalendarForDate(date);
    };
    ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [](HWND sheet) {
        HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
        prefs::SetCombo(diary, IDC_DIARY_WEEK_START, 1);
        prefs::PressOk(diary);
    }));
    Hooks = saved;
    EXPECT_EQ(L"2024-01-01", std::wstring(RangeStart));
    // The move to the 2024-01-01 week must have loaded January before painting.
    EXPECT_EQ(1, paintedWithDentist);

    // Deletes the appointment and clears the cache key so later tests do not see this month's
    // data.
    item->Delete();
    item->Release();
    ScheduleCacheKey[0] = L'\0';
    ScheduleMode = 'D';
}

TEST_F(ApplyTest, MemoSourceRefreshesTheMemoViewOrMarksItStale)
{
    const MainWindowHooks saved = Hooks;
    Hooks.FillMemoCategoryPickList = [] { g_calls.push_back("FillMemoCategoryPickList"); };
    Hooks.LoadMemoList = [] { g_calls.push_back("LoadMemoList"); };
    // In the memo view the apply resets pick-by-date to 0 and reloads the category list and then
    // the memos. In any other view it calls neither and marks the memo view stale.
    for (int32_t view : {kMemoView, kScheduleView, kContactView}) {
        SCOPED_TRACE(view);
        CurrentView = view;
        ViewStale[kMemoView] = 0;
        MemoPickByDate = 1;
        g_calls.clear();
        prefs::NoticeCounter notices;
        ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [&](HWND sheet) {
            HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
            // 1 - selection flips between the two sources.
            prefs::SetCombo(diary, IDC_DIARY_MEMO_SOURCE, 1 - Selection(diary, IDC_DIARY_MEMO_SOURCE));
            prefs::PressOk(diary);
        }));
        // Memo source is a restart field, so one notice appears in every view.
        EXPECT_EQ(1u, notices.texts().size());
        if (view == kMemoView) {
            EXPECT_EQ(0, MemoPickByDate);
            EXPECT_EQ((std::vector<std::string>{"FillMemoCategoryPickList", "LoadMemoList"}), g_calls);
            EXPECT_EQ(0, ViewStale[kMemoView]);
        } else {
            EXPECT_TRUE(g_calls.empty());
            EXPECT_EQ(1, ViewStale[kMemoView]);
        }
    }
    Hooks = saved;
    CurrentView = 0;
}

TEST_F(ApplyTest, ColumnsAreRebuiltWhenTheLayoutChanges)
{
    // Joins up to four columns as text:width; ListView_GetColumn fails past the last column, so
    // missing columns add nothing.
    auto firstColumnText = [] {
        std::wstring all;
        for (int i = 0; i < 4; ++i) {
            wchar_t text[64] = L"";
            LVCOLUMNW column = {};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = text;
            column.cchTextMax = 64;
            if (ListView_GetColumn(ContactList, i, &column))
                all += std::wstring(text) + L":" + std::to_wstring(column.cx) + L"|";
        }
        return all;
    };
    Settings.ContactListColumns = 1;
    const std::wstring before = firstColumnText();
    ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [](HWND sheet) {
        HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
        // Item 1 is layout 2, and item 0 is layout 1.
        prefs::SetCombo(diary, IDC_DIARY_COLUMNS, 1);
        prefs::PressOk(diary);
    }));
    EXPECT_EQ(2, Settings.ContactListColumns);
    EXPECT_NE(before, firstColumnText());
    ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [](HWND sheet) {
        HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
        prefs::SetCombo(diary, IDC_DIARY_COLUMNS, 0);
        prefs::PressOk(diary);
    }));
    // Going back must rebuild the same headings and widths, not leave the layout 2 columns.
    EXPECT_EQ(before, firstColumnText());
}

TEST_F(ApplyTest, KeypadViewSearchIsEmptiedAndTheLayoutTakenAtOnce)
{
    const MainWindowHooks saved = Hooks;
    Hooks.FilterContactsByKeypad = [] { g_calls.push_back("FilterContactsByKeypad"); };
    // In the keypad search view, a layout change empties both the search buffer and its box, and
    // filters the contacts once.
    CurrentView = kContactSearchView;
    wcscpy(KeypadText, L"123");
    SetWindowTextW(KeypadTextBox, L"123");
    g_calls.clear();
    ASSERT_TRUE(prefs::RunSheet(kDiaryPage, [](HWND sheet) {
        HWND diary = PropSheet_GetCurrentPageHwnd(sheet);
        prefs::SetCombo(diary, IDC_DIARY_KEYPAD, 3);
        prefs::PressOk(diary);
    }));
    // The new layout is used at once, not only after a restart.
    EXPECT_EQ(3, ActiveKeypadLayout);
    EXPECT_EQ(L"", std::wstring(KeypadText));
    EXPECT_EQ(L"", testkit::WindowText(KeypadTextBox));
    EXPECT_EQ(std::vector<std::string>{"FilterContactsByKeypad"}, g_calls);
    Hooks = saved;
    CurrentView = 0;
}

TEST_F(ApplyTest, AFailedSaveIsReportedAndTheMarkerStillLeft)
{
    // A folder in the temporary file's place makes the write fail.
    const std::wstring blocker = std::wstring(SettingsFilePath) + L".tmp";
    // Tolerates a folder left from an earlier run.
    ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    // Captures a message box shown on this thread during the apply.
    boxwatch::ArmForThisThread();
    ASSERT_TRUE(prefs::RunSheet(kTodayColorsPage, [](HWND sheet) {
        prefs::PressOk(PropSheet_GetCurrentPageHwnd(sheet));
    }));
    const boxwatch::SeenBox box = boxwatch::Disarm();
    // Removed before the checks, so later tests can save settings again.
    RemoveDirectoryW(blocker.c_str());
    EXPECT_TRUE(box.seen);
    // The failure box reports the line of the failure, shown by "Line=" in its text.
    EXPECT_NE(std::wstring::npos, box.text.find(L"Line="));
    // The marker is written even though the save failed.
    EXPECT_TRUE(testkit::FileExists(kMarker));
}

}  // namespace
