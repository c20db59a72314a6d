// The write pass: an empty diary and the own rows byte for byte, each
// Pocket Outlook kind field by field, rows left out and the count the head
// then holds, and the counters when their record is missing.
#include "backup/backup_file.h"
#include "backup/state.h"
#include "core/build_variant.h"
#include "core/db_access.h"
#include "core/link_tables.h"
#include "core/own_databases.h"
#include "core/record_layouts.h"

#include "tests/backup/diary_fixture.h"

namespace backuptest {
namespace {

using WriterTest = DiaryTest;

// The counter record as the tests expect it when no id in use lifts a counter: kind 5, fields 1 to
// 3, each the text "10000", written right after the head.
const Bytes kCounters = Field(5, 1, "10000") + Field(5, 2, "10000") + Field(5, 3, "10000");

TEST_F(WriterTest, AnEmptyDiaryIsItsHeadAndTheCounterRecord)
{
    // With no rows anywhere the counter record is still written, so the file is a head counting
    // one record followed by that record alone.
    EXPECT_EQ(BackUp(), Head(1) + kCounters);
    // recordsWritten and recordTally both count only that counter record.
    EXPECT_EQ(BackupJob.recordsWritten, 1u);
    EXPECT_EQ(BackupJob.recordTally, 1u);
}

// One setup of the counter database and of the note and anniversary ids, with the three counter
// texts the backup must then hold.
struct CounterCase {
    const char* name;
    // True leaves the counter database absent after the drop below.
    bool dropDatabase;
    // True adds a counter record that holds only an unrelated text property.
    bool emptyRecord;
    // Each id here and in anniversaryIds becomes one row; going by the table, counter field 2
    // follows the memo ids and field 3 the anniversary ids.
    std::vector<int32_t> memoIds;
    std::vector<int32_t> anniversaryIds;
    // Expected texts of counter fields 1, 2 and 3. In the first case, memo ids 10005 and 10020
    // give "10020", the largest id itself, and anniversary 12000 gives "12000"; in the last, ids 5
    // and 7 still give "10000", the floor.
    const char* expected[3];
};

const CounterCase kCounterCases[] = {
    {"no counter database", true, false, {10005, 10020}, {12000}, {"10000", "10020", "12000"}},
    {"an empty counter database", false, false, {}, {10003}, {"10000", "10000", "10003"}},
    {"a record without values", false, true, {10007}, {}, {"10000", "10007", "10000"}},
    {"ids below the first counter", true, false, {5}, {7}, {"10000", "10000", "10000"}},
};

TEST_F(WriterTest, CountersThatCannotBeReadAreWrittenAboveTheIdsInUse)
{
    // Each case drops and recreates the note and anniversary databases, so rows from the case
    // before cannot raise its counters.
    for (const CounterCase& c : kCounterCases) {
        SCOPED_TRACE(c.name);
        DropIdCounterDatabase();
        DropNoteDatabase();
        DropAnniversaryDatabase();
        CreateNoteDatabase();
        CreateAnniversaryDatabase();
        // Otherwise the counter database stays dropped, and the writer has no record to read.
        if (!c.dropDatabase)
            CreateIdCounterDatabase();
        // The record exists but carries only text property 9, so no counter value can be read from
        // it.
        if (c.emptyRecord)
            WriteNewOwnRecord(kIdCounterDatabase, {TextValue(ownprop::Text(9), L"x")});
        for (int32_t id : c.memoIds)
            InsertNote(id, L"2007-05-31", L"", L"t", 0, Bytes());
        // Six wide characters: the five of "10:00" and the terminator.
        wchar_t time[6] = L"10:00";
        for (int32_t id : c.anniversaryIds)
            InsertAnniversaryRecord(id, L"a", L'1', L"2007-05-31", L'0', L'0', L'0', 0, time, L"2007", L"5", L"31", 0,
                                    L"");
        ParsedBackup backup = ParseBackup(BackUp());
        // ASSERT so the indexing below cannot run past a short parse.
        ASSERT_GE(backup.fields.size(), 3u);
        // The counter record's fields come first, as kind 5 with ids 1, 2 and 3 in that order.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(backup.fields[static_cast<size_t>(i)].kind, 5);
            EXPECT_EQ(backup.fields[static_cast<size_t>(i)].id, i + 1);
            EXPECT_EQ(backup.fields[static_cast<size_t>(i)].Text(), c.expected[i]) << "counter " << i + 1;
        }
    }
}

// Rows of every own kind, some that cannot be restored among them, and the
// file they give, byte for byte.
TEST_F(WriterTest, OwnRowsByteForByteAndRowsLeftOut)
{
    // The contact 0x80000065 is written as the unsigned decimal 2147483749: 0x80000000 is
    // 2147483648, plus 0x65, which is 101.
    AddPlanLink(0x80000065, 7);
    // A plan-link row needs its final field; this one, having only the contact, is logged and left
    // out of the file.
    WriteNewOwnRecord(kPlanLinkDatabase, {I4Value(kLinkContact, 5)});  // no appointment: left out
    // A contact of 0 is still written, as "0".
    AddPlanLink(0, 9);
    AddTaskLink(0x80000066, 12);
    AddNoteFileLink(0x80000065, L"\\My Documents\\메모.pwi");
    AddNoteFileLink(0x80000066, L"");  // no path: left out
    // The Korean texts are expected as two bytes a syllable, so 가족 becomes the four bytes of
    // kFamily rather than UTF-16.
    InsertNote(10001, L"2007-05-31", L"가족", L"생일", 0x80000065, Bytes{1, 2, 3});
    // The empty category comes out as a single space in field 2 of the expected note.
    InsertNote(10002, L"2007-06-01", L"", L"t", 0, Bytes());
    // The empty time is written as "10:00" in field 12 of the expected anniversary.
    wchar_t time[6] = L"";
    // The arguments map to fields out of order: the year, month and day texts land in fields 5 to
    // 7, before the three one-character flags in 8 to 10, and the final empty text is not written
    // at all.
    InsertAnniversaryRecord(10010, L"생일", L'1', L"1975-03-14", L'0', L'0', L'1', 3, time, L"1975", L"3", L"14", 42,
                            L"");
    InsertAnniversaryText(10010, L"서울");
    // A text row with an empty text is left out.
    InsertAnniversaryText(10011, L"");  // no text: left out

    const Bytes kMemoPath = Bytes("\\My Documents\\") + Bytes{0xB8, 0xDE, 0xB8, 0xF0} + Bytes(".pwi");
    const Bytes kFamily = {0xB0, 0xA1, 0xC1, 0xB7};
    const Bytes kBirthday = {0xBB, 0xFD, 0xC0, 0xCF};
    // Order of the file: head, counters, plan links (kind 3), task links (6), note-file links (9),
    // notes (7), anniversaries (4), anniversary texts (10); within each kind here, rows keep their
    // insertion order.
    Bytes expected = Head(9) + kCounters +
                     Field(3, 1, "2147483749") + Field(3, 2, "7") +
                     Field(3, 1, "0") + Field(3, 2, "9") +
                     Field(6, 1, "2147483750") + Field(6, 2, "12") +
                     Field(9, 1, "2147483749") + Field(9, 2, kMemoPath) +
                     Field(7, 1, "10001") + Field(7, 2, kFamily) + Field(7, 3, kBirthday) + Field(7, 4, "2147483749") +
                     Field(7, 5, "2007-05-31") + Field(7, 6, Bytes{1, 2, 3}) +
                     Field(7, 1, "10002") + Field(7, 2, " ") + Field(7, 3, "t") + Field(7, 4, "0") +
                     Field(7, 5, "2007-06-01") + Field(7, 6, Bytes()) +
                     Field(4, 1, "10010") + Field(4, 2, kBirthday) + Field(4, 3, "1") + Field(4, 4, "1975-03-14") +
                     Field(4, 5, "1975") + Field(4, 6, "3") + Field(4, 7, "14") + Field(4, 8, "0") + Field(4, 9, "0") +
                     Field(4, 10, "1") + Field(4, 11, "3") + Field(4, 12, "10:00") + Field(4, 13, "42") +
                     Field(10, 1, "10010") + Field(10, 2, Bytes{0xBC, 0xAD, 0xBF, 0xEF});
    // Nine written: the counter record, two plan links, one task link, one note-file link, two
    // notes, one anniversary and one text; the three rows left out make the twelve counted.
    EXPECT_EQ(BackUp(), expected) << "the head holds the 9 records written, not the 12 counted first";
    EXPECT_EQ(BackupJob.recordsWritten, 9u);
    EXPECT_EQ(BackupJob.recordTally, 9u);
    EXPECT_NE(testkit::DeviceLogText().find(L"backup: a row of QuillonPlan without its final field left out"),
              std::wstring::npos);
}

// Sets every text property of a contact to "t" and its field id.
void FillContactTexts(IContact* contact)
{
// The stringized number joins the literal, so FILL(CompanyName, 4) stores "t4" and field N of the
// backup should read "tN".
#define FILL(Name, field) contact->put_##Name(Text(L"t" #field));
    FILL(BusinessFaxNumber, 3) FILL(CompanyName, 4) FILL(Department, 5) FILL(Email1Address, 6)
    FILL(MobileTelephoneNumber, 7) FILL(OfficeLocation, 8) FILL(PagerNumber, 9) FILL(BusinessTelephoneNumber, 10)
    FILL(JobTitle, 11) FILL(HomeTelephoneNumber, 12) FILL(Email2Address, 13) FILL(Spouse, 14) FILL(Email3Address, 15)
    FILL(Home2TelephoneNumber, 16) FILL(HomeFaxNumber, 17) FILL(CarTelephoneNumber, 18) FILL(AssistantName, 19)
    FILL(AssistantTelephoneNumber, 20) FILL(Children, 21) FILL(Categories, 22) FILL(WebPage, 23)
    FILL(Business2TelephoneNumber, 24) FILL(RadioTelephoneNumber, 25) FILL(FileAs, 26) FILL(Title, 27)
    FILL(FirstName, 28) FILL(MiddleName, 29) FILL(LastName, 30) FILL(Suffix, 31) FILL(HomeAddressStreet, 32)
    FILL(HomeAddressCity, 33) FILL(HomeAddressState, 34) FILL(HomeAddressPostalCode, 35)
    FILL(HomeAddressCountry, 36) FILL(OtherAddressStreet, 37) FILL(OtherAddressCity, 38)
    FILL(OtherAddressState, 39) FILL(OtherAddressPostalCode, 40) FILL(OtherAddressCountry, 41)
    FILL(BusinessAddressStreet, 42) FILL(BusinessAddressCity, 43) FILL(BusinessAddressState, 44)
    FILL(BusinessAddressPostalCode, 45) FILL(BusinessAddressCountry, 46)
#undef FILL
}

// Keeps, in file order, the records whose kind matches.
std::vector<ParsedRecord> ItemRecords(const Bytes& file, uint8_t kind)
{
    std::vector<ParsedRecord> found;
    for (const ParsedRecord& record : RecordsOf(ParseBackup(file))) {
        if (record.kind == kind)
            found.push_back(record);
    }
    return found;
}

void ExpectField(const ParsedRecord& record, uint16_t id, const Bytes& data)
{
    const ParsedField* field = record.Find(id);
    // ASSERT_TRUE only returns from this helper, so a missing field fails the test while the
    // caller's other checks still run.
    ASSERT_TRUE(field) << "field " << id;
    EXPECT_EQ(field->data, data) << "field " << id;
}

void ExpectField(const ParsedRecord& record, uint16_t id, const char* text)
{
    // The text goes in as its plain bytes, for ASCII and empty expectations.
    ExpectField(record, id, Bytes(text));
}

TEST_F(WriterTest, AContactIsItsFortyEightFieldsThenItsFurtherProperties)
{
    // 300 bytes of ink, expected back unchanged as field 47.
    Bytes ink(300, 0x11);
    CEOID plain = SaveContact([&](IContact* c) {
        FillContactTexts(c);
        c->put_Anniversary(Date(2001, 10, 3));
        c->put_Birthday(Date(1975, 3, 14));
        c->put_BodyInk(ink.data(), static_cast<int>(ink.size()));
    });
    // This contact later gets a 500-byte picture and fourteen further properties.
    CEOID rich = SaveContact([&](IContact* c) { c->put_LastName(Text(L"홍길동")); });
    // Of these 70000 bytes only the first 500 go to the rich contact, while bigPicture gets all of
    // them.
    Bytes picture(70000, 0x33);
    SetContactPicture(rich, Bytes(picture.begin(), picture.begin() + 500));
    std::vector<std::wstring> texts;
    std::vector<CEPROPVAL> extras;
    // The 13 text properties get "e101" to "e113" in array order, and the backup writes them to
    // fields 101 to 113 in that same order.
    const CEPROPID kExtraTexts[] = {0x00AB001F, 0x00A0001F, 0x00A9001F, 0x00AA001F, 0x0093001F, 0x0094001F, 0x0095001F,
                                    0x008D001F, 0x0086001F, 0x10A3001F, 0x00A8001F, 0x0003001F, 0x10A2001F};
    for (int i = 0; i < 13; ++i)
        texts.push_back(L"e" + std::to_wstring(101 + i));
    for (int i = 0; i < 13; ++i) {
        CEPROPVAL value = {};
        value.propid = kExtraTexts[i];
        value.val.lpwstr = texts[static_cast<size_t>(i)].data();
        extras.push_back(value);
    }
    // A numeric property that lands in field 114 as "7".
    CEPROPVAL number = {};
    number.propid = 0x00F80013;
    number.val.ulVal = 7;
    extras.push_back(number);
    SetContactProps(rich, extras);
    CEOID bigPicture = SaveContact([&](IContact* c) { c->put_LastName(Text(L"김")); });
    SetContactPicture(bigPicture, picture);

    std::vector<ParsedRecord> contacts = ItemRecords(BackUp(), 1);
    ASSERT_EQ(contacts.size(), 3u);  // by file-as name: t26, 김, 홍길동
    const ParsedRecord& first = contacts[0];
    std::vector<uint16_t> ids;
    for (uint16_t id = 1; id <= 48; ++id)
        ids.push_back(id);
    EXPECT_EQ(first.Ids(), ids) << "no picture and no further property: nothing after 48";
    // Dates are written as YYYYMMDD: the anniversary in field 1, the birthday in field 2.
    ExpectField(first, 1, "20011003");
    ExpectField(first, 2, "19750314");
    for (uint16_t id = 3; id <= 46; ++id)
        ExpectField(first, id, Bytes("t" + std::to_string(id)));
    ExpectField(first, 47, ink);
    // Field 48 is the contact's object id in decimal.
    ExpectField(first, 48, Bytes(std::to_string(plain)));

    const ParsedRecord& big = contacts[1];
    // A contact without an anniversary still has field 1, written empty.
    ExpectField(big, 1, "");
    // Field 30 is the last name, here one syllable in two bytes.
    ExpectField(big, 30, Bytes{0xB1, 0xE8});
    // A picture a field cannot hold is written empty.
    ExpectField(big, 100, Bytes());
    // The empty picture field is the last, since this contact has no further properties.
    EXPECT_EQ(big.Ids().back(), 100);

    const ParsedRecord& withExtras = contacts[2];
    ExpectField(withExtras, 48, Bytes(std::to_string(rich)));
    ExpectField(withExtras, 100, Bytes(picture.begin(), picture.begin() + 500));
    for (uint16_t id = 101; id <= 113; ++id)
        ExpectField(withExtras, id, Bytes("e" + std::to_string(id)));
    ExpectField(withExtras, 114, "7");
    // The 48 fixed fields, then the picture, the 13 texts and the number: 15 more in all.
    EXPECT_EQ(withExtras.Ids().size(), 48u + 15u);

    // The Windows CE 3.0 build writes none of the fields after 48.
    OlderPlatformBuild = true;
    // The flag is reset straight after this backup, before any ASSERT could return with it still
    // set.
    std::vector<ParsedRecord> older = ItemRecords(BackUp(), 1);
    OlderPlatformBuild = false;
    ASSERT_EQ(older.size(), 3u);
    for (const ParsedRecord& contact : older)
        EXPECT_EQ(contact.Ids(), ids);
}

TEST_F(WriterTest, AnAppointmentHasRecurrenceFieldsOnlyWhenItRecurs)
{
    Bytes ink(40, 0x22);
    CEOID single = SaveAppointment([&](IAppointment* a) {
        a->put_Subject(Text(L"회의"));
        a->put_Location(Text(L"본사"));
        a->put_Categories(Text(L"업무"));
        // With the end at 11:30, field 5 is the length in minutes, 90, between start and end
        // fields 4 and 6.
        a->put_Start(Date(2007, 5, 31, 10, 0));
        a->put_End(Date(2007, 5, 31, 11, 30));
        a->put_AllDayEvent(VARIANT_FALSE);
        // olPrivate is expected as "2" in field 8 and olOutOfOffice as "3" in field 9.
        a->put_Sensitivity(olPrivate);
        a->put_BusyStatus(olOutOfOffice);
        a->put_ReminderSet(VARIANT_TRUE);
        a->put_ReminderSoundFile(Text(L"\\Windows\\Alarm1.wav"));
        // olDialog (4) and olSound (8) together are written as "12" in field 12.
        a->put_ReminderOptions(olDialog | olSound);
        a->put_ReminderMinutesBeforeStart(15);
        a->put_BodyInk(ink.data(), static_cast<int>(ink.size()));
    });
    CEOID weekly = SaveAppointment([&](IAppointment* a) {
        a->put_Subject(Text(L"주간회의"));
        a->put_Start(Date(2007, 6, 7, 9, 0));
        a->put_End(Date(2007, 6, 7, 10, 0));
        // Every second Thursday, with no end date.
        ComRef<IRecurrencePattern> pattern = PatternOf(a);
        pattern->put_RecurrenceType(olRecursWeekly);
        pattern->put_DayOfWeekMask(olThursday);
        pattern->put_Interval(2);
        pattern->put_NoEndDate(VARIANT_TRUE);
    });
    {
        ComRef<IAppointment> series = AppointmentOf(weekly);
        ASSERT_TRUE(series);
        ComRef<IRecurrencePattern> pattern = PatternOf(series.Get());
        ComRef<IAppointment> moved, gone;
        // The occurrence of 21 June is moved and renamed, becoming the first exception.
        ASSERT_EQ(pattern->GetOccurrence(Date(2007, 6, 21, 9, 0), moved.Out()), S_OK);
        moved->put_Subject(Text(L"변경됨"));
        moved->put_Start(Date(2007, 6, 22, 14, 0));
        moved->put_End(Date(2007, 6, 22, 15, 0));
        ASSERT_EQ(moved->Save(), S_OK);
        // The occurrence of 5 July is deleted, becoming the second exception.
        ASSERT_EQ(pattern->GetOccurrence(Date(2007, 7, 5, 9, 0), gone.Out()), S_OK);
        ASSERT_EQ(gone->Delete(), S_OK);
        ComRef<IRecipients> recipients;
        series->get_Recipients(recipients.Out());
        ComRef<IRecipient> one, two;
        recipients->Add(Text(L"홍길동"), one.Out());
        one->put_Address(Text(L"hong@example.com"));
        // This recipient has no address, so field 1003 is expected empty.
        recipients->Add(Text(L"철수"), two.Out());
        ASSERT_EQ(series->Save(), S_OK);
    }

    std::vector<ParsedRecord> appointments = ItemRecords(BackUp(), 2);
    ASSERT_EQ(appointments.size(), 2u);
    const ParsedRecord& first = appointments[0];
    // The single appointment has fields 1 to 14 and its object id at 9999, and no pattern or
    // exception fields.
    EXPECT_EQ(first.Ids(), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 9999}));
    ExpectField(first, 1, Bytes{0xC8, 0xB8, 0xC0, 0xC7});
    ExpectField(first, 2, Bytes{0xBA, 0xBB, 0xBB, 0xE7});
    ExpectField(first, 3, Bytes{0xBE, 0xF7, 0xB9, 0xAB});
    ExpectField(first, 4, "200705311000");
    ExpectField(first, 5, "90");
    ExpectField(first, 6, "200705311130");
    ExpectField(first, 7, "0");
    ExpectField(first, 8, "2");
    ExpectField(first, 9, "3");
    ExpectField(first, 10, "1");
    ExpectField(first, 11, "\\Windows\\Alarm1.wav");
    ExpectField(first, 12, "12");
    ExpectField(first, 13, "15");
    ExpectField(first, 14, ink);
    ExpectField(first, 9999, Bytes(std::to_string(single)));

    const ParsedRecord& series = appointments[1];
    EXPECT_EQ(series.Ids(),
              (std::vector<uint16_t>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,  14,   15,   16,   17,  18,  19,
                                     20, 21, 22, 23, 24, 25, 26, 27, 9999, 111, 112, 114, 115, 116, 117, 119, 121, 129,
                                     1000, 1001, 1002, 1003}));
    // Pattern fields 15 to 27 in order: 15 "1" for weekly, 16 the pattern start at midnight, 17
    // empty for no end date, 23 the interval 2, 24 the Thursday mask 16; times 20 and 22 carry
    // only the time of day on 1899-12-30, the zero of OLE dates, 60 minutes apart.
    const char* const kPattern[] = {"1", "200706070000", "", "1", "0", "189912300900", "60", "189912301000",
                                    "2", "16", "7", "1", "6"};
    for (uint16_t id = 15; id <= 27; ++id)
        ExpectField(series, id, kPattern[id - 15]);
    ExpectField(series, 9999, Bytes(std::to_string(weekly)));
    // Each exception has its own block of ids: offset 1 the original start, 2 the subject, 4 and 5
    // the new start and end, 9 the deleted flag, at 110 for the first exception and 120 for the
    // second.
    ExpectField(series, 111, "200706210900");
    ExpectField(series, 112, Bytes{0xBA, 0xAF, 0xB0, 0xE6, 0xB5, 0xCA});
    ExpectField(series, 114, "200706221400");
    ExpectField(series, 115, "200706221500");
    ExpectField(series, 119, "0");
    ExpectField(series, 121, "200707050900");
    // A deleted occurrence has no item; its flag still says so.
    ExpectField(series, 129, "1");
    // Recipients start at 1000, name then address for each in turn.
    ExpectField(series, 1000, Bytes{0xC8, 0xAB, 0xB1, 0xE6, 0xB5, 0xBF});
    ExpectField(series, 1001, "hong@example.com");
    ExpectField(series, 1002, Bytes{0xC3, 0xB6, 0xBC, 0xF6});
    ExpectField(series, 1003, "");
}

TEST_F(WriterTest, ATaskHasRecurrenceFieldsOnlyWhenItRecurs)
{
    CEOID single = SaveTask([&](ITask* t) {
        t->put_Subject(Text(L"메모"));
        t->put_Categories(Text(L"업무"));
        t->put_StartDate(Date(2007, 6, 1));
        t->put_DueDate(Date(2007, 6, 5));
        t->put_Importance(olImportanceHigh);
        t->put_Sensitivity(olPersonal);
        t->put_TeamTask(VARIANT_TRUE);
        t->put_ReminderSet(VARIANT_TRUE);
        t->put_ReminderSoundFile(Text(L"a.wav"));
        t->put_ReminderOptions(olLED);
        t->put_ReminderTime(Date(2007, 6, 4, 9, 0));
    });
    // Every third day from 1 June, four times.
    CEOID daily = SaveTask([&](ITask* t) {
        t->put_Subject(Text(L"b"));
        t->put_StartDate(Date(2007, 6, 1));
        ComRef<IRecurrencePattern> pattern = PatternOf(t);
        pattern->put_RecurrenceType(olRecursDaily);
        pattern->put_Interval(3);
        pattern->put_Occurrences(4);
    });
    std::vector<ParsedRecord> tasks = ItemRecords(BackUp(), 8);
    ASSERT_EQ(tasks.size(), 2u);
    const ParsedRecord& first = tasks[0];
    // 13 fixed fields and the id at 9999, none of the pattern fields from 15 on.
    EXPECT_EQ(first.Ids(), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 9999}));
    ExpectField(first, 1, Bytes{0xB8, 0xDE, 0xB8, 0xF0});
    ExpectField(first, 3, "200706010000");
    ExpectField(first, 4, "200706050000");
    // olImportanceHigh as "2", the same field 5 that the refused-importance case below leaves out.
    ExpectField(first, 5, "2");
    ExpectField(first, 6, "0");
    ExpectField(first, 7, "1");
    ExpectField(first, 8, "1");
    ExpectField(first, 9, "1");
    ExpectField(first, 10, "a.wav");
    // olLED as "1".
    ExpectField(first, 11, "1");
    ExpectField(first, 12, "200706040900");
    ExpectField(first, 13, Bytes());
    ExpectField(first, 9999, Bytes(std::to_string(single)));

    const ParsedRecord& second = tasks[1];
    // 13 fixed fields, 13 pattern fields and the id.
    EXPECT_EQ(second.Ids().size(), 13u + 13u + 1u);
    ExpectField(second, 15, "0");
    ExpectField(second, 16, "200706010000");
    // The last of four occurrences three days apart.
    ExpectField(second, 17, "200706100000");
    ExpectField(second, 19, "4");
    // Pattern fields keep the appointment's layout: 19 the occurrence count, 23 the interval.
    ExpectField(second, 23, "3");
    ExpectField(second, 9999, Bytes(std::to_string(daily)));
}

TEST_F(WriterTest, ExceptionsPastTheEightyNinthAreLeftOutAndLogged)
{
    // One hundred daily occurrences from 1 January.
    CEOID daily = SaveAppointment([&](IAppointment* a) {
        a->put_Subject(Text(L"d"));
        a->put_Start(Date(2007, 1, 1, 8, 0));
        a->put_End(Date(2007, 1, 1, 8, 30));
        ComRef<IRecurrencePattern> pattern = PatternOf(a);
        pattern->put_RecurrenceType(olRecursDaily);
        pattern->put_Occurrences(100);
    });
    {
        ComRef<IRecurrencePattern> pattern = PatternOf(AppointmentOf(daily).Get());
        // Deleting the first 91 makes 91 exceptions, two more than the 89 the writer keeps.
        for (int day = 0; day < 91; ++day) {
            ComRef<IAppointment> occurrence;
            // Adding an integer to the date moves it by whole days.
            ASSERT_EQ(pattern->GetOccurrence(Date(2007, 1, 1, 8, 0) + day, occurrence.Out()), S_OK) << day;
            ASSERT_EQ(occurrence->Delete(), S_OK);
        }
    }
    std::vector<ParsedRecord> appointments = ItemRecords(BackUp(), 2);
    ASSERT_EQ(appointments.size(), 1u);
    // The kth exception takes ids 100 + 10k + 1 to + 9, so the 89th ends at 999, and a 90th would
    // start at 1001, inside the recipients' range from 1000.
    EXPECT_TRUE(appointments[0].Find(999));
    EXPECT_FALSE(appointments[0].Find(1001)) << "no exception field reaches the recipients' ids";
    // 91 minus 89 gives the two logged.
    EXPECT_NE(testkit::DeviceLogText().find(L"2 exceptions past the 89th left out"), std::wstring::npos);
}

// Values another program stored past the object model's setters: the item
// is backed up without the value, which the restore could never set.
struct RefusedValueCase {
    const char* name;
    // The folder whose items are listed after the restore.
    int folder;
    // The record kind the item is found under.
    uint8_t kind;
    // The field expected missing from the backup.
    uint16_t field;
    const wchar_t* logged;  // the item's kind in the log
    CEOID (*make)();     // the item saved, then the value stored straight
    // Checks the restored item, whose value falls back to one the object model accepts.
    void (*expectRestored)(CEOID restored);
};

// Property ids made of a property number and a storage type, used to write values straight into
// the item's record.
constexpr CEPROPID kStoredReminderLead = MAKEPROPID(0x0047, CEVT_I4);
constexpr CEPROPID kStoredRule = MAKEPROPID(0x0049, CEVT_BLOB);
constexpr CEPROPID kStoredImportance = MAKEPROPID(0x0064, CEVT_I4);
// Byte offset of the four-byte interval inside the stored rule blob, as EveryWeekday uses it;
// zeroing those bytes makes the object model read interval 0.
constexpr size_t kRuleIntervalAt = 17;

// A CEPROPVAL carrying a long under the given property id.
CEPROPVAL I4Stored(CEPROPID property, long value)
{
    CEPROPVAL stored = {};
    stored.propid = property;
    stored.val.lVal = value;
    return stored;
}

CEOID LeadBelowZero()
{
    CEOID oid = SaveAppointment([](IAppointment* a) {
        a->put_Subject(Text(L"lead"));
        a->put_Start(Date(2007, 5, 31, 10, 0));
        a->put_End(Date(2007, 5, 31, 11, 0));
        a->put_ReminderSet(VARIANT_TRUE);
        a->put_ReminderMinutesBeforeStart(15);
    });
    // Replaces the 15 minutes set through the object model with -5, stored straight.
    StoreProperty(L"Appointments Database", oid, I4Stored(kStoredReminderLead, -5));
    return oid;
}

// A daily rule of interval 0: every weekday, which no setter can give.
CEOID EveryWeekday()
{
    CEOID oid = SaveAppointment([](IAppointment* a) {
        a->put_Subject(Text(L"weekdays"));
        a->put_Start(Date(2007, 6, 4, 9, 0));
        a->put_End(Date(2007, 6, 4, 10, 0));
        ComRef<IRecurrencePattern> pattern = PatternOf(a);
        pattern->put_RecurrenceType(olRecursDaily);
        pattern->put_Occurrences(5);
    });
    Bytes rule = StoredBlob(L"Appointments Database", oid, kStoredRule);
    // EXPECT only reports; the bounded loop below keeps a short blob from being written past its
    // end.
    EXPECT_GT(rule.size(), kRuleIntervalAt + 3);
    for (size_t i = 0; i < 4 && kRuleIntervalAt + i < rule.size(); ++i)
        rule[kRuleIntervalAt + i] = 0;
    CEPROPVAL stored = {};
    stored.propid = kStoredRule;
    stored.val.blob.dwCount = static_cast<DWORD>(rule.size());
    stored.val.blob.lpb = rule.data();
    StoreProperty(L"Appointments Database", oid, stored);
    // Starts at -1 so an untouched out value cannot pass as 0.
    long interval = -1;
    PatternOf(AppointmentOf(oid).Get())->get_Interval(&interval);
    EXPECT_EQ(interval, 0) << "the object model reads the rule stored";
    return oid;
}

CEOID ImportanceSeven()
{
    CEOID oid = SaveTask([](ITask* t) {
        t->put_Subject(Text(L"important"));
        t->put_Importance(olImportanceHigh);
    });
    // Importance 7 stored straight over the high set above.
    StoreProperty(L"Tasks Database", oid, I4Stored(kStoredImportance, 7));
    return oid;
}

const RefusedValueCase kRefusedValues[] = {
    {"a reminder lead below 0", olFolderCalendar, KindAppointment, 13, L"appointment", LeadBelowZero,
     [](CEOID restored) {
         long lead = -1;
         AppointmentOf(restored)->get_ReminderMinutesBeforeStart(&lead);
         EXPECT_GE(lead, 0);
     }},
    {"a daily rule of interval 0", olFolderCalendar, KindAppointment, 23, L"appointment", EveryWeekday,
     [](CEOID restored) {
         ComRef<IRecurrencePattern> pattern = PatternOf(AppointmentOf(restored).Get());
         // The restored rule keeps its daily type and five occurrences; the interval 0 is not
         // carried over.
         long type = -1, count = 0;
         pattern->get_RecurrenceType(&type);
         pattern->get_Occurrences(&count);
         EXPECT_EQ(type, olRecursDaily);
         EXPECT_EQ(count, 5);
     }},
    {"a task's importance 7", olFolderTasks, KindTask, 5, L"task", ImportanceSeven,
     [](CEOID restored) {
         // The importance left out comes back as olImportanceNormal.
         long importance = -1;
         ItemOf<ITask>(restored, IID_ITask)->get_Importance(&importance);
         EXPECT_EQ(importance, olImportanceNormal);
     }},
};

TEST_F(WriterTest, AValueTheObjectModelRefusesIsLeftOutAndNamedAndTheRestRestores)
{
    for (const RefusedValueCase& c : kRefusedValues) {
        SCOPED_TRACE(c.name);
        // A fresh device per case, so only this case's item is backed up and restored.
        FreshDevice();
        CEOID oid = c.make();
        // The log length before the backup, so the search below looks only at lines this backup
        // adds.
        size_t logged = testkit::DeviceLogText().size();
        bool ok = false;
        Bytes file = BackUp(&ok);
        // The left-out value does not fail the backup.
        EXPECT_TRUE(ok);
        std::vector<ParsedRecord> items = ItemRecords(file, c.kind);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_FALSE(items[0].Find(c.field)) << "field " << c.field;
        // The item still has field 1 and its object id field.
        EXPECT_TRUE(items[0].Find(1) && items[0].Find(kItemOidField)) << "the rest of the item";
        // The line names the item's kind, its object id before the backup and the field left out.
        std::wstring line = std::wstring(L"backup: ") + c.logged + L" " + std::to_wstring(oid) + L": field " +
                            std::to_wstring(c.field) + L" left out";
        EXPECT_NE(testkit::DeviceLogText().find(line, logged), std::wstring::npos) << testing::PrintToString(line);
        ASSERT_TRUE(Restore(file));
        // The restored item is looked up again through its folder, not by the old object id.
        std::vector<CEOID> restored = ItemIds(c.folder);
        ASSERT_EQ(restored.size(), 1u);
        c.expectRestored(restored[0]);
    }
}

// Another program adds or deletes rows while the backup walks them: no
// failure, and the head holds what was written, which the check counts.
struct ChangeDuringWalkCase {
    const char* name;
    // Run from the step hook partway through the walk.
    void (*change)();
    // 4 when the added link is written too, 2 when the deleted third link is not.
    size_t links;  // the plan links then written
};

// The object id of the last plan link made in the test loop, for DeleteTheLastLink.
CEOID g_lastLink;

void AddALink()
{
    // A fourth plan link, added while the walk is between links.
    AddPlanLink(0x80000009, 9);
}

void DeleteTheLastLink()
{
    // Deletes the third link, which the walk at position 2 has not yet read.
    DeleteOwnRecord(kPlanLinkDatabase, g_lastLink);
}

const ChangeDuringWalkCase kChangesDuringWalk[] = {
    {"a link added", AddALink, 4},
    {"a link not yet read deleted", DeleteTheLastLink, 2},
};

TEST_F(WriterTest, RowsAnotherProgramChangesDuringTheWalkAreNoFailure)
{
    // Static so the captureless hook lambda can reach the case's change without capturing it.
    static void (*change)();
    for (const ChangeDuringWalkCase& c : kChangesDuringWalk) {
        SCOPED_TRACE(c.name);
        FreshDevice();
        // Three links to items 5, 6 and 7; g_lastLink ends as the third.
        for (CEOID item : {5, 6, 7})
            g_lastLink = WriteNewOwnRecord(kPlanLinkDatabase, {I4Value(kLinkContact, 0x80000001), I4Value(kLinkItem, item)});
        change = c.change;
        // Once the counter record and the first link are written.
        BackupJob.stepHook = [](uint32_t position) {
            // The change runs once, at position 2.
            if (position == 2)
                change();
        };
        bool ok = false;
        Bytes file = BackUp(&ok);
        // Cleared so later backups run without the hook.
        BackupJob.stepHook = nullptr;
        EXPECT_TRUE(ok);
        EXPECT_EQ(ItemRecords(file, KindPlanLink).size(), c.links);
        // The head count matches the records written, and the tally agrees, whichever way the row
        // count moved.
        EXPECT_EQ(ParseBackup(file).count, BackupJob.recordsWritten);
        EXPECT_EQ(BackupJob.recordTally, BackupJob.recordsWritten);
    }
}

// A record the walk of its source cannot read would be missing from the
// file, and its restore would delete it: the backup fails, naming the
// source, however the rest was written.
struct UnreadableCase {
    const char* name;
    // Makes two records of one source and gives the one to spoil.
    CEOID (*make)();
    // The log text expected; for contacts and tasks only the part naming the source is checked.
    const wchar_t* logged;
};

CEOID TwoPlanLinks()
{
    // The first is returned, so no record is read before the spoiled one: "0 of 2".
    CEOID first = WriteNewOwnRecord(kPlanLinkDatabase, {I4Value(kLinkContact, 5), I4Value(kLinkItem, 7)});
    WriteNewOwnRecord(kPlanLinkDatabase, {I4Value(kLinkContact, 6), I4Value(kLinkItem, 8)});
    return first;
}

CEOID TwoAnniversaryTexts()
{
    InsertAnniversaryText(10010, L"a");
    InsertAnniversaryText(10011, L"b");
    std::vector<std::wstring> rows = DumpDatabase(kAnniversaryTextDatabase);
    // Reads the hex number after the first space of the last dumped row as the object id; an empty
    // dump gives 0, which the test's ASSERT_NE catches.
    return rows.empty() ? 0 : static_cast<CEOID>(std::stoul(rows.back().substr(rows.back().find(L' ') + 1), nullptr, 16));
}

CEOID TwoContacts()
{
    SaveContact([](IContact* c) { c->put_LastName(Text(L"kim")); });
    // The second contact is the one to spoil.
    return SaveContact([](IContact* c) { c->put_LastName(Text(L"lee")); });
}

CEOID TwoTasks()
{
    SaveTask([](ITask* t) { t->put_Subject(Text(L"one")); });
    return SaveTask([](ITask* t) { t->put_Subject(Text(L"two")); });
}

// The count in the log stops at the records read before the spoiled one: 0 when the first is
// spoiled, 1 when the second.
const UnreadableCase kUnreadable[] = {
    {"the first of two plan links", TwoPlanLinks, L"backup: QuillonPlan: 0 of 2 records read"},
    {"the second of two anniversary texts", TwoAnniversaryTexts, L"backup: QuillonMemo2: 1 of 2 records read"},
    {"one of two contacts", TwoContacts, L"backup: Contacts Database: "},
    {"one of two tasks", TwoTasks, L"backup: Tasks Database: "},
};

TEST_F(WriterTest, ARecordThatCannotBeReadFailsTheBackup)
{
    for (const UnreadableCase& c : kUnreadable) {
        SCOPED_TRACE(c.name);
        FreshDevice();
        // An appointment is saved in every case, so the diary always has an item besides the two
        // records.
        SaveAppointment([](IAppointment* a) { a->put_Subject(Text(L"kept")); });
        CEOID spoiled = c.make();
        ASSERT_NE(spoiled, 0u);
        // ok starts true; this first backup shows the setup itself backs up.
        bool ok = true;
        BackUp(&ok);
        ASSERT_TRUE(ok) << "the diary before the record was spoiled";
        // Only now is the record made unreadable, so the second backup differs from the first by
        // it alone.
        SpoilRecord(spoiled);
        // Log mark, so only the failing backup's lines are searched.
        size_t logged = testkit::DeviceLogText().size();
        BackUp(&ok);
        EXPECT_FALSE(ok);
        EXPECT_NE(testkit::DeviceLogText().find(c.logged, logged), std::wstring::npos);
    }
}

}  // namespace
}  // namespace backuptest
