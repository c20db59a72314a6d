/*
 * Applies the preference sheet's pages to Settings and then acts on what changed.
 * ApplySettingsPages reads the diary, Today and extras pages in that order, skipping any whose
 * window was never created. Each step copies Settings before reading and compares afterwards, so a
 * side effect runs only for a value that really changed. The steps set the shared
 * TodayRestartPending flag rather than acting at once; after the save, RestartTodayItem clears it,
 * switches the Today item off and on in the registry, and broadcasts each change. Finally a
 * contact search's keypad text is reset and a signal file is written.
 */
#include "editors/settings_apply.h"

#include "core/build_variant.h"
#include "core/error_box.h"
#include "core/registry.h"
#include "core/settings_file.h"
#include "core/signal_files.h"
#include "editors/diary_prefs_page.h"
#include "editors/preferences_state.h"
#include "editors/today_extras_page.h"
#include "editors/today_prefs_page.h"
#include "mainwindow/contact_list_columns.h"
#include "mainwindow/control_commands.h"
#include "mainwindow/device_class.h"
#include "mainwindow/hooks.h"
#include "mainwindow/state.h"
#include "mainwindow/view_controls.h"

#include <cstdio>
#include <strsafe.h>

namespace {

constexpr wchar_t kSourceName[] = L".\\settings_apply";
constexpr wchar_t kRestartNotice[] = L"투데이 환경이 변경되어 투데이를 새로 실행합니다";
constexpr wchar_t kRestartCaption[] = L"정보";
// What the Today host reads as "the items changed".
constexpr WPARAM kTodayItemsChanged = 0xF2;
// A window that does not answer within this long is passed over, so one
// hung program cannot freeze the sheet and the main program.
constexpr UINT kBroadcastTimeoutMs = 1000;
constexpr int kCardMemoPanel = 2;

// ---- step 1: the diary page's side effects ------------------------------------------

// Moves a "%4d-%2d-%2d" date by days, written back zero-padded.
void ShiftDate(wchar_t* date, int days)
{
    // A date that does not parse as three numbers, or that SystemTimeToFileTime rejects, is left
    // unchanged.
    int year = 0, month = 0, day = 0;
    if (swscanf(date, L"%4d-%2d-%2d", &year, &month, &day) != 3)
        return;
    SYSTEMTIME moment = {};
    moment.wYear = static_cast<WORD>(year);
    moment.wMonth = static_cast<WORD>(month);
    moment.wDay = static_cast<WORD>(day);
    FILETIME file = {};
    if (!SystemTimeToFileTime(&moment, &file))
        return;
    ULARGE_INTEGER ticks = {{file.dwLowDateTime, file.dwHighDateTime}};
    // A FILETIME counts 100-nanosecond ticks: 86,400 seconds a day times 10,000,000 ticks a
    // second. A negative day count wraps to a huge unsigned value, and the unsigned add turns it
    // back into a subtraction. Going through FILETIME lets a shift past a month's end roll into
    // the next month.
    constexpr LONGLONG kTicksPerDay = 864000000000LL;
    ticks.QuadPart += static_cast<ULONGLONG>(static_cast<LONGLONG>(days) * kTicksPerDay);
    file = {ticks.LowPart, ticks.HighPart};
    if (!FileTimeToSystemTime(&file, &moment))
        return;
    // The month and day are written back zero-padded, so a month of 3 comes out as 03 whatever the
    // input's padding was.
    StringCchPrintfW(date, kDateTextChars, L"%4d-%02d-%02d", moment.wYear, moment.wMonth, moment.wDay);
}

void ApplyWeekStart(int32_t oldWeekStart)
{
    // The new start is also written to the user locale, so anything that reads the first weekday
    // from the locale follows it.
    ActiveWeekStart = Settings.WeekStart;
    SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, WeekStartLocaleValue(ActiveWeekStart));
    SetWeekdayHeaderTexts();
    // Only week mode shows a range tied to the week start; the other modes just get the new
    // headers.
    if (ScheduleMode != 'W')
        return;
    // Sunday to Monday start: the shown week begins a day later.
    const int days = Settings.WeekStart > oldWeekStart ? 1 : -1;
    // Both ends move the same way, so the range keeps its length, and CurrentDate takes its new
    // first day.
    ShiftDate(RangeStart, days);
    ShiftDate(RangeEnd, days);
    StringCchCopyW(CurrentDate, kDateTextChars, RangeStart);
    // The week may now start in another month: the grid paints that month's
    // marks only once the month is loaded.
    RunHook(Hooks.LoadMonthSchedule);
    if (Hooks.DrawMiniCalendarForDate)
        Hooks.DrawMiniCalendarForDate(CurrentDate);
}

void ApplyMemoSource()
{
    // In the memo view the list is picked again at once; any other view only marks the memo view
    // stale, so it reloads when next shown.
    if (CurrentView == kMemoView) {
        PickMemosBy(0);
    } else {
        // The contact card's memo list is reloaded only when the memo panel is the one shown and
        // its list exists and is visible; its selection is reset first.
        if (CurrentView <= kGroupView && ContactCardPanel == kCardMemoPanel && CardMemoList &&
            IsWindowVisible(CardMemoList)) {
            CardPanelSelection[kCardMemoPanel] = 0;
            RunHook(Hooks.LoadContactMemoList);
        }
        ViewStale[kMemoView] = 1;
    }
    // Any change of memo source leads to a Today restart.
    TodayRestartPending = 1;
}

void ApplyDiaryPage(HWND page)
{
    // This copy, taken before the page is read, is what each change below is compared against.
    const DiarySettings old = Settings;
    ReadDiaryPrefsPage(page);
    // The keypad layout is taken on every apply, whether it changed or not.
    ActiveKeypadLayout = Settings.KeypadLayout;
    if (Settings.ContactListColumns != old.ContactListColumns)
        SetupContactListColumns();
    if (Settings.WeekStart != old.WeekStart)
        ApplyWeekStart(old.WeekStart);
    if (Settings.MemoSource != old.MemoSource)
        ApplyMemoSource();
}

// ---- steps 2 and 3: what restarts the Today item ------------------------------------------

void ApplyTodayPage(HWND page)
{
    const DiarySettings old = Settings;
    ReadTodayPrefsPage(page);
    // Only the line count and the clock restart the Today item.
    if (Settings.TodayLines != old.TodayLines || Settings.TodayShowClock != old.TodayShowClock)
        TodayRestartPending = 1;
}

void ApplyExtrasPage(HWND page)
{
    const DiarySettings old = Settings;
    ReadTodayExtrasPage(page);
    const bool changed = Settings.TodayShowStatus != old.TodayShowStatus ||
                         Settings.TodayShowShortcuts != old.TodayShowShortcuts ||
                         Settings.ShortcutIconSize != old.ShortcutIconSize ||
                         Settings.TodayShowWeather != old.TodayShowWeather ||
                         Settings.WeatherIconSize != old.WeatherIconSize ||
                         Settings.WeatherRegion != old.WeatherRegion;
    // ShortcutsChanged also counts, so an edited shortcut list restarts the item even when no
    // compared setting differs.
    if (changed || ShortcutsChanged)
        TodayRestartPending = 1;
}

// ---- steps 6 to 8 ---------------------------------------------------------------------------

void BroadcastTodayItemsChanged()
{
    DWORD_PTR answer = 0;
    // The reply is not read; SMTO_ABORTIFHUNG skips windows the system already sees as hung,
    // without waiting for them.
    SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, kTodayItemsChanged, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL,
                        kBroadcastTimeoutMs, &answer);
}

void SetTodayItemEnabled(DWORD enabled)
{
    WriteRegistryDword(HKEY_LOCAL_MACHINE, TodayItemRegistryKey(), kTodayItemEnabledValue, enabled);
}

void RestartTodayItem(HWND owner)
{
    // The flag is cleared first, so a restart runs at most once per apply.
    TodayRestartPending = 0;
    SetTodayItemEnabled(0);
    BroadcastTodayItemsChanged();
    // The item stays switched off while the notice is up, until the user closes it.
    MessageBoxW(owner, kRestartNotice, kRestartCaption, MB_OK);
    SetTodayItemEnabled(1);
    BroadcastTodayItemsChanged();
}

void ResetKeypadSearch()
{
    KeypadText[0] = L'\0';
    if (KeypadTextBox)
        SetWindowTextW(KeypadTextBox, L"");
    // The filter runs again with the emptied text.
    RunHook(Hooks.FilterContactsByKeypad);
}

}  // namespace

void ApplySettingsPages()
{
    // The last page read owns the restart notice; when no page window exists, the owner stays
    // null.
    HWND lastRead = nullptr;
    if (HWND page = SettingsPageWindows[kDiaryPage]) {
        ApplyDiaryPage(page);
        lastRead = page;
    }
    if (HWND page = SettingsPageWindows[kTodayPage]) {
        ApplyTodayPage(page);
        lastRead = page;
    }
    if (HWND page = SettingsPageWindows[kTodayExtrasPage]) {
        ApplyExtrasPage(page);
        lastRead = page;
    }
    // The colours page stores each pick as it is made.

    if (!SaveSettings())
        ShowErrorBox(__LINE__, kSourceName);
    if (TodayRestartPending)
        RestartTodayItem(lastRead);
    if (CurrentView == kContactSearchView)
        ResetKeypadSearch();
    // The signal file is written on every apply, whatever changed.
    CreateSignalFile(SignalFile::SettingsChanged);
}
