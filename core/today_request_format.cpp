/*
 * Builds the byte requests the Today item hands to the main program and encodes the ids inside
 * them. Each builder clears or assigns out first, then appends its fields through the small
 * helpers: ASCII dates, base-255 ids, and ANSI texts right-aligned in blanks. On the first field
 * that does not fit, it empties out through Refuse, so a caller gets a whole request or nothing.
 * The request's length alone tells its kind, so padding and zero fill bring each request to its
 * exact size.
 */
#include "core/today_request_format.h"

#include "core/ansi_text.h"

#include <cwchar>

namespace {

constexpr uint32_t kBase = 255;
constexpr uint32_t kBaseSquared = kBase * kBase;
constexpr uint32_t kBaseCubed = kBaseSquared * kBase;
constexpr uint8_t kBlank = ' ';

// Empties out and returns false, so a builder can end with "append || Refuse(out)" and never leave
// a part-built request.
bool Refuse(RequestBytes* out)
{
    out->clear();
    return false;
}

// The text in the ANSI code page; false when a character has no exact form
// there, since a look-alike would name another file, person or address.
bool ToAnsi(LPCWSTR text, size_t units, std::vector<uint8_t>* bytes)
{
    std::string ansi;
    bytes->clear();
    if (!AnsiFromWideExact(text, units, &ansi))
        return false;
    bytes->assign(ansi.begin(), ansi.end());
    return true;
}

bool ToAnsi(LPCWSTR text, std::vector<uint8_t>* bytes)
{
    // A null text converts as zero units.
    return ToAnsi(text, text ? wcslen(text) : 0, bytes);
}

// The name is only what the phone shows of the called party: a character
// the code page lacks is left out rather than the call refused.
std::vector<uint8_t> PartyNameBytes(LPCWSTR name)
{
    std::string bytes;
    AnsiCut(name, kRequestNameBytes, Uncarried::LeaveOut, &bytes);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A date of exactly ten ASCII characters (the form is the caller's).
bool AppendDate(LPCWSTR date, size_t chars, RequestBytes* out)
{
    // Only the first chars characters are taken, and a longer text passes, so the month request
    // takes "YYYY-MM" from a full date. A NUL or non-ASCII character fails and leaves the bytes
    // already pushed for the caller's Refuse to clear.
    if (!date || wcslen(date) < chars)
        return false;
    for (size_t i = 0; i < chars; ++i) {
        if (date[i] == 0 || date[i] > 0x7F)
            return false;
        out->push_back(static_cast<uint8_t>(date[i]));
    }
    return true;
}

bool AppendObjectId(uint32_t id, RequestBytes* out)
{
    uint8_t digits[4];
    if (!EncodeRequestObjectId(id, digits))
        return false;
    out->insert(out->end(), digits, digits + 4);
    return true;
}

// The text right-aligned in the field with leading blanks ("%*s").
void AppendRightAligned(const std::vector<uint8_t>& text, size_t width, RequestBytes* out)
{
    // Relies on text being no longer than width, since width minus size would otherwise wrap
    // around; each caller checks or cuts the size first.
    out->insert(out->end(), width - text.size(), kBlank);
    out->insert(out->end(), text.begin(), text.end());
}

}  // namespace

bool EncodeRequestObjectId(uint32_t id, uint8_t out[4])
{
    if (id > kLargestRequestObjectId)
        return false;
    // Each base-255 digit is stored plus one, giving 1 to 255. For 70000: 70000 / 255^3 = 0, then
    // 70000 / 65025 = 1, then 4975 / 255 = 19, and 70000 % 255 = 130, so the bytes are 1, 2, 20,
    // 131.
    out[0] = static_cast<uint8_t>(id / kBaseCubed + 1);
    out[1] = static_cast<uint8_t>(id % kBaseCubed / kBaseSquared + 1);
    out[2] = static_cast<uint8_t>(id % kBaseSquared / kBase + 1);
    out[3] = static_cast<uint8_t>(id % kBase + 1);
    return true;
}

uint32_t DecodeRequestObjectId(const uint8_t bytes[4])
{
    // 0xFE0200 is 255^3 + 255^2 + 255 + 1, which takes back all four plus-ones in one step. For
    // example, 1, 2, 20, 131 gives 16581375 + 130050 + 5100 + 131 - 16646656 = 70000.
    return bytes[0] * kBaseCubed + bytes[1] * kBaseSquared + bytes[2] * kBase + bytes[3] - 0xFE0200u;
}

bool EncodeRequestAnniversaryId(int32_t id, uint8_t out[2])
{
    if (id < 0 || id > kLargestRequestAnniversaryId)
        return false;
    // 300 gives 300 / 255 + 1 = 2 and 300 % 255 + 1 = 46. Decoding takes 2 * 255 + 46 - 256 back
    // to 300; the 256 is 255 + 1 for the two plus-ones.
    out[0] = static_cast<uint8_t>(id / static_cast<int32_t>(kBase) + 1);
    out[1] = static_cast<uint8_t>(id % static_cast<int32_t>(kBase) + 1);
    return true;
}

int32_t DecodeRequestAnniversaryId(const uint8_t bytes[2])
{
    return bytes[0] * static_cast<int32_t>(kBase) + bytes[1] - 256;
}

std::wstring DialDigits(LPCWSTR number)
{
    std::wstring digits;
    for (const wchar_t* c = number ? number : L""; *c; ++c) {
        if (*c >= L'0' && *c <= L'9')
            digits += *c;
    }
    return digits;
}

bool AnsiCutToFit(LPCWSTR text, size_t maxBytes, std::vector<uint8_t>* out)
{
    std::string bytes;
    const bool exact = AnsiCutExact(text, maxBytes, &bytes);
    out->assign(bytes.begin(), bytes.end());
    return exact;
}

bool BuildContentlessRequest(size_t kind, RequestBytes* out)
{
    switch (kind) {
    case kRequestPreferences:
    case kRequestNewTask:
    case kRequestTaskView:
    case kRequestNewMemo:
    case kRequestMemoView:
        // These kinds carry no content: the request is kind bytes, all zero.
        out->assign(kind, 0);
        return true;
    default:
        return Refuse(out);
    }
}

bool BuildOpenMonthRequest(LPCWSTR date, RequestBytes* out)
{
    out->clear();
    return AppendDate(date, kRequestOpenMonth, out) || Refuse(out);
}

bool BuildNewAppointmentRequest(LPCWSTR date, RequestBytes* out)
{
    out->clear();
    return AppendDate(date, kRequestDateBytes, out) || Refuse(out);
}

bool BuildOpenDayRequest(LPCWSTR date, RequestBytes* out)
{
    out->clear();
    if (!AppendDate(date, kRequestDateBytes, out))
        return Refuse(out);
    // The trailing zero makes 11 bytes, which sets the open-day kind apart from the 10-byte new
    // appointment.
    out->push_back(0);
    return true;
}

bool BuildAppointmentRequest(LPCWSTR date, uint32_t appointmentId, bool remove, RequestBytes* out)
{
    out->clear();
    // Ten date bytes and four id bytes make the 14-byte open request.
    if (!AppendDate(date, kRequestDateBytes, out) || !AppendObjectId(appointmentId, out))
        return Refuse(out);
    if (remove)
        out->push_back(0);  // 15 bytes; the reader takes only the length
    return true;
}

bool BuildAnniversaryRequest(int32_t anniversaryId, bool remove, RequestBytes* out)
{
    uint8_t digits[2];
    if (!EncodeRequestAnniversaryId(anniversaryId, digits))
        return Refuse(out);
    // Zero-filled to 3 or 17 bytes; only the first three are set.
    out->assign(remove ? kRequestDeleteAnniversary : kRequestOpenAnniversary, 0);
    (*out)[0] = kRequestAnniversaryLetter;
    (*out)[1] = digits[0];
    (*out)[2] = digits[1];
    return true;
}

bool BuildItemRequest(char letter, uint32_t id, bool remove, RequestBytes* out)
{
    uint8_t digits[4];
    if (!EncodeRequestObjectId(id, digits))
        return Refuse(out);
    // 5 or 16 bytes: the letter, four id digits, then zeros in the delete form.
    out->assign(remove ? kRequestDeleteItem : kRequestOpenItem, 0);
    (*out)[0] = static_cast<uint8_t>(letter);
    std::copy(digits, digits + 4, out->begin() + 1);
    return true;
}

bool BuildNotesFileRequest(LPCWSTR path, bool remove, RequestBytes* out)
{
    const size_t length = remove ? kRequestDeleteNotesFile : kRequestOpenNotesFile;
    std::vector<uint8_t> text;
    // An empty path is refused, as is one too long; the rest of the request is blank-filled to 255
    // or 256 bytes.
    if (!ToAnsi(path, &text) || text.empty() || text.size() > length)
        return Refuse(out);
    *out = text;
    out->resize(length, kBlank);
    return true;
}

bool BuildEditContactRequest(uint32_t contactId, RequestBytes* out)
{
    out->clear();
    return AppendObjectId(contactId, out) || Refuse(out);
}

bool BuildDialRequest(LPCWSTR number, LPCWSTR name, uint32_t contactId, RequestBytes* out)
{
    out->clear();
    std::vector<uint8_t> digits;
    // Only the digits go in, so the 20-byte limit applies after separators and other characters
    // are dropped.
    if (!ToAnsi(DialDigits(number).c_str(), &digits) || digits.size() > kRequestNumberBytes)
        return Refuse(out);
    AppendRightAligned(digits, kRequestNumberBytes, out);
    // The name never refuses the request, because it is already cut to its 30 bytes.
    AppendRightAligned(PartyNameBytes(name), kRequestNameBytes, out);
    // 20 + 30 + 4 bytes make the 54-byte dial request.
    return AppendObjectId(contactId, out) || Refuse(out);
}

bool BuildSendMailRequest(LPCWSTR address, uint32_t contactId, RequestBytes* out)
{
    out->clear();
    std::vector<uint8_t> text;
    if (!ToAnsi(address, &text) || text.size() > kRequestAddressBytes)
        return Refuse(out);
    // 40 address bytes and 4 id bytes make 44.
    AppendRightAligned(text, kRequestAddressBytes, out);
    return AppendObjectId(contactId, out) || Refuse(out);
}
