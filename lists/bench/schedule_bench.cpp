// Benchmark of the month schedule (not a test): writes a month of about 300
// appointments (single, multi-day, and weekly and daily series with moved
// and deleted occurrences) into a fresh device store, then times in one run
//   - the bare query: the month restricted with its occurrences and walked
//     item by item (the baseline),
//   - the month loader with its key empty (query, links, holidays, sort, list),
//   - the month loader with its key kept (sort and list from memory),
//   - the month loader with its key empty into a list emptied first (every
//     row inserted, as when the list is shown the first time),
//   - the month loader stepping in from the next month, whose rows the list
//     showed (the rows kept, their cells changed where they differ),
// and prints each beside the baseline as a ratio.
//   tools/device make DEV && xvfb-run -a tools/device exec DEV --seconds 600 "$PWD/build/bin/schedule_bench.exe"
// or three runs and their medians: tools/bench DEV schedule_bench
#include "core/link_tables.h"
#include "core/own_databases.h"
#include "core/state.h"
#include "lists/bench/bench_support.h"
#include "lists/schedule_loaders.h"

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr unsigned kMonthSeed = 20070301;
constexpr wchar_t kRangeStart[] = L"2007-03-01";
constexpr wchar_t kRangeEnd[] = L"2007-03-31";
constexpr wchar_t kNextRangeStart[] = L"2007-04-01";
constexpr wchar_t kNextRangeEnd[] = L"2007-04-30";

// The list's parent answers as the main window does: a list emptied need
// not tell it row by row.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code == LVN_DELETEALLITEMS)
            return TRUE;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int wmain()
{
    if (!bench::StartStore(L"schedule_bench", true))
        return 1;
    CreatePlanLinkDatabase();
    CreateAnniversaryDatabase();
    if (CreateHolidayDatabase())
        InsertBuiltinHolidays();
    bench::Numbers numbers(kMonthSeed);
    bench::WriteMonth(numbers);

    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW hostClass = {};
    hostClass.lpfnWndProc = HostProc;
    hostClass.hInstance = GetModuleHandleW(nullptr);
    hostClass.lpszClassName = L"ScheduleBenchHost";
    RegisterClassW(&hostClass);
    HWND host = CreateWindowExW(0, hostClass.lpszClassName, L"", WS_POPUP, 0, 0, 240, 294, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 3, 34, 234, 105, host, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    for (int column = 0; column < 5; ++column) {
        LVCOLUMNW columnInfo = {};
        columnInfo.mask = LVCF_WIDTH;
        columnInfo.cx = 80;
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&columnInfo));
    }
    if (!list) {
        std::fwprintf(stderr, L"schedule_bench: no list window (the bench needs a display: xvfb-run -a)\n");
        return 1;
    }
    const MonthListRange range = {kRangeStart, kRangeEnd, kRangeStart, 'M', 0};
    const MonthListRange nextRange = {kNextRangeStart, kNextRangeEnd, kNextRangeStart, 'M', 0};

    int walked = 0;
    double bare = bench::MedianMs([&] { walked = bench::WalkMonth(); }, kRuns);
    const std::vector<std::function<void()>> walk = {[] { bench::WalkMonth(); }};
    bench::TimedInTurns empty = bench::MedianInTurns([&] { LoadMonthScheduleInto(list, range); }, walk, kRuns,
                                                     [] { ScheduleCacheKey[0] = L'\0'; });
    bench::TimedInTurns kept = bench::MedianInTurns([&] { LoadMonthScheduleInto(list, range); }, walk, kRuns);
    // A list shown the first time takes every cell.
    bench::TimedInTurns emptied = bench::MedianInTurns([&] { LoadMonthScheduleInto(list, range); }, walk, kRuns, [&] {
        ScheduleCacheKey[0] = L'\0';
        SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    });
    int nextRows = 0;
    bench::TimedInTurns stepped = bench::MedianInTurns([&] { LoadMonthScheduleInto(list, range); }, walk, kRuns, [&] {
        LoadMonthScheduleInto(list, nextRange);
        nextRows = ScheduleRowCount;
    });

    std::wprintf(L"schedule_bench: %d items delivered, %d entries, %d rows (%d in the list); median of %d runs, "
                 L"each load's ratio the median of its turns with the bare walk\n",
                 walked, MonthScheduleCount(), ScheduleRowCount,
                 static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0)), kRuns);
    std::wprintf(L"  bare restrict and walk (baseline)  %8.1f ms  1.00\n", bare);
    std::wprintf(L"  month load, key empty              %8.1f ms  %.2f\n", empty.ms, empty.ratios[0]);
    std::wprintf(L"  month load, key kept               %8.1f ms  %.2f\n", kept.ms, kept.ratios[0]);
    std::wprintf(L"  month load, key empty, list emptied %8.1f ms  %.2f\n", emptied.ms, emptied.ratios[0]);
    std::wprintf(L"  month load, from the next month (%d rows) %8.1f ms  %.2f\n", nextRows, stepped.ms,
                 stepped.ratios[0]);
    DestroyWindow(host);
    bench::StopStore();
    return 0;
}
