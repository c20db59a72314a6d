// The request file's byte layouts and id forms, held to fixtures written
// out by hand from the format.
#include "core/today_request_format.h"
#include "tests/today/request_bytes.h"

#include <gtest/gtest.h>

#include <functional>


namespace {

using namespace todaytest;

// One object id and the four bytes it must encode to.
struct ObjectIdCase {
    uint32_t id;
    Bytes digits;
};

// The pairs follow one rule: the id is written in base 255, most significant digit first, and each
// digit is stored plus one so no byte is 0. For example 1000 = 3 x 255 + 235 gives 0,0,3,235 and
// so 1,1,4,236; 4228250624, one below 255^4, is the largest id and encodes as all 255.
const ObjectIdCase kObjectIds[] = {
    {0, {1, 1, 1, 1}},
    {1, {1, 1, 1, 2}},
    {254, {1, 1, 1, 255}},
    {255, {1, 1, 2, 1}},
    {1000, {1, 1, 4, 236}},
    {65025, {1, 2, 1, 1}},
    {16581375, {2, 1, 1, 1}},
    {0x80000066u, {130, 131, 130, 231}},  // a contact's id
    {4228250624u, {255, 255, 255, 255}},
};

TEST(RequestIds, ObjectIdsBothWays)
{
    for (const ObjectIdCase& c : kObjectIds) {
        SCOPED_TRACE(c.id);
        uint8_t digits[4] = {};
        // ASSERT ends the test at the first id with no encoding, before its digits are compared.
        ASSERT_TRUE(EncodeRequestObjectId(c.id, digits));
        EXPECT_EQ(Bytes(digits, digits + 4), c.digits);
        // Decoding the fixture must give back the id, so each row checks the form in both
        // directions.
        EXPECT_EQ(DecodeRequestObjectId(c.digits.data()), c.id);
    }
}

TEST(RequestIds, AnniversaryIdsBothWays)
{
    // Two digits of the same form: 256 = 1 x 255 + 1 gives 2,2, and 65024, one below 255^2, is the
    // largest and gives 255,255.
    const struct {
        int32_t id;
        Bytes digits;
    } cases[] = {{0, {1, 1}}, {1, {1, 2}}, {255, {2, 1}}, {256, {2, 2}}, {65024, {255, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        uint8_t digits[2] = {};
        ASSERT_TRUE(EncodeRequestAnniversaryId(c.id, digits));
        EXPECT_EQ(Bytes(digits, digits + 2), c.digits);
        EXPECT_EQ(DecodeRequestAnniversaryId(c.digits.data()), c.id);
    }
}

TEST(RequestIds, IdsBeyondTheirFormHaveNoEncoding)
{
    // Prefilled with 9s so the last line can show that a refused encoding writes none of the
    // digits, the two-digit form included.
    uint8_t digits[4] = {9, 9, 9, 9};
    // 4228250625 is 255^4, the first object id that needs more than four digits.
    EXPECT_FALSE(EncodeRequestObjectId(4228250625u, digits));
    EXPECT_FALSE(EncodeRequestObjectId(0xFFFFFFFFu, digits));
    EXPECT_FALSE(EncodeRequestAnniversaryId(65025, digits));
    // A negative anniversary id has no encoding either.
    EXPECT_FALSE(EncodeRequestAnniversaryId(-1, digits));
    EXPECT_EQ(Bytes(digits, digits + 4), (Bytes{9, 9, 9, 9}));
}

TEST(RequestKinds, EveryKindByteForByte)
{
    const wchar_t* notesPath = L"\\My Documents\\메모\\회의.pwi";  // 27 bytes in code page 949
    // The Hangul folder name and file name are four bytes each in code page 949, so the whole path
    // is 14 + 4 + 1 + 4 + 4 = 27 bytes.
    const Bytes pathBytes = Ascii("\\My Documents\\") + Bytes{0xB8, 0xDE, 0xB8, 0xF0} + Ascii("\\") +
                            Bytes{0xC8, 0xB8, 0xC0, 0xC7} + Ascii(".pwi");
    // Checks the hand-written fixture itself, since the Notes-file paddings below are counted from
    // 27.
    ASSERT_EQ(pathBytes.size(), 27u);

    // Each label begins with the length in bytes of its expected request. Only the task and memo
    // pairs share lengths, 5 and 16, and their leading 'T' or 'N' tells them apart.
    struct Case {
        const char* what;
        std::function<bool(RequestBytes*)> build;
        Bytes expected;
    };
    // Layouts shown by the fixtures: appointment, anniversary and item deletes append zero bytes
    // to the open form, and Notes-file paths are padded with spaces to 256 bytes to open and 255
    // to delete. A dial is a 20-byte field of the number's digits only, right-aligned with spaces,
    // then a 30-byte name field aligned the same way, then the id's four digits. A mail is a
    // 40-byte right-aligned address field followed by the id.
    const Case cases[] = {
        {"1 preferences", [](RequestBytes* b) { return BuildContentlessRequest(1, b); }, Bytes{0}},
        {"2 new task", [](RequestBytes* b) { return BuildContentlessRequest(2, b); }, Repeat(0, 2)},
        {"6 task view", [](RequestBytes* b) { return BuildContentlessRequest(6, b); }, Repeat(0, 6)},
        {"8 new memo", [](RequestBytes* b) { return BuildContentlessRequest(8, b); }, Repeat(0, 8)},
        {"9 memo view", [](RequestBytes* b) { return BuildContentlessRequest(9, b); }, Repeat(0, 9)},
        {"7 month", [](RequestBytes* b) { return BuildOpenMonthRequest(L"2024-05-07", b); }, Ascii("2024-05")},
        {"10 new appointment", [](RequestBytes* b) { return BuildNewAppointmentRequest(L"2024-05-07", b); },
         Ascii("2024-05-07")},
        {"11 day", [](RequestBytes* b) { return BuildOpenDayRequest(L"2024-05-07", b); },
         Ascii("2024-05-07") + Bytes{0}},
        {"14 open appointment", [](RequestBytes* b) { return BuildAppointmentRequest(L"2024-05-07", 1000, false, b); },
         Ascii("2024-05-07") + Bytes{1, 1, 4, 236}},
        {"15 delete appointment",
         [](RequestBytes* b) { return BuildAppointmentRequest(L"2024-05-07", 1000, true, b); },
         Ascii("2024-05-07") + Bytes{1, 1, 4, 236} + Bytes{0}},
        {"3 open anniversary", [](RequestBytes* b) { return BuildAnniversaryRequest(256, false, b); },
         Bytes{'M', 2, 2}},
        {"17 delete anniversary", [](RequestBytes* b) { return BuildAnniversaryRequest(256, true, b); },
         Bytes{'M', 2, 2} + Repeat(0, 14)},
        {"5 open task", [](RequestBytes* b) { return BuildItemRequest('T', 1, false, b); }, Bytes{'T', 1, 1, 1, 2}},
        {"5 open memo", [](RequestBytes* b) { return BuildItemRequest('N', 10001, false, b); },
         Bytes{'N', 1, 1, 40, 57}},
        {"16 delete task", [](RequestBytes* b) { return BuildItemRequest('T', 1, true, b); },
         Bytes{'T', 1, 1, 1, 2} + Repeat(0, 11)},
        {"16 delete memo", [](RequestBytes* b) { return BuildItemRequest('N', 10001, true, b); },
         Bytes{'N', 1, 1, 40, 57} + Repeat(0, 11)},
        {"256 open Notes file", [&](RequestBytes* b) { return BuildNotesFileRequest(notesPath, false, b); },
         pathBytes + Repeat(' ', 229)},
        {"255 delete Notes file", [&](RequestBytes* b) { return BuildNotesFileRequest(notesPath, true, b); },
         pathBytes + Repeat(' ', 228)},
        {"4 contact", [](RequestBytes* b) { return BuildEditContactRequest(1, b); }, Bytes{1, 1, 1, 2}},
        {"54 dial", [](RequestBytes* b) { return BuildDialRequest(L"010-1234-5678", L"홍길동", 0x80000066u, b); },
         Repeat(' ', 9) + Ascii("01012345678") + Repeat(' ', 24) + HongGildong() + Bytes{130, 131, 130, 231}},
        {"44 mail", [](RequestBytes* b) { return BuildSendMailRequest(L"hong@example.kr", 1, b); },
         Repeat(' ', 25) + Ascii("hong@example.kr") + Bytes{1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestBytes bytes;
        // Each builder writes into a fresh vector, and a false return ends the test before its
        // bytes are compared.
        ASSERT_TRUE(c.build(&bytes));
        EXPECT_EQ(Hex(bytes), Hex(c.expected));
    }
}

TEST(RequestKinds, ANotesPathOfThirtyBytesIsFollowedBy226Blanks)
{
    RequestBytes bytes;
    ASSERT_TRUE(BuildNotesFileRequest(L"\\My Documents\\note-0123456.pwi", false, &bytes));
    // 30 path bytes plus 226 blanks make the 256 bytes of an open request.
    EXPECT_EQ(Hex(bytes), Hex(Ascii("\\My Documents\\note-0123456.pwi") + Repeat(' ', 226)));
}

// The name is only what the phone shows: the characters the code page
// cannot carry are left out, then the rest is cut between characters to
// its 30 bytes; the number is dialled all the same.
TEST(RequestKinds, NamesKeepWhatTheCodePageCarriesCutBetweenCharactersToThirtyBytes)
{
    struct Case {
        const char* what;
        const wchar_t* name;
        Bytes field;
    };
    // Thirty bytes, the name field's whole width, made of fifteen two-byte syllables; this is the
    // field when a name fills it with nothing left to pad.
    const Bytes sixteen = {0xB0, 0xA1, 0xB3, 0xAA, 0xB4, 0xD9, 0xB6, 0xF3, 0xB8, 0xB6, 0xB9, 0xD9, 0xBB, 0xE7, 0xBE,
                           0xC6, 0xC0, 0xDA, 0xC2, 0xF7, 0xC4, 0xAB, 0xC5, 0xB8, 0xC6, 0xC4, 0xC7, 0xCF, 0xB0, 0xC5};
    // Traced cases: "A" plus 15 syllables is 31 bytes, and the 15th syllable cannot be split, so
    // 29 bytes remain, padded by one space. "José" loses the é and is padded by 27 spaces. An
    // emoji or a lone surrogate is dropped, while "홍" keeps its two bytes under 28 spaces.
    const Case cases[] = {
        {"16 syllables are 32 bytes: the last one goes", L"가나다라마바사아자차카타파하거너", sixteen},
        {"\"A\" and 15 syllables are 31 bytes: the 15th would be split, so it goes too",
         L"A가나다라마바사아자차카타파하거", Repeat(' ', 1) + Ascii("A") + Bytes(sixteen.begin(), sixteen.begin() + 28)},
        {"empty", L"", Repeat(' ', 30)},
        {"accented name", L"José", Repeat(' ', 27) + Ascii("Jos")},
        {"emoji in a name", L"홍\U0001F600", Repeat(' ', 28) + Bytes{0xC8, 0xAB}},
        {"only characters the code page lacks", L"\U0001F600\u00E9", Repeat(' ', 30)},
        {"a lone surrogate", L"a\xD800" L"b", Repeat(' ', 28) + Ascii("ab")},
        // Left out first: the 15 syllables after the emoji fill the field.
        {"left out before the cut", L"\U0001F600가나다라마바사아자차카타파하거", sixteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestBytes bytes;
        // The number and id stay fixed so only the name varies; the size check shows that no name
        // changes the request's length or gets it refused.
        ASSERT_TRUE(BuildDialRequest(L"01012345678", c.name, 1, &bytes));
        ASSERT_EQ(bytes.size(), 54u);
        // Bytes 20 to 49 are the name field, after the 20-byte number field.
        EXPECT_EQ(Hex(Bytes(bytes.begin() + 20, bytes.begin() + 50)), Hex(c.field));
    }
}

TEST(RequestKinds, FieldsThatDoNotFitAreRefused)
{
    // 1 + 252 + 4 = 257 bytes, one over an open request's 256. path256 is 256 bytes, which an open
    // accepts but a delete, limited to 255, refuses.
    const std::wstring path257 = L"\\" + std::wstring(252, L'a') + L".pwi";
    const std::wstring path256 = L"\\" + std::wstring(251, L'a') + L".pwi";
    struct Case {
        const char* what;
        std::function<bool(RequestBytes*)> build;
    };
    // Kind 3 is refused as contentless: among the fixtures, 3 is the length of an anniversary
    // request, which carries an id.
    const Case cases[] = {
        {"id beyond 255^4", [](RequestBytes* b) { return BuildEditContactRequest(4228250625u, b); }},
        {"appointment id beyond",
         [](RequestBytes* b) { return BuildAppointmentRequest(L"2024-05-07", 0xFFFFFFFFu, false, b); }},
        {"task id beyond", [](RequestBytes* b) { return BuildItemRequest('T', 4228250625u, true, b); }},
        {"anniversary id 65025", [](RequestBytes* b) { return BuildAnniversaryRequest(65025, true, b); }},
        {"21 digits", [](RequestBytes* b) { return BuildDialRequest(L"0101234567890123456789", L"", 1, b); }},
        {"address of 41 bytes",
         [](RequestBytes* b) { return BuildSendMailRequest(L"abcdefghijklmnopqrstuvwxyz@example.co.krr", 1, b); }},
        {"open path of 257 bytes", [&](RequestBytes* b) { return BuildNotesFileRequest(path257.c_str(), false, b); }},
        {"delete path of 256 bytes", [&](RequestBytes* b) { return BuildNotesFileRequest(path256.c_str(), true, b); }},
        {"short date", [](RequestBytes* b) { return BuildNewAppointmentRequest(L"2024-5-7", b); }},
        {"no date", [](RequestBytes* b) { return BuildOpenDayRequest(nullptr, b); }},
        {"unknown kind", [](RequestBytes* b) { return BuildContentlessRequest(3, b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Prefilled so that a refusal is seen to empty the output rather than leave earlier bytes
        // in it.
        RequestBytes bytes = {1, 2, 3};
        EXPECT_FALSE(c.build(&bytes));
        EXPECT_TRUE(bytes.empty());
    }
    // Just inside each limit the same builders succeed: a 256-byte path fills an open request
    // exactly.
    RequestBytes bytes;
    EXPECT_TRUE(BuildNotesFileRequest(path256.c_str(), false, &bytes));
    EXPECT_EQ(bytes.size(), 256u);
    EXPECT_TRUE(BuildDialRequest(L"01234567890123456789", L"", 1, &bytes));  // 20 digits fit
    // This address is 40 bytes, one fewer than the refused case's.
    EXPECT_TRUE(BuildSendMailRequest(L"abcdefghijklmnopqrstuvwxyz@example.co.kr", 1, &bytes));
}

// A path or an address goes into the file exactly or the request is not
// made: a look-alike of a character the code page lacks names something
// else.
TEST(RequestKinds, PathsAndAddressesTheCodePageCannotCarryAreRefused)
{
    struct Case {
        const char* what;
        std::function<bool(RequestBytes*)> build;
    };
    // Unlike a name, whose missing characters are dropped, any character of a path or address that
    // the code page lacks refuses the whole request, for open and delete alike.
    const Case cases[] = {
        {"accented path", [](RequestBytes* b) { return BuildNotesFileRequest(L"\\My Documents\\café.pwi", false, b); }},
        {"accented path, delete",
         [](RequestBytes* b) { return BuildNotesFileRequest(L"\\My Documents\\café.pwi", true, b); }},
        {"emoji in a path", [](RequestBytes* b) { return BuildNotesFileRequest(L"\\\U0001F600.pwi", false, b); }},
        {"a lone surrogate", [](RequestBytes* b) { return BuildNotesFileRequest(L"\\a\xD800" L"b.pwi", false, b); }},
        {"accented address", [](RequestBytes* b) { return BuildSendMailRequest(L"josé@example.kr", 1, b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RequestBytes bytes = {1, 2, 3};
        EXPECT_FALSE(c.build(&bytes));
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(RequestKinds, SignsOfTheCodePageBesideHangulAreCarried)
{
    // "½" and "·" are A8 F6 and A1 A4 in code page 949.
    RequestBytes bytes;
    ASSERT_TRUE(BuildNotesFileRequest(L"\\½·.pwi", false, &bytes));
    // Nine bytes: a backslash, the two signs at two bytes each, and ".pwi".
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + 9)), Hex(Ascii("\\") + Bytes{0xA8, 0xF6, 0xA1, 0xA4} + Ascii(".pwi")));
    ASSERT_TRUE(BuildDialRequest(L"01012345678", L"½", 1, &bytes));
    // The single two-byte sign sits at the right of the 30-byte name field, under 28 spaces.
    EXPECT_EQ(Hex(Bytes(bytes.begin() + 20, bytes.begin() + 50)), Hex(Repeat(' ', 28) + Bytes{0xA8, 0xF6}));
}

}  // namespace
