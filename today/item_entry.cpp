// The library entry, the item window class and the two entry points the
// Today screen finds by ordinal (240 and 241).
#include "core/build_variant.h"
#include "core/shortcut_list.h"
#include "core/today_request_format.h"
#include "today/day_text.h"
#include "today/icon_lists.h"
#include "today/item_window.h"
#include "today/layout.h"
#include "today/offscreen_bitmap.h"
#include "today/outlook_session.h"
#include "today/request_builders.h"
#include "today/today_screen.h"
#include "today/today_settings.h"
#include "today/view_switch.h"
#include "today/weather_download.h"
#include "today/weather_store.h"

#include <cstdio>

namespace {

constexpr UINT kStorageFiguresMs = 1000;
constexpr UINT kClockMs = 1000;
constexpr UINT kWeatherDownloadMs = 60000;
constexpr int kOemInfoBytes = 100;
constexpr int kShowNormal = 1;

// The null brush means the system erases no background for this class. Registration failure is
// returned, but DllMain ignores it.
bool RegisterItemWindowClass()
{
    WNDCLASSW windowClass = {};
    windowClass.style = 0;
    windowClass.lpfnWndProc = TodayItemWndProc;
    windowClass.hInstance = ItemInstance;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    windowClass.lpszClassName = kItemWindowClass;
    return RegisterClassW(&windowClass) != 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
#if defined(QUILLON_OLDER_BUILD)
        OlderPlatformBuild = true;
#endif
        ItemInstance = instance;
        // Unregistering first lets the class be registered again if a class of that name is still
        // held for this instance.
        UnregisterClassW(kItemWindowClass, instance);
        RegisterItemWindowClass();
        ItemWindow = nullptr;
    } else if (reason == DLL_PROCESS_DETACH) {
        UnregisterClassW(kItemWindowClass, instance);
        ItemInstance = nullptr;
    }
    return TRUE;
}

// Creates the item window at full screen width and zero height with HeightPending set. It then
// loads settings, shortcuts, weather and the saved view before the first paint. Returns null and
// loads nothing when the window can't be created.
extern "C" HWND WINAPI InitializeCustomItem(TODAYLISTITEM*, HWND parent)
{
    HeightPending = 1;
    // Holds 50 wide characters, which is the 100 bytes given as the buffer size; the device string
    // chooses whether painting goes through an offscreen bitmap.
    wchar_t oemInfo[kOemInfoBytes / sizeof(wchar_t)] = L"";
    SystemParametersInfo(SPI_GETOEMINFO, kOemInfoBytes, oemInfo, 0);
    OffscreenPainting = OffscreenPaintingFor(oemInfo);

    HWND window = CreateWindowExW(0, kItemWindowClass, L"Glimmor", WS_CHILD | WS_VISIBLE, CW_USEDEFAULT,
                                  CW_USEDEFAULT, GetSystemMetrics(SM_CXSCREEN), 0, parent, nullptr, ItemInstance,
                                  nullptr);
    if (!window)
        return nullptr;
    ItemWindow = window;
    OpenPocketOutlook(window);

    TodayText(TodayDateText);
    // Reads the year and month from the front of today's text, such as 2026 and 12 from
    // "2026-12-28".
    swscanf(TodayDateText, L"%4d-%2d", &ShownYear, &ShownMonth);
    ReadTodaySettings(TodayScreenTextColor());
    LoadShortcutList();
    RecoverWeatherTables();
    LoadStoredWeather();
    BuildHotZones();
    ViewMode = LoadViewMode();
    SetCurrentHeader();
    LoadIconImageLists();
    BuildHotZones();  // the title zones of the saved view
    RebuildCurrentView();

    SetTimer(window, kTimerStorageFigures, kStorageFiguresMs, nullptr);
    OneShotCountdown = 1;
    DownloadWeatherIfDue();
    // Weather is downloaded at once if it is due and then checked every minute; storage figures
    // and the clock tick every second.
    SetTimer(window, kTimerWeatherDownload, kWeatherDownloadMs, nullptr);
    SetTimer(window, kTimerClock, kClockMs, nullptr);
    ShowWindow(window, kShowNormal);
    UpdateWindow(window);
    return window;
}

extern "C" BOOL WINAPI CustomItemOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        // The options dialog closes as soon as it opens and sends a preferences request with no
        // content instead.
        EndDialog(dialog, LOWORD(wParam));
        RequestContentless(kRequestPreferences);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
