/*
 * Sets up the device store for the benchmarks, generates repeatable contacts and a month of
 * appointments, and times work. StartStore fills the shared OutlookApp, DiaryVolume and
 * DiarySession that the generators and WalkMonth use, so it has to succeed first, and StopStore
 * releases them afterwards. Numbers draws the random choices, so one seed gives the same records
 * on each run. MedianMs takes medians of steady-clock runs, and MedianInTurns interleaves
 * baselines with the work turn by turn.
 */
#include "lists/bench/bench_support.h"

#include "core/link_tables.h"
#include "core/short_date_restrict.h"
#include "platform/outlook/client_values.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

namespace {

constexpr int kMonthYear = 2007;
constexpr int kMonthNumber = 3;
// The month's items as the month view asks for them: its six weeks.
constexpr wchar_t kMonthQuery[] = L"[Start] <= \"04/06/07 23:59\" AND [End] >= \"03/01/07\"";
constexpr int kCompanies = 300;
constexpr int kDepartments = 40;
constexpr int kJobTitles = 20;
// Below(kSyllables) added to kFirstSyllable lands within the 11172 precomposed Hangul syllables of
// Unicode.
constexpr unsigned kSyllables = 11172;
constexpr wchar_t kFirstSyllable = 0xAC00;

const wchar_t* const kLastNames[] = {L"김", L"이", L"박", L"최", L"정", L"강", L"조", L"윤", L"장", L"임", L"Smith", L"Lee"};
// Put skips the two empty entries, so about one pick in three leaves a contact without categories.
const wchar_t* const kCategories[] = {L"", L"", L"가족", L"친구", L"친구, 동창", L"거래처, 회사"};

std::wstring Phone(const wchar_t* prefix, int i)
{
    wchar_t text[32];
    // The first group is i mod 10000 and the second is i times 7919 mod 10000: i = 3 gives
    // "010-0003-3757".
    _snwprintf(text, 32, L"%ls-%04d-%04d", prefix, i % 10000, (i * 7919) % 10000);
    // _snwprintf leaves no terminator when the text fills the buffer, so one is set here.
    text[31] = L'\0';
    return text;
}

void Put(IContact* contact, HRESULT (STDMETHODCALLTYPE IContact::*setter)(BSTR), const std::wstring& value)
{
    if (!value.empty())
        (contact->*setter)(poomclient::Text(value));
}

}  // namespace

bool StartStore(const wchar_t* benchName, bool freshStore)
{
    if (freshStore) {
        // The volume and its two companion files are deleted, and any failed delete, such as for
        // an absent file, is ignored.
        for (const wchar_t* file : {L"\\pim.vol", L"\\pim.vol-wal", L"\\pim.vol-shm"})
            DeleteFileW(file);
    }
    // The chain stops at its first failed step, which is printed under the bench's name before
    // false is returned.
    if (FAILED(CoInitializeEx(nullptr, 0)) ||
        FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                reinterpret_cast<void**>(&OutlookApp))) ||
        FAILED(OutlookApp->Logon(0))) {
        std::fwprintf(stderr, L"%ls: Pocket Outlook is not available\n", benchName);
        return false;
    }
    IFolder* folder = nullptr;  // makes the system databases when missing
    if (SUCCEEDED(OutlookApp->GetDefaultFolder(olFolderContacts, &folder)) && folder)
        folder->Release();
    // OPEN_ALWAYS mounts the volume and creates it if absent; the session is assigned inside the
    // test, so a null session fails it.
    if (!CeMountDBVol(&DiaryVolume, const_cast<LPWSTR>(L"\\pim.vol"), OPEN_ALWAYS) ||
        !(DiarySession = CeCreateSession(&DiaryVolume))) {
        std::fwprintf(stderr, L"%ls: \\pim.vol cannot be mounted\n", benchName);
        return false;
    }
    return true;
}

void StopStore()
{
    if (OutlookApp) {
        OutlookApp->Logoff();
        OutlookApp->Release();
        // OutlookApp and DiarySession are nulled after release, so a second StopStore skips them.
        OutlookApp = nullptr;
    }
    if (DiarySession)
        CloseHandle(DiarySession);
    DiarySession = nullptr;
    CeUnmountDBVol(&DiaryVolume);
    CoUninitialize();
}

unsigned Numbers::Below(unsigned bound)
{
    // This is a linear congruential step modulo 2^32 through unsigned wraparound, and the shift
    // drops the low bits. Seed 1 becomes 1103527590, which shifts to 4310654, so Below(5) gives 4.
    seed_ = seed_ * 1103515245u + 12345u;
    return (seed_ >> 8) % bound;
}

std::wstring AddContacts(int count, Numbers& numbers, ContactFields fields)
{
    std::wstring firstShown;
    for (int i = 0; i < count; ++i) {
        IContact* contact = nullptr;
        // A failed create ends the loop, so fewer than count contacts may be saved.
        if (FAILED(OutlookApp->CreateItem(olContactItem, reinterpret_cast<IDispatch**>(&contact))) || !contact)
            break;
        // Draws come in a fixed order for each contact, so a seed repeats its records; the
        // every-field mode draws more per contact, so its names differ from the other mode's after
        // the first.
        std::wstring first(1, static_cast<wchar_t>(kFirstSyllable + numbers.Below(kSyllables)));
        first += static_cast<wchar_t>(kFirstSyllable + numbers.Below(kSyllables));
        const wchar_t* last = kLastNames[numbers.Below(ARRAYSIZE(kLastNames))];
        if (i == 0)
            firstShown = last + first;
        Put(contact, &IContact::put_LastName, last);
        Put(contact, &IContact::put_FirstName, first);
        if (numbers.Below(5))
            Put(contact, &IContact::put_CompanyName, L"회사" + std::to_wstring(numbers.Below(kCompanies)));
        if (fields == ContactFields::kEveryField) {
            Put(contact, &IContact::put_Department, L"부서" + std::to_wstring(numbers.Below(kDepartments)));
            Put(contact, &IContact::put_JobTitle, L"직위" + std::to_wstring(numbers.Below(kJobTitles)));
            Put(contact, &IContact::put_MobileTelephoneNumber, Phone(L"010", i));
            if (i % 2)
                Put(contact, &IContact::put_BusinessTelephoneNumber, Phone(L"02", i + 1));
            Put(contact, &IContact::put_HomeTelephoneNumber, Phone(L"031", i + 2));
            Put(contact, &IContact::put_Categories, kCategories[numbers.Below(ARRAYSIZE(kCategories))]);
        }
        contact->Save();
        contact->Release();
    }
    return firstShown;
}

double NowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

double Median(std::vector<double> values)
{
    // Sorts its own copy; an even count takes the upper middle, so {1, 2, 3, 4} gives 3.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

double MedianMs(const std::function<void()>& work, int runs, const std::function<void()>& before)
{
    std::vector<double> times;
    // A runs of zero or less still runs once, and `before` stays outside the timed span.
    for (int run = 0; run < std::max(runs, 1); ++run) {
        if (before)
            before();
        double start = NowMs();
        work();
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

TimedInTurns MedianInTurns(const std::function<void()>& work, const std::vector<std::function<void()>>& baselines,
                           int turns, const std::function<void()>& before)
{
    std::vector<double> times;
    std::vector<std::vector<double>> ratios(baselines.size());
    // Each turn times every baseline once and then the work, so each ratio compares runs made
    // close in time; a baseline timed at 0 ms gives ratio 0.
    for (int turn = 0; turn < std::max(turns, 1); ++turn) {
        std::vector<double> bare;
        for (const auto& baseline : baselines)
            bare.push_back(MedianMs(baseline, 1));
        double ms = MedianMs(work, 1, before);
        times.push_back(ms);
        for (size_t i = 0; i < bare.size(); ++i)
            ratios[i].push_back(bare[i] > 0 ? ms / bare[i] : 0.0);
    }
    TimedInTurns result;
    // Each baseline's ratio is the median of the turns' ratios, not the ratio of two medians.
    result.ms = Median(times);
    for (const auto& each : ratios)
        result.ratios.push_back(Median(each));
    return result;
}

int ReadEveryRecord(HANDLE database)
{
    int records = 0;
    BYTE* buffer = nullptr;
    DWORD size = 0;
    CEOID at = CeSeekDatabaseEx(database, CEDB_SEEK_BEGINNING, 0, 0, nullptr);
    while (at) {
        WORD count = 0;
        // The read takes the record at the current position; CEDB_ALLOWREALLOC lets it grow the
        // one buffer reused for every record, which is freed once at the end.
        if (!CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr))
            break;
        ++records;
        // Moves one record on; past the last record it returns 0, which ends the walk.
        at = CeSeekDatabaseEx(database, CEDB_SEEK_CURRENT, 1, 0, nullptr);
    }
    LocalFree(buffer);
    return records;
}

namespace {

// A time of the benchmark's month.
DATE At(int day, int hour, int minute = 0)
{
    return poomclient::Date(kMonthYear, kMonthNumber, day, hour, minute);
}

IAppointment* NewAppointment(const wchar_t* subject, DATE start, DATE end)
{
    IAppointment* item = nullptr;
    if (FAILED(OutlookApp->CreateItem(olAppointmentItem, reinterpret_cast<IDispatch**>(&item))) || !item)
        return nullptr;
    BSTR text = SysAllocString(subject);
    item->put_Subject(text);
    SysFreeString(text);
    item->put_Start(start);
    item->put_End(end);
    return item;
}

// Saves and releases; a null item from a failed create is passed over.
void Save(IAppointment* item)
{
    if (item) {
        item->Save();
        item->Release();
    }
}

// The caller releases the occurrence, which stays null when no pattern comes back or GetOccurrence
// sets none.
IAppointment* Occurrence(IAppointment* series, DATE start)
{
    IRecurrencePattern* pattern = nullptr;
    IAppointment* occurrence = nullptr;
    if (SUCCEEDED(series->GetRecurrencePattern(&pattern)) && pattern) {
        pattern->GetOccurrence(start, &occurrence);
        pattern->Release();
    }
    return occurrence;
}

// A series starting on `day` at 08:00 + n, its second occurrence moved an
// hour on and its third deleted.
void WriteSeries(int n, long type, int day, int gapDays)
{
    wchar_t subject[32];
    _snwprintf(subject, 32, L"반복 %02d", n);
    subject[31] = L'\0';
    IAppointment* series = NewAppointment(subject, At(day, 8 + n), At(day, 9 + n));
    if (!series)
        return;
    IRecurrencePattern* pattern = nullptr;
    series->GetRecurrencePattern(&pattern);
    if (pattern) {
        pattern->put_RecurrenceType(type);
        pattern->put_PatternStartDate(At(day, 0));
        if (type == olRecursWeekly)
            pattern->put_DayOfWeekMask(1L << ((day + 3) % 7));  // 2007-03-01 is a Thursday
        pattern->put_Interval(1);
        pattern->put_NoEndDate(VARIANT_TRUE);
        pattern->Release();
    }
    series->Save();
    // An occurrence is found by its original start: a weekly series from day 1 moves its day-8
    // meeting an hour later and deletes day 15, and a daily one uses days 2 and 3.
    if (IAppointment* moved = Occurrence(series, At(day + gapDays, 8 + n))) {
        moved->put_Start(At(day + gapDays, 9 + n));
        moved->put_End(At(day + gapDays, 10 + n));
        moved->Save();
        moved->Release();
    }
    if (IAppointment* deleted = Occurrence(series, At(day + 2 * gapDays, 8 + n))) {
        deleted->Delete();
        deleted->Release();
    }
    series->Release();
}

}  // namespace

void WriteMonth(Numbers& numbers)
{
    auto Next = [&](int bound) { return static_cast<int>(numbers.Below(static_cast<unsigned>(bound))); };
    CEOID contact = 0;
    IContact* person = nullptr;
    if (SUCCEEDED(OutlookApp->CreateItem(olContactItem, reinterpret_cast<IDispatch**>(&person))) && person) {
        BSTR name = SysAllocString(L"홍");
        person->put_LastName(name);
        SysFreeString(name);
        person->Save();
        long oid = 0;
        person->get_Oid(&oid);
        contact = static_cast<CEOID>(oid);
        person->Release();
    }
    for (int i = 0; i < 200; ++i) {
        wchar_t subject[32];
        _snwprintf(subject, 32, L"약속 %03d", i);
        subject[31] = L'\0';
        // Days 1 to 31 of March and start hours 7 to 18, with start minutes of 0, 15, 30 or 45;
        // each ends on the following hour.
        int day = 1 + Next(31), hour = 7 + Next(12);
        IAppointment* item = NewAppointment(subject, At(day, hour, Next(4) * 15), At(day, hour + 1));
        // Every tenth item is saved first to get its oid for the plan link, and Save then saves it
        // again and releases it.
        if (item && i % 10 == 0) {
            item->Save();
            long oid = 0;
            item->get_Oid(&oid);
            AddPlanLink(contact, static_cast<CEOID>(oid));
        }
        Save(item);
    }
    for (int i = 0; i < 30; ++i) {
        wchar_t subject[32];
        _snwprintf(subject, 32, L"여러날 %02d", i);
        subject[31] = L'\0';
        // Starts at 20:00 on days 1 to 29 and ends at 10:00 one or two days later, so no later
        // than the 31st.
        int day = 1 + Next(29);
        IAppointment* item = NewAppointment(subject, At(day, 20), At(day + 1 + Next(2), 10));
        if (item && i % 3 == 0)
            item->put_AllDayEvent(VARIANT_TRUE);
        Save(item);
    }
    // The weekly series n = 0 to 7 start on days 1 to 8 with a 7-day gap; the two daily ones start
    // on day 1 with a 1-day gap.
    for (int n = 0; n < 8; ++n)
        WriteSeries(n, olRecursWeekly, 1 + n, 7);
    for (int n = 8; n < 10; ++n)
        WriteSeries(n, olRecursDaily, 1, 1);
}

int WalkMonth()
{
    IFolder* folder = nullptr;
    IPOutlookItemCollection* items = nullptr;
    int walked = 0;
    if (SUCCEEDED(OutlookApp->GetDefaultFolder(olFolderCalendar, &folder)) && folder &&
        SUCCEEDED(folder->get_Items(&items)) && items) {
        // Occurrences are requested before the restriction, so the month's collection holds the
        // recurring instances in range.
        items->put_IncludeRecurrences(VARIANT_TRUE);
        IPOutlookItemCollection* month = nullptr;
        if (SUCCEEDED(RestrictWithShortDates(items, kMonthQuery, &month)) && month) {
            // Items are 1-based, and the walk ends at the first index that fails or yields null.
            for (int index = 1;; ++index) {
                IAppointment* item = nullptr;
                if (FAILED(month->Item(index, reinterpret_cast<IDispatch**>(&item))) || !item)
                    break;
                DATE start = 0, end = 0;
                BSTR subject = nullptr;
                item->get_Start(&start);
                item->get_End(&end);
                item->get_Subject(&subject);
                SysFreeString(subject);
                item->Release();
                ++walked;
            }
            month->Release();
        }
        items->Release();
    }
    if (folder)
        folder->Release();
    return walked;
}

}  // namespace bench
