// Glimmor.dll on the device's Today screen with the weather server
// stand-in: the feed downloaded as the item starts, the strip with large
// and then small icons, the text without weather, and each pop-up over the
// Today screen, pictured.
#include "core/db_access.h"
#include "core/link_tables.h"
#include "core/settings_file.h"
#include "platform/outlook/client_values.h"
#include "tests/hosts/today_items.h"
#include "tests/popups/weather_fixture.h"
#include "tests/support/device_clock.h"
#include "tests/today/new_items.h"
#include "today/outlook_session.h"
#include "today/paint_tools.h"
#include "today/resource.h"
#include "today/weather_store.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace weathertest;
using poomclient::Date;
using todaytest::Ascii;
using todaytest::Hex;
using todaytest::operator+;

// The name the item is registered under in SetUp, quotes included.
constexpr wchar_t kItemName[] = L"\"Glimmor\"";
// The window class Item() looks for among the host window's child windows.
constexpr wchar_t kItemClass[] = L"GlimmorWndClass";
// The address SetWeatherHost points the item at and the WeatherServer of each case listens on, so
// the item's download reaches the test's server.
constexpr wchar_t kAddress[] = L"127.0.0.24";
// The upper bound for every PumpUntil wait here; a condition still unmet by then fails the wait
// instead of hanging the test.
constexpr DWORD kQueryLimitMs = 10000;
// Where the rows and cells stand with the clock off, the weather line on
// and a span of one day without weekday names (see the item's layout).
constexpr int kLargeWeatherListTop = 55;
// The height of one schedule row; taps aim at a row's middle, so the second row is hit at 55 + 14
// + 7 = 76 pixels down.
constexpr int kRowHeight = 14;
// A point inside the strip's first weather cell, which opens the weather pop-up on the first day.
constexpr POINT kFirstWeatherCell = {40, 18};
// X positions within a row: the linked name column opens the contact card, and the text column
// opens the detail pop-up.
constexpr int kNameX = 25;
constexpr int kTextX = 150;

// Builds the settings record the item reads as it starts. It begins from the defaults, then sets
// the weather line and icon size chosen by the case (1 for large icons, 0 for small), region code
// 1, and the layout the row constants assume.
DiarySettings HostSettings(bool weather, int iconSize)
{
    // Parsing no bytes yields the default settings; each field the tests depend on is then set
    // explicitly.
    DiarySettings settings = ParseSettingsRecord(nullptr, 0, RGB(0, 0, 0));
    settings.TodayShowWeather = weather ? 1 : 0;
    settings.WeatherIconSize = iconSize;
    settings.WeatherRegion = 1;
    settings.TodayShowClock = 0;
    settings.TodaySpan = 0;
    settings.TodayShowWeekday = 0;
    settings.TodayShowReminderPriority = 0;
    settings.TodayOnlyBusyDays = 1;
    return settings;
}

// A fatal assertion inside a void helper only returns from the helper. A failed write is still
// reported, but the calling test carries on.
void WriteSettings(const DiarySettings& settings)
{
    const std::string record = FormatSettingsRecord(settings);
    ASSERT_TRUE(testkit::WriteFileBytes(L"\\Windows\\Quillon.ini", Bytes(record.begin(), record.end())));
}

// The item's own session on the device's volume and Pocket Outlook, from
// this process, for what a case puts there before the item starts.
class DeviceSession {
public:
    // A message-only window (parent HWND_MESSAGE) receives Pocket Outlook's notices for as long as
    // the session is open; it is never shown.
    DeviceSession() : notices_(CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
        OpenPocketOutlook(notices_);
    }
    // Outlook is closed before the window it was opened with is destroyed.
    ~DeviceSession()
    {
        ClosePocketOutlook();
        DestroyWindow(notices_);
    }
    // Not copyable: a copy would close the session and destroy the window twice.
    DeviceSession(const DeviceSession&) = delete;
    DeviceSession& operator=(const DeviceSession&) = delete;

private:
    HWND notices_;
};

class PopupsOnTheTodayScreen : public testing::Test {
protected:
    // Each case starts from a cleared device log and item list, a posed clock, and no saved last
    // weather date, so the item downloads at start whenever a host is set. The item is registered
    // last.
    void SetUp() override
    {
        hosttest::ClearDeviceLog();
        hosttest::ClearItems();
        // Every date the assertions expect, such as the pop-up's first day and the saved last
        // date, follows from this posed day.
        ASSERT_TRUE(testkit::PoseDeviceTime(2024, 5, 7, 9, 0));
        DeleteFileW(L"\\Windows\\GlimmorM.ini");
        DeleteFileW(kLastWeatherDateFile);
        SetWeatherHost(kAddress);
        hosttest::RegisterItem(hosttest::ItemKey{.name = kItemName, .dll = L"\\Windows\\Glimmor.dll", .options = 1});
    }
    // The host is closed first, so the item is gone before its registration, weather host and
    // clock are undone.
    void TearDown() override
    {
        host_.Close();
        hosttest::ClearItems();
        SetWeatherHost(nullptr);
        testkit::RestoreDeviceTime();
        DeleteFileW(L"\\Windows\\Quillon.ini");
    }

    // Starts the Today host, then pumps messages until the item's window exists and has a positive
    // client height, that is, until it has laid itself out.
    void StartHost()
    {
        ASSERT_TRUE(host_.Start());
        ASSERT_TRUE(testkit::PumpUntil([&] { return Item() && testkit::ClientRectOf(Item()).bottom > 0; },
                                       kQueryLimitMs))
            << "the item took no height";
    }
    // Searched afresh on each call; null before the host starts or after it closes.
    HWND Item() const { return FindWindowExW(host_.Window(), nullptr, kItemClass, nullptr); }
    // A press and a release at one point in the item's client coordinates. Each is sent with a 10
    // s timeout and SMTO_ABORTIFHUNG, so a hung item fails the check instead of blocking the test.
    void TapItem(POINT at)
    {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(Item(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y), SMTO_ABORTIFHUNG, 10000, &answer);
        SendMessageTimeoutW(Item(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y), SMTO_ABORTIFHUNG, 10000, &answer);
    }
    // The item's pop-up of that title, once it is shown.
    HWND ShownPopup(const wchar_t* title)
    {
        HWND popup = nullptr;
        testkit::PumpUntil(
            [&] {
                // #32770 is the dialog window class; a pop-up is found among top-level windows by
                // that class and its exact title.
                popup = FindWindowW(L"#32770", title);
                return popup && IsWindowVisible(popup);
            },
            kQueryLimitMs);
        // Checked again after the wait, so a pop-up that was found but never shown yields null
        // just as a missing one does.
        return popup && IsWindowVisible(popup) ? popup : nullptr;
    }
    // Pumps before and after a synchronous redraw of the host and all its children, so the capture
    // holds finished painting rather than a half-drawn frame.
    void Screenshot(const std::wstring& name)
    {
        testkit::PumpFor(400);
        RedrawWindow(host_.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        testkit::PumpFor(600);
        testkit::SaveScreenshot(testkit::CaptureWindow(host_.Window()), name);
    }

    hosttest::TodayHost host_;
};

TEST_F(PopupsOnTheTodayScreen, TheFeedIsDownloadedAtTheStartAndShownWithLargeThenSmallIcons)
{
    WriteSettings(HostSettings(true, 1));
    WeatherServer server(kAddress, FixtureFeed());
    ASSERT_TRUE(server.Listening());
    StartHost();
    // One connection at start, in which the server sent the whole feed of 70 records of 84 bytes
    // (5880 bytes) and the item sent nothing.
    const std::vector<std::wstring> connections = server.WaitForConnections(1);
    ASSERT_EQ(connections.size(), 1u);
    EXPECT_NE(connections[0].find(L"sent 5880 bytes, received 0 bytes"), std::wstring::npos);
    // Storing the feed saves the posed day as the last weather date, exactly ten ASCII bytes.
    EXPECT_EQ(Hex(testkit::ReadFileBytes(kLastWeatherDateFile)), Hex(Ascii("2024-05-07")));
    Screenshot(L"weather_strip_large");

    // The first cell opens the pop-up on the first day, which is why the date and rain lines are
    // those of the posed day.
    TapItem(kFirstWeatherCell);
    HWND weather = ShownPopup(L"■ 날씨[서울/경기 지역]");
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(testkit::WindowText(GetDlgItem(weather, IDC_WEATHER_DATE)), L"5월 7일 (화)");
    EXPECT_EQ(testkit::WindowText(GetDlgItem(weather, IDC_WEATHER_RAIN)), L"강수확률:오전(30％)/오후(0％)");
    Screenshot(L"popup_weather");
    SendMessageW(weather, WM_CLOSE, 0, 0);

    // Switches to small icons. The item removes the empty Quillon3.qmk file once it has taken the
    // change up, so the wait for its removal comes before the picture.
    WriteSettings(HostSettings(true, 0));
    ASSERT_TRUE(testkit::WriteFileBytes(L"\\Windows\\Quillon3.qmk", {}));
    ASSERT_TRUE(testkit::PumpUntil([] { return !testkit::FileExists(L"\\Windows\\Quillon3.qmk"); }, kQueryLimitMs));
    Screenshot(L"weather_strip_small");
    testkit::PumpFor(300);
    EXPECT_EQ(server.Connections().size(), 1u);  // one download a day
}

// Whether a pixel holds ink: visibly darker than the white page.
bool Inked(COLORREF colour)
{
    // Ink means a channel sum below 705 (765 − 60). For example, grey 128,128,128 sums to 384 and
    // counts as ink, while 250,250,250 sums to 750 and does not. A CLR_INVALID read never counts
    // as ink.
    return colour != CLR_INVALID && GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 255 - 60;
}

// Where the text, drawn in the item's font centred across the width, lies
// in the picture: the pixels its ink and the picture's differ in, at the
// height where they differ least (the whole ink of the text when the
// picture holds nothing like it).
int InkNotMatchingText(const testkit::Image& picture, const wchar_t* text)
{
    // Both the drawn line and every band compared against the picture are 24 pixels high.
    const int lineHeight = 24;
    // A white canvas as wide as the picture, so text centred across it lands where the item
    // centres it across the same width.
    testkit::Canvas line(picture.width, lineHeight, RGB(255, 255, 255));
    // The old font is put back after drawing, before the canvas's DC is used further.
    HGDIOBJ oldFont = SelectObject(line.dc(), ItemFont());
    SetBkMode(line.dc(), TRANSPARENT);
    SetTextColor(line.dc(), RGB(0, 0, 0));
    RECT place = {0, 0, picture.width, lineHeight};
    DrawTextW(line.dc(), text, -1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(line.dc(), oldFont);
    // The text's own ink count is the most a band can differ by when the picture holds nothing
    // like the text, so it seeds the minimum.
    int textInk = 0;
    for (int y = 0; y < lineHeight; ++y) {
        for (int x = 0; x < picture.width; ++x)
            textInk += Inked(line.At(x, y));
    }
    int least = textInk;
    // The band slides down one pixel at a time. A picture shorter than 24 rows is never compared,
    // and the result is then the whole ink count.
    for (int top = 0; top + lineHeight <= picture.height; ++top) {
        int differing = 0;
        // Counting for a band stops as soon as it can no longer beat the best band so far.
        for (int y = 0; y < lineHeight && differing < least; ++y) {
            for (int x = 0; x < picture.width; ++x)
                differing += Inked(line.At(x, y)) != Inked(picture.At(x, top + y));
        }
        least = std::min(least, differing);
    }
    // 0 means some band of the picture has exactly the text's ink pixels and no others.
    return least;
}

TEST_F(PopupsOnTheTodayScreen, WithoutAFeedTheStripSaysSo)
{
    // With no host the item cannot download, so no last date file may appear.
    SetWeatherHost(nullptr);
    {
        // The weather database is deleted inside a session of its own, which closes before the
        // item starts.
        DeviceSession session;
        DeleteWeatherDatabase();
    }
    WriteSettings(HostSettings(true, 1));
    StartHost();
    EXPECT_FALSE(testkit::FileExists(kLastWeatherDateFile));
    Screenshot(L"weather_none");
    // The strip must show the no-weather text pixel for pixel, as the item's font draws it
    // centred.
    EXPECT_EQ(InkNotMatchingText(testkit::CaptureWindow(Item()), L"등록된 '날씨정보'가 없습니다"), 0);
}

// A kill between the two renames of a swap left the stored weather aside:
// the item's start brings it back before it reads the weather, and the
// strip shows it.
TEST_F(PopupsOnTheTodayScreen, TheStartBringsBackTheWeatherASwapPutAside)
{
    SetWeatherHost(nullptr);
    {
        DeviceSession session;
        ASSERT_TRUE(StoreWeatherFeed(FixtureRecords()));
        // After the rename the weather sits under the outgoing name only, as a kill between the
        // two renames would leave it, so the store finds no database.
        ASSERT_TRUE(RenameOwnDatabase(kWeatherDatabase, kOutgoingWeatherDatabase));
        ASSERT_FALSE(ReadStoredWeather().databaseFound);
    }
    // The last date of the posed day is saved, as a stored feed of that day would have left it.
    ASSERT_TRUE(testkit::WriteFileBytes(kLastWeatherDateFile, Ascii("2024-05-07")));
    WriteSettings(HostSettings(true, 1));
    StartHost();
    TapItem(kFirstWeatherCell);
    HWND weather = ShownPopup(L"■ 날씨[서울/경기 지역]");
    ASSERT_NE(weather, nullptr);
    EXPECT_EQ(testkit::WindowText(GetDlgItem(weather, IDC_WEATHER_DATE)), L"5월 7일 (화)");
    // The host is closed before this process opens its own session to check what the item's start
    // left behind.
    host_.Close();

    DeviceSession session;
    // All 70 records are back under the weather name, and no table remains under the outgoing
    // name.
    EXPECT_EQ(ReadStoredWeather().records.size(), 70u);
    EXPECT_FALSE(WithOwnDatabase(kOutgoingWeatherDatabase, kUnsorted, [](HANDLE) {}));
}

TEST_F(PopupsOnTheTodayScreen, EachPopUpOverTheTodayScreen)
{
    {
        // The contact and the appointment are made and linked in this process before the item
        // starts, so the item finds them at its first read.
        DeviceSession session;
        IContact* contact = todaytest::NewItem<IContact>(olContactItem, IID_IContact);
        ASSERT_NE(contact, nullptr);
        contact->put_LastName(poomclient::Text(L"홍"));
        contact->put_FirstName(poomclient::Text(L"길동"));
        contact->put_CompanyName(poomclient::Text(L"가나상사"));
        contact->put_MobileTelephoneNumber(poomclient::Text(L"010-1234-5678"));
        contact->put_Email1Address(poomclient::Text(L"hong@example.kr"));
        const CEOID contactOid = todaytest::SaveAndRelease(contact);
        IAppointment* appointment = todaytest::NewItem<IAppointment>(olAppointmentItem, IID_IAppointment);
        ASSERT_NE(appointment, nullptr);
        appointment->put_Subject(poomclient::Text(L"치과"));
        appointment->put_Location(poomclient::Text(L"강남"));
        appointment->put_Body(poomclient::Text(L"스케일링 예약"));
        appointment->put_Start(Date(2024, 5, 7, 10, 0));
        appointment->put_End(Date(2024, 5, 7, 11, 0));
        appointment->put_ReminderSet(VARIANT_TRUE);
        const CEOID appointmentOid = todaytest::SaveAndRelease(appointment);
        ASSERT_NE(contactOid, 0u);
        ASSERT_NE(appointmentOid, 0u);
        // The link table must exist before the link is added; the card opens through this link.
        CreatePlanLinkDatabase();
        AddPlanLink(contactOid, appointmentOid);
    }
    WriteSettings(HostSettings(true, 1));
    WeatherServer server(kAddress, FixtureFeed());
    ASSERT_TRUE(server.Listening());
    StartHost();
    // 55 + 14 + 7 = 76 pixels down.
    const int rowMiddle = kLargeWeatherListTop + kRowHeight + kRowHeight / 2;  // the second row: the appointment

    // The text column of the appointment's row opens the detail pop-up.
    TapItem(POINT{kTextX, rowMiddle});
    HWND detail = ShownPopup(L"■ 일정");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(testkit::WindowText(GetDlgItem(detail, IDC_DETAIL_SUBJECT)), L"치과");
    EXPECT_EQ(testkit::WindowText(GetDlgItem(detail, IDC_DETAIL_THIRD)), L"2024-05-07 10:00");
    Screenshot(L"popup_detail");

    // The name column of the same row opens the card, and showing the card hides the detail
    // pop-up.
    TapItem(POINT{kNameX, rowMiddle});
    HWND card = ShownPopup(L"■ 연락처");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(IsWindowVisible(detail));
    EXPECT_EQ(testkit::WindowText(GetDlgItem(card, IDC_CARD_NAME1)), L"홍길동(가나상사)");
    Screenshot(L"popup_card");

    // The pick-date command is sent as the item's menu sends it; showing the calendar hides the
    // card.
    SendMessageW(Item(), WM_COMMAND, IDM_PICK_DATE, 0);
    HWND calendar = ShownPopup(L"■ 달력");
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(IsWindowVisible(card));
    Screenshot(L"popup_pick_date");
}

}  // namespace
