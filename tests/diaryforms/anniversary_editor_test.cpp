// The anniversary editor run as the dispatcher runs it: its record, note
// and mirror read back from the own databases and the object model.
#include "core/anniversary_save.h"
#include "core/record_layouts.h"
#include "editors/anniversary_editor.h"
#include "editors/editor_controls.h"
#include "lists/anniversary_lists.h"
#include "lists/item_list_state.h"
#include "mainwindow/state.h"
#include "resources/resource.h"
#include "tests/diaryforms/diary_forms_fixture.h"

#include <strsafe.h>

namespace diaryformstest {
namespace {

using namespace dialogdriver;

// Adds to the diary-forms fixture a way to read one anniversary's stored row by id, which the
// tests use after each save both to check its fields and to catch a second row with the same id.
class AnniversaryEditorTest : public DiaryFormsTest {
protected:
    // The one record of the anniversary; asserts there is exactly one.
    poomtest::StoredRecord OnlyRecord(long id)
    {
        auto records = RecordsWithId(kAnniversaryDatabase, id);
        // EXPECT rather than ASSERT, so a missing or doubled row is reported and the calling test
        // still goes on to its other checks.
        EXPECT_EQ(records.size(), 1u);
        // On no row a default record is returned instead of calling front() on an empty vector,
        // which is undefined; the caller's field checks then fail on their own.
        return records.empty() ? poomtest::StoredRecord{} : records.front();
    }
};

// What the test puts into the editor, one field per control; month and day are 1-based here and
// become combo indices in Fill.
struct FormInput {
    const char* name;
    // The kind combo's index, which is stored as the single digit '0' + kind, so kind 2 is stored
    // as "2".
    int kind;  // 0-3
    int month, day;
    bool yearKnown;
    const wchar_t* year;
    bool lunar;
    bool reminder;
    // The reminder combo's index; used only when reminder is on, and the record then holds it,
    // else 0.
    int choice;
    int hour, minute;
};
// The text the record must hold for a FormInput: a date of "YYYY-MM-DD" when the year is known and
// "MM/DD" when not, every part zero-padded, and the time as "HH:MM".
struct StoredFields {
    const wchar_t* date;
    const wchar_t* startYear;
    const wchar_t* month;
    const wchar_t* day;
    const wchar_t* time;
};
struct FormCase {
    FormInput in;
    StoredFields out;
};
// Each kind, both calendars, with and without a year or reminder; the last case saves 29 February
// with no year, a day AnniversaryDayValid accepts only when no year or a leap year is given.
const FormCase kForms[] = {
    {{"birthday with its year", 0, 5, 1, true, L"1990", false, true, 3, 9, 30},
     {L"1990-05-01", L"1990", L"05", L"01", L"09:30"}},
    {{"memorial day without a year", 1, 12, 25, false, L"", false, false, 0, 10, 0},
     {L"12/25", L"", L"12", L"25", L"10:00"}},
    {{"lunar rite with a year", 2, 8, 15, true, L"2001", true, true, 11, 0, 0},
     {L"2001-08-15", L"2001", L"08", L"15", L"00:00"}},
    {{"other, lunar, no year, on the day", 3, 1, 30, false, L"", true, true, 0, 23, 59},
     {L"01/30", L"", L"01", L"30", L"23:59"}},
    {{"29 February without a year", 0, 2, 29, false, L"", false, false, 8, 7, 5},
     {L"02/29", L"", L"02", L"29", L"07:05"}},
};

// Sets the controls as a user would; the year is typed only after the known-year box is checked,
// and the reminder choice only when the reminder is on.
void Fill(HWND dialog, const FormInput& f)
{
    Type(dialog, IDC_ANNIVERSARY_TITLE, L"홍길동");
    ChooseComboItem(dialog, IDC_ANNIVERSARY_KIND, f.kind);
    // Combo indices are 0-based: month 5 picks index 4 and day 1 picks index 0.
    ChooseComboItem(dialog, IDC_ANNIVERSARY_MONTH, f.month - 1);
    ChooseComboItem(dialog, IDC_ANNIVERSARY_DAY, f.day - 1);
    SetCheck(dialog, IDC_ANNIVERSARY_YEAR_KNOWN, f.yearKnown);
    if (f.yearKnown)
        Type(dialog, IDC_ANNIVERSARY_YEAR, f.year);
    SetCheck(dialog, IDC_ANNIVERSARY_LUNAR, f.lunar);
    SetCheck(dialog, IDC_ANNIVERSARY_REMINDER, f.reminder);
    if (f.reminder)
        ChooseComboItem(dialog, IDC_ANNIVERSARY_REMINDER_CHOICE, f.choice);
    // The time reads back zero-padded, so 9 and 30 are stored as "09:30" and 0 and 0 as "00:00".
    SetPickerClock(dialog, IDC_ANNIVERSARY_TIME, f.hour, f.minute);
    Type(dialog, IDC_ANNIVERSARY_NOTE, L"선물");
}

TEST_F(AnniversaryEditorTest, FormInputsBecomeTheStoredAnniversary)
{
    for (const FormCase& c : kForms) {
        SCOPED_TRACE(c.in.name);
        // Each case expects exactly one note and one appointment, so the previous case's rows must
        // not remain.
        Restart();
        Driver driver;
        // The step runs when a dialog holding the title control appears, that is, once the editor
        // is up.
        driver.Then("fill and save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
            Fill(dialog, c.in);
            Click(dialog, IDC_EDITOR_OK);
        });
        // RunEditor blocks while the editor is open, so it runs inside the driver, whose steps
        // fill and close it; ExpectRan then checks that every step was reached.
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditInsert); }));
        long id = SelectedAnniversaryId;
        // The save sets the selected id to the new record's id, which this test requires to be
        // above 10000.
        ASSERT_GT(id, 10000);
        EXPECT_EQ(AnniversaryToReselect, id);
        poomtest::StoredRecord record = OnlyRecord(id);
        EXPECT_EQ(TextOf(record, kAnniversaryTitle), L"홍길동");
        EXPECT_EQ(TextOf(record, kAnniversaryYearKnown), c.in.yearKnown ? L"1" : L"0");
        EXPECT_EQ(TextOf(record, kAnniversaryDate), c.out.date);
        EXPECT_EQ(TextOf(record, kAnniversaryStartYear), c.out.startYear);
        EXPECT_EQ(TextOf(record, kAnniversaryMonth), c.out.month);
        EXPECT_EQ(TextOf(record, kAnniversaryDay), c.out.day);
        EXPECT_EQ(TextOf(record, kAnniversaryLunar), c.in.lunar ? L"1" : L"0");
        // Kind 3 must read back as the one-character text "3".
        EXPECT_EQ(TextOf(record, kAnniversaryKind), std::wstring(1, static_cast<wchar_t>(L'0' + c.in.kind)));
        EXPECT_EQ(TextOf(record, kAnniversaryReminderOn), c.in.reminder ? L"1" : L"0");
        // With the reminder off the stored choice is 0 even when the case gives one, as in the 29
        // February case whose choice 8 is dropped.
        EXPECT_EQ(NumberOf(record, kAnniversaryReminderChoice), c.in.reminder ? c.in.choice : 0);
        EXPECT_EQ(TextOf(record, kAnniversaryTime), c.out.time);
        // The note once, the mirror once.
        auto notes = RecordsWithId(kAnniversaryTextDatabase, id);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(TextOf(notes[0], kAnniversaryTextNote), L"선물");
        EXPECT_EQ(AppointmentCount(), 1);
        // The record keeps the oid of its mirror appointment, and it must be the only appointment
        // there is.
        EXPECT_EQ(static_cast<CEOID>(NumberOf(record, kAnniversaryAppointment)), OnlyAppointment());
        // A save marks both the schedule and the anniversary views stale, and the schedule is
        // forgotten once.
        EXPECT_EQ(ViewStale[kScheduleView], 1);
        EXPECT_EQ(ViewStale[kAnniversaryView], 1);
        EXPECT_EQ(editorstest::Seen.forgetSchedule, 1);
    }
}

// An anniversary saved as the editor saves it, selected for an update.
long SaveAndSelect(const wchar_t* title, const wchar_t* note)
{
    // Six characters: five for "10:00" and one for the terminator.
    wchar_t time[6] = L"10:00";
    // A fixed id, so a test that saves twice must delete the first anniversary in between.
    const long id = 10001;
    EXPECT_TRUE(SaveNewAnniversary(id, title, L'0', L"03/01", L'0', L'1', L'0', 0, time, L"", L"03", L"01", note));
    // Selecting the id and loading the record fills the form state that an update opens with.
    SelectedAnniversaryId = id;
    EXPECT_TRUE(LoadAnniversaryRecord());
    return id;
}

// An update shows the loaded title and note, keeps the id, replaces the note and leaves one
// appointment whose subject is "[기념] " followed by the new title.
TEST_F(AnniversaryEditorTest, AnUpdateKeepsTheIdWithOneOfEachRow)
{
    long id = SaveAndSelect(L"삼일절", L"옛 메모");
    std::wstring shownTitle, shownNote;
    Driver driver;
    driver.Then("change and save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
        // Read before typing, so they show what the editor loaded, not what the test typed.
        shownTitle = ControlText(dialog, IDC_ANNIVERSARY_TITLE);
        shownNote = ControlText(dialog, IDC_ANNIVERSARY_NOTE);
        Type(dialog, IDC_ANNIVERSARY_TITLE, L"삼일절 기념");
        Type(dialog, IDC_ANNIVERSARY_NOTE, L"새 메모");
        Click(dialog, IDC_EDITOR_OK);
    });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditUpdate); }));
    EXPECT_EQ(shownTitle, L"삼일절");
    EXPECT_EQ(shownNote, L"옛 메모");
    EXPECT_EQ(SelectedAnniversaryId, id);
    EXPECT_EQ(TextOf(OnlyRecord(id), kAnniversaryTitle), L"삼일절 기념");
    auto notes = RecordsWithId(kAnniversaryTextDatabase, id);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(TextOf(notes[0], kAnniversaryTextNote), L"새 메모");
    EXPECT_EQ(AppointmentCount(), 1);
    EXPECT_EQ(ReadAppointment(OnlyAppointment()).subject, L"[기념] 삼일절 기념");
}

TEST_F(AnniversaryEditorTest, AFailedUpdateKeepsTheOldAnniversary)
{
    long id = SaveAndSelect(L"삼일절", L"옛 메모");
    CEOID mirror = OnlyAppointment();
    boxwatch::SeenBox box;
    Driver driver;
    driver.Then("change and save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
              Type(dialog, IDC_ANNIVERSARY_TITLE, L"바뀐 제목");
              // Armed just before OK, so the failing change is the save this click starts.
              CeStoreFailNextChange(kAnniversaryDatabase, 0);
              Click(dialog, IDC_EDITOR_OK);
          })
        .AnswerBox(&box)
        .CancelDialogWith(IDC_ANNIVERSARY_TITLE);
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditUpdate); }));
    EXPECT_EQ(box.text, L"기념일 수정에 실패했습니다");
    EXPECT_EQ(box.caption, L"알림");
    poomtest::StoredRecord record = OnlyRecord(id);
    EXPECT_EQ(TextOf(record, kAnniversaryTitle), L"삼일절");
    // The same mirror oid means the old appointment was neither replaced nor lost.
    EXPECT_EQ(static_cast<CEOID>(NumberOf(record, kAnniversaryAppointment)), mirror);
    EXPECT_EQ(RecordsWithId(kAnniversaryTextDatabase, id).size(), 1u);
    EXPECT_EQ(AppointmentCount(), 1);
    // Nothing was stored, so the anniversary view is not marked stale.
    EXPECT_EQ(ViewStale[kAnniversaryView], 0);
}

// The old rows cannot all go after the new ones were saved: the new ones go
// again, and saving once more leaves one of each.
TEST_F(AnniversaryEditorTest, AnUpdateWhoseOldRowsStayIsNeverStoredTwice)
{
    struct Case {
        const char* name;
        const wchar_t* database;  // its second change, the old row's delete, fails
        bool oldWhole;            // the old anniversary untouched
    };
    // One case fails the delete of the old mirror appointment, the other the delete of the old
    // anniversary row.
    const Case cases[] = {
        {"old mirror stays", L"Appointments Database", true},
        {"old record stays", kAnniversaryDatabase, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        long id = SaveAndSelect(L"삼일절", L"옛 메모");
        CEOID mirror = OnlyAppointment();
        // Two rounds per case: a save that fails, then a save that must succeed on top of what the
        // failure left.
        for (const wchar_t* title : {L"실패", L"다시"}) {
            const bool failing = wcscmp(title, L"실패") == 0;
            boxwatch::SeenBox box;
            Driver driver;
            driver.Then("change and save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
                Type(dialog, IDC_ANNIVERSARY_TITLE, title);
                if (failing)
                    CeStoreFailLaterChange(c.database, 1, 0);
                Click(dialog, IDC_EDITOR_OK);
            });
            // Only the failing round shows a box and leaves the editor open to be cancelled.
            if (failing)
                driver.AnswerBox(&box).CancelDialogWith(IDC_ANNIVERSARY_TITLE);
            ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditUpdate); }));
            CeStoreFailNextChange(nullptr, 0);
            // In the passing round no box was answered, so its text stays empty.
            EXPECT_EQ(box.text, failing ? L"기념일 수정에 실패했습니다" : L"");
            EXPECT_EQ(TextOf(OnlyRecord(id), kAnniversaryTitle), failing ? L"삼일절" : L"다시");
            // At most one of each: the failed save must remove the new rows it wrote and must not
            // duplicate anything, though the old rows may be partly gone.
            EXPECT_LE(RecordsWithId(kAnniversaryTextDatabase, id).size(), 1u);
            EXPECT_LE(AppointmentCount(), 1);
            // Only when the old mirror's delete failed is the old anniversary untouched: same
            // mirror, its note and one appointment.
            if (failing && c.oldWhole) {
                EXPECT_EQ(static_cast<CEOID>(NumberOf(OnlyRecord(id), kAnniversaryAppointment)), mirror);
                EXPECT_EQ(RecordsWithId(kAnniversaryTextDatabase, id).size(), 1u);
                EXPECT_EQ(AppointmentCount(), 1);
            }
            // Reloads the stored record so the next round's update opens from what is actually
            // stored.
            SelectedAnniversaryId = id;
            ASSERT_TRUE(LoadAnniversaryRecord());
        }
        EXPECT_EQ(AppointmentCount(), 1);
        EXPECT_EQ(ReadAppointment(OnlyAppointment()).subject, L"[기념] 다시");
        // Removed because the next case saves again under the same fixed id and no restart runs
        // between cases.
        DeleteAnniversary(id);
    }
}

TEST_F(AnniversaryEditorTest, APickedPersonGivesTitleAndBirthday)
{
    // A contact with a birthday of 9 July 1985; the picker's search text finds it.
    CEOID person = MakeContact(L"김", L"철수");
    ChangeContact(person, [](IContact* contact) { contact->put_Birthday(commandstest::DateOf(L"1985-07-09 00:00")); });
    // A selected contact and a pending assignee are set so the test can check that picking a
    // person changes neither.
    CEOID selected = MakeContact(L"이", L"영희");
    SelectedContactOid = selected;
    AssigneeOid = selected;  // a contact card's pending link
    StringCchCopyW(AssigneeName, ARRAYSIZE(AssigneeName), L"이영희");
    std::wstring title, year;
    int month = -1, day = -1;
    bool yearKnown = false;
    Driver driver;
    driver.Then("open the picker", DialogWith(IDC_ANNIVERSARY_TITLE),
                [](HWND dialog) { Click(dialog, IDC_ANNIVERSARY_PERSON); })
        .Then("search and choose", DialogWith(IDC_PICKER_LIST),
              [](HWND picker) {
                  Type(picker, IDC_PICKER_SEARCH_TEXT, L"철수");
                  Click(picker, IDC_PICKER_SEARCH);
                  Click(picker, IDC_PICKER_CHOOSE);
              })
        .Then("read and save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
            // Pumps pending messages briefly before reading the controls.
            testkit::PumpFor(50);
            title = ControlText(dialog, IDC_ANNIVERSARY_TITLE);
            year = ControlText(dialog, IDC_ANNIVERSARY_YEAR);
            month = ComboIndex(dialog, IDC_ANNIVERSARY_MONTH);
            day = ComboIndex(dialog, IDC_ANNIVERSARY_DAY);
            yearKnown = IsChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN);
            Click(dialog, IDC_EDITOR_OK);
        });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditInsert); }));
    EXPECT_EQ(title, L"김철수");
    EXPECT_EQ(year, L"1985");
    // Combo indices are 0-based: 6 is July and 8 is the 9th.
    EXPECT_EQ(month, 6);
    EXPECT_EQ(day, 8);
    EXPECT_TRUE(yearKnown);
    // Picking a person in the editor leaves the selection and the pending assignee as they were.
    EXPECT_EQ(SelectedContactOid, selected);
    EXPECT_EQ(AssigneeOid, selected);
    EXPECT_STREQ(AssigneeName, L"이영희");
    // The year came with the birthday, so the date is stored in the year form.
    EXPECT_EQ(TextOf(OnlyRecord(SelectedAnniversaryId), kAnniversaryDate), L"1985-07-09");
}

// A title the user typed stays; the person still gives the birthday.
TEST_F(AnniversaryEditorTest, APickedPersonKeepsATypedTitle)
{
    CEOID person = MakeContact(L"김", L"철수");
    ChangeContact(person, [](IContact* contact) { contact->put_Birthday(commandstest::DateOf(L"1985-07-09 00:00")); });
    std::wstring title;
    int month = -1;
    Driver driver;
    driver.Then("type and open the picker", DialogWith(IDC_ANNIVERSARY_TITLE),
                [](HWND dialog) {
                    Type(dialog, IDC_ANNIVERSARY_TITLE, L"아버지 생신");
                    Click(dialog, IDC_ANNIVERSARY_PERSON);
                })
        .Then("search and choose", DialogWith(IDC_PICKER_LIST),
              [](HWND picker) {
                  Type(picker, IDC_PICKER_SEARCH_TEXT, L"철수");
                  Click(picker, IDC_PICKER_SEARCH);
                  Click(picker, IDC_PICKER_CHOOSE);
              })
        .Then("read", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
            testkit::PumpFor(50);
            title = ControlText(dialog, IDC_ANNIVERSARY_TITLE);
            month = ComboIndex(dialog, IDC_ANNIVERSARY_MONTH);
            // Posted IDCANCEL closes the editor without saving; only the shown fields matter here.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditInsert); }));
    EXPECT_EQ(title, L"아버지 생신");
    // The typed title stays, but the birthday's month still replaces the form's.
    EXPECT_EQ(month, 6);
}

// The date fields as the editor shows them.
struct ShownDate {
    std::wstring year;
    // Combo indices, 0-based like the editor's combos.
    int month, day;
    bool yearKnown;
};
ShownDate ReadShownDate(HWND dialog)
{
    return {ControlText(dialog, IDC_ANNIVERSARY_YEAR), ComboIndex(dialog, IDC_ANNIVERSARY_MONTH),
            ComboIndex(dialog, IDC_ANNIVERSARY_DAY), IsChecked(dialog, IDC_ANNIVERSARY_YEAR_KNOWN)};
}

// One person picked through the picker, found by the search text.
void PickThroughPicker(Driver& driver, const wchar_t* search)
{
    // Adds two steps to the driver; the search pointer is captured and must outlive the run, as
    // the case literals do.
    driver.Then("open the picker", DialogWith(IDC_ANNIVERSARY_TITLE),
                [](HWND dialog) { Click(dialog, IDC_ANNIVERSARY_PERSON); })
        .Then("search and choose", DialogWith(IDC_PICKER_LIST), [search](HWND picker) {
            Type(picker, IDC_PICKER_SEARCH_TEXT, search);
            Click(picker, IDC_PICKER_SEARCH);
            Click(picker, IDC_PICKER_CHOOSE);
        });
}

// What a pick wrote follows the next pick; what the user typed or chose
// after it stays.
TEST_F(AnniversaryEditorTest, ASecondPickFollowsTheNewPerson)
{
    // 1990-03-02 as the editor shows it: month index 2, day index 1, year known.
    const ShownDate kMinsu = {L"1990", 2, 1, true};
    // 철수's year and day with January chosen by hand: month index 0, day index 8 for the 9th.
    const ShownDate kChulsuInJanuary = {L"1985", 0, 8, true};
    struct Case {
        const char* name;
        const wchar_t* typedTitle;  // before the picks; null for none
        const wchar_t* second;      // the second person's search text
        bool changeDateBetween;     // January chosen after the first pick
        const wchar_t* title;
        const ShownDate* date;      // null: the date the editor opened with
    };
    const Case cases[] = {
        {"both with birthdays", nullptr, L"민수", false, L"박민수", &kMinsu},
        {"the second without a birthday", nullptr, L"영수", false, L"최영수", nullptr},
        {"a typed title", L"아버지 생신", L"민수", false, L"아버지 생신", &kMinsu},
        {"a date chosen after the pick", nullptr, L"영수", true, L"최영수", &kChulsuInJanuary},
    };
    CEOID chulsu = MakeContact(L"김", L"철수");
    ChangeContact(chulsu, [](IContact* contact) { contact->put_Birthday(commandstest::DateOf(L"1985-07-09 00:00")); });
    CEOID minsu = MakeContact(L"박", L"민수");
    ChangeContact(minsu, [](IContact* contact) { contact->put_Birthday(commandstest::DateOf(L"1990-03-02 00:00")); });
    // No birthday, so picking 영수 gives only a title.
    MakeContact(L"최", L"영수");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The opened date is kept so a case with a null date can compare against it.
        ShownDate opened = {}, shown = {};
        std::wstring title;
        Driver driver;
        driver.Then("read the new form", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
            opened = ReadShownDate(dialog);
            if (c.typedTitle)
                Type(dialog, IDC_ANNIVERSARY_TITLE, c.typedTitle);
        });
        PickThroughPicker(driver, L"철수");
        // January chosen between the picks counts as the user's choice, so the second pick of 영수,
        // who has no birthday, leaves January with 철수's year and day.
        if (c.changeDateBetween) {
            driver.Then("choose January", DialogWith(IDC_ANNIVERSARY_TITLE),
                        [](HWND dialog) { ChooseComboItem(dialog, IDC_ANNIVERSARY_MONTH, 0); });
        }
        PickThroughPicker(driver, c.second);
        driver.Then("read and save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
            testkit::PumpFor(50);
            title = ControlText(dialog, IDC_ANNIVERSARY_TITLE);
            shown = ReadShownDate(dialog);
            Click(dialog, IDC_EDITOR_OK);
        });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditInsert); }));
        EXPECT_EQ(title, c.title);
        // Null means the second pick must put back the date the editor opened with, since nothing
        // the first pick wrote may remain.
        const ShownDate& expected = c.date ? *c.date : opened;
        EXPECT_EQ(shown.year, expected.year);
        EXPECT_EQ(shown.month, expected.month);
        EXPECT_EQ(shown.day, expected.day);
        EXPECT_EQ(shown.yearKnown, expected.yearKnown);
        // Stored as shown: one person's name with that person's day.
        wchar_t date[11];
        // For kMinsu the indices 2 and 1 become "1990-03-02"; without a year the text is "MM/DD".
        if (expected.yearKnown)
            StringCchPrintfW(date, ARRAYSIZE(date), L"%s-%02d-%02d", expected.year.c_str(), expected.month + 1,
                             expected.day + 1);
        else
            StringCchPrintfW(date, ARRAYSIZE(date), L"%02d/%02d", expected.month + 1, expected.day + 1);
        poomtest::StoredRecord record = OnlyRecord(SelectedAnniversaryId);
        EXPECT_EQ(TextOf(record, kAnniversaryTitle), c.title);
        EXPECT_EQ(TextOf(record, kAnniversaryDate), date);
    }
}

TEST_F(AnniversaryEditorTest, TheKindListStartsOverInTheAnniversaryView)
{
    struct Case {
        const char* name;
        const wchar_t* choice;
        int kind;
        bool reset;
    };
    const Case cases[] = {
        {"another kind", L"기념", 0, true},
        {"the same kind", L"생일", 0, false},
        {"every kind shown", L"전체(공휴일제외)", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // The anniversary view is shown with a kind filter and row 3 of the kind list chosen.
        CurrentView = kAnniversaryView;
        StringCchCopyW(AnniversaryKindChoice, ARRAYSIZE(AnniversaryKindChoice), c.choice);
        AnniversaryKindRow = 3;
        Driver driver;
        driver.Then("save", DialogWith(IDC_ANNIVERSARY_TITLE), [&](HWND dialog) {
            Type(dialog, IDC_ANNIVERSARY_TITLE, L"가");
            ChooseComboItem(dialog, IDC_ANNIVERSARY_KIND, c.kind);
            Click(dialog, IDC_EDITOR_OK);
        });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_ANNIVERSARY_EDITOR, kEditInsert); }));
        // The kind list goes back to row 0 and its kinds are reloaded only when the saved kind
        // differs from the chosen filter; the "전체(공휴일제외)" choice keeps row 3.
        EXPECT_EQ(AnniversaryKindRow, c.reset ? 0 : 3);
        EXPECT_EQ(Reloaded.anniversaryKinds, c.reset ? 1 : 0);
        // The anniversary list is reloaded in every case.
        EXPECT_EQ(Reloaded.anniversaryList, 1);
    }
}

// Checks the date rule directly: 29 February needs no year or a leap year (2024, not 2023), months
// have their own last day, lunar months end at 30, and month 13 is rejected.
TEST(AnniversaryDays, WhichDaysCanBeSaved)
{
    struct Case {
        int month, day;
        bool lunar;
        int year;
        bool valid;
    };
    const Case cases[] = {
        {2, 29, false, 0, true},     {2, 29, false, 2024, true}, {2, 29, false, 2023, false},
        {2, 30, false, 0, false},    {4, 31, false, 0, false},   {12, 31, false, 1999, true},
        {1, 30, true, 0, true},      {1, 31, true, 0, false},    {13, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << " lunar " << c.lunar << " year " << c.year);
        EXPECT_EQ(AnniversaryDayValid(c.month, c.day, c.lunar, c.year), c.valid);
    }
}

}  // namespace
}  // namespace diaryformstest
