/*
 * Builds the main window's state when the window is created. The diary volume is mounted first, or
 * the object store is used on older platform builds, and then the program logs on to Outlook
 * through COM; if either step fails, an error box names this source and line, the partial state is
 * released and creation is refused. After that come the settings, the image list, the brushes, the
 * menu bar, every view control, the toolbars, the fonts and the timers, and last the saved view is
 * entered. The order carries dependencies: LoadSettings comes before anything that reads Settings,
 * ApplyWeekStart comes before the weekday headers take their names, and the controls exist before
 * they are filled, hidden or given a font.
 */
#include "mainwindow/main_create.h"

#include "core/anniversary_save.h"
#include "core/build_variant.h"
#include "core/error_box.h"
#include "core/fonts.h"
#include "core/outlook_probes.h"
#include "core/settings_file.h"
#include "editors/preferences_sheet.h"
#include "lists/item_list_setup.h"
#include "lists/schedule_cache.h"
#include "lists/state.h"
#include "mainwindow/contact_hooks.h"
#include "mainwindow/contact_list_columns.h"
#include "mainwindow/control_commands.h"
#include "mainwindow/device_class.h"
#include "mainwindow/diary_databases.h"
#include "mainwindow/item_commands.h"
#include "mainwindow/main_destroy.h"
#include "mainwindow/menu_bar.h"
#include "mainwindow/month_grid.h"
#include "mainwindow/request_hooks.h"
#include "mainwindow/schedule_commands.h"
#include "mainwindow/search_box.h"
#include "mainwindow/state.h"
#include "mainwindow/toolbars.h"
#include "mainwindow/view_controls.h"
#include "mainwindow/view_utils.h"
#include "resources/resource.h"

#include <strsafe.h>

namespace {

// Passed with each failing line number to the error box, so a report points at this source and
// line.
constexpr wchar_t kSourceName[] = L".\\main_create";
constexpr wchar_t kDiaryVolumePath[] = L"\\pim.vol";
constexpr DWORD kMountOpenAlways = 0x80000004;
constexpr COLORREF kToolbarMask = RGB(255, 0, 255);
constexpr int kToolbarImageSize = 16;
constexpr int kToolbarImages = 28;
constexpr UINT kTodayRequestsMs = 500;
constexpr UINT kOutlookWatchMs = 1000;
// A stored keypad layout of -1 means none was chosen yet.
constexpr int kKeypadNotChosen = -1;

// Returns false so that a caller can end with "return Fail(__LINE__)".
bool Fail(WORD line)
{
    ShowErrorBox(line, kSourceName);
    return false;
}

// Puts the HRESULT where GetLastError finds it, then fails as Fail does.
bool FailWith(HRESULT result, WORD line)
{
    SetLastError(static_cast<DWORD>(result));
    return Fail(line);
}

// On an older platform build, nothing is mounted and the diary goes to the object store. Otherwise
// the mount is recorded in DiaryVolumeMounted before the session is tried, so a session that fails
// still leaves the mount noted when the state is released.
bool MountDiaryVolume()
{
    if (OlderPlatformBuild) {
        UseObjectStoreForDiary();
        return true;
    }
    // Cleared before CeMountDBVol fills it in for the mounted volume.
    DiaryVolume = CEGUID();
    if (!CeMountDBVol(&DiaryVolume, const_cast<LPWSTR>(kDiaryVolumePath), kMountOpenAlways))
        return Fail(__LINE__);
    DiaryVolumeMounted = true;
    DiarySession = CeCreateSession(&DiaryVolume);
    // A failed CeCreateSession can come back as null or as INVALID_HANDLE_VALUE. Both are stored
    // as null, so later code has one value to test.
    if (!DiarySession || DiarySession == INVALID_HANDLE_VALUE) {
        DiarySession = nullptr;
        return Fail(__LINE__);
    }
    return true;
}

bool LogOnToOutlook(HWND window)
{
    HRESULT result = CoInitializeEx(nullptr, 0);
    if (FAILED(result))
        return FailWith(result, __LINE__);
    // The Outlook application object is created in process. When the call reports success yet
    // gives no pointer, E_NOINTERFACE is reported, so the error box always carries a failure code.
    result = CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                              reinterpret_cast<void**>(&OutlookApp));
    if (FAILED(result) || !OutlookApp) {
        OutlookApp = nullptr;
        return FailWith(FAILED(result) ? result : E_NOINTERFACE, __LINE__);
    }
    // Logon takes the owner window as a long; the handle goes through LONG_PTR first.
    result = OutlookApp->Logon(static_cast<long>(reinterpret_cast<LONG_PTR>(window)));
    if (FAILED(result))
        return FailWith(result, __LINE__);
    // Set only after Logon succeeds, so it never claims a session that was refused.
    OutlookLoggedOn = true;
    return true;
}

// With no layout chosen yet, the phone model's default is written back into Settings. Otherwise
// the stored layout is used as it is.
void ChooseKeypadLayout()
{
    if (Settings.KeypadLayout == kKeypadNotChosen)
        Settings.KeypadLayout = DefaultKeypadLayout(PhoneModel);
    ActiveKeypadLayout = Settings.KeypadLayout;
}

// Also writes the week start into the user locale's first-day-of-week setting. This must run
// before CreateAllViewControls, whose weekday headers read ActiveWeekStart.
void ApplyWeekStart()
{
    ActiveWeekStart = Settings.WeekStart;
    SetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK, WeekStartLocaleValue(ActiveWeekStart));
}

void CreateToolbarImages()
{
    // Room for 28 images of 16 by 16 pixels in 24-bit colour, with magenta masked out as
    // transparent.
    ToolbarImageList = ImageList_Create(kToolbarImageSize, kToolbarImageSize, ILC_COLOR24 | ILC_MASK, kToolbarImages, 1);
    HBITMAP strip = LoadBitmapW(AppInstance, MAKEINTRESOURCEW(IDB_TOOLBAR));
    if (ToolbarImageList && strip)
        ImageList_AddMasked(ToolbarImageList, strip, kToolbarMask);
    // The strip bitmap is deleted once it has been added, because ImageList_AddMasked copies it.
    // If either the list or the bitmap failed, the image list is left empty or null.
    if (strip)
        DeleteObject(strip);
}

void CreateCtlColorBrushes()
{
    for (int i = 0; i < kCtlColorBrushCount; ++i)
        CtlColorBrushes[i] = CreateSolidBrush(kCtlColorBrushColours[i]);
}

// A stored field 0-3 gives its letter and its entry in the combo box;
// another value leaves both as they were.
void TakeSearchField(int32_t setting, char* letter, HWND combo)
{
    *letter = SearchFieldLetter(setting, *letter);
    // A missing combo box still lets the letter be taken.
    if (setting >= 0 && setting < kSearchFieldCount && combo)
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(setting), 0);
}

void SetTodayAsCurrentDate()
{
    // Today's date in the user locale as yyyy-MM-dd; the range starts and ends on that same day.
    GetDateFormat(LOCALE_USER_DEFAULT, 0, nullptr, L"yyyy-MM-dd", CurrentDate, kDateTextChars);
    StringCchCopyW(RangeStart, kDateTextChars, CurrentDate);
    StringCchCopyW(RangeEnd, kDateTextChars, CurrentDate);
    if (RangeStartLabel)
        SetWindowTextW(RangeStartLabel, RangeStart);
    if (RangeEndLabel)
        SetWindowTextW(RangeEndLabel, RangeEnd);
    // _wtoi stops at the first dash, so only the four-digit year is read.
    AnniversaryYear = _wtoi(CurrentDate);
}

void SetStartingViewState()
{
    // Every detail pane starts in mode 'M'.
    for (char& mode : DetailMode)
        mode = 'M';
    MemoSortKey = 'D';
    AnniversarySortKey = 'D';
    StringCchCopyW(MemoPickChoice, kPickChoiceChars, L"분류별보기초기값");
    // Cleared so that no editor opened at start acts as if a Today request had opened it.
    FromTodayRequest = false;
}

// Hidden until their view shows them: the day-name labels and the main
// lists of the schedule, anniversary, task and memo views.
void HideLaterLists()
{
    for (HWND label : ScheduleDayNameLabels)
        ShowControl(label, false);
    for (HWND label : AnniversaryDayNameLabels)
        ShowControl(label, false);
    for (HWND list : {ScheduleList, AnniversaryList, TaskList, MemoList})
        ShowControl(list, false);
}

void CreateToolbarWindow(HWND window)
{
    ToolbarWindow = CreateToolbarStrip(window);
    CreateViewToolbars(ToolbarWindow);
}

// The saved view; a damaged number shows no view until one is picked.
void EnterSavedView(HWND window)
{
    // The view tabs' command IDs follow one another: view 2 sends IDC_CONTACT_VIEW_TAB + 2.
    if (CurrentView >= 0 && CurrentView < kViewCount)
        SendMessageW(window, WM_COMMAND, IDC_CONTACT_VIEW_TAB + CurrentView, 0);
}

void ReadOsMajorVersion()
{
    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof(version);
    // Left at 0 when GetVersionEx fails.
    OsMajorVersion = GetVersionEx(&version) ? version.dwMajorVersion : 0;
}

// The Today request timer fires every 500 ms and the Outlook watch timer every second.
void StartTimers(HWND window)
{
    SetTimer(window, kTimerTodayRequests, kTodayRequestsMs, nullptr);
    SetTimer(window, kTimerOutlookWatch, kOutlookWatchMs, nullptr);
}

}  // namespace

// Returns false only when the mount or the Outlook logon fails; every later step runs without a
// check.
bool OnMainCreate(HWND window)
{
    // The logon is tried only when the mount succeeded.
    if (!MountDiaryVolume() || !LogOnToOutlook(window)) {
        // The window is not made; undo here what was, as its destruction
        // may never be sent.
        ReleaseMainWindowState(window);
        return false;
    }
    SetContactHooks();
    SetPreferencesHooks();
    InstallItemCommands();
    if (!OlderPlatformBuild)
        OpenOutlookDatabasesWithNotify(window);
    ReloadHolidaysWhenAsked(CreateDiaryDatabases());
    // An anniversary's save or delete cut short by a kill; what cannot be
    // settled now stays noted for the next start.
    SettleUnfinishedAnniversary();
    // Must come before ChooseKeypadLayout, ApplyWeekStart and TakeSearchField, which all read
    // Settings.
    LoadSettings();
    InitRichInkDLL();
    ClassifyThisDevice();
    ChooseKeypadLayout();
    ApplyWeekStart();
    ContactSearchText[0] = L'\0';

    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    CreateToolbarImages();
    GetContactsNameSortOrder();
    CreateCtlColorBrushes();
    MainWindow = window;
    MainMenuBar = CreateMainMenuBar(window);
    InstallScheduleCommands();
    // Fills the control handles that the search box subclass, TakeSearchField, HideLaterLists and
    // SetViewControlsFont then work on.
    CreateAllViewControls(window);
    SubclassContactSearchBox(ContactSearchBox);
    SetRequestHooks();
    CreateToolbarWindow(window);

    ActivateInfo = SHACTIVATEINFO();
    ActivateInfo.cbSize = sizeof(ActivateInfo);
    TakeSearchField(Settings.KeypadSearchField, &KeypadSearchField, KeypadFieldCombo);
    TakeSearchField(Settings.ContactSearchField, &ContactSearchField, ContactSearchFieldCombo);
    SetStartingViewState();
    SetTodayAsCurrentDate();
    InputMethodList.count = 1;
    HideLaterLists();
    // The fonts are made here and then pushed to every child window; a null normal font is
    // ignored.
    CreateAppFonts();
    SetViewControlsFont(window, AppFonts.normal);
    ContactSubView = 'S';
    IndexTab = kIndexTabAll;
    ContactCardPanel = 0;
    ResetScheduleTables();
    ReadOsMajorVersion();
    for (BYTE& stale : ViewStale)
        stale = 1;
    SetLatinInput(IndexBarButtons[0]);
    ResetMonthGrid();
    AssigneeOid = 0;
    ContactToReselect = 0;
    SetupContactListColumns();
    MarkContactsDatabaseSeen();
    MarkAppointmentsDatabaseSeen();
    MarkTasksDatabaseSeen();
    StartItemLists();
    // Started only once every control exists, because the timer handlers act on them.
    StartTimers(window);
    // Done last: it sends a command to the window, whose view controls must already be in place.
    EnterSavedView(window);
    return true;
}
