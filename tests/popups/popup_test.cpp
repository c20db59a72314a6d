// The contact card, the pick-date calendar, the weather pop-up and what the
// pop-ups share: one shown at a time, the drag by the title bar, the close
// box.
#include "tests/popups/popup_fixture.h"

#include "core/link_tables.h"
#include "tests/popups/weather_fixture.h"
#include "tests/support/box_watch.h"
#include "today/contact_card.h"
#include "today/detail_popup.h"
#include "today/item_menus.h"
#include "today/layout.h"
#include "today/pen.h"
#include "today/popup_frame.h"
#include "today/request_builders.h"
#include "today/resource.h"
#include "today/weather_dialog.h"
#include "today/weather_store.h"

namespace {

using namespace popuptest;
using todaytest::Ascii;
using todaytest::Date;
using todaytest::HongGildong;
using todaytest::Hex;
using todaytest::operator+;
using todaytest::Repeat;

// The window's top-left corner in screen coordinates, for comparing places before and after a
// drag.
POINT ScreenPlace(HWND window)
{
    const RECT rect = testkit::ScreenRect(window);
    return POINT{rect.left, rect.top};
}

class CardTest : public PopupTest {
protected:
    // The dentist's appointment linked to the card's contact, on the schedule.
    void ShowLinkedAppointment()
    {
        // AddCardContact's contact is the one whose fields the card assertions below expect.
        contact_ = AddCardContact();
        const CEOID appointment = AddAppointment({L"치과", Date(2024, 5, 7, 10, 0), Date(2024, 5, 7, 11, 0)});
        AddPlanLink(contact_, appointment);
        ShowSchedule(0);
        entry_ = EntryOf(L"치과");
        // A precondition of every card test: the row carries the linked contact's name.
        ASSERT_EQ(std::wstring(ScheduleRows[entry_].linkedName), L"홍길동");
    }
    // Both are set by ShowLinkedAppointment and stay 0 and -1 until it runs.
    CEOID contact_ = 0;
    int entry_ = -1;
};

TEST_F(CardTest, TheLinkedNameOpensTheCard)
{
    ShowLinkedAppointment();
    // The name part of the row opens the card and nothing else.
    TapRow(entry_, kRowName);
    ASSERT_TRUE(Shown(kPopupContactCard));
    EXPECT_FALSE(Shown(kPopupDetail));
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_NAME1), L"홍길동(가나상사/영업부)");
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_NAME2), L"과장 본관 3층");
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_MOBILE), L"010-1234-5678");
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_PHONE), L"(02) 555-0101");
    // The contact has no home number, so that field is empty.
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_HOME), L"");
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_MAIL), L"hong@example.kr");
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_MOBILE_LABEL), L"휴대폰");
    EXPECT_EQ(Text(kPopupContactCard, IDC_CARD_PHONE_LABEL), L"전   화");
    // The card spans the screen less one pixel on each side, 50 pixels down and 170 high; on a
    // 240-pixel-wide screen it is 238 wide.
    const RECT place = testkit::ScreenRect(Popup(kPopupContactCard));
    EXPECT_EQ(place.left, 1);
    EXPECT_EQ(place.top, 50);
    EXPECT_EQ(place.right - place.left, GetSystemMetrics(SM_CXSCREEN) - 2);
    EXPECT_EQ(place.bottom - place.top, 170);
    // The row's text still opens the detail pop-up, which hides the card.
    TapRow(entry_, kRowBody);
    EXPECT_TRUE(Shown(kPopupDetail));
    EXPECT_FALSE(Shown(kPopupContactCard));
}

TEST_F(CardTest, ItsButtonsRequestAndAnEmptyNumberKeepsItOpen)
{
    ShowLinkedAppointment();
    const Bytes id = ObjectId(contact_);
    // The name field that dial requests carry: 24 blanks, then the contact's name bytes.
    const Bytes name = Repeat(' ', 24) + HongGildong();
    struct Case {
        const char* what;
        int button;
        Bytes request;  // empty: none, and the card stays open
    };
    // Each number is sent as digits only, with separators dropped, and padded with leading blanks
    // to 20 bytes: 9 + 11 for the mobile, 11 + 9 for the phone. The mail address is padded to 40
    // bytes (25 + 15); an edit request is the object id alone.
    const Case cases[] = {
        {"mobile", IDC_CARD_DIAL_MOBILE, Repeat(' ', 9) + Ascii("01012345678") + name + id},
        {"phone", IDC_CARD_DIAL_PHONE, Repeat(' ', 11) + Ascii("025550101") + name + id},
        {"home, none", IDC_CARD_DIAL_HOME, Bytes()},
        {"mail", IDC_CARD_SEND_MAIL, Repeat(' ', 25) + Ascii("hong@example.kr") + id},
        {"edit", IDC_CARD_EDIT, id},
        {"close", IDC_CARD_CLOSE, Bytes()},
    };
    // The card is opened afresh for each case, since a request closes it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapRow(entry_, kRowName);
        ASSERT_TRUE(Shown(kPopupContactCard));
        // Requested returns the bytes handed over while the press runs; they are compared as hex
        // so a mismatch shows where the bytes differ.
        EXPECT_EQ(Hex(Requested([&] { Press(kPopupContactCard, c.button); })), Hex(c.request));
        // The card stays open only when no request was made and the button was not the close box,
        // which is the home button with no number.
        EXPECT_EQ(Shown(kPopupContactCard), c.request.empty() && c.button != IDC_CARD_CLOSE);
    }
}

// The name of a dial is only what the phone shows: the characters the code
// page lacks are left out and the call goes. An address the code page
// cannot carry would name someone else: nothing is handed over, and the
// user is told.
TEST_F(CardTest, ANameOutsideTheCodePageIsDialledAndAnAddressOutsideItIsTold)
{
    // The first name has one letter outside code page 949, and the last name is a single emoji.
    contact_ = AddContact(L"José", L"\U0001F600");
    IDispatch* dispatch = nullptr;
    // The contact is fetched again by its OID to give it a mobile number and a mail address that
    // uses the same letter.
    ASSERT_TRUE(SUCCEEDED(OutlookApp->GetItemFromOid(static_cast<long>(contact_), &dispatch)) && dispatch);
    IContact* contact = nullptr;
    // QueryInterface may leave contact null; the ASSERT just below catches that after the dispatch
    // has been released.
    dispatch->QueryInterface(IID_IContact, reinterpret_cast<void**>(&contact));
    dispatch->Release();
    ASSERT_NE(contact, nullptr);
    contact->put_MobileTelephoneNumber(poomclient::Text(L"010-1234-5678"));
    contact->put_Email1Address(poomclient::Text(L"josé@example.kr"));
    EXPECT_EQ(contact->Save(), S_OK);
    contact->Release();
    AddPlanLink(contact_, AddAppointment({L"치과", Date(2024, 5, 7, 10, 0), Date(2024, 5, 7, 11, 0)}));
    ShowSchedule(0);
    entry_ = EntryOf(L"치과");

    TapRow(entry_, kRowName);
    ASSERT_TRUE(Shown(kPopupContactCard));
    // Arms a watch for message boxes shown on this thread; Disarm reports whether one was seen,
    // with its caption and text.
    boxwatch::ArmForThisThread();
    // The name field comes to 30 bytes: 27 blanks and the three letters that survive, with the
    // emoji and the letter outside the code page left out.
    EXPECT_EQ(Hex(Requested([&] { Press(kPopupContactCard, IDC_CARD_DIAL_MOBILE); })),
              Hex(Repeat(' ', 9) + Ascii("01012345678") + Repeat(' ', 27) + Ascii("Jos") + ObjectId(contact_)));
    // The dial goes through with no box, and the card closes as it does for any request.
    EXPECT_FALSE(boxwatch::Disarm().seen);
    EXPECT_FALSE(Shown(kPopupContactCard));

    TapRow(entry_, kRowName);
    ASSERT_TRUE(Shown(kPopupContactCard));
    boxwatch::ArmForThisThread();
    // The mail request hands over nothing, and a box with the refusal text tells the user; the
    // card closes all the same.
    EXPECT_EQ(Hex(Requested([&] { Press(kPopupContactCard, IDC_CARD_SEND_MAIL); })), Hex(Bytes()));
    const boxwatch::SeenBox box = boxwatch::Disarm();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"오류");
    EXPECT_EQ(box.text, kRequestRefusedText);
    EXPECT_FALSE(Shown(kPopupContactCard));
}

TEST_F(CardTest, NoCardForARowWithoutAContactOrWhenItIsGone)
{
    ShowLinkedAppointment();
    // The contact is deleted after the schedule was read, so the row still links to it.
    ASSERT_TRUE(DeleteContact(contact_));
    ShowContactCard(entry_);
    EXPECT_FALSE(Shown(kPopupContactCard));
    ShowContactCard(0);  // the today line
    EXPECT_FALSE(Shown(kPopupContactCard));
}

class PickDateTest : public PopupTest {
protected:
    // The month calendar control inside the pick-date pop-up.
    HWND Calendar() const { return GetDlgItem(Popup(kPopupPickDate), IDC_PICK_CALENDAR); }
    // Taps the calendar's cell of that day of the shown month.
    void TapDay(int year, int month, int day)
    {
        // Probes the client area every 2 pixels with MonthCal_HitTest and taps the first point
        // that hits that date. Days of the neighbouring months shown in the grid are skipped.
        HWND calendar = Calendar();
        const RECT client = testkit::ClientRectOf(calendar);
        for (int y = 0; y < client.bottom; y += 2) {
            for (int x = 0; x < client.right; x += 2) {
                MCHITTESTINFO hit = {};
                hit.cbSize = sizeof(hit);
                hit.pt = POINT{x, y};
                MonthCal_HitTest(calendar, &hit);
                // MCHT_CALENDARDATEPREV and MCHT_CALENDARDATENEXT contain the MCHT_CALENDARDATE
                // bits, so they have to be ruled out by exact value.
                if ((hit.uHit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && hit.uHit != MCHT_CALENDARDATEPREV &&
                    hit.uHit != MCHT_CALENDARDATENEXT && hit.st.wYear == year && hit.st.wMonth == month &&
                    hit.st.wDay == day) {
                    testkit::Tap(calendar, x, y);
                    return;
                }
            }
        }
        // A day missing from the shown grid fails the test without a tap.
        ADD_FAILURE() << "no cell for the day";
    }
};

TEST_F(PickDateTest, TheSpanMenuOpensTheCalendarOnTheSpansFirstDay)
{
    ShowSchedule(4);
    SpanStart = Date(2024, 5, 9);
    // MonthCal numbers the week from Monday as 0, so WeekStart 0 must give 6 (Sunday first), and
    // WeekStart 1 must give 0 (Monday first).
    Settings.WeekStart = 0;
    ASSERT_TRUE(OnItemCommand(IDM_PICK_DATE));
    ASSERT_TRUE(Shown(kPopupPickDate));
    EXPECT_EQ(Title(kPopupPickDate), L"■ 달력");
    EXPECT_EQ(LOWORD(MonthCal_GetFirstDayOfWeek(Calendar())), 6);
    SYSTEMTIME selected = {};
    // The calendar's selection is the span's first day, set just above.
    ASSERT_TRUE(MonthCal_GetCurSel(Calendar(), &selected));
    EXPECT_EQ(selected.wMonth, 5);
    EXPECT_EQ(selected.wDay, 9);
    // At least 140 x 170 and large enough for a whole month in the
    // calendar's font, left 20 pixels into the item unless that would
    // leave the screen.
    const RECT place = testkit::ScreenRect(Popup(kPopupPickDate));
    const RECT item = testkit::ScreenRect(ItemWindow);
    const int width = place.right - place.left;
    EXPECT_GE(width, 140);
    EXPECT_GE(place.bottom - place.top, 170);
    // With the item at x 0, a 240-pixel screen and a 150-wide pop-up, this is min(20, 90) = 20.
    // The pop-up is pulled left only when item.left + 20 + width passes the screen edge.
    EXPECT_EQ(place.left, std::min<int>(item.left + 20, GetSystemMetrics(SM_CXSCREEN) - width));
    EXPECT_GE(place.left, 0);
    // The top is where the item's menus open from the title band.
    EXPECT_EQ(place.top, PopupMenuPoint(Bands.title).y);
    EXPECT_EQ(GetWindowLongW(Popup(kPopupPickDate), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    RECT needed = {};
    ASSERT_TRUE(MonthCal_GetMinReqRect(Calendar(), &needed));
    const RECT calendar = testkit::ScreenRect(Calendar());
    // The calendar sits 1 pixel in from the left and 17 pixels down, below the pop-up's own title
    // bar.
    EXPECT_EQ(calendar.left - place.left, 1);
    EXPECT_EQ(calendar.top - place.top, 17);
    // The calendar is at least 138 x 150, never smaller than MonthCal_GetMinReqRect, and lies
    // inside the pop-up.
    EXPECT_GE(calendar.right - calendar.left, std::max<int>(138, needed.right - needed.left));
    EXPECT_GE(calendar.bottom - calendar.top, std::max<int>(150, needed.bottom - needed.top));
    EXPECT_LE(calendar.right, place.right);
    EXPECT_LE(calendar.bottom, place.bottom);

    // The pop-up is hidden and opened again because the first day of the week is taken from
    // Settings at each opening.
    HidePopup(kPopupPickDate);
    Settings.WeekStart = 1;
    ASSERT_TRUE(OnItemCommand(IDM_PICK_DATE));
    EXPECT_EQ(LOWORD(MonthCal_GetFirstDayOfWeek(Calendar())), 0);
}

TEST_F(PickDateTest, APickedDayBecomesTheSpansFirstDay)
{
    AddAppointment({L"월말 회의", Date(2024, 5, 20, 10, 0), Date(2024, 5, 20, 11, 0)});
    ShowSchedule(0);
    ASSERT_TRUE(OnItemCommand(IDM_PICK_DATE));
    // Tapping a day sets the span's first day, closes the calendar and reloads the schedule, which
    // then holds that day's appointment and header.
    TapDay(2024, 5, 20);
    EXPECT_EQ(SpanStart, Date(2024, 5, 20));
    EXPECT_FALSE(Shown(kPopupPickDate));
    EXPECT_GE(EntryOf(L"월말 회의"), 0);
    EXPECT_EQ(std::wstring(HeaderTitle), L"5월 20일 (월)");
}

class WeatherPopupTest : public PopupTest {
protected:
    void SetUp() override
    {
        // The weather is reset and the fixture stored before BuildHotZones, so the strip's cells
        // exist to be tapped.
        PopupTest::SetUp();
        weathertest::ResetWeatherState();
        Settings.TodayShowWeather = 1;
        ASSERT_TRUE(StoreWeatherFeed(weathertest::FixtureRecords()));
        BuildHotZones();
    }
    // Taps the centre of the cell's rectangle through the item's tap handler, which must report
    // the tap as handled.
    void TapWeatherCell(int cell)
    {
        const RECT rect = WeatherCellRect(cell);
        ASSERT_TRUE(OnItemTap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    }
    // The controls for one field have consecutive IDs, one per day block: block 0 is firstId and
    // block 2 is firstId + 2.
    std::wstring Day(int block, int firstId) const { return Text(kPopupWeather, firstId + block); }
};

TEST_F(WeatherPopupTest, ACellShowsThreeDaysFromItsDay)
{
    // Cell 1 is the second day, so the pop-up opens on it with the two days that follow.
    TapWeatherCell(1);
    ASSERT_TRUE(Shown(kPopupWeather));
    EXPECT_EQ(Title(kPopupWeather), L"■ 날씨[서울/경기 지역]");
    EXPECT_EQ(Day(0, IDC_WEATHER_DATE), L"5월 8일 (수)");
    EXPECT_EQ(Day(0, IDC_WEATHER_FORECAST), L"구름많음");
    EXPECT_EQ(Day(0, IDC_WEATHER_TEMPERATURE), L"기온:-12℃/-1℃");
    EXPECT_EQ(Day(0, IDC_WEATHER_RAIN), L"강수확률:오전(0％)/오후(60％)");
    EXPECT_EQ(Day(2, IDC_WEATHER_DATE), L"5월 10일 (금)");
    EXPECT_EQ(Day(2, IDC_WEATHER_FORECAST), L"눈");

    // From day 1, NEXT moves three days on to day 4. Since 4 + 3 reaches the seven days, NEXT is
    // then disabled.
    Press(kPopupWeather, IDC_WEATHER_NEXT);  // days 5-7 of the seven
    EXPECT_EQ(Day(0, IDC_WEATHER_DATE), L"5월 11일 (토)");
    EXPECT_EQ(Day(2, IDC_WEATHER_DATE), L"5월 13일 (월)");
    EXPECT_EQ(Day(2, IDC_WEATHER_TEMPERATURE), L"");  // both temperatures blank
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Popup(kPopupWeather), IDC_WEATHER_NEXT)));
    // PREVIOUS moves back three days to day 1. The next press stops at day 0 rather than going to
    // -2, and PREVIOUS is then disabled.
    Press(kPopupWeather, IDC_WEATHER_PREVIOUS);
    EXPECT_EQ(Day(0, IDC_WEATHER_DATE), L"5월 8일 (수)");
    Press(kPopupWeather, IDC_WEATHER_PREVIOUS);  // back to the first day
    EXPECT_EQ(Day(0, IDC_WEATHER_DATE), L"5월 7일 (화)");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Popup(kPopupWeather), IDC_WEATHER_PREVIOUS)));
}

TEST_F(WeatherPopupTest, TheTitleFollowsTheRegionAndTheLastPageMayBeShort)
{
    // Code 901 selects the region whose title is checked; its days are read before the pop-up is
    // shown from the seventh day, index 6.
    ApplyWeatherRegion(901);
    LoadWeather(WeatherRegionName);
    ASSERT_EQ(WeatherDayCount, 7);
    ShowWeatherDialog(6);
    EXPECT_EQ(Title(kPopupWeather), L"■ 날씨[제주 지역]");
    EXPECT_EQ(Day(0, IDC_WEATHER_DATE), L"5월 13일 (월)");
    // Blocks past the last day are left blank.
    EXPECT_EQ(Day(1, IDC_WEATHER_DATE), L"");
    EXPECT_EQ(Day(1, IDC_WEATHER_RAIN), L"");
    // The third day's first temperature is blank: the second alone.
    EXPECT_EQ(WeatherTemperatureLine(WeatherDays[2]), L"기온:" + std::wstring(WeatherDays[2].value2) + L"℃");
    ShowWeatherDialog(7);  // no such day: nothing new
    EXPECT_EQ(Day(0, IDC_WEATHER_DATE), L"5월 13일 (월)");
}

// The frame's behaviour is shared by every pop-up, so the plain fixture serves.
class FrameTest : public PopupTest {};

TEST_F(FrameTest, TheTitleBarDragsAndTheCloseBoxHides)
{
    AddAppointment({L"치과", Date(2024, 5, 7, 10, 0), Date(2024, 5, 7, 11, 0)});
    ShowSchedule(0);
    ShowItemDetailDialog(EntryOf(L"치과"));
    HWND dialog = Popup(kPopupDetail);
    const POINT before = ScreenPlace(dialog);
    // A press at y 8 lies in the title bar; the release 30 right and 20 down moves the pop-up by
    // the same amount and releases the capture.
    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 8));
    SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(90, 28));
    const POINT after = ScreenPlace(dialog);
    EXPECT_EQ(after.x, before.x + 30);
    EXPECT_EQ(after.y, before.y + 20);
    EXPECT_NE(GetCapture(), dialog);

    // A press below the title bar moves nothing.
    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 40));
    SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(90, 60));
    EXPECT_EQ(ScreenPlace(dialog).x, after.x);

    // The close box lies near the right end of the title bar, so it is placed from the client
    // width.
    const int width = testkit::ClientRectOf(dialog).right;
    // The close box: released outside it, the pop-up stays.
    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width - 8, 8));
    SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(width - 60, 8));
    EXPECT_TRUE(Shown(kPopupDetail));
    // When both the press and the release fall inside the box, the pop-up hides.
    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(width - 8, 8));
    SendMessageW(dialog, WM_LBUTTONUP, 0, MAKELPARAM(width - 6, 10));
    EXPECT_FALSE(Shown(kPopupDetail));
}

TEST_F(FrameTest, OneShownHidesTheOthersAndEachIsMadeOnce)
{
    // Weather is stored so the weather pop-up has days to show.
    weathertest::ResetWeatherState();
    ASSERT_TRUE(StoreWeatherFeed(weathertest::FixtureRecords()));
    AddAppointment({L"치과", Date(2024, 5, 7, 10, 0), Date(2024, 5, 7, 11, 0)});
    ShowSchedule(0);
    ShowItemDetailDialog(EntryOf(L"치과"));
    HWND detail = Popup(kPopupDetail);
    // Each pop-up shown hides the one shown before it.
    ShowWeatherDialog(0);
    EXPECT_FALSE(Shown(kPopupDetail));
    EXPECT_TRUE(Shown(kPopupWeather));
    ASSERT_TRUE(OnItemCommand(IDM_PICK_DATE));
    EXPECT_FALSE(Shown(kPopupWeather));
    EXPECT_TRUE(Shown(kPopupPickDate));
    ShowItemDetailDialog(EntryOf(L"치과"));
    EXPECT_FALSE(Shown(kPopupPickDate));
    // The detail pop-up shown again is the same window, not a new one.
    EXPECT_EQ(Popup(kPopupDetail), detail);
    // Owned by the item's window; the item's end destroys them.
    EXPECT_EQ(GetWindow(detail, GW_OWNER), GetAncestor(ItemWindow, GA_ROOT));
    // DestroyPopups destroys the windows themselves, not just hides them.
    DestroyPopups();
    EXPECT_FALSE(IsWindow(detail));
}

}  // namespace
