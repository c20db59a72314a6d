// Saving an anniversary with its yearly mirror appointment, and deleting
// it: the occurrences' titles and days, the record, failures midway, a save
// under an id in use, and saves and deletes cut by a kill and settled at the
// next start.
#include "core/anniversary_save.h"
#include "core/lunar.h"
#include "core/outlook_items.h"
#include "core/outlook_writers.h"
#include "core/own_databases.h"
#include "core/record_layouts.h"
#include "lists/anniversary_rows.h"
#include "tests/lists/lists_fixture.h"
#include "tests/support/device_clock.h"
#include "tests/support/testkit.h"

#include <gmock/gmock.h>

#include <string>

namespace liststest {
namespace {

constexpr wchar_t kAppointments[] = L"Appointments Database";

std::wstring TextOf(const poomtest::StoredRecord& record, CEPROPID id)
{
    const poomtest::StoredValue* value = record.Find(id);
    return value ? value->text : L"(none)";
}

class AnniversarySaveTest : public ListsTest {
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        // Nothing an earlier case left noted acts on this one's rows.
        ASSERT_TRUE(SettleUnfinishedAnniversary());
    }
    void TearDown() override
    {
        testkit::RestoreDeviceTime();
        ListsTest::TearDown();
    }

    // Saves with the device's date posed in that year.
    bool Save(int savedIn, int32_t id, const wchar_t* title, wchar_t yearKnown, const wchar_t* date, wchar_t lunar,
              wchar_t kind, const wchar_t* time = L"10:00", const wchar_t* note = L"")
    {
        EXPECT_TRUE(testkit::PoseDeviceTime(savedIn, 1, 10, 9, 0));
        wcscpy(time_, time);
        return SaveNewAnniversary(id, title, yearKnown, date, lunar, kind, L'1', 3, time_, L"", L"", L"", note);
    }

    // The mirror's occurrence held on that day and time; its subject and
    // start, or empty when the series has none.
    std::wstring Occurrence(CEOID mirror, const wchar_t* at, std::wstring* start = nullptr)
    {
        ComRef<IAppointment> appointment = AppointmentFromOid(mirror);
        ComRef<IRecurrencePattern> pattern;
        ComRef<IAppointment> occurrence;
        if (!appointment || FAILED(appointment->GetRecurrencePattern(pattern.Out())) ||
            FAILED(pattern->GetOccurrence(DateOf(at), occurrence.Out())) || !occurrence)
            return L"";
        BSTR subject = nullptr;
        occurrence->get_Subject(&subject);
        if (start) {
            DATE when = 0;
            occurrence->get_Start(&when);
            *start = poomtest::DateText(when);
        }
        return poomtest::Take(subject);
    }

    std::vector<poomtest::StoredRecord> Anniversaries() { return Records(kAnniversaryDatabase); }

    CEOID MirrorOf(int32_t id) { return FindStoredAnniversary(id).mirror; }

    // A second anniversary under the id, with its mirror and note, as an
    // earlier failure could leave it beside the first.
    void AddStrayAnniversary(int32_t id, const wchar_t* title, const wchar_t* note)
    {
        const CEOID mirror = CreateAnniversaryAppointment(L"2007-05-01", L"10:00", L'0', 0, title, note);
        ASSERT_NE(mirror, 0u);
        wchar_t time[6] = L"10:00";
        ASSERT_TRUE(InsertAnniversaryRecord(id, title, L'0', L"05/01", L'0', L'3', L'0', 0, time, L"", L"05", L"01",
                                            mirror, note));
    }

    // Anniversary 1 as the id holds it: "gone" when nothing of it is left,
    // the title of the one whole anniversary stored (record, note, mirror),
    // or what is broken.
    std::wstring StoredVersion(DWORD appointmentsWithout)
    {
        const std::vector<StoredAnniversary> rows = FindStoredAnniversaries(1);
        const DWORD appointments = RecordCount(kAppointments);
        if (rows.empty())
            return appointments == appointmentsWithout ? L"gone" : L"a mirror alone";
        if (rows.size() != 1 || !rows[0].record || !rows[0].textRecord)
            return L"records and notes unpaired";
        if (!AppointmentFromOid(rows[0].mirror) || appointments != appointmentsWithout + 1)
            return L"mirror missing or doubled";
        const std::wstring title = TextOf(RecordOf(kAnniversaryDatabase, rows[0].record), kAnniversaryTitle);
        const std::wstring note = TextOf(RecordOf(kAnniversaryTextDatabase, rows[0].textRecord), kAnniversaryTextNote);
        return note == title + L" 메모" ? title : L"the note of another";
    }

    wchar_t time_[6] = L"";
};

TEST_F(AnniversarySaveTest, OccurrenceTitlesCountAgesAndYears)
{
    struct Case {
        const wchar_t* title;
        wchar_t yearKnown;
        const wchar_t* date;
        wchar_t kind;
        const wchar_t* at;
        const wchar_t* subject;
    };
    const Case cases[] = {
        {L"철수", L'1', L"1990-05-01", L'0', L"2007-05-01 10:00", L"[생일] 철수(18세)"},
        {L"철수", L'1', L"1990-05-01", L'0', L"2016-05-01 10:00", L"[생일] 철수(27세)"},
        {L"창립", L'1', L"2007-06-10", L'1', L"2007-06-10 10:00", L"[기념] 창립"},
        {L"창립", L'1', L"2007-06-10", L'1', L"2008-06-10 10:00", L"[기념] 창립(1주년)"},
        {L"할머니", L'1', L"1980-09-01", L'2', L"2010-09-01 10:00", L"[제사] 할머니(30주년)"},
        {L"모임", L'0', L"07/20", L'3', L"2012-07-20 10:00", L"[기타] 모임"},
    };
    int32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.at)));
        ASSERT_TRUE(Save(2007, id, c.title, c.yearKnown, c.date, L'0', c.kind));
        EXPECT_EQ(Occurrence(MirrorOf(id), c.at), c.subject);
        ++id;
    }
    EXPECT_EQ(Anniversaries().size(), std::size(cases));
}

TEST_F(AnniversarySaveTest, RecordHoldsTheMirrorAndTheDefaultTime)
{
    ASSERT_TRUE(Save(2007, 7, L"결혼", L'1', L"2001-10-03", L'0', L'1', L"", L"꽃 사기"));
    // One time for the mirror and the record.
    EXPECT_STREQ(time_, L"10:00");
    const StoredAnniversary rows = FindStoredAnniversary(7);
    ASSERT_NE(rows.record, 0u);
    ASSERT_NE(rows.textRecord, 0u);
    ASSERT_NE(rows.mirror, 0u);
    std::wstring start;
    EXPECT_EQ(Occurrence(rows.mirror, L"2007-10-03 10:00", &start), L"[기념] 결혼(6주년)");
    EXPECT_EQ(start, L"2007-10-03 10:00");
    const auto record = RecordOf(kAnniversaryDatabase, rows.record);
    EXPECT_EQ(TextOf(record, kAnniversaryTime), L"10:00");
    EXPECT_EQ(record.Find(kAnniversaryAppointment)->number, static_cast<long long>(rows.mirror));
    EXPECT_EQ(TextOf(RecordOf(kAnniversaryTextDatabase, rows.textRecord), kAnniversaryTextNote), L"꽃 사기");
}

TEST_F(AnniversarySaveTest, TwentyNinthOfFebruaryInCommonYears)
{
    ASSERT_TRUE(Save(2007, 1, L"윤일", L'1', L"2000-02-29", L'0', L'0'));
    EXPECT_EQ(Occurrence(MirrorOf(1), L"2007-02-28 10:00"), L"[생일] 윤일(8세)");
    EXPECT_EQ(Occurrence(MirrorOf(1), L"2008-02-28 10:00"), L"[생일] 윤일(9세)");
    ASSERT_TRUE(Save(2008, 2, L"윤일", L'1', L"2000-02-29", L'0', L'0'));
    EXPECT_EQ(Occurrence(MirrorOf(2), L"2008-02-29 10:00"), L"[생일] 윤일(9세)");
    EXPECT_EQ(Occurrence(MirrorOf(2), L"2009-02-28 10:00"), L"[생일] 윤일(10세)");
    // The anniversary view's header names the day of the mirror's occurrence.
    for (int year : {2007, 2009}) {
        SCOPED_TRACE(year);
        const AnniversaryHeaderTexts header = MakeAnniversaryHeader(year, 2, 29, L'0', AnniversaryHeaderFacts());
        EXPECT_EQ(header.month, 2);
        EXPECT_EQ(header.day, 28);
    }
}

TEST_F(AnniversarySaveTest, LunarOccurrencesMoveToTheirSolarDays)
{
    ASSERT_TRUE(Save(2007, 1, L"어머니", L'1', L"1970-03-15", L'1', L'0', L""));
    for (int year : {2007, 2012, 2016}) {
        SCOPED_TRACE(year);
        int y = 0, m = 0, d = 0;
        ASSERT_GE(LunarToSolar(year, 3, 15, false, &y, &m, &d), 0);
        wchar_t placeholder[32], expected[32], title[32];
        swprintf(placeholder, 32, L"%04d-02-01 10:00", year);
        swprintf(expected, 32, L"%04d-%02d-%02d 10:00", y, m, d);
        swprintf(title, 32, L"[생일] 어머니(%d세)", year - 1970 + 1);
        std::wstring start;
        EXPECT_EQ(Occurrence(MirrorOf(1), placeholder, &start), title);
        EXPECT_EQ(start, expected);
    }
}

TEST_F(AnniversarySaveTest, LunarYearsPastTheCalendarAreTakenOut)
{
    ASSERT_TRUE(Save(2045, 1, L"제사", L'0', L"08/10", L'1', L'2'));
    const CEOID mirror = MirrorOf(1);
    ASSERT_NE(mirror, 0u);
    EXPECT_EQ(Occurrence(mirror, L"2050-07-01 10:00"), L"[제사] 제사");
    for (const wchar_t* gone : {L"2051-07-01 10:00", L"2054-07-01 10:00"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(gone)));
        EXPECT_EQ(Occurrence(mirror, gone), L"");
    }
}

TEST_F(AnniversarySaveTest, FailureMidwayLeavesNothing)
{
    const DWORD appointments = RecordCount(kAppointments);
    // The record's write fails: the mirror made before it goes again.
    CeStoreFailNextChange(kAnniversaryDatabase, 0);
    EXPECT_FALSE(Save(2007, 1, L"철수", L'1', L"1990-05-01", L'0', L'0'));
    EXPECT_TRUE(Anniversaries().empty());
    EXPECT_EQ(RecordCount(kAppointments), appointments);
    // So does a note that cannot be written.
    CeStoreFailNextChange(kAnniversaryTextDatabase, 0);
    EXPECT_FALSE(Save(2007, 2, L"철수", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"메모"));
    EXPECT_TRUE(Anniversaries().empty());
    EXPECT_TRUE(Records(kAnniversaryTextDatabase).empty());
    EXPECT_EQ(RecordCount(kAppointments), appointments);
}

TEST_F(AnniversarySaveTest, DeleteWithAndWithoutMirror)
{
    ASSERT_TRUE(Save(2007, 1, L"철수", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"메모"));
    const DWORD withMirror = RecordCount(kAppointments);
    EXPECT_TRUE(DeleteAnniversary(1));
    EXPECT_TRUE(Anniversaries().empty());
    EXPECT_TRUE(Records(kAnniversaryTextDatabase).empty());
    EXPECT_EQ(RecordCount(kAppointments), withMirror - 1);

    // A record without a mirror goes without any appointment touched.
    wchar_t time[6] = L"10:00";
    ASSERT_TRUE(InsertAnniversaryRecord(2, L"옛날", L'0', L"05/05", L'0', L'3', L'0', 0, time, L"", L"05", L"05", 0, L""));
    const DWORD before = RecordCount(kAppointments);
    EXPECT_TRUE(DeleteAnniversary(2));
    EXPECT_TRUE(Anniversaries().empty());
    EXPECT_EQ(RecordCount(kAppointments), before);
    // One that is not there counts as gone.
    EXPECT_TRUE(DeleteAnniversary(3));
}

TEST_F(AnniversarySaveTest, AFailedDeleteKeepsTheRecordAndARetryEndsIt)
{
    // Whichever row cannot go, the record stays to lead a retry to the rest.
    const wchar_t* const failing[] = {kAppointments, kAnniversaryTextDatabase, kAnniversaryDatabase};
    const DWORD appointments = RecordCount(kAppointments);
    for (const wchar_t* database : failing) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(database)));
        ASSERT_TRUE(Save(2007, 1, L"철수", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"메모"));
        const StoredAnniversary rows = FindStoredAnniversary(1);
        CeStoreFailNextChange(database, 0);
        EXPECT_FALSE(DeleteAnniversary(1));
        CeStoreFailNextChange(nullptr, 0);
        EXPECT_EQ(FindStoredAnniversary(1).record, rows.record);
        if (database == kAppointments) {
            EXPECT_NE(AppointmentFromOid(rows.mirror).Get(), nullptr);
            EXPECT_EQ(Records(kAnniversaryTextDatabase).size(), 1u);
        }
        EXPECT_TRUE(DeleteAnniversary(1));
        EXPECT_TRUE(Anniversaries().empty());
        EXPECT_TRUE(Records(kAnniversaryTextDatabase).empty());
        EXPECT_EQ(RecordCount(kAppointments), appointments);
    }
}

TEST_F(AnniversarySaveTest, DeleteTakesEveryRowOfTheId)
{
    // Rows an earlier failure left twice under one id, and a note alone.
    ASSERT_TRUE(Save(2007, 4, L"하나", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"메모 하나"));
    AddStrayAnniversary(4, L"둘", L"메모 둘");
    ASSERT_TRUE(InsertAnniversaryText(4, L"메모 셋"));
    ASSERT_TRUE(Save(2007, 5, L"남는", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"남는 메모"));
    EXPECT_EQ(FindStoredAnniversaries(4).size(), 3u);
    EXPECT_TRUE(DeleteAnniversary(4));
    EXPECT_TRUE(FindStoredAnniversaries(4).empty());
    const auto left = Anniversaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(TextOf(left[0], kAnniversaryTitle), L"남는");
    ASSERT_EQ(Records(kAnniversaryTextDatabase).size(), 1u);
    EXPECT_NE(AppointmentFromOid(MirrorOf(5)).Get(), nullptr);
}

// When one anniversary's rows cannot all go, the others under the id are
// still deleted.
TEST_F(AnniversarySaveTest, ARowThatCannotGoLeavesTheOtherRowsOfTheIdTried)
{
    const DWORD appointments = RecordCount(kAppointments);
    ASSERT_TRUE(Save(2007, 4, L"하나", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"메모 하나"));
    AddStrayAnniversary(4, L"둘", L"메모 둘");
    ASSERT_EQ(FindStoredAnniversaries(4).size(), 2u);
    // The first set's mirror stays, and with it that set's note and record.
    CeStoreFailNextChange(kAppointments, 0);
    EXPECT_FALSE(DeleteAnniversary(4));
    CeStoreFailNextChange(nullptr, 0);
    const std::vector<StoredAnniversary> left = FindStoredAnniversaries(4);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_NE(left[0].record, 0u);
    EXPECT_NE(left[0].textRecord, 0u);
    EXPECT_EQ(RecordCount(kAppointments), appointments + 1);
    EXPECT_TRUE(DeleteAnniversary(4));
    EXPECT_TRUE(FindStoredAnniversaries(4).empty());
    EXPECT_EQ(RecordCount(kAppointments), appointments);
}

// A save failed at its record whose mirror cannot be taken out either: the
// mirror stays noted, and the next start takes it out.
TEST_F(AnniversarySaveTest, AMirrorThatCannotGoNowGoesAtTheNextStart)
{
    const DWORD appointments = RecordCount(kAppointments);
    // No database to write the record into; the mirror's delete fails.
    DropAnniversaryDatabase();
    CeStoreFailLaterChange(kAppointments, 1, 0);
    EXPECT_FALSE(Save(2007, 1, L"철수", L'0', L"05/01", L'0', L'3'));
    CeStoreFailNextChange(nullptr, 0);
    EXPECT_EQ(RecordCount(kAppointments), appointments + 1);
    CreateAnniversaryDatabase();
    EXPECT_TRUE(SettleUnfinishedAnniversary());
    EXPECT_EQ(RecordCount(kAppointments), appointments);
    EXPECT_TRUE(Anniversaries().empty());
}

// The peer's work on anniversary 1, killed inside its store write after
// that many; its exit code.
int RunPeer(const wchar_t* operation, int writesBeforeKill)
{
    wchar_t self[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder = folder.substr(0, folder.rfind(L'\\'));
    return testkit::RunProcess(L"\"" + folder + L"\\anniversary_peer.exe\" " + operation + L" " +
                                   std::to_wstring(writesBeforeKill),
                               60000);
}

// An add, a change or a delete killed inside any of its writes, followed by
// a start, leaves the anniversary whole (record, note and mirror: the old
// one or the new one) or leaves nothing of it.
TEST_F(AnniversarySaveTest, WorkKilledAtAnyWriteIsSettledWholeOrGone)
{
    struct Case {
        const wchar_t* operation;
        bool oldFirst;                     // "옛" stored under the id before
        std::vector<std::wstring> settled;  // what a start may leave; the last when not killed
    };
    const Case cases[] = {
        {L"add", false, {L"gone", L"새"}},
        {L"change", true, {L"옛", L"새"}},
        {L"delete", true, {L"gone"}},
    };
    constexpr int kKilled = 7;
    const DWORD appointments = RecordCount(kAppointments);
    for (const Case& c : cases) {
        bool ranToItsEnd = false;
        int kill = 0;
        for (; kill < 40 && !ranToItsEnd; ++kill) {
            SCOPED_TRACE(testing::PrintToString(std::wstring(c.operation)) + " killed after " + std::to_string(kill));
            ASSERT_TRUE(DeleteAnniversary(1));
            if (c.oldFirst) {
                ASSERT_TRUE(Save(2007, 1, L"옛", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"옛 메모"));
            }
            const int exitCode = RunPeer(c.operation, kill);
            ASSERT_TRUE(exitCode == kKilled || exitCode == 0) << exitCode;
            ranToItsEnd = exitCode == 0;
            // The next start.
            EXPECT_TRUE(SettleUnfinishedAnniversary());
            const std::wstring version = StoredVersion(appointments);
            EXPECT_THAT(c.settled, testing::Contains(version)) << testing::PrintToString(version);
            if (ranToItsEnd) {
                EXPECT_EQ(version, c.settled.back());
            }
        }
        EXPECT_TRUE(ranToItsEnd);
        EXPECT_GT(kill, 1) << "never killed";
    }
}

// A save under an id in use replaces what the id held: the old record, note
// and mirror go once the new ones are in.
TEST_F(AnniversarySaveTest, ASaveUnderAnIdInUseReplacesItsRows)
{
    ASSERT_TRUE(Save(2007, 5, L"옛", L'1', L"1990-05-01", L'0', L'0', L"10:00", L"옛 메모"));
    const StoredAnniversary old = FindStoredAnniversary(5);
    ASSERT_TRUE(Save(2007, 5, L"새", L'1', L"1991-06-02", L'0', L'0', L"10:00", L"새 메모"));
    const auto left = Anniversaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(TextOf(left[0], kAnniversaryTitle), L"새");
    const auto notes = Records(kAnniversaryTextDatabase);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(TextOf(notes[0], kAnniversaryTextNote), L"새 메모");
    EXPECT_EQ(AppointmentFromOid(old.mirror).Get(), nullptr);
    EXPECT_EQ(Occurrence(FindStoredAnniversary(5).mirror, L"2007-06-02 10:00"), L"[생일] 새(17세)");
}

}  // namespace
}  // namespace liststest
