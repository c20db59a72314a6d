// The main window made and destroyed in this process: what its creation
// leaves in the shared state, and what its destruction undoes, also after a
// start that failed; the anniversary mirror a killed save left, taken out.
#include "core/outlook_items.h"
#include "core/outlook_probes.h"
#include "core/outlook_writers.h"
#include "core/own_databases.h"
#include "core/record_layouts.h"
#include "core/registry.h"
#include "core/settings_file.h"
#include "mainwindow/startup.h"
#include "mainwindow/state.h"
#include "tests/support/box_watch.h"
#include "tests/startup/settings_fixture.h"
#include "tests/startup/volume_probe.h"
#include "tests/support/testkit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr wchar_t kSettingsFile[] = L"\\Windows\\Quillon.ini";

std::string SettingsText()
{
    std::vector<uint8_t> bytes = testkit::ReadFileBytes(kSettingsFile);
    return std::string(bytes.begin(), bytes.end());
}

COLORREF BrushColour(HBRUSH brush)
{
    LOGBRUSH info = {};
    GetObjectW(brush, sizeof(info), &info);
    return info.lbColor;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Deleting the settings file and emptying the shared path buffer keeps each case from
        // starting with a file or path left by an earlier case.
        DeleteFileW(kSettingsFile);
        SettingsFilePath[0] = L'\0';
    }
    // The window is destroyed only if a case left it alive, and its quit message is taken.
    // Unregistering QUILLON lets the next InitInstance register the class again. The \pim.vol
    // directory made by the failed-start case is removed.
    void TearDown() override
    {
        if (MainWindow)
            DestroyWindow(MainWindow);
        testkit::TakeQuitMessage();
        UnregisterClassW(L"QUILLON", GetModuleHandleW(nullptr));
        SettingsFilePath[0] = L'\0';
        RemoveDirectoryW(L"\\pim.vol");
    }
};

TEST_F(MainWindowTest, CreationMakesTheRunsStateAndDestructionUndoesIt)
{
    std::string record = kCustomRecord;
    record.replace(FieldOffset(4), 2, "-1");  // keypad layout not chosen yet
    ASSERT_TRUE(testkit::WriteFileBytes(kSettingsFile, std::vector<uint8_t>(record.begin(), record.end())));

    // The keypad layout field reads "-1", so the start has to choose a layout; the checks below
    // expect it to choose 0 and keep it in both ActiveKeypadLayout and Settings.
    ASSERT_TRUE(InitInstance(GetModuleHandleW(nullptr), SW_SHOW));
    ASSERT_NE(MainWindow, nullptr);
    EXPECT_EQ(FindRunningCopy(L"QUILLON", L"다이어리"), MainWindow);
    EXPECT_NE(MainMenuBar, nullptr);
    EXPECT_NE(OutlookApp, nullptr);
    EXPECT_TRUE(DiaryVolumeMounted);
    for (const OutlookWatchEntry& entry : OutlookWatchState)
        EXPECT_NE(entry.database, nullptr);

    EXPECT_EQ(OsMajorVersion, 5u);
    EXPECT_EQ(PhoneModel, 0);
    EXPECT_EQ(ActiveKeypadLayout, 0);
    EXPECT_EQ(Settings.KeypadLayout, 0);
    EXPECT_EQ(ActiveWeekStart, 1);
    EXPECT_EQ(KeypadSearchField, 'C');
    EXPECT_EQ(ContactSearchField, 'C');
    EXPECT_EQ(ScheduleMode, 'M');
    EXPECT_EQ(CurrentView, 5);
    EXPECT_EQ(InputMethodList.count, 1);
    EXPECT_NE(AppFonts.largeBold, nullptr);

    SYSTEMTIME today;
    GetLocalTime(&today);
    wchar_t expected[11];
    // The buffer holds ten characters plus the terminator, e.g. 2024-05-07; the current date,
    // range start and range end all begin at today.
    _snwprintf(expected, 11, L"%04d-%02d-%02d", today.wYear, today.wMonth, today.wDay);
    EXPECT_STREQ(CurrentDate, expected);
    EXPECT_STREQ(RangeStart, expected);
    EXPECT_STREQ(RangeEnd, expected);
    EXPECT_EQ(AnniversaryYear, today.wYear);

    ASSERT_NE(ToolbarImageList, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(ToolbarImageList), 28);
    // The colours are listed in the order of the CtlColorBrushes indexes; BrushColour compares
    // each brush's stored colour.
    const COLORREF brushes[4] = {RGB(215, 214, 244), RGB(239, 235, 189), RGB(255, 255, 255), RGB(181, 195, 214)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(BrushColour(CtlColorBrushes[i]), brushes[i]) << "brush " << i;

    // The window is expected to span screen rows 26 to 294, a height of 268.
    RECT rect = testkit::ScreenRect(MainWindow);
    EXPECT_EQ(rect.top, 26);
    EXPECT_EQ(rect.bottom, 294);

    // Destruction must post the quit message and put every shared handle back to null and the
    // volume flag to false.
    DestroyWindow(MainWindow);
    EXPECT_TRUE(testkit::TakeQuitMessage());
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(MainMenuBar, nullptr);
    EXPECT_EQ(OutlookApp, nullptr);
    EXPECT_EQ(ToolbarImageList, nullptr);
    EXPECT_FALSE(DiaryVolumeMounted);
    for (const OutlookWatchEntry& entry : OutlookWatchState)
        EXPECT_EQ(entry.database, nullptr);
    // The record should be saved back with only the keypad field changed: "-1" becomes " 0". Both
    // are two characters wide, so every later field keeps its offset.
    std::string saved = record;
    saved.replace(FieldOffset(4), 2, " 0");
    EXPECT_EQ(SettingsText(), saved);
}

// The client point is converted to screen coordinates and the screen pixel is read there, so the
// value is whatever is drawn on top at that spot.
COLORREF ClientPixel(int x, int y)
{
    POINT at = {x, y};
    ClientToScreen(MainWindow, &at);
    return testkit::ScreenPixel(at.x, at.y);
}

// Counts the background erases of the main window.
int g_erases = 0;
// This holds the window procedure that SetWindowLongPtrW replaced; CountErases passes every
// message on to it after counting.
WNDPROC g_mainProc = nullptr;
LRESULT CALLBACK CountErases(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ERASEBKGND)
        ++g_erases;
    return CallWindowProcW(g_mainProc, window, msg, wParam, lParam);
}

TEST_F(MainWindowTest, TheInputPanelChangeRepaintsTheWholeWindowWithItsBackground)
{
    ASSERT_TRUE(InitInstance(GetModuleHandleW(nullptr), SW_SHOW));
    g_mainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(MainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountErases)));
    const struct {
        WPARAM setting;
        bool repainted;
    } cases[] = {{SPI_SETSIPINFO, true}, {0, false}, {SPI_SETCURRENTIM, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting);
        // Painting and pumping first clears any pending update region, so GetUpdateRect sees only
        // what WM_SETTINGCHANGE invalidated.
        UpdateWindow(MainWindow);
        testkit::PumpPending();
        SendMessageW(MainWindow, WM_SETTINGCHANGE, c.setting, 0);
        RECT update = {};
        EXPECT_EQ(GetUpdateRect(MainWindow, &update, FALSE) != FALSE, c.repainted);
        if (c.repainted) {
            RECT client = testkit::ClientRectOf(MainWindow);
            // A repaint must cover the whole client rectangle, not just part of it.
            EXPECT_TRUE(EqualRect(&update, &client));
        }
        // The counter is reset after the invalidation, so only the erases of this one paint are
        // counted; one erase means the invalidation asked for the background.
        g_erases = 0;
        UpdateWindow(MainWindow);
        EXPECT_EQ(g_erases, c.repainted ? 1 : 0) << "the background is erased";
    }
    // The original procedure is put back before TearDown destroys the window.
    SetWindowLongPtrW(MainWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_mainProc));
}

TEST_F(MainWindowTest, ThePaintFillsTheViewAreaWhiteButInTheContactListsLayout)
{
    ASSERT_TRUE(InitInstance(GetModuleHandleW(nullptr), SW_SHOW));
    // Every child window is hidden so that the sampled pixels come from the main window's own
    // paint.
    for (HWND child = GetWindow(MainWindow, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        ShowWindow(child, SW_HIDE);
    const struct {
        int view;
        char taskMode;
        COLORREF area;
    } cases[] = {{0, 'M', RGB(99, 125, 165)}, {4, 'M', RGB(255, 255, 255)}, {0, 'V', RGB(255, 255, 255)},
                 {7, 'M', RGB(255, 255, 255)}, {0, 'L', RGB(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ", task layout " << c.taskMode);
        CurrentView = c.view;
        DetailMode[kTaskDetail] = c.taskMode;
        InvalidateRect(MainWindow, nullptr, TRUE);
        UpdateWindow(MainWindow);
        testkit::PumpPending();
        EXPECT_EQ(ClientPixel(100, 60), c.area);
        EXPECT_EQ(ClientPixel(237, 139), c.area);
        EXPECT_EQ(ClientPixel(100, 8), RGB(16, 44, 99)) << "the title band";
        EXPECT_EQ(ClientPixel(100, 150), RGB(99, 125, 165)) << "below the view area";
    }
    // DetailMode lives outside the window, so its task entry is set back to 'M' for the cases that
    // follow.
    DetailMode[kTaskDetail] = 'M';
}

// Points the Pocket Outlook class at a library that is not there, for as
// long as it lives.
class OutlookClassMissing {
public:
    OutlookClassMissing()
    {
        // RegGetValueW takes the buffer size in bytes and is given the current server path to keep
        // for the destructor.
        DWORD bytes = sizeof(saved_);
        RegGetValueW(HKEY_CLASSES_ROOT, kServerKey, nullptr, RRF_RT_REG_SZ, nullptr, saved_, &bytes);
        Set(L"D:\\Windows\\nosuch.dll");
    }
    // The saved path is written back when the scope ends, before the later steps that rely on the
    // class loading.
    ~OutlookClassMissing() { Set(saved_); }

private:
    static constexpr wchar_t kServerKey[] = L"CLSID\\{05058F23-20BE-11D2-8F18-0000F87A4335}\\InprocServer32";
    static void Set(const wchar_t* path)
    {
        // The length passed in bytes counts the terminating null, e.g. 9 characters give 20 bytes.
        RegSetKeyValueW(HKEY_CLASSES_ROOT, kServerKey, nullptr, REG_SZ, path,
                        static_cast<DWORD>((wcslen(path) + 1) * sizeof(wchar_t)));
    }
    wchar_t saved_[MAX_PATH] = L"";
};

TEST_F(MainWindowTest, AFailedStartUndoesOnlyWhatItMadeAndSavesNothing)
{
    // The file must read back unchanged after each failure, since a failed start saves nothing.
    ASSERT_TRUE(testkit::WriteFileBytes(kSettingsFile, std::vector<uint8_t>(kCustomRecord, kCustomRecord + 178)));
    {
        OutlookClassMissing missing;
        boxwatch::ArmForThisThread();
        EXPECT_FALSE(InitInstance(GetModuleHandleW(nullptr), SW_SHOW));
        boxwatch::SeenBox box = boxwatch::Disarm();
        EXPECT_TRUE(box.seen);
        // An rfind at position 0 returns 0 only when the caption starts with "An -".
        EXPECT_EQ(box.caption.rfind(L"An -", 0), 0u) << testing::PrintToString(box.caption);
    }
    testkit::TakeQuitMessage();
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(OutlookApp, nullptr);
    EXPECT_FALSE(DiaryVolumeMounted) << "the volume mounted before the failure is unmounted";
    EXPECT_EQ(SettingsText(), std::string(kCustomRecord));
    UnregisterClassW(L"QUILLON", GetModuleHandleW(nullptr));

    // Any file at \pim.vol is deleted and a directory with that name is made in its place, so the
    // second start fails at the volume; the box text must name main_create.
    DeleteFileW(L"\\pim.vol");
    ASSERT_TRUE(CreateDirectoryW(L"\\pim.vol", nullptr));
    boxwatch::ArmForThisThread();
    EXPECT_FALSE(InitInstance(GetModuleHandleW(nullptr), SW_SHOW));
    boxwatch::SeenBox box = boxwatch::Disarm();
    EXPECT_TRUE(box.seen);
    EXPECT_NE(box.text.find(L"File=.\\main_create"), std::wstring::npos);
    testkit::TakeQuitMessage();
    EXPECT_EQ(MainWindow, nullptr);
    EXPECT_EQ(FindRunningCopy(L"QUILLON", L"다이어리"), nullptr);
    EXPECT_EQ(OutlookApp, nullptr);
    EXPECT_EQ(ToolbarImageList, nullptr);
    EXPECT_EQ(MainMenuBar, nullptr);
    EXPECT_FALSE(DiaryVolumeMounted);
    EXPECT_EQ(SettingsText(), std::string(kCustomRecord));
}

// A yearly anniversary mirror made before the start, and with withRecord
// the anniversary record that names it; its object id.
CEOID MirrorMadeBeforeTheStart(bool withRecord)
{
    // The function returns 0 if COM creation or logon fails; the test treats 0 as no mirror.
    CEOID mirror = 0;
    CoInitializeEx(nullptr, 0);
    IPOutlookApp* app = nullptr;
    if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                reinterpret_cast<void**>(&app))) ||
        FAILED(app->Logon(0)))
        return 0;
    // The shared OutlookApp is set only while the mirror is made and is cleared before returning,
    // so InitInstance finds it null.
    OutlookApp = app;
    mirror = CreateAnniversaryAppointment(L"2007-05-01", L"10:00", L'0', 0, L"[기념] 창립", L"");
    if (withRecord && probe::MountVolume(L"\\pim.vol", false)) {
        wchar_t time[6] = L"10:00";
        CreateAnniversaryDatabase();
        // Record 10001 names the mirror through its object id, the value returned by
        // CreateAnniversaryAppointment.
        InsertAnniversaryRecord(10001, L"창립", L'0', L"05/01", L'0', L'1', L'0', 0, time, L"", L"05", L"01", mirror,
                                L"");
        probe::UnmountVolume();
    }
    app->Logoff();
    app->Release();
    OutlookApp = nullptr;
    return mirror;
}

// A save killed between its mirror and its record leaves the mirror noted;
// the next start takes it out, unless a record names it.
TEST_F(MainWindowTest, TheStartTakesOutTheMirrorOfAnUnfinishedSave)
{
    for (bool withRecord : {false, true}) {
        SCOPED_TRACE(withRecord ? "the record names the mirror" : "no record names the mirror");
        const CEOID mirror = MirrorMadeBeforeTheStart(withRecord);
        ASSERT_NE(mirror, 0u);
        // The pending-mirror value is set to the oid, as a save killed between its two steps would
        // leave it.
        WriteRegistryDword(HKEY_LOCAL_MACHINE, kDiaryRegistryKey, L"PendingAnniversaryMirror", mirror);
        ASSERT_TRUE(InitInstance(GetModuleHandleW(nullptr), SW_SHOW));
        EXPECT_EQ(AppointmentFromOid(mirror).Get() != nullptr, withRecord);
        // The default of 1 makes a missing value fail the check; only a value written back as 0
        // passes.
        EXPECT_EQ(ReadRegistryDword(HKEY_LOCAL_MACHINE, kDiaryRegistryKey, L"PendingAnniversaryMirror", 1), 0u);
        DestroyWindow(MainWindow);
        EXPECT_TRUE(testkit::TakeQuitMessage());
        // Unregistering the class lets the second pass start a fresh main window.
        UnregisterClassW(L"QUILLON", GetModuleHandleW(nullptr));
    }
}

}  // namespace
