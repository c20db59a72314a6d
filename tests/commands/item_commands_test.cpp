// The item commands: what each does to the items, the link records and the
// change watch; an unknown id and a failed write changing nothing.
#include "core/contact_appointments.h"
#include "core/item_commands.h"
#include "core/link_tables.h"
#include "core/outlook_probes.h"
#include "tests/commands/commands_fixture.h"

#include <algorithm>
#include <functional>

namespace commandstest {
namespace {

// Store names that the fixture's count, watch and write-failure helpers take; in each WatchInStep
// call below, one is paired with the matching kWatch index.
constexpr wchar_t kAppointments[] = L"Appointments Database";
constexpr wchar_t kTasks[] = L"Tasks Database";
constexpr wchar_t kContacts[] = L"Contacts Database";

// The fixture adds closing of forms, and a sentinel over OutlookWatchState that lets a test tell
// whether a command recorded any database count.
class ItemCommandsTest : public CommandsTest {
protected:
    // Closes the item forms still shown and waits for them to go.
    static void CloseForms()
    {
        // Each pass posts IDOK to the first "PimForm" window found and waits up to 10000 ms for
        // that window to go. An ASSERT inside this void helper ends only the helper, not the
        // calling test.
        while (HWND form = FindWindowW(L"PimForm", nullptr)) {
            PostMessageW(form, WM_COMMAND, IDOK, 0);
            ASSERT_TRUE(testkit::PumpUntil([=] { return !IsWindow(form); }, 10000)) << "an item form did not close";
        }
    }

    // Marks every database's count as unseen, so that a test can tell
    // whether a routine recorded it.
    void ForgetCounts()
    {
        // Any count that a command records overwrites this sentinel, so NothingRecorded turns
        // false once a single entry is written.
        for (OutlookWatchEntry& entry : OutlookWatchState)
            entry.lastSeenCount = -7;
    }
    // Holds only if every entry still has the sentinel, so it means something only after
    // ForgetCounts has run.
    bool NothingRecorded() const
    {
        return std::all_of(std::begin(OutlookWatchState), std::end(OutlookWatchState),
                           [](const OutlookWatchEntry& e) { return e.lastSeenCount == -7; });
    }
};

// DeleteOutlookAppointment and DeleteOutlookTask remove the item and its link.
// DeleteOutlookAppointmentOnly removes the item alone and leaves its link row in place.
TEST_F(ItemCommandsTest, DeletesTakeTheItemAndItsLinkAndRecordTheNewCount)
{
    CEOID contact = MakeContact(L"홍", L"길동");
    CEOID appointment = MakeAppointment(L"a", L"2024-05-08 09:00", L"2024-05-08 10:00");
    CEOID kept = MakeAppointment(L"b", L"2024-05-09 09:00", L"2024-05-09 10:00");
    CEOID task = MakeTask(L"t");
    // Two plan links from one contact let the check after the first delete show that only the
    // deleted appointment's link goes.
    ASSERT_TRUE(AddPlanLink(contact, appointment));
    ASSERT_TRUE(AddPlanLink(contact, kept));
    ASSERT_TRUE(AddTaskLink(contact, task));
    // The sentinel is set after setup so that setup's own writes are not mistaken for a count
    // recorded by a delete.
    ForgetCounts();

    EXPECT_TRUE(DeleteOutlookAppointment(appointment));
    EXPECT_FALSE(ReadAppointment(appointment).found);
    EXPECT_EQ(PlanLinks(), (Links{{static_cast<long>(contact), static_cast<long>(kept)}}));
    EXPECT_TRUE(WatchInStep(kWatchAppointments, kAppointments));

    EXPECT_TRUE(DeleteOutlookAppointmentOnly(kept));
    EXPECT_FALSE(ReadAppointment(kept).found);
    // The row linking the contact to kept is still there after the ...Only delete, so one link
    // remains.
    EXPECT_EQ(PlanLinks().size(), 1u) << "its link is left to the caller";

    EXPECT_TRUE(DeleteOutlookTask(task));
    EXPECT_FALSE(ReadTask(task).found);
    EXPECT_TRUE(TaskLinks().empty());
    EXPECT_TRUE(WatchInStep(kWatchTasks, kTasks));

    // The contact is deleted last, after its task link and both plan links have already gone.
    EXPECT_TRUE(DeleteOutlookContact(contact));
    EXPECT_FALSE(ReadContact(contact).found);
    EXPECT_TRUE(WatchInStep(kWatchContacts, kContacts));
}

TEST_F(ItemCommandsTest, AnUnknownIdChangesNothing)
{
    // The link from contact 77 exists only so that the final size check can show that no command
    // removed a link.
    CEOID appointment = MakeAppointment(L"a", L"2024-05-08 09:00", L"2024-05-08 10:00", false, 3);
    CEOID task = MakeTask(L"t");
    ASSERT_TRUE(AddPlanLink(77, appointment));
    ForgetCounts();
    const CEOID unknown = 987654;
    // Each command is paired with a name for SCOPED_TRACE. The last two pass a real id to the
    // command of the other kind, so a wrong kind of item must fail as an unknown id does.
    const std::pair<const char*, std::function<bool()>> commands[] = {
        {"delete contact", [&] { return DeleteOutlookContact(0x80009999); }},
        {"delete appointment", [&] { return DeleteOutlookAppointment(unknown); }},
        {"delete appointment only", [&] { return DeleteOutlookAppointmentOnly(unknown); }},
        {"delete occurrence", [&] { return DeleteAppointmentOccurrence(unknown, L"2024-05-08", L"09:00"); }},
        {"delete task", [&] { return DeleteOutlookTask(unknown); }},
        {"skip", [&] { return SkipTaskOccurrence(unknown); }},
        {"toggle", [&] { return ToggleTaskComplete(unknown); }},
        {"show contact", [&] { return ShowOutlookContact(0); }},
        {"show appointment", [&] { return ShowOutlookAppointment(unknown); }},
        {"show task", [&] { return ShowOutlookTask(unknown); }},
        {"a task as an appointment", [&] { return DeleteOutlookAppointment(task); }},
        {"an appointment as a task", [&] { return DeleteOutlookTask(appointment); }},
    };
    // A successful ToggleTaskComplete sets TaskToReselect to the task, so any command that wrote
    // it would change this 5.
    TaskToReselect = 5;
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(command());
    }
    // No count was recorded, the items and the one link remain, and no form was asked for.
    EXPECT_TRUE(NothingRecorded());
    EXPECT_EQ(TaskToReselect, 5u);
    EXPECT_TRUE(ReadAppointment(appointment).found);
    EXPECT_TRUE(ReadTask(task).found);
    EXPECT_EQ(PlanLinks().size(), 1u);
    EXPECT_TRUE(FormRequests().empty());
}

TEST_F(ItemCommandsTest, AFailedDeleteKeepsTheItemItsLinkAndTheWatch)
{
    CEOID appointment = MakeAppointment(L"a", L"2024-05-08 09:00", L"2024-05-08 10:00");
    CEOID task = MakeTask(L"t");
    ASSERT_TRUE(AddPlanLink(11, appointment));
    ASSERT_TRUE(AddTaskLink(11, task));
    ForgetCounts();
    // The next change to the appointments store is made to fail. The delete then returns false and
    // the item, its link and the sentinel counts all stay, so a link is not dropped when its item
    // survives.
    CeStoreFailNextChange(kAppointments, 0);
    EXPECT_FALSE(DeleteOutlookAppointment(appointment));
    // The same failure is armed again for the tasks store before the task delete.
    CeStoreFailNextChange(kTasks, 0);
    EXPECT_FALSE(DeleteOutlookTask(task));
    EXPECT_TRUE(ReadAppointment(appointment).found);
    EXPECT_TRUE(ReadTask(task).found);
    EXPECT_EQ(PlanLinks().size(), 1u);
    EXPECT_EQ(TaskLinks().size(), 1u);
    EXPECT_TRUE(NothingRecorded());
}

TEST_F(ItemCommandsTest, OneOccurrenceGoesByItsOwnStart)
{
    // An all-day and a timed series start on the same day; an occurrence is picked out by its date
    // plus its start time.
    CEOID allDay = MakeAppointment(L"종일", L"2024-05-08 00:00", L"2024-05-09 00:00", true, 3);
    CEOID timed = MakeAppointment(L"회의", L"2024-05-08 09:00", L"2024-05-08 10:00", false, 3);
    int count = WatchedCount(kAppointments);

    // An all-day occurrence is found at midnight of its day.
    EXPECT_TRUE(DeleteAppointmentOccurrence(allDay, L"2024-05-15", L""));
    // A blank time is midnight too.
    EXPECT_FALSE(DeleteAppointmentOccurrence(allDay, L"2024-05-15", L"  :  ")) << "already gone";
    // The timed series has nothing at midnight, so a blank time misses it and the command returns
    // false.
    EXPECT_FALSE(DeleteAppointmentOccurrence(timed, L"2024-05-15", L"")) << "no occurrence at 00:00";
    EXPECT_TRUE(DeleteAppointmentOccurrence(timed, L"2024-05-22", L"09:00"));
    // After the two deletions, 05-08 keeps both starts, 05-15 keeps only the 09:00 start, and
    // 05-22 keeps only the midnight one.
    EXPECT_EQ(OccurrenceStarts(L"2024-05-01", L"2024-05-31"),
              (std::vector<std::wstring>{L"2024-05-08 00:00", L"2024-05-08 09:00", L"2024-05-15 09:00",
                                         L"2024-05-22 00:00"}));
    // Removing single occurrences leaves both series in the store, so the appointment count is
    // unchanged.
    EXPECT_EQ(WatchedCount(kAppointments), count) << "the series stay";
    EXPECT_TRUE(WatchInStep(kWatchAppointments, kAppointments));
}

TEST_F(ItemCommandsTest, SkippingMovesTheTaskToItsNextOccurrence)
{
    // The 5 makes a daily series, as in the days field of the toggle cases.
    CEOID task = MakeTask(L"매일", 5);
    ForgetCounts();
    ASSERT_TRUE(SkipTaskOccurrence(task));
    // Skipping moves the start one day on, from 2024-05-06 to 2024-05-07.
    EXPECT_EQ(ReadTask(task).startDate, L"2024-05-07");
    EXPECT_TRUE(WatchInStep(kWatchTasks, kTasks));
}

TEST_F(ItemCommandsTest, ShowAndNewAskThePlatformsForm)
{
    CEOID contact = MakeContact(L"홍", L"길동");
    CEOID appointment = MakeAppointment(L"a", L"2024-05-08 09:00", L"2024-05-08 10:00");
    CEOID task = MakeTask(L"t");
    EXPECT_TRUE(ShowOutlookContact(contact));
    EXPECT_TRUE(ShowOutlookAppointment(appointment));
    EXPECT_TRUE(ShowOutlookTask(task));
    EXPECT_TRUE(NewOutlookContact());
    EXPECT_TRUE(NewOutlookAppointment());
    EXPECT_TRUE(NewOutlookTask());
    // Each show request is expected as "/kind <kind> /oid <oid>", and each new-item request as the
    // same with oid 0.
    std::vector<std::wstring> expected = {
        L"/kind appointment /oid 0",
        L"/kind appointment /oid " + std::to_wstring(appointment),
        L"/kind contact /oid 0",
        L"/kind contact /oid " + std::to_wstring(contact),
        L"/kind task /oid 0",
        L"/kind task /oid " + std::to_wstring(task),
    };
    // Both lists are sorted because the six forms start concurrently and record their requests in
    // any order.
    std::sort(expected.begin(), expected.end());
    // The six forms record their requests as they start, in any order.
    std::vector<std::wstring> seen;
    // The lines are polled for up to 15000 ms. The result is not checked here, because the
    // EXPECT_EQ after it reports the difference.
    testkit::PumpUntil(
        [&] {
            seen.clear();
            for (const std::wstring& line : FormRequests()) {
                // Text before "/kind" is cut off so that only the kind and the oid are compared. A
                // line without "/kind" is kept whole, so it can never match.
                const size_t kind = line.find(L"/kind");
                seen.push_back(kind == std::wstring::npos ? line : line.substr(kind));
            }
            std::sort(seen.begin(), seen.end());
            return seen == expected;
        },
        15000);
    EXPECT_EQ(seen, expected);
    CloseForms();
}

// Forms shown at once append their requests to one record: each waits for
// the device's turn, so that no two write over each other's line.
TEST_F(ItemCommandsTest, AFormRecordsItsRequestInTheDevicesTurn)
{
    CEOID contact = MakeContact(L"홍", L"길동");
    // CreateMutexW opens the named mutex, or creates it, without owning it. The wait then takes
    // the same turn that the form must wait for.
    HANDLE turn = CreateMutexW(nullptr, FALSE, CE_APPEND_TURN_NAME);
    ASSERT_NE(turn, nullptr);
    ASSERT_EQ(WaitForSingleObject(turn, 5000), WAIT_OBJECT_0);
    EXPECT_TRUE(ShowOutlookContact(contact));
    // One second of pumping gives the form time to try recording while the test holds the turn.
    testkit::PumpFor(1000);
    EXPECT_TRUE(FormRequests().empty()) << "recorded while another process had the turn";
    // Releasing the turn lets the waiting form append its single line.
    ReleaseMutex(turn);
    CloseHandle(turn);
    EXPECT_TRUE(testkit::PumpUntil([] { return FormRequests().size() == 1; }, 15000));
    CloseForms();
}

// ---- marking a task done ----------------------------------------------------------------

TEST_F(ItemCommandsTest, ToggleSetsADoneTaskOpenAndAnOpenOneDone)
{
    struct ToggleCase {
        const char* name;
        int days;  // a daily series of that many, 0 none
        bool done;
        bool linked;
        // completeAfter and startAfter are the task's state after the toggle. addedTasks is how
        // many tasks the store gains from it.
        bool completeAfter;
        const wchar_t* startAfter;
        int addedTasks;
    };
    const ToggleCase cases[] = {
        {"done, unlinked", 0, true, false, false, L"2024-05-06", 0},
        {"done, linked", 0, true, true, false, L"2024-05-06", 0},
        {"open single, linked", 0, false, true, true, L"2024-05-06", 0},
        // The object model stores the completed occurrence apart and moves
        // the series on.
        {"open repeating, unlinked", 3, false, false, false, L"2024-05-07", 1},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CEOID task = MakeTask(L"작업", c.days);
        if (c.done) {
            ComRef<ITask> item = TaskFromOid(task);
            // The done cases are completed through the object model before the toggle, so the
            // toggle must reopen them.
            item->put_Complete(VARIANT_TRUE);
            ASSERT_TRUE(SUCCEEDED(item->Save()));
        }
        if (c.linked) {
            ASSERT_TRUE(AddTaskLink(31, task));
        }
        Links links = TaskLinks();
        int count = WatchedCount(kTasks);
        ForgetCounts();
        ASSERT_TRUE(ToggleTaskComplete(task));
        StoredTask read = ReadTask(task);
        EXPECT_EQ(read.complete, c.completeAfter);
        EXPECT_EQ(read.startDate, c.startAfter);
        // Only the repeating case adds a task: the completed occurrence is stored apart and the
        // series start moves from 05-06 to 05-07.
        EXPECT_EQ(WatchedCount(kTasks), count + c.addedTasks);
        // Every successful toggle points TaskToReselect at the toggled oid.
        EXPECT_EQ(TaskToReselect, task);
        // The links are unchanged in all four cases, including the unlinked repeating case that
        // adds a task.
        EXPECT_EQ(TaskLinks(), links);
        EXPECT_TRUE(WatchInStep(kWatchTasks, kTasks));
    }
}

TEST_F(ItemCommandsTest, ALinkedRepeatingTaskLeavesTwoLinkedTasks)
{
    CEOID contact = MakeContact(L"홍", L"길동");
    CEOID other = MakeTask(L"남의 것");
    // A link belonging to another contact, made first, must keep first place after the toggle
    // appends a link.
    ASSERT_TRUE(AddTaskLink(contact + 1, other));
    CEOID task = MakeTask(L"매일 보고", 5);
    ASSERT_TRUE(AddTaskLink(contact, task));
    int count = WatchedCount(kTasks);

    // The toggled oid becomes the done, non-repeating occurrence at 05-06. A new copy carries the
    // daily series from 05-07 and is linked to the same contact after the existing links.
    ASSERT_TRUE(ToggleTaskComplete(task));
    EXPECT_EQ(WatchedCount(kTasks), count + 1);
    EXPECT_TRUE(WatchInStep(kWatchTasks, kTasks));
    StoredTask done = ReadTask(task);
    EXPECT_TRUE(done.complete);
    EXPECT_EQ(done.type, olRecursNone);
    EXPECT_EQ(done.startDate, L"2024-05-06");

    Links links = TaskLinks();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[0], std::make_pair(static_cast<long>(contact + 1), static_cast<long>(other)));
    EXPECT_EQ(links[1], std::make_pair(static_cast<long>(contact), static_cast<long>(task)));
    EXPECT_EQ(links[2].first, static_cast<long>(contact));
    CEOID copy = static_cast<CEOID>(links[2].second);
    StoredTask series = ReadTask(copy);
    EXPECT_FALSE(series.complete);
    EXPECT_EQ(series.type, olRecursDaily);
    EXPECT_EQ(series.startDate, L"2024-05-07") << "the copy stands for the next occurrence";
    EXPECT_EQ(series.subject, L"매일 보고");

    // Done again later, now without repeat: it is just set open.
    ASSERT_TRUE(ToggleTaskComplete(task));
    EXPECT_FALSE(ReadTask(task).complete);
    EXPECT_EQ(TaskLinks().size(), 3u);
}

TEST_F(ItemCommandsTest, AToggleWhoseCopyFailsChangesNothing)
{
    CEOID task = MakeTask(L"매일", 5);
    ASSERT_TRUE(AddTaskLink(41, task));
    int count = WatchedCount(kTasks);
    ForgetCounts();
    // When the first change to the tasks store fails, the toggle returns false and the task stays
    // open and daily. There is no extra task or link, and no count is recorded.
    CeStoreFailNextChange(kTasks, 0);
    EXPECT_FALSE(ToggleTaskComplete(task));
    StoredTask read = ReadTask(task);
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.type, olRecursDaily);
    EXPECT_EQ(WatchedCount(kTasks), count);
    EXPECT_EQ(TaskLinks(), (Links{{41, static_cast<long>(task)}}));
    EXPECT_TRUE(NothingRecorded());
}

// A write that fails anywhere in marking a linked series done leaves the
// series, its link and the count as they were: no copy beside it.
TEST_F(ItemCommandsTest, AToggleThatFailsMidwayLeavesTheSeriesAlone)
{
    struct Case {
        const char* name;
        const wchar_t* database;
        // The case names the step whose write fails; changesBefore chooses which change to that
        // store is made to fail.
        DWORD changesBefore;
    };
    const Case cases[] = {
        {"copy moved on", kTasks, 1},
        {"copy saved", kTasks, 2},
        {"task saved done", kTasks, 3},
        {"copy linked", L"QuillonTask", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        const long contact = static_cast<long>(MakeContact(L"홍", L"길동"));
        CEOID task = MakeTask(L"매일", 5);
        ASSERT_TRUE(AddTaskLink(contact, task));
        const StoredTask before = ReadTask(task);
        const int count = WatchedCount(kTasks);
        CeStoreFailLaterChange(c.database, c.changesBefore, 0);
        EXPECT_FALSE(ToggleTaskComplete(task));
        CeStoreFailNextChange(nullptr, 0);
        StoredTask read = ReadTask(task);
        EXPECT_FALSE(read.complete);
        EXPECT_EQ(read.type, olRecursDaily);
        EXPECT_EQ(read.startDate, before.startDate);
        EXPECT_EQ(WatchedCount(kTasks), count);
        EXPECT_EQ(TaskLinks(), (Links{{contact, static_cast<long>(task)}}));
        // Done again, it is whole.
        ASSERT_TRUE(ToggleTaskComplete(task));
        EXPECT_EQ(WatchedCount(kTasks), count + 1);
        EXPECT_EQ(TaskLinks().size(), 2u);
    }
}

// ---- a deleted contact's appointments ------------------------------------------------------

TEST_F(ItemCommandsTest, AContactsAppointmentsGoAmongAnotherContactsLinks)
{
    CEOID mine = MakeContact(L"홍", L"길동");
    CEOID theirs = MakeContact(L"김", L"철수");
    std::vector<CEOID> myItems, theirItems;
    for (int i = 0; i < 3; ++i) {
        myItems.push_back(MakeAppointment(L"mine", L"2024-05-08 09:00", L"2024-05-08 10:00"));
        theirItems.push_back(MakeAppointment(L"theirs", L"2024-05-08 11:00", L"2024-05-08 12:00"));
        ASSERT_TRUE(AddPlanLink(mine, myItems.back()));
        ASSERT_TRUE(AddPlanLink(theirs, theirItems.back()));
    }
    // A link whose appointment was deleted elsewhere goes too.
    ASSERT_TRUE(AddPlanLink(mine, 999999));
    ForgetCounts();

    // Only the appointments linked to mine are deleted, along with all of mine's links, the
    // dangling one included. The links of theirs keep their order.
    EXPECT_TRUE(DeleteContactAppointments(mine));
    for (CEOID item : myItems)
        EXPECT_FALSE(ReadAppointment(item).found);
    for (CEOID item : theirItems)
        EXPECT_TRUE(ReadAppointment(item).found);
    Links expected;
    for (CEOID item : theirItems)
        expected.emplace_back(static_cast<long>(theirs), static_cast<long>(item));
    EXPECT_EQ(PlanLinks(), expected);
    EXPECT_TRUE(WatchInStep(kWatchAppointments, kAppointments));

    // A second call finds no links for mine and still returns true.
    EXPECT_TRUE(DeleteContactAppointments(mine)) << "nothing left to do";
}

TEST_F(ItemCommandsTest, AnAppointmentThatCannotBeDeletedKeepsItsLink)
{
    CEOID mine = MakeContact(L"홍", L"길동");
    CEOID first = MakeAppointment(L"a", L"2024-05-08 09:00", L"2024-05-08 10:00");
    CEOID second = MakeAppointment(L"b", L"2024-05-09 09:00", L"2024-05-09 10:00");
    ASSERT_TRUE(AddPlanLink(mine, first));
    ASSERT_TRUE(AddPlanLink(mine, second));
    // The failure hits the first appointment only. The command goes on to delete the second and
    // its link, then reports false with the first and its link left in place.
    CeStoreFailNextChange(kAppointments, 0);
    EXPECT_FALSE(DeleteContactAppointments(mine));
    EXPECT_TRUE(ReadAppointment(first).found);
    EXPECT_FALSE(ReadAppointment(second).found);
    EXPECT_EQ(PlanLinks(), (Links{{static_cast<long>(mine), static_cast<long>(first)}}));
}

}  // namespace
}  // namespace commandstest
