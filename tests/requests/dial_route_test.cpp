// The dial route over the device profiles: each phone model's adapter
// reaches its stand-in (the call request, the HP and LG phones' record, the
// test phone library's dial), and nothing happens or shows without a number,
// a phone window or a library.
#include "core/build_variant.h"
#include "core/outlook_items.h"
#include "core/outlook_probes.h"
#include "core/today_request_format.h"
#include "lists/contact_filters.h"
#include "lists/contacts_cache.h"
#include "mainwindow/device_class.h"
#include "mainwindow/item_commands.h"
#include "mainwindow/request_hooks.h"
#include "mainwindow/dial_adapters.h"
#include "mainwindow/phone_requests.h"
#include "mainwindow/state.h"
#include "tests/requests/requests_fixture.h"
#include "tests/shell/support.h"
#include "tests/support/box_watch.h"
#include "tests/support/standins.h"
#include "tests/views/main_window_fixture.h"
#include "platform/outlook/client_values.h"
#include "resources/resource.h"

#include <memory>

namespace requests {
namespace {

using testkit::FirstDifference;
using testkit::PacketBytes;
using testkit::StandinProgram;

constexpr wchar_t kNumber[] = L"0101234567";
constexpr wchar_t kName[] = L"홍길동";
// Exact line logged for a dial that goes out as a call request; Recorded keeps it because it
// starts with "PhoneMakeCall:". The comment field is empty because RouteDial is given only a
// number and a name.
constexpr wchar_t kCallRequest[] =
    L"PhoneMakeCall: dest=\"0101234567\" app=\"Quillon\" party=\"홍길동\" comment=\"\"";
// Exact line the test phone library logs for a dial; type=1 and the empty text match what the
// linked-build test records as "0101234567 1 \"\"".
constexpr wchar_t kLibraryDial[] = L"Test phone library: Telvo_EXT_Dial number=\"0101234567\" type=1 text=\"\"";

struct Standin {
    const wchar_t* program;
    const wchar_t* windowClass;
    const wchar_t* title;
};
const Standin kHpPhone = {L"HpPhone.exe", L"WCE_HPPHONE", L"HP Phone"};
// These two entries share a program and class and differ only in title, so which window the route
// picked shows only in the title of the logged packet line.
const Standin kLgPdaPhone = {L"LgPhone.exe", L"AfxFrameOrView42u", L"LG_PDAPHONE"};
const Standin kLgPhone = {L"LgPhone.exe", L"AfxFrameOrView42u", L"LG PHONE"};
const Standin kNatePhone = {L"NatePhone.exe", L"AfxTelvoNatePhone", L"Telvo Phone"};

// Every trace a dial can leave: call requests, packets the phone stand-ins
// took, the test library's dials.
std::vector<std::wstring> Recorded(const LogMark& mark)
{
    // Keeps only dial traces from the log since the mark, so unrelated log lines do not disturb
    // the comparisons.
    std::vector<std::wstring> lines;
    for (const std::wstring& line : mark.Since(L"")) {
        // A packet line may hold ": WM_COPYDATA" anywhere, while call requests and library dials
        // match only as prefixes (rfind at position 0).
        const bool packet = line.find(L": WM_COPYDATA") != std::wstring::npos;
        if (packet || line.rfind(L"PhoneMakeCall:", 0) == 0 || line.rfind(L"Test phone library:", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

std::wstring PacketLine(const wchar_t* title, size_t bytes, int code)
{
    return std::wstring(L"Standin ") + title + L": WM_COPYDATA code=" + std::to_wstring(code) +
           L" wparam=0 bytes=" + std::to_wstring(bytes);
}

class DialRouteTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (auto& standin : running_)
            standin->Stop();
        PutPhoneLibrary(PhoneLibrary::None);
        ClassifyThisDevice();  // back to this run's own profile
    }

    // Poses as the profile's device, as the start-up classifies it.
    void PoseAs(const wchar_t* profile)
    {
        // The profile override lasts only for this scope, so ClassifyThisDevice must run inside
        // it; the tests then read the values that classification left behind.
        shelltest::ScopedProfile posed(shelltest::ProfilePath(profile));
        ClassifyThisDevice();
    }

    void StartStandin(const Standin& standin)
    {
        running_.push_back(std::make_unique<StandinProgram>(standin.program, standin.windowClass, standin.title));
        // ASSERT_TRUE in a void helper returns only from this helper; the calling test carries on
        // after a failed start.
        ASSERT_TRUE(running_.back()->Start(standin.title)) << "no window of " << testing::PrintToString(standin.title);
    }

    std::vector<std::unique_ptr<StandinProgram>> running_;
};

struct RouteCase {
    const wchar_t* profile;
    int phoneModel;
    std::vector<Standin> standins;
    PhoneLibrary library;
    std::vector<std::wstring> recorded;
};

TEST_F(DialRouteTest, EachPhoneModelDialsThroughItsAdapter)
{
    // In the sixth case both windows run under the "lg" profile, and the expected trace names only
    // the title the fourth case uses, so exactly one window receives the record.
    const RouteCase cases[] = {
        {L"default", kPhoneOther, {}, PhoneLibrary::None, {kCallRequest}},
        {L"samsung-m4500", kPhoneSamsung, {}, PhoneLibrary::None, {kCallRequest}},
        {L"hp-rw6100", kPhoneHp, {kHpPhone}, PhoneLibrary::None, {PacketLine(L"HP Phone", 592, 2410)}},
        {L"lg", kPhoneLg, {kLgPdaPhone}, PhoneLibrary::None, {PacketLine(L"LG_PDAPHONE", 592, 2410)}},
        {L"lg-phone", kPhoneLg, {kLgPhone}, PhoneLibrary::None, {PacketLine(L"LG PHONE", 592, 2410)}},
        {L"lg", kPhoneLg, {kLgPhone, kLgPdaPhone}, PhoneLibrary::None, {PacketLine(L"LG_PDAPHONE", 592, 2410)}},
        // The model text read for dialing holds 7 characters: every Harrowell
        // device dials through the library, none straight to its phone.
        {L"harrowell", kPhoneHarrowell, {kNatePhone}, PhoneLibrary::WithDial, {kLibraryDial}},
    };
    // The record expected in any packet carrying the dial record code: 592 bytes, with the number
    // written wide at offset 0 and the name at offset 72.
    const std::vector<uint8_t> record = PacketBytes(592).Wide(0, kNumber).Wide(72, kName).Bytes();
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.profile) + " with " + std::to_string(c.standins.size()) + " stand-ins");
        for (const Standin& standin : c.standins)
            StartStandin(standin);
        PutPhoneLibrary(c.library);
        PoseAs(c.profile);
        // A wrong classification ends the test here, so traces are never compared against another
        // model's route.
        ASSERT_EQ(PhoneModel, c.phoneModel);

        LogMark mark;
        // Arms the message-box watch for this thread; Disarm reports whether a box was shown
        // during the dial.
        boxwatch::ArmForThisThread();
        RouteDial(kNumber, kName);
        testkit::PumpFor(100);
        EXPECT_FALSE(boxwatch::Disarm().seen);
        EXPECT_EQ(Recorded(mark), c.recorded);
        for (const Standin& standin : c.standins) {
            std::vector<testkit::StandinPacket> packets = testkit::StandinPackets(standin.title);
            if (!packets.empty() && packets.back().code == kPhoneDialRecordCode) {
                EXPECT_EQ(FirstDifference(packets.back().bytes, record), "") << testing::PrintToString(standin.title);
            }
        }
        TearDown();
        running_.clear();
    }
}

// The phone-linked build dials through its linked library on every device,
// whatever the phone model would take.
std::vector<std::wstring> g_linkedDials;

// Takes the place of the linked library's dial: records number, type and text as one line, e.g.
// "0101234567 1 \"\"", and returns -1.
int RecordLinkedDial(const wchar_t* number, int type, const wchar_t* text)
{
    g_linkedDials.push_back(std::wstring(number) + L" " + std::to_wstring(type) + L" \"" + text + L"\"");
    return -1;
}

TEST_F(DialRouteTest, ThePhoneLinkedBuildDialsThroughItsLibraryOnEveryDevice)
{
    // While LinkedPhoneDial is set, each profile's dial must reach it exactly once and leave no
    // call request, packet or library trace.
    LinkedPhoneDial = RecordLinkedDial;
    for (const wchar_t* profile : {L"default", L"ce3-nate", L"hp-rw6100", L"harrowell", L"samsung-m4500"}) {
        SCOPED_TRACE(testing::PrintToString(profile));
        PoseAs(profile);
        g_linkedDials.clear();
        LogMark mark;
        RouteDial(kNumber, kName);
        EXPECT_EQ(g_linkedDials, std::vector<std::wstring>{L"0101234567 1 \"\""});
        EXPECT_EQ(Recorded(mark), std::vector<std::wstring>());
    }
    LinkedPhoneDial = nullptr;
}

// OemInfo holds the whole OEM text while DialModelString keeps only its first seven characters,
// and with that text the chosen adapter is the library dial, as the routing case for this profile
// expects.
TEST_F(DialRouteTest, AHarrowellDeviceReadsAModelTextThatNamesNoModel)
{
    PoseAs(L"harrowell");
    EXPECT_EQ(std::wstring(OemInfo), L"HARROWELL");
    EXPECT_EQ(std::wstring(DialModelString), L"HARROWE");
    EXPECT_EQ(DialAdapterOfDevice(), DialByTelvo);
}

TEST_F(DialRouteTest, WithoutANumberNothingIsSent)
{
    StartStandin(kHpPhone);
    StartStandin(kLgPdaPhone);
    PutPhoneLibrary(PhoneLibrary::WithDial);
    for (const wchar_t* profile : {L"default", L"hp-rw6100", L"lg", L"harrowell"}) {
        SCOPED_TRACE(testing::PrintToString(profile));
        PoseAs(profile);
        LogMark mark;
        RouteDial(L"", kName);
        // A null number must leave no trace, just like the empty one.
        RouteDial(nullptr, kName);
        testkit::PumpFor(100);
        EXPECT_EQ(Recorded(mark), std::vector<std::wstring>());
    }
}

TEST_F(DialRouteTest, WithoutAPhoneWindowOrLibraryNothingHappensOrShows)
{
    const struct {
        const wchar_t* profile;
        PhoneLibrary library;
    } cases[] = {
        {L"hp-rw6100", PhoneLibrary::None},
        {L"lg", PhoneLibrary::None},
        {L"lg-phone", PhoneLibrary::None},
        {L"harrowell", PhoneLibrary::None},
        {L"harrowell", PhoneLibrary::WithoutDial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.profile));
        PutPhoneLibrary(c.library);
        PoseAs(c.profile);
        LogMark mark;
        boxwatch::ArmForThisThread();
        RouteDial(kNumber, kName);
        testkit::PumpFor(100);
        // No message box may appear either: the missing target is passed over silently.
        EXPECT_FALSE(boxwatch::Disarm().seen);
        EXPECT_EQ(Recorded(mark), std::vector<std::wstring>());
    }
}

// Calls the adapter directly, without RouteDial, so the profile in effect does not decide the
// route.
TEST_F(DialRouteTest, TheNatePhoneGetsItsDialPacket)
{
    LogMark before;
    DialByNatePhone(kNumber, kName);  // no window: nothing
    EXPECT_EQ(Recorded(before), std::vector<std::wstring>());

    StartStandin(kNatePhone);
    std::vector<testkit::StandinPacket> packets =
        testkit::StandinPacketsOf(L"Telvo Phone", [] { DialByNatePhone(kNumber, kName); });
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].code, 1u);
    EXPECT_EQ(packets[0].wParam, 0u);
    // The expected packet is 252 bytes: 32-bit 50000 at offset 0, 32-bit 1 at offset 4, then the
    // number as narrow text from offset 8.
    EXPECT_EQ(FirstDifference(packets[0].bytes, PacketBytes(252).U32(0, 50000).U32(4, 1).Text(8, "0101234567").Bytes()),
              "");
}

// A dial request of the Today item goes through the dial command to the
// device's phone; the view number stays as it was.
TEST_F(DialRouteTest, ATodayDialRequestReachesThePhone)
{
    // Item commands and request hooks are installed so the request timer reads the Today request
    // file.
    views::ResetViews();
    InstallItemCommands();
    SetRequestHooks();
    StartStandin(kHpPhone);
    PoseAs(L"hp-rw6100");
    // The task view is shown first; the final check proves the dial request leaves the view
    // unchanged.
    SendMessageW(MainWindow, WM_COMMAND, IDC_TASK_VIEW_TAB, 0);
    // "0101234567" and "홍길동" (code page 949) right-aligned, contact 7.
    WriteRequestFile(Repeat(' ', 10) + Raw("0101234567") + Repeat(' ', 24) + Raw("\xC8\xAB\xB1\xE6\xB5\xBF") +
                     Raw("\x01\x01\x01\x08"));
    std::vector<testkit::StandinPacket> packets = testkit::StandinPacketsOf(
        L"HP Phone", [] { SendMessageW(MainWindow, WM_TIMER, kTimerTodayRequests, 0); });
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].code, kPhoneDialRecordCode);
    EXPECT_EQ(FirstDifference(packets[0].bytes, PacketBytes(592).Wide(0, kNumber).Wide(72, kName).Bytes()), "");
    EXPECT_EQ(CurrentView, kTaskView);
    views::ResetViews();
}

// Saves a contact with the given names, mobile number and address, then reloads the contacts cache
// and marks the database seen; returns its object id, or 0 when creating or saving fails.
CEOID AddContact(const wchar_t* last, const wchar_t* first, const wchar_t* mobile, const wchar_t* email)
{
    ComRef<IContact> contact = NewContactItem();
    if (!contact)
        return 0;
    contact->put_LastName(poomclient::Text(last));
    contact->put_FirstName(poomclient::Text(first));
    contact->put_MobileTelephoneNumber(poomclient::Text(mobile));
    contact->put_Email1Address(poomclient::Text(email));
    if (contact->Save() != S_OK)
        return 0;
    const CEOID oid = OidOf(contact.Get());
    // The item reference is released before the cache is reloaded.
    contact.Reset();
    ReloadContactsCache();
    MarkContactsDatabaseSeen();
    return oid;
}

std::vector<std::wstring> CardTexts()
{
    std::vector<std::wstring> texts;
    for (HWND line : CardLines)
        texts.push_back(testkit::WindowText(line));
    return texts;
}

// A mail request of the Today item while the card of another contact is
// open: the mail goes to the requested contact, and the card still shows
// its own contact, whose dial button calls it.
TEST_F(DialRouteTest, ATodayMailRequestLeavesTheOpenCardWithItsContact)
{
    views::ResetViews();
    InstallItemCommands();
    SetRequestHooks();
    PoseAs(L"default");
    ASSERT_NE(OutlookApp, nullptr);
    // owner is the contact shown on the card; requested is the contact the mail request names.
    const CEOID owner = AddContact(L"카", L"드", L"010-1111-2222", L"card@example.com");
    const CEOID requested = AddContact(L"다", L"른", L"010-3333-4444", L"other@example.com");
    ASSERT_NE(owner, 0u);
    ASSERT_NE(requested, 0u);
    SendMessageW(MainWindow, WM_COMMAND, IDC_CONTACT_VIEW_TAB, 0);
    IndexTab = 0;
    FilterContactsByInitial();
    SelectedContactOid = owner;
    SendItemCommand(ID_CONTACT_CARD_OPEN);
    const std::vector<std::wstring> shown = CardTexts();
    ASSERT_EQ(shown[0], L"카드");

    LogMark mark;
    uint8_t id[4];
    // The request names its contact through the four-byte id EncodeRequestObjectId makes from the
    // object id; the test stops if encoding fails.
    ASSERT_TRUE(EncodeRequestObjectId(requested, id));
    WriteRequestFile(Repeat(' ', 23) + Raw("other@example.com") + Bytes(id, id + 4));
    SendMessageW(MainWindow, WM_TIMER, kTimerTodayRequests, 0);
    const std::wstring mailLine = L"Standin tmail.exe: command line ";
    EXPECT_TRUE(testkit::PumpUntil([&] { return !mark.Since(mailLine).empty(); }, 10000));
    EXPECT_EQ(mark.Since(mailLine), std::vector<std::wstring>{mailLine + L"mailto:other@example.com"});
    // A request for another contact must leave the open card's texts as they were.
    EXPECT_EQ(CardTexts(), shown);

    testkit::Tap(CardLines[7], 5, 5);
    testkit::PumpFor(100);
    EXPECT_EQ(Recorded(mark),
              std::vector<std::wstring>{
                  L"PhoneMakeCall: dest=\"01011112222\" app=\"Quillon\" party=\"카드\" comment=\"\""});

    // The card is closed and both contacts deleted so later tests see neither contact.
    SendItemCommand(ID_CONTACT_CARD_CLOSE);
    for (CEOID oid : {owner, requested})
        ContactFromOid(oid)->Delete();
    ReloadContactsCache();
    views::ResetViews();
}

}  // namespace
}  // namespace requests
