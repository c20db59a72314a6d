/*
 * Reads and writes the backup file's parts: the head with its 16-bit record count, the 5-byte
 * field heads, and the text forms of dates, numbers, flags and ANSI texts that make up field data.
 * BackupOutput collects encoded fields in a 64 KiB buffer. It writes that buffer out when it is
 * full and at Finish, showing each field to an optional filter first, and after one failed write
 * it writes nothing more. BackupInput reads the file in loads of the same size and gives out one
 * field per Next call; Data stays valid until the next call.
 */
#include "backup/backup_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr WORD kNoDateYear = 4501;
// Exact lengths of a date (yyyymmdd) and of a date-time, which adds hhmm; ReadDateParts accepts no
// other length.
constexpr size_t kDateDigits = 8;
constexpr size_t kDateTimeDigits = 12;
// A single chunk larger than this is still appended whole by Bytes, after a drain.
constexpr size_t kBufferBytes = 64 * 1024;
// A quarter of a second, so that a time stored in whole seconds is not read
// back as the second before by the rounding of the conversion.
constexpr double kQuarterSecond = 1.0 / 86400 / 4;

struct FinalField {
    BYTE kind;
    WORD id;
};

// A record of a kind ends when this field id arrives. Appointments and tasks both end at 9999,
// their object id, and four link or text kinds end at field 2.
const FinalField kFinalFields[] = {
    {KindContact, 48},  {KindAppointment, 9999}, {KindPlanLink, 2},     {KindAnniversary, 13},
    {KindIdCounter, 3}, {KindTaskLink, 2},       {KindNote, 6},         {KindTask, 9999},
    {KindNoteFileLink, 2}, {KindAnniversaryText, 2},
};

bool ToSystemTime(DATE date, SYSTEMTIME* time)
{
    *time = SYSTEMTIME();
    // The nudge goes away from zero because a negative variant date counts its time of day by the
    // size of its fraction, so adding to it would move the time earlier.
    return VariantTimeToSystemTime(date + (date < 0 ? -kQuarterSecond : kQuarterSecond), time) != 0;
}

bool IsNoDate(const SYSTEMTIME& time)
{
    return time.wYear == kNoDateYear && time.wMonth == 1 && time.wDay == 1;
}

// Exactly count places, digits after any leading blanks; their value.
bool ReadDigits(const BYTE* data, size_t count, int* value)
{
    int result = 0;
    size_t i = 0;
    // At most count-1 blanks are skipped, so the last place must be a digit: "  12" in 4 places
    // gives 12, four blanks fail, and "1 2" fails at the blank.
    while (i + 1 < count && data[i] == ' ')
        ++i;
    for (; i < count; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return false;
        result = result * 10 + (data[i] - '0');
    }
    *value = result;
    return true;
}

bool ReadDateParts(const BYTE* data, size_t length, bool withTime, SYSTEMTIME* date)
{
    *date = SYSTEMTIME();
    // Any other length fails, including the empty data written for no date; the date is then left
    // cleared.
    if (length != (withTime ? kDateTimeDigits : kDateDigits))
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // No range check is made here: a month of 13 is stored as read.
    if (!ReadDigits(data, 4, &year) || !ReadDigits(data + 4, 2, &month) || !ReadDigits(data + 6, 2, &day))
        return false;
    if (withTime && (!ReadDigits(data + 8, 2, &hour) || !ReadDigits(data + 10, 2, &minute)))
        return false;
    date->wYear = static_cast<WORD>(year);
    date->wMonth = static_cast<WORD>(month);
    date->wDay = static_cast<WORD>(day);
    date->wHour = static_cast<WORD>(hour);
    date->wMinute = static_cast<WORD>(minute);
    return true;
}

// The data as a terminated text for the number readers.
std::string NumberText(const BYTE* data, size_t length)
{
    // strnlen stops at the first zero byte or at length, whichever comes first.
    return std::string(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), length));
}

// No best fit: a character the code page lacks must not come back as a
// look-alike ("é" as "e") that reads as the user's own text.
int AnsiBytes(const wchar_t* text, int chars)
{
    // With no output buffer this gives the byte count the text needs, or 0 when the conversion
    // fails.
    return WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, chars, nullptr, 0, nullptr, nullptr);
}

}  // namespace

bool IsBackupRecordKind(BYTE kind)
{
    // Relies on the kinds being numbered 1 to 10 without gaps.
    return kind >= KindContact && kind <= KindAnniversaryText;
}

WORD FinalFieldOf(BYTE kind)
{
    for (const FinalField& final : kFinalFields) {
        if (final.kind == kind)
            return final.id;
    }
    // A kind not in the table gives 0.
    return 0;
}

void EncodeBackupHeader(uint32_t recordCount, BYTE out[kBackupHeaderBytes])
{
    // The magic goes in without its terminating zero, then the count high byte first: a count of
    // 70000 keeps its low 16 bits, 4464, as 0x11 0x70.
    memcpy(out, kBackupMagic, kBackupMagicBytes);
    out[kBackupMagicBytes] = static_cast<BYTE>((recordCount >> 8) & 0xFF);
    out[kBackupMagicBytes + 1] = static_cast<BYTE>(recordCount & 0xFF);
}

bool DecodeBackupHeader(const BYTE* bytes, size_t size, BackupHeader* header)
{
    // The null and size checks run before memcmp so that it never reads past the given bytes.
    if (!bytes || size < kBackupHeaderBytes || memcmp(bytes, kBackupMagic, kBackupMagicBytes) != 0)
        return false;
    header->recordCount = static_cast<uint16_t>(bytes[kBackupMagicBytes] << 8 | bytes[kBackupMagicBytes + 1]);
    return true;
}

bool RecordCountMatches(uint16_t stored, uint32_t counted)
{
    // Example: a stored 4464 matches a tally of 70000 and also one of 4464.
    return stored == static_cast<uint16_t>(counted & 0xFFFF);
}

void EncodeFieldHead(const BackupFieldHead& head, BYTE out[kBackupFieldHeadBytes])
{
    // Id and length go high byte first, so id 9999 (0x270F) is written as 0x27 0x0F;
    // DecodeFieldHead reverses this.
    out[0] = head.kind;
    out[1] = static_cast<BYTE>(head.id >> 8);
    out[2] = static_cast<BYTE>(head.id & 0xFF);
    out[3] = static_cast<BYTE>(head.length >> 8);
    out[4] = static_cast<BYTE>(head.length & 0xFF);
}

BackupFieldHead DecodeFieldHead(const BYTE in[kBackupFieldHeadBytes])
{
    return BackupFieldHead{in[0], static_cast<WORD>(in[1] << 8 | in[2]), static_cast<WORD>(in[3] << 8 | in[4])};
}

std::string EncodeDateData(DATE date)
{
    SYSTEMTIME time;
    // A date that cannot be converted is written as empty, the same as no date.
    if (!ToSystemTime(date, &time) || IsNoDate(time))
        return std::string();
    // A year below 1000 is zero-padded: blanks would be read as part of
    // the next field.
    char text[16];
    snprintf(text, sizeof(text), "%04d%02d%02d", time.wYear, time.wMonth, time.wDay);
    return text;
}

std::string EncodeDateTimeData(DATE date)
{
    SYSTEMTIME time;
    // Only 4501-01-01 at 00:00 is left out; the same day at 10:30 is written in full.
    if (!ToSystemTime(date, &time) || (IsNoDate(time) && time.wHour == 0 && time.wMinute == 0))
        return std::string();
    char text[24];
    snprintf(text, sizeof(text), "%04d%02d%02d%02d%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute);
    return text;
}

std::string EncodeNumberData(uint32_t value)
{
    char text[16];
    snprintf(text, sizeof(text), "%lu", static_cast<unsigned long>(value));
    return text;
}

std::string EncodeFlagData(bool value)
{
    return value ? "1" : "0";
}

std::string EncodeTextData(const wchar_t* text, size_t chars, size_t maxBytes)
{
    if (!text || chars == 0)
        return std::string();
    int count = static_cast<int>(std::min<size_t>(chars, 0x7FFFFFFF));
    // A failed conversion measures 0 bytes, which leaves the result empty.
    int bytes = AnsiBytes(text, count);
    // Each character is measured alone. With maxBytes 1023, 1022 bytes used and a two-byte
    // character next, the loop stops at 1022 rather than split that character.
    if (static_cast<size_t>(bytes) > maxBytes) {
        // Keep whole characters (a surrogate pair is one) while they fit.
        int kept = 0;
        size_t used = 0;
        while (kept < count) {
            // A high surrogate with no low one after it is measured as a single unit.
            int step = IS_HIGH_SURROGATE(text[kept]) && kept + 1 < count && IS_LOW_SURROGATE(text[kept + 1]) ? 2 : 1;
            size_t need = static_cast<size_t>(AnsiBytes(text + kept, step));
            if (used + need > maxBytes)
                break;
            used += need;
            kept += step;
        }
        count = kept;
        bytes = static_cast<int>(used);
    }
    std::string result(static_cast<size_t>(bytes), '\0');
    BOOL substituted = FALSE;
    if (bytes > 0)
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, count, result.data(), bytes, nullptr, &substituted);
    // This is only logged; the text is still written with the replaced characters.
    if (substituted)
        NKDbgPrintfW(L"Quillon: a text of the backup has characters the code page lacks, kept as '?'");
    return result;
}

bool DecodeDateData(const BYTE* data, size_t length, SYSTEMTIME* date)
{
    return ReadDateParts(data, length, false, date);
}

bool DecodeDateTimeData(const BYTE* data, size_t length, SYSTEMTIME* date)
{
    return ReadDateParts(data, length, true, date);
}

uint32_t DecodeUnsignedData(const BYTE* data, size_t length)
{
    unsigned long value = 0;
    std::string text = NumberText(data, length);
    // Empty or non-numeric text gives 0; "12ab" reads as 12.
    if (sscanf(text.c_str(), "%lu", &value) != 1)
        return 0;
    return static_cast<uint32_t>(value);
}

// Example: "4294967295" reads as 0xFFFFFFFF, and the cast to int32_t gives -1.
long DecodeSignedData(const BYTE* data, size_t length)
{
    // A negative number is written as its 32 bits ("%lu"); read with a
    // clamping "%ld" it would come back as the largest one.
    return static_cast<int32_t>(DecodeUnsignedData(data, length));
}

bool DecodeFlagData(const BYTE* data, size_t length)
{
    int value = 0;
    std::string text = NumberText(data, length);
    // "1" and "01" are true; "2", "0", empty and non-numeric data are false.
    return sscanf(text.c_str(), "%d", &value) == 1 && value == 1;
}

std::wstring DecodeTextData(const BYTE* data, size_t length)
{
    // The text ends at the first zero byte, so any bytes after one are not read.
    int bytes = static_cast<int>(strnlen(reinterpret_cast<const char*>(data), length));
    if (bytes == 0)
        return std::wstring();
    // Bytes that are no text of the code page are not read as another text.
    const char* ansi = reinterpret_cast<const char*>(data);
    // With MB_ERR_INVALID_CHARS the size query gives 0 for any invalid sequence, so the whole text
    // becomes empty rather than partly converted.
    int chars = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, bytes, nullptr, 0);
    if (chars <= 0) {
        NKDbgPrintfW(L"Quillon: a text of the backup is not of the code page; read as empty");
        return std::wstring();
    }
    std::wstring text(static_cast<size_t>(chars), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, bytes, text.data(), chars);
    return text;
}

BackupOutput::BackupOutput(HANDLE file) : file_(file)
{
    buffer_.reserve(kBufferBytes);
    // With no usable handle the output starts failed: each Bytes call is skipped and Finish
    // returns false.
    failed_ = file == nullptr || file == INVALID_HANDLE_VALUE;
}

void BackupOutput::Drain()
{
    if (!failed_ && !buffer_.empty()) {
        DWORD written = 0;
        // A short write counts as a failure too.
        if (!WriteFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &written, nullptr) ||
            written != buffer_.size())
            failed_ = true;
    }
    // The buffer is emptied even after a failure, so what it held is dropped.
    buffer_.clear();
}

void BackupOutput::Bytes(const void* data, size_t bytes)
{
    if (failed_)
        return;
    if (buffer_.size() + bytes > kBufferBytes)
        Drain();
    const BYTE* from = static_cast<const BYTE*>(data);
    buffer_.insert(buffer_.end(), from, from + bytes);
}

void BackupOutput::Field(BYTE kind, WORD id, const void* data, size_t bytes)
{
    static const BYTE kNoData = 0;
    // Null data become a zero-length field; pointing at a static zero byte means the filter is
    // never given null.
    const BYTE* from = data ? static_cast<const BYTE*>(data) : &kNoData;
    // Longer data are cut to 0xFFFF bytes, the most the 16-bit length holds.
    bytes = data ? std::min(bytes, kMaxBackupFieldBytes) : 0;
    // The filter sees the length after the cut; when it refuses, neither head nor data are
    // written.
    if (filter_ && !filter_(kind, id, from, bytes))
        return;
    BYTE head[kBackupFieldHeadBytes];
    EncodeFieldHead(BackupFieldHead{kind, id, static_cast<WORD>(bytes)}, head);
    Bytes(head, sizeof(head));
    if (bytes > 0)
        Bytes(from, bytes);
}

bool BackupOutput::Finish()
{
    // Without this call the last, partly filled buffer never reaches the file.
    Drain();
    return !failed_;
}

// The buffer is sized rather than reserved, because ReadFile fills it in place; an unusable handle
// reads as an empty file.
BackupInput::BackupInput(HANDLE file) : file_(file), buffer_(kBufferBytes)
{
    ended_ = file == nullptr || file == INVALID_HANDLE_VALUE;
}

size_t BackupInput::Take(BYTE* out, size_t bytes)
{
    size_t taken = 0;
    while (taken < bytes) {
        if (start_ == end_) {
            if (ended_)
                break;
            DWORD got = 0;
            // A failed read and end of file (0 bytes) both end the input, and later calls take
            // nothing.
            if (!ReadFile(file_, buffer_.data(), static_cast<DWORD>(buffer_.size()), &got, nullptr) || got == 0) {
                ended_ = true;
                break;
            }
            start_ = 0;
            end_ = got;
        }
        // A field that spans two loads of the buffer is joined across the refill.
        size_t step = std::min(bytes - taken, end_ - start_);
        memcpy(out + taken, buffer_.data() + start_, step);
        start_ += step;
        taken += step;
    }
    return taken;
}

FieldRead BackupInput::Next(BackupFieldHead* head)
{
    BYTE bytes[kBackupFieldHeadBytes];
    size_t got = Take(bytes, sizeof(bytes));
    // No bytes at all means the file ended cleanly between two fields.
    if (got == 0)
        return FieldRead::End;
    if (got < sizeof(bytes))
        return FieldRead::ShortHead;
    *head = DecodeFieldHead(bytes);
    // The extra zero byte ends the data. A length-0 field gets only that byte and reads as Field,
    // and the zero fill leaves the unread tail of a cut-short field zero.
    data_.assign(static_cast<size_t>(head->length) + 1, 0);
    dataBytes_ = Take(data_.data(), head->length);
    return dataBytes_ == head->length ? FieldRead::Field : FieldRead::ShortData;
}
