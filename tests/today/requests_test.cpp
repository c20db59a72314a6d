// Requests to the main program, each reached the way the item reaches it
// (menu commands, row zones, month cells) or through its builder, held to
// byte fixtures; the stand-in main program starts once per request.
#include "tests/today/today_fixture.h"

#include "core/registry.h"
#include "core/today_request_format.h"
#include "tests/support/box_watch.h"
#include "tests/today/request_bytes.h"
#include "today/item_menus.h"
#include "today/layout.h"
#include "today/memo_view.h"
#include "today/month_view.h"
#include "today/painters.h"
#include "today/pen.h"
#include "today/request_builders.h"
#include "today/request_writer.h"
#include "today/resource.h"
#include "today/schedule_view.h"
#include "today/today_settings.h"

#include <functional>
#include <string>

namespace {

using namespace todaytest;

// Removes any earlier request file first, so the bytes returned are only what the action wrote.
Bytes Requested(const std::function<void()>& action)
{
    RemoveRequestFile();
    action();
    return RequestFileBytes();
}

// RowZones is indexed by the row's place on screen, then by the zone part.
RECT ZoneOfRow(int screenRow, RowZonePart part)
{
    return RowZones[screenRow][part].rect;
}

// Taps the centre of the rect. An empty or inverted rect fails the first assertion, and ASSERT
// here returns only from this helper, not from the test.
void TapInside(const RECT& rect)
{
    ASSERT_GT(rect.right, rect.left);
    ASSERT_TRUE(OnItemTap((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

class TodayRequestsTest : public TodayTest {};

// Swaps this program's import of a kernel32 function (the item's code is
// linked into it) for another while the object lives.
class ImportSwap {
public:
    // Walks this module's import table. For each descriptor naming kernel32.dll (case ignored), it
    // compares the by-name entries under OriginalFirstThunk with name and takes the matching entry
    // under FirstThunk, the slot that calls through the import read.
    ImportSwap(const char* name, void* replacement)
    {
        auto* base = reinterpret_cast<uint8_t*>(GetModuleHandleW(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
        // Both loops stop at the first match, so at most one slot is swapped.
        for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             dll->Name != 0 && !slot_; ++dll) {
            if (_stricmp(reinterpret_cast<const char*>(base + dll->Name), "kernel32.dll") != 0)
                continue;
            auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
            auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
            for (; names->u1.AddressOfData != 0 && !slot_; ++names, ++slots) {
                // Ordinal imports carry no name to compare, so they are passed over.
                if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                    continue;
                const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
                if (strcmp(reinterpret_cast<const char*>(byName->Name), name) == 0)
                    slot_ = reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
        // When no import matches, slot_ stays null and nothing is changed; Swapped() reports this.
        if (slot_) {
            original_ = *slot_;
            Put(replacement);
        }
    }
    ~ImportSwap()
    {
        if (slot_)
            Put(original_);
    }
    ImportSwap(const ImportSwap&) = delete;
    ImportSwap& operator=(const ImportSwap&) = delete;
    bool Swapped() const { return slot_ != nullptr; }
    void* Original() const { return original_; }

private:
    // The import table may be read-only, so the slot is made writable for the one write and its
    // old protection is then put back.
    void Put(void* function)
    {
        DWORD old = 0;
        VirtualProtect(slot_, sizeof(void*), PAGE_READWRITE, &old);
        *slot_ = function;
        VirtualProtect(slot_, sizeof(void*), old, &old);
    }
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// The device's file system as it answers while the main program holds the
// request file (taking it aside to read it): a rename over it fails with a
// sharing violation, this many times.
using MoveFileExFunction = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
// Set from the swap's Original() before any request, so moves that are not refused still reach the
// system's function.
MoveFileExFunction g_realMoveFileEx = nullptr;
// How many replacing moves onto the request file are refused; 0 lets every move through.
int g_heldReplaces = 0;
// Refusals made so far; the test checks this against the expected count.
int g_replacesRefused = 0;

BOOL WINAPI MoveWhileTheRequestIsHeld(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    // Only a move that replaces the request file is held back, failing with a sharing violation,
    // until g_heldReplaces refusals are used up.
    if ((flags & MOVEFILE_REPLACE_EXISTING) && _wcsicmp(to, kTodayRequestFile) == 0 &&
        g_replacesRefused < g_heldReplaces) {
        ++g_replacesRefused;
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    return g_realMoveFileEx(from, to, flags);
}

TEST_F(TodayRequestsTest, MenuCommandsWriteTheirRequests)
{
    // The start count before this test's requests; each request below must add exactly one start.
    const int before = MainProgramStarts();
    struct Case {
        UINT command;
        Bytes expected;
    };
    // The new appointment carries the date 2024-05-07, and the month view carries its first seven
    // characters. All three settings commands write the same one-byte preferences request.
    const Case cases[] = {
        {IDM_NEW_SCHEDULE, Ascii("2024-05-07")},
        {IDM_OPEN_SCHEDULE, Ascii("2024-05")},
        {IDM_NEW_TASK, Repeat(0, 2)},
        {IDM_OPEN_TASKS, Repeat(0, 6)},
        {IDM_SETTINGS_SCHEDULE, Repeat(0, 1)},
        {IDM_SETTINGS_TASKS, Repeat(0, 1)},
        {IDM_SETTINGS_MEMOS, Repeat(0, 1)},
        {IDM_NEW_MEMO, Repeat(0, 8)},
        {IDM_OPEN_MEMOS, Repeat(0, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(Hex(Requested([&] { EXPECT_TRUE(OnItemCommand(c.command)); })), Hex(c.expected));
    }
    // The count must reach exactly one start per command.
    EXPECT_EQ(WaitForMainProgramStarts(before + static_cast<int>(std::size(cases))),
              before + static_cast<int>(std::size(cases)));
}

TEST_F(TodayRequestsTest, ScheduleRowZonesAndMonthCellsWriteTheirRequests)
{
    Settings.TodaySpan = 4;  // 7 days
    // With one appointment in the seven days, only its day and the today line are listed, as
    // asserted below.
    Settings.TodayOnlyBusyDays = 1;
    AddAppointment({L"치과", Date(2024, 5, 9, 10, 0), Date(2024, 5, 9, 11, 0)});
    ShowScheduleMode();
    ASSERT_EQ(ScheduleRowCount, 2);  // the today line and the appointment
    // Row 1 is the appointment's day; its month and date zones are tapped below.
    ASSERT_EQ(std::wstring(ScheduleRows[1].dateText), L"2024-05-09");
    const int before = MainProgramStarts();

    // The month zone asks for the month. The date zone writes the ten date bytes alone, the
    // new-appointment layout, unlike the day request with its trailing zero.
    EXPECT_EQ(Hex(Requested([] { TapInside(ZoneOfRow(1, kRowMonth)); })), Hex(Ascii("2024-05")));
    EXPECT_EQ(Hex(Requested([] { TapInside(ZoneOfRow(1, kRowDate)); })), Hex(Ascii("2024-05-09")));
    // The today line's text opens the day; an item's text opens its pop-up (tests/popups).
    EXPECT_EQ(Hex(Requested([] { TapInside(ZoneOfRow(0, kRowBody)); })), Hex(Ascii("2024-05-07") + Bytes{0}));

    // Cells get rects to tap only once placed, after the zones are built and the mode is shown.
    ViewMode = kViewMonth;
    ShownYear = 2024;
    ShownMonth = 5;
    BuildHotZones();
    ShowMonthMode();
    PlaceMonthCells();
    const MonthCell* seventh = nullptr;
    const MonthCell* twentieth = nullptr;
    // Walks every shown week for the cells labelled 7 and 20, keeping the last match of each.
    for (int week = 0; week < MonthWeeks; ++week) {
        for (const MonthCell& cell : MonthCells[week]) {
            if (std::wstring(cell.dayText) == L"7")
                seventh = &cell;
            if (std::wstring(cell.dayText) == L"20")
                twentieth = &cell;
        }
    }
    ASSERT_TRUE(seventh && twentieth);
    // A month cell asks for its day: ten date bytes and a zero.
    EXPECT_EQ(Hex(Requested([&] { TapInside(seventh->rect); })), Hex(Ascii("2024-05-07") + Bytes{0}));
    EXPECT_EQ(Hex(Requested([&] { TapInside(twentieth->rect); })), Hex(Ascii("2024-05-20") + Bytes{0}));
    // Five requests: three from the schedule rows and two from the month cells.
    EXPECT_EQ(WaitForMainProgramStarts(before + 5), before + 5);
}

// December 2026 takes five week rows from Monday and from Sunday; with the
// list short enough to scroll, scrolled to its end, a tap on a day of every
// drawn row, the last one too, asks for that day.
TEST_F(TodayRequestsTest, EveryWeekRowOfTheMonthViewAnswersATap)
{
    ViewMode = kViewMonth;
    ShownYear = 2026;
    ShownMonth = 12;
    Settings.TodayShowStatus = 1;
    Settings.TodayShowShortcuts = 1;
    const int before = MainProgramStarts();
    int requests = 0;
    for (int weekStart : {1, 0}) {
        for (int lines : {4, 2, 0}) {
            SCOPED_TRACE(testing::Message() << "week start " << weekStart << ", lines " << lines);
            Settings.WeekStart = weekStart;
            Settings.TodayLines = lines;
            // RowsShown follows the line setting at three more rows than lines, so 7, 5 or 3.
            RowsShown = lines + 3;
            // Zones and mode are built from the top, where the week count is read, before
            // scrolling.
            TopRow = 0;
            BuildHotZones();
            ShowMonthMode();
            ASSERT_EQ(MonthWeeks, 5);
            // A TopRow past every week scrolls the month to its end, and the item is repainted
            // before any cell rect is read.
            TopRow = MonthWeeks;
            InvalidateListArea();
            testkit::Canvas canvas(240, ItemHeight, RGB(255, 255, 255));
            PaintItem(canvas.dc());
            bool lastRowTapped = false;
            for (int week = 0; week < MonthWeeks; ++week) {
                SCOPED_TRACE(week);
                const MonthCell* day = nullptr;
                // The first cell of the week with a day number and some height stands for the
                // week; a week without such a cell is skipped as not drawn.
                for (const MonthCell& cell : MonthCells[week]) {
                    if (!day && cell.dayText[0] && cell.rect.bottom > cell.rect.top)
                        day = &cell;
                }
                if (!day)
                    continue;
                const int number = _wtoi(day->dayText);
                // Days below 10 get a leading zero: day 5 gives 2026-12-05.
                const std::string expected = "2026-12-" + std::string(number < 10 ? "0" : "") + std::to_string(number);
                const POINT at = {(day->rect.left + day->rect.right) / 2, (day->rect.top + day->rect.bottom) / 2};
                EXPECT_EQ(Hex(Requested([&] {
                              OnPenDown(ItemWindow, at.x, at.y);
                              OnPenUp(ItemWindow, at.x, at.y);
                          })),
                          Hex(Ascii(expected) + Bytes{0}));
                ++requests;
                // Ends true only when the final week had a drawn day, so each case proves that the
                // last row answers.
                lastRowTapped = week == MonthWeeks - 1;
            }
            EXPECT_TRUE(lastRowTapped);
        }
    }
    // requests counts only the taps actually made, since skipped weeks write nothing.
    EXPECT_EQ(WaitForMainProgramStarts(before + requests), before + requests);
}

// Two Notes files whose names agree in their first 100 characters: each row
// is drawn with the cut title, and its requests name its own whole path.
TEST_F(TodayRequestsTest, ANotesFileWithALongNameIsRequestedByItsWholePath)
{
    // Memo source 2 lists Notes files, as RowsNameTheirItems also shows.
    Settings.MemoSource = 2;
    // The stem is 14 + 100 = 114 bytes and each whole path 119, well under the 256 and 255 of the
    // requests.
    const std::wstring stem = L"\\My Documents\\" + std::wstring(100, L'a');
    const std::wstring paths[] = {stem + L"1.pwi", stem + L"2.pwi"};
    for (const std::wstring& path : paths)
        ASSERT_TRUE(testkit::WriteFileBytes(path, {1}));
    MemoSortChoice = kMemosByTitle;
    MemoGroupingChoice = kMemosByDate;
    MemoDateFilterChoice = kMemosAll;
    BuildMemoView();
    ASSERT_EQ(MemoRowCount, 2);
    const int before = MainProgramStarts();
    std::vector<std::string> requested;
    for (int row = 0; row < MemoRowCount; ++row) {
        // Both titles are cut to the same 100 characters, so the title alone cannot tell the rows
        // apart.
        EXPECT_EQ(std::wstring(MemoRows[row].title), std::wstring(100, L'a'));
        wchar_t path[MAX_PATH];
        const TodayItemRef item = ItemOfMemoRow(MemoRows[row], path, MAX_PATH);
        // Edit then delete for each row, in row order.
        requested.push_back(Hex(Requested([&] { EXPECT_TRUE(RequestEditItem(item)); })));
        requested.push_back(Hex(Requested([&] { EXPECT_TRUE(RequestDeleteItem(item)); })));
    }
    const std::string stemBytes = "\\My Documents\\" + std::string(100, 'a');
    const Bytes first = Ascii(stemBytes + "1.pwi");
    const Bytes second = Ascii(stemBytes + "2.pwi");
    // Open requests pad to 256 bytes and deletes to 255, each carrying its own file's full path.
    EXPECT_EQ(requested, (std::vector<std::string>{
                             Hex(first + Repeat(' ', 256 - first.size())), Hex(first + Repeat(' ', 255 - first.size())),
                             Hex(second + Repeat(' ', 256 - second.size())),
                             Hex(second + Repeat(' ', 255 - second.size()))}));
    EXPECT_EQ(WaitForMainProgramStarts(before + 4), before + 4);
    // The files are removed so that later tests see no extra Notes files.
    for (const std::wstring& path : paths)
        DeleteFileW(path.c_str());
}

TEST_F(TodayRequestsTest, ItemAndContactBuildersWriteTheirRequests)
{
    const int before = MainProgramStarts();
    // The same ids as the format tests, so the expected bytes match those fixtures: 1000 gives
    // 1,1,4,236, 10001 = 39 x 255 + 56 gives 1,1,40,57, and 256 gives 2,2.
    TodayItemRef appointment{TodayItemKind::Appointment, 1000, L"2024-05-09", nullptr};
    TodayItemRef task{TodayItemKind::Task, 1, L"", nullptr};
    TodayItemRef memo{TodayItemKind::OwnMemo, 10001, L"", nullptr};
    TodayItemRef anniversary{TodayItemKind::Anniversary, 256, L"", nullptr};
    // Notes items are named by path; their id of 0 appears nowhere in the bytes.
    TodayItemRef notes{TodayItemKind::NotesFile, 0, L"", L"\\My Documents\\note-0123456.pwi"};
    const Bytes notesPath = Ascii("\\My Documents\\note-0123456.pwi");
    struct Case {
        const char* what;
        std::function<bool()> request;
        Bytes expected;
    };
    const Case cases[] = {
        {"edit appointment", [&] { return RequestEditItem(appointment); }, Ascii("2024-05-09") + Bytes{1, 1, 4, 236}},
        {"delete appointment", [&] { return RequestDeleteItem(appointment); },
         Ascii("2024-05-09") + Bytes{1, 1, 4, 236, 0}},
        {"edit task", [&] { return RequestEditItem(task); }, Bytes{'T', 1, 1, 1, 2}},
        {"delete task", [&] { return RequestDeleteItem(task); }, Bytes{'T', 1, 1, 1, 2} + Repeat(0, 11)},
        {"edit memo", [&] { return RequestEditItem(memo); }, Bytes{'N', 1, 1, 40, 57}},
        {"delete memo", [&] { return RequestDeleteItem(memo); }, Bytes{'N', 1, 1, 40, 57} + Repeat(0, 11)},
        {"edit anniversary", [&] { return RequestEditItem(anniversary); }, Bytes{'M', 2, 2}},
        {"delete anniversary", [&] { return RequestDeleteItem(anniversary); }, Bytes{'M', 2, 2} + Repeat(0, 14)},
        {"edit Notes file", [&] { return RequestEditItem(notes); }, notesPath + Repeat(' ', 226)},
        {"delete Notes file", [&] { return RequestDeleteItem(notes); }, notesPath + Repeat(' ', 225)},
        {"edit contact", [] { return RequestEditContact(1); }, Bytes{1, 1, 1, 2}},
        {"dial", [] { return RequestDialNumber(L"010-1234-5678", L"홍길동", 1); },
         Repeat(' ', 9) + Ascii("01012345678") + Repeat(' ', 24) + HongGildong() + Bytes{1, 1, 1, 2}},
        {"mail", [] { return RequestSendMail(L"hong@example.kr", 1); },
         Repeat(' ', 25) + Ascii("hong@example.kr") + Bytes{1, 1, 1, 2}},
        // The name is only what the phone shows: what the code page lacks is left out.
        {"dial, a name with an emoji", [] { return RequestDialNumber(L"010-1234-5678", L"홍길동\U0001F600", 1); },
         Repeat(' ', 9) + Ascii("01012345678") + Repeat(' ', 24) + HongGildong() + Bytes{1, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxwatch::ArmForThisThread();
        // Arming the watch around each request shows that none of them raises a box.
        EXPECT_EQ(Hex(Requested([&] { EXPECT_TRUE(c.request()); })), Hex(c.expected));
        EXPECT_FALSE(boxwatch::Disarm().seen);
    }
    EXPECT_EQ(WaitForMainProgramStarts(before + static_cast<int>(std::size(cases))),
              before + static_cast<int>(std::size(cases)));
}

TEST_F(TodayRequestsTest, RowsNameTheirItems)
{
    // An appointment row names its object id and its date.
    TodayScheduleRow row = {};
    row.objectId = 77;
    wcscpy(row.dateText, L"2024-05-09");
    EXPECT_EQ(ItemOfScheduleRow(row).kind, TodayItemKind::Appointment);
    EXPECT_EQ(ItemOfScheduleRow(row).id, 77u);
    EXPECT_EQ(std::wstring(ItemOfScheduleRow(row).date), L"2024-05-09");
    // Setting the task flag makes the row a task identified by taskObjectId, not objectId.
    row.task = 1;
    row.taskObjectId = 5;
    EXPECT_EQ(ItemOfScheduleRow(row).kind, TodayItemKind::Task);
    EXPECT_EQ(ItemOfScheduleRow(row).id, 5u);
    // An anniversary id takes precedence over the task flag, which is still set.
    row.anniversaryId = 12;
    EXPECT_EQ(ItemOfScheduleRow(row).kind, TodayItemKind::Anniversary);

    TodayMemoRow memo = {};
    memo.memoId = 10002;
    wcscpy(memo.folder, L"\\My Documents\\회의");
    wcscpy(memo.title, L"5월");
    wcscpy(memo.path, L"\\My Documents\\회의\\5월.pwi");
    wchar_t path[MAX_PATH];
    // The same memo row names the item's own memo under source 1 and the Notes file at its path
    // under source 2.
    Settings.MemoSource = 1;
    EXPECT_EQ(ItemOfMemoRow(memo, path, MAX_PATH).kind, TodayItemKind::OwnMemo);
    Settings.MemoSource = 2;
    TodayItemRef notes = ItemOfMemoRow(memo, path, MAX_PATH);
    EXPECT_EQ(notes.kind, TodayItemKind::NotesFile);
    EXPECT_EQ(std::wstring(notes.path), L"\\My Documents\\회의\\5월.pwi");
}

// A request the item cannot write as the main program reads it is not
// handed over and the user is told; an empty number or address is no
// request, and nothing is said.
TEST_F(TodayRequestsTest, RequestsThatDoNotFitWriteNothingStartNothingAndAreTold)
{
    const int before = MainProgramStarts();
    const std::wstring longPath = L"\\" + std::wstring(300, L'a') + L".pwi";
    // 4228250625 = 255^4 has no four-digit form, 65025 = 255^2 has no two-digit form, and the long
    // path is 1 + 300 + 4 = 305 bytes.
    TodayItemRef tooBig{TodayItemKind::Appointment, 4228250625u, L"2024-05-09", nullptr};
    TodayItemRef anniversary{TodayItemKind::Anniversary, 65025, L"", nullptr};
    TodayItemRef path{TodayItemKind::NotesFile, 0, L"", longPath.c_str()};
    // Best fit would make it "cafe.pwi", another file.
    TodayItemRef accented{TodayItemKind::NotesFile, 0, L"", L"\\My Documents\\café.pwi"};
    struct Case {
        const char* what;
        std::function<bool()> request;
        bool told;
    };
    // told marks the refusals shown to the user. An input with nothing to send, a number with no
    // digits or an empty address, fails without a box.
    const Case cases[] = {
        {"id", [&] { return RequestEditItem(tooBig); }, true},
        {"delete by id", [&] { return RequestDeleteItem(tooBig); }, true},
        {"anniversary", [&] { return RequestDeleteItem(anniversary); }, true},
        {"path", [&] { return RequestEditItem(path); }, true},
        {"number", [] { return RequestDialNumber(L"0101234567890123456789", L"", 1); }, true},
        {"no number", [] { return RequestDialNumber(L"--", L"홍길동", 1); }, false},
        {"address", [] { return RequestSendMail(L"abcdefghijklmnopqrstuvwxyz@example.co.krr", 1); }, true},
        {"no address", [] { return RequestSendMail(L"", 1); }, false},
        {"path outside the code page", [&] { return RequestEditItem(accented); }, true},
        {"delete by a path outside the code page", [&] { return RequestDeleteItem(accented); }, true},
        {"address with an accent", [] { return RequestSendMail(L"josé@example.kr", 1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxwatch::ArmForThisThread();
        // Every case returns false and leaves no request bytes in the file.
        EXPECT_TRUE(Requested([&] { EXPECT_FALSE(c.request()); }).empty());
        const boxwatch::SeenBox box = boxwatch::Disarm();
        EXPECT_EQ(box.seen, c.told);
        if (c.told) {
            EXPECT_EQ(box.caption, L"오류");
            EXPECT_EQ(box.text, kRequestRefusedText);
        }
    }
    // The log text is searched once, after all cases, so one matching record is enough.
    EXPECT_NE(testkit::DeviceLogText().find(L"request not written: a field does not fit"), std::wstring::npos);
    // No case starts the program.
    EXPECT_EQ(WaitForMainProgramStarts(before), before);
}

TEST_F(TodayRequestsTest, AFileThatCannotBeWrittenOrRenamedStartsNothing)
{
    const int before = MainProgramStarts();
    // A folder in the way of the temporary file, then of the request itself;
    // only the debug log tells of it.
    boxwatch::ArmForThisThread();
    // The folder occupies the temporary file's path, so the write fails before any rename.
    ASSERT_TRUE(CreateDirectoryW(L"\\Windows\\Quillon1.tmp", nullptr));
    EXPECT_FALSE(RequestContentless(kRequestNewTask));
    RemoveDirectoryW(L"\\Windows\\Quillon1.tmp");
    // A folder at the request file's own path makes the rename fail after the write.
    ASSERT_TRUE(CreateDirectoryW(kTodayRequestFile, nullptr));
    EXPECT_FALSE(RequestContentless(kRequestNewTask));
    RemoveDirectoryW(kTodayRequestFile);
    EXPECT_FALSE(boxwatch::Disarm().seen);
    // The failed rename leaves no temporary file behind.
    EXPECT_FALSE(testkit::FileExists(L"\\Windows\\Quillon1.tmp"));
    EXPECT_EQ(WaitForMainProgramStarts(before), before);
    // And a request replaces one still unread.
    EXPECT_TRUE(RequestContentless(kRequestNewTask));
    EXPECT_TRUE(RequestContentless(kRequestMemoView));
    // The file holds the nine zero bytes of the memo view, not the two of a new task, and each of
    // the two requests counts one start.
    EXPECT_EQ(RequestFileBytes(), Repeat(0, 9));
    EXPECT_EQ(WaitForMainProgramStarts(before + 2), before + 2);
}

// An unread request the main program holds for a moment is replaced once
// it lets go, tried again within the bound; held longer, the new request is
// not put in place and the log says so.
TEST_F(TodayRequestsTest, ARequestWaitsWithinTheBoundWhileTheMainProgramHoldsThePreviousOne)
{
    ImportSwap swap("MoveFileExW", reinterpret_cast<void*>(MoveWhileTheRequestIsHeld));
    // Without the import found, the refusals could not be staged, so the test stops here.
    ASSERT_TRUE(swap.Swapped());
    g_realMoveFileEx = reinterpret_cast<MoveFileExFunction>(swap.Original());
    const int before = MainProgramStarts();
    const struct {
        const char* what;
        int heldReplaces;
        bool placed;
    } cases[] = {
        {"let go after three tries", 3, true},
        {"held beyond the bound", 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts an unread request in place with no refusals, so the next one must replace it.
        ASSERT_TRUE(RequestContentless(kRequestNewTask));
        g_heldReplaces = c.heldReplaces;
        // Reset for each case so the count covers only this request.
        g_replacesRefused = 0;
        const size_t logBefore = testkit::DeviceLogText().size();
        const DWORD start = GetTickCount();
        EXPECT_EQ(RequestContentless(kRequestMemoView), c.placed);
        // Retrying stays within two seconds even when the file is held throughout.
        EXPECT_LT(GetTickCount() - start, 2000u);
        g_heldReplaces = 0;
        // When placed, all three refusals were spent; when not, at least four refused moves were
        // tried before giving up.
        EXPECT_GE(g_replacesRefused, c.placed ? 3 : 4);
        // A request that is not put in place leaves the previous one, the two zero bytes of a new
        // task.
        EXPECT_EQ(RequestFileBytes(), c.placed ? Repeat(0, 9) : Repeat(0, 2));
        // Only log records after logBefore are counted, so earlier cases cannot match.
        EXPECT_EQ(testkit::DeviceLogRecords(L"request of 9 bytes not put in place", logBefore).size(),
                  c.placed ? 0u : 1u);
        EXPECT_FALSE(testkit::FileExists(L"\\Windows\\Quillon1.tmp"));
    }
    // Three starts: both cases' first requests and the placed second one; the request not put in
    // place starts nothing.
    EXPECT_EQ(WaitForMainProgramStarts(before + 3), before + 3);
}

TEST_F(TodayRequestsTest, WithoutAnInstallFolderTheProgramIsStartedFromTheRoot)
{
    // A copy of the program at the root, where the path must point once the install folder value
    // is gone.
    ASSERT_TRUE(CopyFileW((StandinFolder() + L"\\Quillon.exe").c_str(), L"\\Quillon.exe", FALSE));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kDiaryRegistryKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    // Removing the value and then rereading settings is what makes MainProgramPath fall back to
    // the root.
    RegDeleteValueW(key, L"Quillon InstallDir");
    RegCloseKey(key);
    ReadTodaySettings(RGB(255, 255, 255));
    wchar_t path[MAX_PATH];
    MainProgramPath(path, MAX_PATH);
    EXPECT_EQ(std::wstring(path), L"\\Quillon.exe");
    const int before = MainProgramStarts();
    EXPECT_TRUE(RequestContentless(kRequestPreferences));
    EXPECT_EQ(WaitForMainProgramStarts(before + 1), before + 1);
    // The copy is removed so later tests find no program at the root.
    DeleteFileW(L"\\Quillon.exe");
}

}  // namespace
