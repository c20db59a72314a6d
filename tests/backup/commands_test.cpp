// The File menu's backup and restore on the running main window: the file
// chosen through the file dialog's hook, the boxes answered, the progress
// dialog's buttons pressed; the files on the device afterwards.
#include "backup/commands.h"
#include "backup/state.h"
#include "core/db_access.h"
#include "core/outlook_probes.h"
#include "core/record_layouts.h"
#include "core/state.h"
#include "mainwindow/hooks.h"
#include "mainwindow/state.h"
#include "resources/resource.h"

#include "tests/backup/crafted_files.h"
#include "tests/backup/dialog_script.h"
#include "tests/backup/sample_diary.h"
#include "tests/support/device_clock.h"
#include "tests/support/layout_check.h"
#include "tests/views/main_window_fixture.h"

#include <commctrl.h>

namespace backuptest {
namespace {

// The backup file most cases choose; SetUp deletes it and its work file before each case, so every
// case starts without either.
constexpr wchar_t kChosen[] = L"\\My Documents\\x.qnb";
// The work file that BackupWorkPath gives for kChosen, as the first check in
// AChosenNameEndingInDollarsGetsAWorkFileOfItsOwn shows. The backup writes here first and replaces
// the chosen file only after success.
constexpr wchar_t kWork[] = L"\\My Documents\\x.$$$";
// The Today item reloads when it finds this.
constexpr wchar_t kDataChangedMarker[] = L"\\Windows\\Quillon2.qmk";
// Bytes that no backup could produce, so finding them in the chosen file afterwards proves that a
// failed, cancelled or killed pass left it alone.
const Bytes kOldFile = Bytes("an older file of that name");

// The notices the commands end with. The tests compare these strings exactly, so any change in the
// command's text has to be made here too.
const wchar_t kBackupDone[] = L"다이어리 자료백업 작업이 완료되었습니다.";
const wchar_t kBackupFailed[] = L"다이어리 자료백업 작업이 실패했습니다.";
const wchar_t kBackupCancelled[] = L"다이어리 자료백업 작업이 취소되었습니다.";
const wchar_t kRestoreDone[] = L"다이어리 자료복원 작업이 완료되었습니다.";
const wchar_t kRestoreFailed[] = L"다이어리 자료복원 작업이 실패했습니다.";
const wchar_t kRestoreCancelled[] = L"다이어리 자료복원 작업이 취소되었습니다.";
const wchar_t kInvalidFile[] = L"올바르지 않은 복원파일이므로 다이어리 자료복원 작업이 실패했었습니다.";

// Sets up the platform once for the whole run and stops the main window only after the last case.
// Every case shares one running main window, which each SetUp only makes sure exists.
class SharedMainWindow : public testing::Environment {
    void SetUp() override { testkit::KeepPlatformBetweenCases(); }
    void TearDown() override { views::StopMainWindow(); }
};

// Registered during static initialisation so it runs before any case. Google Test takes ownership
// of the environment object.
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new SharedMainWindow);

// Counts calls to the ForgetMonthSchedule hook. SetUp resets it to zero, and the restore cases
// expect at least one call.
int g_forgotten = 0;

class CommandsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are installed only after the window exists, and before the restore below, so
        // that restore already runs against the hooked main window.
        ASSERT_TRUE(views::EnsureMainWindow());
        InstallBackupHooks();
        Hooks.ForgetMonthSchedule = [] { ++g_forgotten; };
        g_forgotten = 0;
        // Restores an empty diary, a head of one record plus the counter record, so no case sees
        // rows left by the one before it.
        ASSERT_TRUE(Restore(Head(1) + kCounterRecord)) << "an empty diary";
        // Clears the job state, including stepHook, so the counts and positions of the last pass
        // cannot leak into this case's expectations.
        BackupJob = BackupJobState();
        for (const wchar_t* file : {kChosen, kWork})
            DeleteFileW(file);
    }
    // Runs even when a case fails. Without it, a disarmed script or a hook left set could answer
    // dialogs, or watch steps, in the next case.
    void TearDown() override
    {
        script_.Disarm();
        BackupJob.stepHook = nullptr;
        Hooks.ForgetMonthSchedule = nullptr;
    }

    // Runs a command with the script armed.
    void Run(void (*command)())
    {
        // The script answers the file dialog, the boxes and the progress dialog only while it is
        // armed. Disarming right after the command keeps its answers from reaching anything else.
        script_.Arm();
        command();
        script_.Disarm();
    }
    // Adapts the backup command to Run's plain function pointer type, next to RestoreDiaryData,
    // which Run can take directly.
    static void RunBackup() { BackupDiaryData(); }

    // Renders every box the script saw as "caption: text", in order, which is the form Notice and
    // Confirmation build for comparison.
    std::vector<std::wstring> BoxTexts() const
    {
        std::vector<std::wstring> texts;
        for (const SeenBox& box : script_.Boxes())
            texts.push_back(box.caption + L": " + box.text);
        return texts;
    }

    DialogScript script_;
};

std::wstring Notice(const wchar_t* text)
{
    // The caption the script records for result notices, joined as BoxTexts joins it.
    return std::wstring(L"알림: ") + text;
}

TEST_F(CommandsTest, TheBackupOffersTodaysNameAndCancelDoesNothing)
{
    // With the device clock set to 2007-05-31, the name the backup offers is "Quillon070531.qnb",
    // the date written as year, month and day in two digits each.
    testkit::PosedDeviceTime posed(2007, 5, 31, 9, 0);
    ASSERT_TRUE(posed.Posed());
    // An empty choice stands for Cancel in the file dialog. Then no box and no progress dialog may
    // follow.
    script_.ChooseFile(L"");
    Run(RunBackup);
    ASSERT_EQ(script_.FileRequests().size(), 1u);
    const FileRequestSeen& request = script_.FileRequests()[0];
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.name, L"Quillon070531.qnb");
    EXPECT_EQ(request.filter, L"Vestamor 다이어리 백업파일|*.qnb");
    EXPECT_EQ(request.extension, L"qnb");
    EXPECT_TRUE(script_.Boxes().empty());
    EXPECT_FALSE(script_.ProgressShown());
}

// What the pass sees of the two files, step by step.
struct FilesSeen {
    // Each flag is ANDed with what every step sees, so a single step where the condition fails
    // leaves it false for good.
    bool workAlways = true;
    bool oldChosenAlways = true;
};
FilesSeen g_seen;
std::wstring g_work, g_chosen;

// Installed as BackupJob.stepHook, so it runs once per step of the pass. The step position it is
// given is not used.
void WatchFiles(uint32_t)
{
    g_seen.workAlways = g_seen.workAlways && testkit::FileExists(g_work);
    g_seen.oldChosenAlways = g_seen.oldChosenAlways && testkit::ReadFileBytes(g_chosen) == kOldFile;
}

TEST_F(CommandsTest, TheBackupWritesItsWorkFileAndReplacesTheChosenOneOnlyAfterSuccess)
{
    MakeSampleDiary();
    // An older file already has the chosen name. It has to survive the whole pass and be replaced
    // only at the end.
    ASSERT_TRUE(testkit::WriteFileBytes(kChosen, kOldFile));
    g_seen = FilesSeen();
    g_work = kWork;
    g_chosen = kChosen;
    BackupJob.stepHook = WatchFiles;
    script_.ChooseFile(kChosen);
    Run(RunBackup);
    EXPECT_TRUE(g_seen.workAlways) << "x.$$$ during the pass";
    EXPECT_TRUE(g_seen.oldChosenAlways) << "the older x.qnb untouched during the pass";
    // Exactly one box, the success notice. A second box would mean the pass reported something
    // else as well.
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Notice(kBackupDone)}));
    // After success the work file is gone: its content is now under the chosen name.
    EXPECT_FALSE(testkit::FileExists(kWork));
    Bytes written = testkit::ReadFileBytes(kChosen);
    ParsedBackup parsed = ParseBackup(written);
    EXPECT_TRUE(parsed.whole);
    // The file holds as many records as the job says it wrote, and the job's position stopped at
    // the same count.
    EXPECT_EQ(parsed.count, BackupJob.recordsWritten);
    EXPECT_EQ(BackupJob.position, BackupJob.recordsWritten);
}

struct FailedBackupCase {
    const char* name;
    const wchar_t* chosen;
    int progressButton;
    const wchar_t* notice;
};

TEST_F(CommandsTest, AFailedOrCancelledBackupKeepsTheOlderFile)
{
    // A directory that has the chosen file's name, so the final replacement cannot take its place.
    CreateDirectoryW(L"\\My Documents\\folder.qnb", nullptr);
    const FailedBackupCase cases[] = {
        {"cancelled", kChosen, IDCANCEL, kBackupCancelled},
        {"no room for the work file", L"\\No Such Folder\\x.qnb", IDOK, kBackupFailed},
        {"a folder in the chosen file's place", L"\\My Documents\\folder.qnb", IDOK, kBackupFailed},
    };
    // Each case writes the older x.qnb again and uses a fresh local script. Answers left unused by
    // one case cannot carry over to the next.
    for (const FailedBackupCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testkit::WriteFileBytes(kChosen, kOldFile));
        DialogScript script;
        script.ChooseFile(c.chosen);
        script.AnswerProgress(c.progressButton);
        script.Arm();
        BackupDiaryData();
        script.Disarm();
        ASSERT_EQ(script.Boxes().size(), 1u);
        EXPECT_EQ(script.Boxes()[0].text, c.notice);
        // Checked for all three cases. In the last two the chosen path is elsewhere, so x.qnb must
        // simply go untouched.
        EXPECT_EQ(testkit::ReadFileBytes(kChosen), kOldFile);
        wchar_t work[MAX_PATH];
        // The work path is derived just as the command derives it, so the check looks for the file
        // the failed pass would have left.
        BackupWorkPath(c.chosen, work, MAX_PATH);
        EXPECT_FALSE(testkit::FileExists(work)) << "no work file left";
    }
    // The failed backup must not have removed or replaced the directory that stood in the chosen
    // file's place.
    EXPECT_TRUE(GetFileAttributesW(L"\\My Documents\\folder.qnb") & FILE_ATTRIBUTE_DIRECTORY);
    RemoveDirectoryW(L"\\My Documents\\folder.qnb");
}

// A link row written and then spoiled, so that reading it during the pass fails part way through
// the backup.
TEST_F(CommandsTest, ARowThatCannotBeReadFailsTheBackupAndKeepsTheOlderFile)
{
    // The restore of the next case's set-up makes the database anew.
    SpoilRecord(WriteNewOwnRecord(kPlanLinkDatabase, {I4Value(kLinkContact, 5), I4Value(kLinkItem, 7)}));
    ASSERT_TRUE(testkit::WriteFileBytes(kChosen, kOldFile));
    script_.ChooseFile(kChosen);
    Run(RunBackup);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Notice(kBackupFailed)}));
    EXPECT_EQ(testkit::ReadFileBytes(kChosen), kOldFile);
    EXPECT_FALSE(testkit::FileExists(kWork));
}

TEST_F(CommandsTest, AChosenNameEndingInDollarsGetsAWorkFileOfItsOwn)
{
    wchar_t work[MAX_PATH];
    BackupWorkPath(L"\\My Documents\\x.qnb", work, MAX_PATH);
    // The three results below are what BackupWorkPath gives for these inputs. The second keeps the
    // work file's name apart from a chosen name that already ends in ".$$$".
    EXPECT_STREQ(work, L"\\My Documents\\x.$$$");
    BackupWorkPath(L"\\My Documents\\y.$$$", work, MAX_PATH);
    EXPECT_STREQ(work, L"\\My Documents\\y.$$$.$$$");
    BackupWorkPath(L"ab", work, MAX_PATH);
    EXPECT_STREQ(work, L"$$$");

    const wchar_t chosen[] = L"\\My Documents\\y.$$$";
    DeleteFileW(chosen);
    g_seen = FilesSeen();
    g_work = L"\\My Documents\\y.$$$.$$$";
    // A lambda without captures converts to the stepHook's plain function pointer type. It uses
    // the globals for that reason.
    BackupJob.stepHook = [](uint32_t) { g_seen.workAlways = g_seen.workAlways && testkit::FileExists(g_work); };
    script_.ChooseFile(chosen);
    Run(RunBackup);
    EXPECT_TRUE(g_seen.workAlways);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Notice(kBackupDone)}));
    // The empty diary restored in SetUp backs up to exactly the bytes that were restored.
    EXPECT_EQ(testkit::ReadFileBytes(chosen), Head(1) + kCounterRecord);
    EXPECT_FALSE(testkit::FileExists(g_work));
    DeleteFileW(chosen);
}

std::wstring Confirmation(const std::wstring& path)
{
    // The question asked before a restore: caption, chosen path and warning text, as BoxTexts
    // renders it.
    return L"확인: " + path +
           L" 백업파일로 다이어리 자료복원 작업을 하시겠습니까?\n\n다이어리 자료복원을 하시면 기존의 다이어리 "
           L"자료(연락처,일정,작업,메모,기념일)는 모두 삭제되고 선택한 다이어리 백업파일 내용으로 다이어리 내용이 바뀝니다.";
}

TEST_F(CommandsTest, TheRestoreAsksFirstAndRefusesWhatIsNoBackup)
{
    MakeSampleDiary();
    std::vector<std::wstring> before = DumpDiary();
    struct Case {
        const char* name;
        Bytes file;
        int answer;
        std::vector<std::wstring> boxes;
    };
    // One answer is No; the other two files fail the magic check, one cut short and one with a
    // different magic. After each, no progress dialog, no marker and an unchanged diary.
    const Case cases[] = {
        {"answered no", Head(1) + kCounterRecord, IDNO, {Confirmation(kChosen)}},
        {"a short file", Bytes("Vestamor_Quillon_Backu"), IDYES, {Confirmation(kChosen), Notice(kInvalidFile)}},
        {"another magic", Bytes("Vestamor_Quillon_backup") + Bytes{0, 1}, IDYES,
         {Confirmation(kChosen), Notice(kInvalidFile)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testkit::WriteFileBytes(kChosen, c.file));
        DeleteFileW(kDataChangedMarker);
        // Set to true first, so that false afterwards proves the command cleared it.
        RestoreDone = true;
        script_ = DialogScript();
        script_.ChooseFile(kChosen);
        script_.AnswerBoxes({c.answer});
        Run(RestoreDiaryData);
        EXPECT_EQ(BoxTexts(), c.boxes);
        EXPECT_FALSE(script_.ProgressShown());
        EXPECT_FALSE(RestoreDone);
        EXPECT_FALSE(testkit::FileExists(kDataChangedMarker));
        EXPECT_EQ(DumpDiary(), before);
    }
    // Cancel in the open dialog: no box at all. The request asks to open, offers no name and asks
    // for the qnb extension.
    script_ = DialogScript();
    script_.ChooseFile(L"");
    Run(RestoreDiaryData);
    EXPECT_TRUE(script_.Boxes().empty()) << "Cancel in the file dialog";
    ASSERT_EQ(script_.FileRequests().size(), 1u);
    EXPECT_FALSE(script_.FileRequests()[0].save);
    EXPECT_EQ(script_.FileRequests()[0].name, L"");
    EXPECT_EQ(script_.FileRequests()[0].extension, L"qnb");
}

struct RestoreOutcome {
    const char* name;
    Bytes file;
    int progressButton;
    const wchar_t* notice;
    // Called at every step of the replay with the step's position. It defaults to none.
    void (*stepHook)(uint32_t position) = nullptr;
};

// Once the reset is done, the link row's write fails: every step is still
// made, so only the failure count tells the dialog.
void FailTheLinkRowAfterTheReset(uint32_t position)
{
    // The first step after the reset: the position equals the file's record tally plus the reset's
    // steps.
    if (position == BackupJob.recordTally + kRestoreResetSteps)
        CeStoreFailNextChange(L"QuillonPlan", ERROR_DISK_FULL);
}

// The reset cannot delete QuillonMemo, its second step.
void KeepTheAnniversariesThroughTheReset(uint32_t position)
{
    // At tally+1 QuillonMemo is protected from deletion, and at tally+2 the protection is lifted
    // by passing nullptr. Only that one reset step is affected.
    if (position == BackupJob.recordTally + 1)
        KeepDatabaseFromDeletion("QuillonMemo");
    else if (position == BackupJob.recordTally + 2)
        KeepDatabaseFromDeletion(nullptr);
}

// The store does not commit the replay's last batch.
void FailTheBatchAfterTheReset(uint32_t position)
{
    if (position == BackupJob.recordTally + kRestoreResetSteps)
        CeStoreFailNextBatchEnd(ERROR_DISK_FULL);
}

TEST_F(CommandsTest, AfterEveryRestoreTheViewsTheScheduleTheWatchAndTheTodayItemReadAgain)
{
    const RestoreOutcome outcomes[] = {
        {"complete", Head(2) + kCounterRecord + ContactRecord("2147483649"), IDOK, kRestoreDone},
        {"a file the check refuses", Head(3) + kCounterRecord + ContactRecord("2147483649"), IDOK, kRestoreFailed},
        {"a row not written after the reset",
         Head(3) + kCounterRecord + Field(3, 1, "5") + Field(3, 2, "7") + ContactRecord("2147483649"), IDOK,
         kRestoreFailed, FailTheLinkRowAfterTheReset},
        {"a database the reset cannot empty", Head(2) + kCounterRecord + ContactRecord("2147483649"), IDOK,
         kRestoreFailed, KeepTheAnniversariesThroughTheReset},
        {"a batch the store does not commit", Head(2) + kCounterRecord + ContactRecord("2147483649"), IDOK,
         kRestoreFailed, FailTheBatchAfterTheReset},
        {"cancelled", Head(2) + kCounterRecord + ContactRecord("2147483649"), IDCANCEL, kRestoreCancelled},
    };
    for (const RestoreOutcome& c : outcomes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testkit::WriteFileBytes(kChosen, c.file));
        // Every view is marked fresh, so finding all of them stale afterwards proves the restore
        // marked them.
        for (BYTE& stale : ViewStale)
            stale = 0;
        g_forgotten = 0;
        DeleteFileW(kDataChangedMarker);
        // A count no database can have, so equality with the real count afterwards proves the
        // watch read it again.
        OutlookWatchState[kWatchContacts].lastSeenCount = -5;
        script_ = DialogScript();
        script_.ChooseFile(kChosen);
        script_.AnswerBoxes({IDYES});
        script_.AnswerProgress(c.progressButton);
        BackupJob.stepHook = c.stepHook;
        Run(RestoreDiaryData);
        BackupJob.stepHook = nullptr;
        EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Confirmation(kChosen), Notice(c.notice)}));
        // Set after every outcome, even a failure or a cancel. Only the refusals before any pass,
        // seen in the previous test, leave it false.
        EXPECT_TRUE(RestoreDone);
        for (BYTE stale : ViewStale)
            EXPECT_EQ(stale, 1);
        // The main window's watch may forget the month too when it sees the
        // reset; the cancelled restore changes nothing, so there it is ours.
        EXPECT_GE(g_forgotten, 1);
        EXPECT_TRUE(testkit::FileExists(kDataChangedMarker));
        EXPECT_EQ(OutlookWatchState[kWatchContacts].lastSeenCount, ReadSystemRecordCount(kContactsDatabaseName));
    }
}

// The program's windows shown on the screen, front first, without the
// screen's own furniture (its bars, which stand above every program).
std::vector<HWND> ProgramWindowsFrontFirst()
{
    // Walks the Z order from the top window down. It keeps the visible windows of this process and
    // skips tool windows.
    std::vector<HWND> order;
    for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD process = 0;
        GetWindowThreadProcessId(w, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(w) &&
            !(GetWindowLongW(w, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
            order.push_back(w);
    }
    return order;
}

// The screen rectangle of the progress dialog's OK, saved when the script presses it.
RECT g_progressOk;
bool g_tapped;
constexpr int kTapsTried = 5;

// Where the progress dialog's OK stood, the result box's OK lies: a real tap
// there must reach the box, which stands in front of every other window.
void TapTheResultBoxWhereTheDialogsOkStood(HWND box)
{
    // The restore's question has no OK and is skipped. After the first tap the rest are left
    // alone.
    HWND ok = GetDlgItem(box, IDOK);
    if (!ok || g_tapped)
        return;  // the restore's question, or a box after the tap
    g_tapped = true;
    testkit::PumpFor(200);  // the main window repaints where the dialog stood
    testkit::SaveScreenshot(testkit::CaptureScreen(), L"result_box");
    RECT boxOk = testkit::ScreenRect(ok), overlap;
    // The two rectangles overlap. The click goes to the middle of their overlap, where a user's
    // second tap on the same spot would land.
    ASSERT_TRUE(IntersectRect(&overlap, &boxOk, &g_progressOk)) << "the box's OK lies where the dialog's OK stood";
    std::vector<HWND> front = ProgramWindowsFrontFirst();
    ASSERT_FALSE(front.empty());
    EXPECT_EQ(front[0], box) << "the box is in front of every window of the program";
    POINT at = {(overlap.left + overlap.right) / 2, (overlap.top + overlap.bottom) / 2};
    // WindowFromPoint must return the box or one of its controls. Otherwise a tap there would
    // reach some other window.
    HWND hit = WindowFromPoint(at);
    EXPECT_TRUE(hit == box || IsChild(box, hit)) << "the box takes a tap on its OK";
    // Answered, the box hides; it goes once this callback returns to its
    // loop. A loaded machine can lose a real tap: tap again.
    auto answered = [&] { return !IsWindowVisible(box); };
    // Taps at most kTapsTried times and waits up to a second after each one for the box to hide.
    for (int tap = 0; tap < kTapsTried && !answered(); ++tap) {
        testkit::InjectClick(at.x, at.y);
        testkit::PumpUntil(answered, 1000);
    }
    EXPECT_TRUE(answered()) << "a tap answered the box";
}

TEST_F(CommandsTest, TheResultBoxIsTheOneWindowLeftToAnswer)
{
    MakeSampleDiary();
    const Bytes diary = BackUp();
    struct Case {
        const char* name;
        void (*command)();
        std::vector<int> answers;
        const wchar_t* notice;
    };
    const Case cases[] = {
        {"backup", RunBackup, {}, kBackupDone},
        {"restore", RestoreDiaryData, {IDYES}, kRestoreDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_progressOk = RECT{};
        g_tapped = false;
        script_ = DialogScript();
        script_.ChooseFile(kChosen);
        script_.AnswerBoxes(c.answers);
        // Records where the progress dialog's OK stood just before the script presses it, for the
        // box hook to compare against.
        script_.AnswerProgress(IDOK, [](HWND dialog) { g_progressOk = testkit::ScreenRect(GetDlgItem(dialog, IDOK)); });
        script_.WhenBoxShown(TapTheResultBoxWhereTheDialogsOkStood);
        Run(c.command);
        EXPECT_TRUE(g_tapped);
        ASSERT_FALSE(script_.Boxes().empty());
        EXPECT_EQ(script_.Boxes().back().text, c.notice);
        // The restore's question plus one result, or just the result for the backup. A second
        // result box would mean the pass reported twice.
        EXPECT_EQ(script_.Boxes().size(), c.answers.size() + 1) << "one pass, one outcome";
    }
    // A backup followed by its own restore leaves the diary as it was.
    ExpectSameDiary(diary, BackUp());
}

TEST_F(CommandsTest, AFileOfMoreThan65535RecordsPasses)
{
    // The head keeps 65537 as 1.
    Bytes file = Head(65537) + kCounterRecord;
    // The loop adds 65536 link rows. Together with the counter record that makes 65537 records,
    // one more than a 16-bit count can hold.
    file.reserve(file.size() + 65536 * 20);
    for (int i = 0; i < 65536; ++i)
        file += Field(3, 1, "5") + Field(3, 2, "7");
    // The bytes at offsets 23 and 24 are 0 and 1: the head's count of 65537 reads as 1. Only the
    // records themselves can give the real total.
    ASSERT_EQ(file[23], 0);
    ASSERT_EQ(file[24], 1);
    ASSERT_TRUE(testkit::WriteFileBytes(kChosen, file));
    script_.ChooseFile(kChosen);
    script_.AnswerBoxes({IDYES});
    Run(RestoreDiaryData);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Confirmation(kChosen), Notice(kRestoreDone)}));
    // The pass counts every record it read, 65537 of them, plus the reset's steps, not the head's
    // wrapped count.
    EXPECT_EQ(BackupJob.total, 65537u + kRestoreResetSteps);
    EXPECT_EQ(ReadSystemRecordCount(L"QuillonPlan"), 65536);
}

TEST_F(CommandsTest, OneBackupAndOneRestoreThroughTheMenu)
{
    MakeSampleDiary();
    Bytes before = BackUp();
    // Switches to the search view and selects index tab 3, so the checks after the restore can see
    // both reset.
    SendMessageW(MainWindow, WM_COMMAND, IDC_SEARCH_VIEW_TAB, 0);
    IndexTab = 3;
    script_.ChooseFile(kChosen);
    script_.Arm();
    SendMessageW(MainWindow, WM_COMMAND, IDM_BACKUP, 0);
    script_.Disarm();
    ASSERT_EQ(script_.Boxes().size(), 2u);
    EXPECT_EQ(script_.Boxes()[1].text, kBackupDone) << "after the menu's notice";

    script_ = DialogScript();
    script_.ChooseFile(kChosen);
    script_.AnswerBoxes({IDYES});
    script_.Arm();
    SendMessageW(MainWindow, WM_COMMAND, IDM_RESTORE, 0);
    script_.Disarm();
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Confirmation(kChosen), Notice(kRestoreDone)}));
    // The restore leaves the all-records tab and the contact view selected, whatever was selected
    // before.
    EXPECT_EQ(IndexTab, kIndexTabAll);
    EXPECT_EQ(CurrentView, kContactView);
    ExpectSameDiary(before, BackUp());
}

TEST_F(CommandsTest, TheProgressDialogBeforeOkAndMidPass)
{
    MakeSampleDiary();
    // Checks the dialog's place and size on screen, and that its label names the running command,
    // just before OK is pressed. Then it saves a picture.
    auto shoot = [](const wchar_t* name) {
        return [name](HWND dialog) {
            RECT place = testkit::ScreenRect(dialog);
            EXPECT_EQ(place.left, 30);
            EXPECT_EQ(place.top, 100);
            EXPECT_EQ(place.right - place.left, 180);
            EXPECT_EQ(place.bottom - place.top, 94);
            EXPECT_EQ(TextOfWindow(GetDlgItem(dialog, IDC_BACKUP_LABEL)),
                      BackupJob.mode == kBackupModeBackup ? L"▶ 다이어리 자료백업" : L"▶ 다이어리 자료복원");
            testkit::SaveScreenshot(testkit::CaptureWindow(dialog), name);
        };
    };
    // Half way through the steps the bar is drawn half full.
    static uint32_t half;
    static bool shot;
    half = 0;
    shot = false;
    BackupJob.stepHook = [](uint32_t position) {
        HWND bar = GetDlgItem(BackupJob.progressDialog, IDC_BACKUP_BAR);
        if (!half)
            half = static_cast<uint32_t>(SendMessageW(bar, PBM_GETRANGE, FALSE, 0)) / 2;
        if (shot || position < half)
            return;
        shot = true;
        RECT barRect = testkit::ScreenRect(bar);
        RECT dialogRect = testkit::ScreenRect(BackupJob.progressDialog);
        // The bar's middle row and its points a quarter and three quarters along, all in the
        // dialog's own coordinates, as CaptureWindow's image uses them.
        int y = (barRect.top + barRect.bottom) / 2 - dialogRect.top;
        int quarter = barRect.left - dialogRect.left + (barRect.right - barRect.left) / 4;
        int threeQuarters = barRect.left - dialogRect.left + 3 * (barRect.right - barRect.left) / 4;
        // A loaded machine shows the bar's new fill late.
        testkit::Image image;
        testkit::PumpUntil(
            [&] {
                image = testkit::CaptureWindow(BackupJob.progressDialog);
                // At half way the pixel a quarter along is filled and the one three quarters along
                // is not, so they differ.
                return image.At(quarter, y) != image.At(threeQuarters, y);
            },
            3000);
        testkit::SaveScreenshot(image, L"backup_mid_pass");
        EXPECT_NE(image.At(quarter, y), image.At(threeQuarters, y)) << "filled on the left only";
    };
    script_.ChooseFile(kChosen);
    script_.AnswerProgress(IDOK, shoot(L"backup_before_ok"));
    Run(RunBackup);
    EXPECT_TRUE(shot);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Notice(kBackupDone)}));

    BackupJob.stepHook = nullptr;
    script_ = DialogScript();
    script_.ChooseFile(kChosen);
    script_.AnswerBoxes({IDYES});
    script_.AnswerProgress(IDCANCEL, shoot(L"restore_before_ok"));
    Run(RestoreDiaryData);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Confirmation(kChosen), Notice(kRestoreCancelled)}));
}

// The progress dialog of both commands measured as the screen shows it:
// its label's text whole, no control over another or off the screen.
TEST_F(CommandsTest, TheProgressDialogFitsTheScreen)
{
    auto measure = [](const wchar_t* name) {
        return [name](HWND dialog) {
            // Waits briefly so the dialog is drawn before the screen is captured and each control
            // is measured against the layout rules.
            testkit::PumpFor(100);
            testkit::SaveScreenshot(testkit::CaptureScreen(), std::wstring(L"layout-") + name);
            for (const std::wstring& breach : layout::Breaches(dialog, name, layout::Rules{}))
                ADD_FAILURE() << layout::Utf8(breach);
        };
    };
    script_.ChooseFile(kChosen);
    script_.AnswerProgress(IDCANCEL, measure(L"backup-progress"));
    Run(RunBackup);
    EXPECT_TRUE(script_.ProgressShown());

    // The cancelled backup wrote nothing, and SetUp had removed x.qnb, so the restore needs a
    // valid file: the empty diary.
    ASSERT_TRUE(testkit::WriteFileBytes(kChosen, Head(1) + kCounterRecord));
    script_ = DialogScript();
    script_.ChooseFile(kChosen);
    script_.AnswerBoxes({IDYES});
    script_.AnswerProgress(IDCANCEL, measure(L"restore-progress"));
    Run(RestoreDiaryData);
    EXPECT_TRUE(script_.ProgressShown());
}

std::wstring PeerCommand(const wchar_t* command, const wchar_t* file, uint32_t killAt)
{
    wchar_t self[MAX_PATH] = L"";
    // The helper program is expected next to the running test executable. The path is cut at its
    // last backslash to get the folder.
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder = folder.substr(0, folder.rfind(L'\\'));
    // Arguments: the command, the file in quotes, and the step at which the helper kills itself.
    // The tests run it through once with 0 and expect exit code 0.
    return L"\"" + folder + L"\\backup_peer.exe\" " + command + L" \"" + file + L"\" " + std::to_wstring(killAt);
}

// The exit code expected from a helper that was killed at its step.
constexpr int kKilled = 7;

TEST_F(CommandsTest, ABackupKilledPartWayLeavesTheOlderFile)
{
    MakeSampleDiary();
    ASSERT_TRUE(testkit::WriteFileBytes(kChosen, kOldFile));
    // Killed at step 5 of a backup: the older file is still under the chosen name.
    EXPECT_EQ(testkit::RunProcess(PeerCommand(L"backup", kChosen, 5)), kKilled);
    EXPECT_EQ(testkit::ReadFileBytes(kChosen), kOldFile);
    // Run with 0, the helper finishes. The file it leaves is whole, and no work file remains.
    EXPECT_EQ(testkit::RunProcess(PeerCommand(L"backup", kChosen, 0)), 0);
    EXPECT_TRUE(ParseBackup(testkit::ReadFileBytes(kChosen)).whole) << "the next backup replaces it";
    EXPECT_FALSE(testkit::FileExists(kWork));
}

TEST_F(CommandsTest, TheSameFileRestoredAgainAfterARestoreWasKilledGivesTheWholeDiary)
{
    SampleDiary diary = MakeSampleDiary();
    Bytes a = BackUp();
    ASSERT_TRUE(testkit::WriteFileBytes(kChosen, a));
    uint32_t ownRows = 0;
    for (const ParsedRecord& record : RecordsOf(ParseBackup(a)))
        ownRows += record.kind == 1 || record.kind == 2 || record.kind == 8 ? 0 : 1;
    // Killed inside the third contact's save. The store batch under way
    // goes with it: here the reset's deletions and the two contacts saved,
    // so the contacts are the ones the diary had, not a half restore.
    uint32_t killAt = BackupJob.recordsWritten + kRestoreResetSteps + ownRows + 2;
    // The contact item ids before the killed restore. If they match afterwards, the deletions the
    // killed batch made never became visible.
    std::vector<CEOID> contactsBefore = ItemIds(olFolderContacts);
    EXPECT_EQ(testkit::RunProcess(PeerCommand(L"restore", kChosen, killAt)), kKilled);
    EXPECT_EQ(ItemIds(olFolderContacts), contactsBefore);
    EXPECT_EQ(contactsBefore.size(), diary.contacts.size());

    // Restoring the same file again in this process must give the whole diary, despite the killed
    // attempt before it.
    script_.ChooseFile(kChosen);
    script_.AnswerBoxes({IDYES});
    Run(RestoreDiaryData);
    EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{Confirmation(kChosen), Notice(kRestoreDone)}));
    ExpectSameDiary(a, BackUp());
}

}  // namespace
}  // namespace backuptest
