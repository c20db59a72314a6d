// The recurrence wizard from the schedule editor: page inputs, the saved
// item's pattern, the checks, the default ends and the resets.
#include "core/outlook_items.h"
#include "editors/recurrence_wizard.h"
#include "mainwindow/state.h"
#include "resources/resource.h"
#include "tests/editors/editors_fixture.h"

#include <strsafe.h>

namespace editorstest {
namespace {

using namespace dialogdriver;

// One case: a page type and start (seed) date, and the default range end expected for them.
struct EndCase {
    int32_t pageType;
    int y, m, d;
    int ey, em, ed;
};
// Each end is nine periods after the start, with the day cut to the last day of a shorter month.
// Daily from 2024-01-31 gives 02-09. Weekly adds 63 days, giving 04-03. Monthly from 05-31 gives
// 2025-02-28. Yearly from 2024-02-29 gives 2033-02-28, since 2033 is not a leap year.
const EndCase kEnds[] = {
    {kPageDaily, 2024, 1, 31, 2024, 2, 9},      {kPageWeekly, 2024, 1, 31, 2024, 4, 3},
    {kPageMonthly, 2024, 5, 31, 2025, 2, 28},   {kPageMonthly, 2024, 1, 31, 2024, 10, 31},
    {kPageYearly, 2024, 2, 29, 2033, 2, 28},    {kPageYearly, 2024, 6, 15, 2033, 6, 15},
};

TEST(RecurrenceWizard, DefaultEndIsNinePeriodsOn)
{
    for (const EndCase& c : kEnds) {
        SCOPED_TRACE(testing::Message() << c.pageType << " " << c.y << "-" << c.m << "-" << c.d);
        RecurrenceRule rule = {};
        rule.SeedYear = c.y;
        rule.SeedMonth = c.m;
        rule.SeedDay = c.d;
        rule.PageType = c.pageType;
        // Only the seed date and page type are set on the rule, so the result rests on them alone.
        SYSTEMTIME end = DefaultRangeEnd(rule);
        EXPECT_EQ(end.wYear, c.ey);
        EXPECT_EQ(end.wMonth, c.em);
        EXPECT_EQ(end.wDay, c.ed);
    }
}

// The loaded type is the monthly nth form, so a reset without force must keep the nth fields.
// Every other page is reset to defaults built from the seed: for example, MonthlyDay becomes the
// seed day "4" and every interval becomes "1".
TEST(RecurrenceWizard, UpdateResetsOnlyWhatTheLoadedRuleDoesNotDescribe)
{
    RecurrenceRule& r = RecurrencePatternState;
    r = RecurrenceRule{};
    r.SeedMonth = 3;
    r.SeedDay = 4;
    r.SeedWeekday = 2;
    r.SeedNth = 1;
    r.PageType = kPageMonthly;
    r.LoadedRecurrenceType = olRecursMonthNth;
    r.MonthlyByNth = 1;
    StringCchCopyW(r.MonthlyNthN, ARRAYSIZE(r.MonthlyNthN), L"2");
    r.MonthlyInstance = 4;
    r.MonthlyDayKind = 1;
    StringCchCopyW(r.MonthlyN, ARRAYSIZE(r.MonthlyN), L"6");
    StringCchCopyW(r.WeeklyN, ARRAYSIZE(r.WeeklyN), L"9");
    ResetRecurrencePatterns(false);
    EXPECT_EQ(std::wstring(r.MonthlyNthN), L"2");  // the loaded rule stays
    EXPECT_EQ(r.MonthlyInstance, 4);
    EXPECT_EQ(r.MonthlyDayKind, 1);
    EXPECT_EQ(r.MonthlyByNth, 1);
    EXPECT_EQ(std::wstring(r.MonthlyN), L"1");  // the other parts are reset
    EXPECT_EQ(std::wstring(r.MonthlyDay), L"4");
    EXPECT_EQ(std::wstring(r.WeeklyN), L"1");
    EXPECT_EQ(r.WeekdayFlags[1], 1);
    EXPECT_EQ(r.YearlyMonth, 2);
    EXPECT_EQ(r.YearlyDayKind, 4);

    // With force set, the loaded nth rule is reset too, and the monthly page goes back to its
    // by-date form.
    ResetRecurrencePatterns(true);
    EXPECT_EQ(std::wstring(r.MonthlyNthN), L"1");
    EXPECT_EQ(r.MonthlyInstance, 0);
    EXPECT_EQ(r.MonthlyDayKind, 4);
    EXPECT_EQ(r.MonthlyByDate, 1);
}

// ---- page inputs to a saved pattern --------------------------------------------------

struct PageInput {
    // Fields from type to occurrences are the expected stored pattern. A value of 0 there, or a
    // null patternEnd, is not checked, while type is always checked.
    const char* name;
    int tab;           // 0: stay on the weekly page
    Match page;        // the page the inputs go to
    void (*fill)(HWND page);
    int rangeMode;     // the range radio
    long type, interval, mask, dayOfMonth, monthOfYear, instance, occurrences;
    const wchar_t* patternEnd;
};

void DailyEvery3(HWND p) { Click(p, IDC_RULE_DAILY_EVERY_N); Type(p, IDC_RULE_DAILY_N, L"3"); }
void DailyWeekdays(HWND p) { Click(p, IDC_RULE_DAILY_WEEKDAYS); }
// The start date 2024-03-04 is a Monday, so Monday is checked already. Clicking weekday 3 adds
// Wednesday, and the stored mask is 2 + 8 = 10.
void WeeklyMonWed(HWND p) { Type(p, IDC_RULE_WEEKLY_N, L"2"); Click(p, IDC_RULE_WEEKDAY_FIRST + 3); }
void MonthlyByDate(HWND p) { Type(p, IDC_RULE_MONTHLY_N, L"2"); Type(p, IDC_RULE_MONTHLY_DAY, L"15"); }
void MonthlyLastWeekend(HWND p)
{
    // Instance combo index 4 is stored as instance 5. Day-kind index 2 is stored as mask 65, which
    // is Sunday 1 plus Saturday 64.
    Click(p, IDC_RULE_MONTHLY_BY_NTH);
    ChooseComboItem(p, IDC_RULE_MONTHLY_INSTANCE, 4);
    ChooseComboItem(p, IDC_RULE_MONTHLY_DAY_KIND, 2);
}
void MonthlyEveryDay(HWND p)
{
    // Index 0 of both combos is stored as instance 1 with every day, mask 127.
    Click(p, IDC_RULE_MONTHLY_BY_NTH);
    ChooseComboItem(p, IDC_RULE_MONTHLY_INSTANCE, 0);
    ChooseComboItem(p, IDC_RULE_MONTHLY_DAY_KIND, 0);
}
void MonthlyWeekday(HWND p)
{
    // Index 1 of both combos is stored as instance 2 with Monday to Friday, mask 62.
    Click(p, IDC_RULE_MONTHLY_BY_NTH);
    ChooseComboItem(p, IDC_RULE_MONTHLY_INSTANCE, 1);
    ChooseComboItem(p, IDC_RULE_MONTHLY_DAY_KIND, 1);
}
// Month combo index 1 is stored as month 2.
void YearlyFeb29(HWND p) { ChooseComboItem(p, IDC_RULE_YEARLY_MONTH, 1); Type(p, IDC_RULE_YEARLY_DAY, L"29"); }
void YearlyFourthThursday(HWND p)
{
    // Month index 10 is stored as 11 and instance index 3 as 4. Day kind 7 is a single day, 1 <<
    // (7 - 3) = 16, which is Thursday.
    Click(p, IDC_RULE_YEARLY_BY_NTH);
    ChooseComboItem(p, IDC_RULE_YEARLY_NTH_MONTH, 10);
    ChooseComboItem(p, IDC_RULE_YEARLY_INSTANCE, 3);
    ChooseComboItem(p, IDC_RULE_YEARLY_DAY_KIND, 7);
}

// The every-weekday choice on the daily page is stored as a weekly pattern with mask 62, not as a
// daily one.
const PageInput kInputs[] = {
    {"daily every 3", IDC_RULE_TAB_DAILY, DialogWith(IDC_RULE_DAILY_N), DailyEvery3, IDC_RULE_RANGE_NO_END,
     olRecursDaily, 3, 0, 0, 0, 0, 0, nullptr},
    {"every weekday", IDC_RULE_TAB_DAILY, DialogWith(IDC_RULE_DAILY_N), DailyWeekdays, IDC_RULE_RANGE_NO_END,
     olRecursWeekly, 0, 62, 0, 0, 0, 0, nullptr},
    {"weekly mon wed", 0, DialogWith(IDC_RULE_WEEKLY_N), WeeklyMonWed, IDC_RULE_RANGE_COUNT, olRecursWeekly, 2, 10,
     0, 0, 0, 5, nullptr},
    {"monthly by date", IDC_RULE_TAB_MONTHLY, DialogWith(IDC_RULE_MONTHLY_N), MonthlyByDate,
     IDC_RULE_RANGE_END_DATE, olRecursMonthly, 2, 0, 15, 0, 0, 0, L"2024-06-30"},
    {"monthly last weekend day", IDC_RULE_TAB_MONTHLY, DialogWith(IDC_RULE_MONTHLY_N), MonthlyLastWeekend,
     IDC_RULE_RANGE_NO_END, olRecursMonthNth, 1, 65, 0, 0, 5, 0, nullptr},
    {"monthly first day", IDC_RULE_TAB_MONTHLY, DialogWith(IDC_RULE_MONTHLY_N), MonthlyEveryDay,
     IDC_RULE_RANGE_NO_END, olRecursMonthNth, 1, 127, 0, 0, 1, 0, nullptr},
    {"monthly second weekday", IDC_RULE_TAB_MONTHLY, DialogWith(IDC_RULE_MONTHLY_N), MonthlyWeekday,
     IDC_RULE_RANGE_NO_END, olRecursMonthNth, 1, 62, 0, 0, 2, 0, nullptr},
    {"yearly 29 February", IDC_RULE_TAB_YEARLY, DialogWith(IDC_RULE_YEARLY_DAY), YearlyFeb29, IDC_RULE_RANGE_NO_END,
     olRecursYearly, 0, 0, 29, 2, 0, 0, nullptr},
    {"yearly fourth thursday of november", IDC_RULE_TAB_YEARLY, DialogWith(IDC_RULE_YEARLY_DAY),
     YearlyFourthThursday, IDC_RULE_RANGE_NO_END, olRecursYearNth, 0, 16, 0, 11, 4, 0, nullptr},
};

using WizardTest = EditorsTest;


// Day kinds 3 to 9 are the single days. Kind 3 must store mask 1 (Sunday) and kind 9 must store 64
// (Saturday). Instance index 2 is stored as 3.
TEST_F(WizardTest, EachSingleDayKindIsItsWeekdaysMask)
{
    for (int kind = 3; kind <= 9; ++kind) {
        SCOPED_TRACE(kind);
        Restart();
        Driver driver;
        driver
            .Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
                  [](HWND dialog) {
                      SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 4);
                      Type(dialog, IDC_SCHEDULE_TITLE, L"요일");
                      // Item 4 of the recurrence combo opens the wizard on its weekly page, which
                      // the next step waits for.
                      ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
                  })
            .Then("tab", DialogWith(IDC_RULE_WEEKLY_N), [](HWND page) { Click(page, IDC_RULE_TAB_MONTHLY); })
            .Then("nth", DialogWith(IDC_RULE_MONTHLY_N),
                  [kind](HWND page) {
                      Click(page, IDC_RULE_MONTHLY_BY_NTH);
                      ChooseComboItem(page, IDC_RULE_MONTHLY_INSTANCE, 2);
                      ChooseComboItem(page, IDC_RULE_MONTHLY_DAY_KIND, kind);
                      Click(page, IDC_RULE_NEXT);
                  })
            .Then("finish", DialogWith(IDC_RULE_FINISH), [](HWND page) { Click(page, IDC_RULE_FINISH); })
            .Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_OK); });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
        StoredAppointment read = ReadAppointment(OnlyAppointment());
        EXPECT_EQ(read.type, olRecursMonthNth);
        EXPECT_EQ(read.instance, 3);
        EXPECT_EQ(read.mask, 1L << (kind - 3));
    }
}

// Next on the weekly page writes its values into RecurrencePatternState before the range page
// opens. Cancelling the range page and then the editor leaves those values in place but stores no
// appointment.
TEST_F(WizardTest, CancelKeepsWhatThePagesStored)
{
    Driver driver;
    driver
        .Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
              [](HWND dialog) {
                  SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 4);
                  ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
              })
        .Then("type", DialogWith(IDC_RULE_WEEKLY_N),
              [](HWND page) {
                  Type(page, IDC_RULE_WEEKLY_N, L"3");
                  Click(page, IDC_RULE_WEEKDAY_FIRST + 5);
                  Click(page, IDC_RULE_NEXT);
              })
        .Then("cancel the range", DialogWith(IDC_RULE_FINISH),
              [](HWND page) { PostMessageW(page, WM_COMMAND, IDCANCEL, 0); })
        .CancelDialogWith(IDC_SCHEDULE_TITLE);
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    EXPECT_EQ(std::wstring(RecurrencePatternState.WeeklyN), L"3");
    // Flag 1 comes from the Monday start date, and flag 5 from the click.
    EXPECT_EQ(RecurrencePatternState.WeekdayFlags[1], 1);
    EXPECT_EQ(RecurrencePatternState.WeekdayFlags[5], 1);
    EXPECT_EQ(RecurrencePatternState.PageType, kPageWeekly);
    EXPECT_EQ(AppointmentCount(), 0);
}

TEST_F(WizardTest, PageInputsBecomeTheSavedPattern)
{
    for (const PageInput& c : kInputs) {
        SCOPED_TRACE(c.name);
        Restart();
        Driver driver;
        driver.Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
            SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 4);
            Type(dialog, IDC_SCHEDULE_TITLE, L"규칙");
            ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
        });
        // The wizard opens on the weekly page, so a tab step is queued only for the other pages.
        if (c.tab)
            driver.Then("tab", DialogWith(IDC_RULE_WEEKLY_N), [&](HWND page) { Click(page, c.tab); });
        driver
            .Then("fill", c.page,
                  [&](HWND page) {
                      c.fill(page);
                      Click(page, IDC_RULE_NEXT);
                  })
            .Then("range", DialogWith(IDC_RULE_FINISH),
                  [&](HWND page) {
                      // The range radio is clicked first. Only the end-date and count modes then
                      // need a value.
                      Click(page, c.rangeMode);
                      if (c.rangeMode == IDC_RULE_RANGE_END_DATE)
                          SetPickerDate(page, IDC_RULE_RANGE_END, 2024, 6, 30);
                      if (c.rangeMode == IDC_RULE_RANGE_COUNT)
                          Type(page, IDC_RULE_RANGE_COUNT_TEXT, L"5");
                      Click(page, IDC_RULE_FINISH);
                  })
            .Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_OK); });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
        CEOID oid = OnlyAppointment();
        ASSERT_NE(oid, 0u);
        StoredAppointment read = ReadAppointment(oid);
        EXPECT_EQ(read.type, c.type);
        // Zero fields of the case are skipped, because not every pattern type sets them.
        if (c.interval) {
            EXPECT_EQ(read.interval, c.interval);
        }
        if (c.mask) {
            EXPECT_EQ(read.mask, c.mask);
        }
        if (c.dayOfMonth) {
            EXPECT_EQ(read.dayOfMonth, c.dayOfMonth);
        }
        if (c.monthOfYear) {
            EXPECT_EQ(read.monthOfYear, c.monthOfYear);
        }
        if (c.instance) {
            EXPECT_EQ(read.instance, c.instance);
        }
        EXPECT_EQ(read.noEnd, c.rangeMode == IDC_RULE_RANGE_NO_END);
        if (c.occurrences) {
            EXPECT_EQ(read.occurrences, c.occurrences);
        }
        if (c.patternEnd) {
            EXPECT_EQ(read.patternEnd, c.patternEnd);
        }
        // Whatever the range, the pattern starts on the editor's start date.
        EXPECT_EQ(read.patternStart, L"2024-03-04");
    }
}

struct CheckCase {
    const char* name;
    int tab;
    Match page;
    void (*fill)(HWND page);
    // The box text expected after Next. An empty text means Next is accepted and the range page
    // opens.
    const wchar_t* text;  // empty: accepted
};
void WeeklyZero(HWND p) { Type(p, IDC_RULE_WEEKLY_N, L"0"); }
void YearlyFeb30(HWND p) { ChooseComboItem(p, IDC_RULE_YEARLY_MONTH, 1); Type(p, IDC_RULE_YEARLY_DAY, L"30"); }
void YearlyApril31(HWND p) { ChooseComboItem(p, IDC_RULE_YEARLY_MONTH, 3); Type(p, IDC_RULE_YEARLY_DAY, L"31"); }
void MonthlyDay31(HWND p) { Type(p, IDC_RULE_MONTHLY_DAY, L"31"); }
void MonthlyNthBlank(HWND p) { Type(p, IDC_RULE_MONTHLY_NTH_N, L""); }
void DailyLetters(HWND p) { Type(p, IDC_RULE_DAILY_N, L"x"); }

// The blank nth count is refused even though the monthly page starts in its by-date form. Day 31
// is accepted monthly but refused for April on the yearly page.
const CheckCase kChecks[] = {
    {"weekly 0", 0, DialogWith(IDC_RULE_WEEKLY_N), WeeklyZero, L"이 필드에는 양의 정수를 입력해야 합니다"},
    {"daily letters", IDC_RULE_TAB_DAILY, DialogWith(IDC_RULE_DAILY_N), DailyLetters,
     L"이 필드에는 양의 정수를 입력해야 합니다"},
    {"unused nth box checked too", IDC_RULE_TAB_MONTHLY, DialogWith(IDC_RULE_MONTHLY_N), MonthlyNthBlank,
     L"이 필드에는 양의 정수를 입력해야 합니다"},
    {"30 February", IDC_RULE_TAB_YEARLY, DialogWith(IDC_RULE_YEARLY_DAY), YearlyFeb30, L"날짜 자료가 올바르지 않습니다"},
    {"31 April", IDC_RULE_TAB_YEARLY, DialogWith(IDC_RULE_YEARLY_DAY), YearlyApril31, L"날짜 자료가 올바르지 않습니다"},
    {"monthly 31", IDC_RULE_TAB_MONTHLY, DialogWith(IDC_RULE_MONTHLY_N), MonthlyDay31, L""},
};

TEST_F(WizardTest, NextChecksEveryFieldOfThePage)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.name);
        Restart();
        boxwatch::SeenBox box;
        bool rangeOpened = false;
        Driver driver;
        driver.Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
                    [](HWND dialog) { ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4); });
        if (c.tab)
            driver.Then("tab", DialogWith(IDC_RULE_WEEKLY_N), [&](HWND page) { Click(page, c.tab); });
        driver.Then("fill", c.page, [&](HWND page) {
            c.fill(page);
            Click(page, IDC_RULE_NEXT);
        });
        // On a refusal, the box is answered and the page, still open, is cancelled. Otherwise the
        // range page is recorded as opened and then cancelled.
        if (c.text[0])
            driver.AnswerBox(&box).Then("cancel the page", c.page,
                                        [](HWND page) { PostMessageW(page, WM_COMMAND, IDCANCEL, 0); });
        else
            driver.Then("range", DialogWith(IDC_RULE_FINISH), [&](HWND page) {
                rangeOpened = true;
                PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
            });
        driver.CancelDialogWith(IDC_SCHEDULE_TITLE);
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
        EXPECT_EQ(box.text, c.text);
        if (c.text[0]) {
            EXPECT_EQ(box.caption, L"알림");
        }
        // The range page opens exactly when no box was shown.
        EXPECT_EQ(rangeOpened, c.text[0] == L'\0');
        EXPECT_EQ(AppointmentCount(), 0);  // the editor's cancel saves nothing
    }
}

// The start date is a Monday, so Monday is the only weekday checked. Clearing it must raise a box,
// and Monday stays checked both on the page and in RecurrencePatternState.
TEST_F(WizardTest, TheLastChosenWeekdayStays)
{
    boxwatch::SeenBox box;
    int32_t monday = 0;
    Driver driver;
    driver
        .Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
              [](HWND dialog) {
                  SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 4);
                  ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
              })
        .Then("clear monday", DialogWith(IDC_RULE_WEEKLY_N),
              [](HWND page) { Click(page, IDC_RULE_WEEKDAY_FIRST + 1); })
        .AnswerBox(&box)
        .Then("read", DialogWith(IDC_RULE_WEEKLY_N),
              [&](HWND page) {
                  monday = IsDlgButtonChecked(page, IDC_RULE_WEEKDAY_FIRST + 1);
                  PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
              })
        .CancelDialogWith(IDC_SCHEDULE_TITLE);
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    EXPECT_EQ(box.text, L"적어도 하루 이상은 선택해야 합니다");
    EXPECT_EQ(monday, BST_CHECKED);
    EXPECT_EQ(RecurrencePatternState.WeekdayFlags[1], 1);
}

TEST_F(WizardTest, ThirtyTabSwitchesThenFinishStoresTheLastPage)
{
    // Switch i goes to tabs[i % 3], so switch 29 (the 30th) lands on yearly because 29 % 3 = 2.
    const int tabs[] = {IDC_RULE_TAB_DAILY, IDC_RULE_TAB_MONTHLY, IDC_RULE_TAB_YEARLY};
    HWND focus = nullptr;
    HWND list = nullptr;
    Driver driver;
    driver.Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) {
        SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 3, 4);
        Type(dialog, IDC_SCHEDULE_TITLE, L"많이");
        ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
    });
    for (int i = 0; i < 30; ++i) {
        int tab = tabs[i % 3];
        // Posted, as a tap reaches the page: each page runs the next from
        // its own loop.
        driver.Then("tab", DialogWith(IDC_RULE_TAB_DAILY), [tab](HWND page) {
            PostMessageW(page, WM_COMMAND, MAKEWPARAM(tab, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(page, tab)));
        });
    }
    // The 30th switch went to the yearly page.
    driver
        .Then("yearly", DialogWith(IDC_RULE_YEARLY_DAY),
              [](HWND page) {
                  Type(page, IDC_RULE_YEARLY_DAY, L"7");
                  Click(page, IDC_RULE_NEXT);
              })
        .Then("finish", DialogWith(IDC_RULE_FINISH), [](HWND page) { Click(page, IDC_RULE_FINISH); })
        .Then("save", DialogWith(IDC_SCHEDULE_TITLE), [&](HWND dialog) {
            // Messages are pumped so the focus has settled back in the editor before it is read.
            testkit::PumpFor(50);
            focus = GetFocus();
            list = GetDlgItem(dialog, IDC_SCHEDULE_RECURRENCE);
            Click(dialog, IDC_EDITOR_OK);
        });
    // The longer 30000 timeout covers the 34 steps.
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }, 30000));
    EXPECT_EQ(driver.missed.size(), 0u);
    // After the wizard closes, the focus is on the recurrence combo or its edit child.
    EXPECT_TRUE(focus == list || GetParent(focus) == list);
    EXPECT_EQ(RecurrencePatternState.PageType, kPageYearly);
    StoredAppointment read = ReadAppointment(OnlyAppointment());
    EXPECT_EQ(read.type, olRecursYearly);
    EXPECT_EQ(read.dayOfMonth, 7);
    // Only the day was typed. The month 3 comes from the page's default, which follows the March
    // start date.
    EXPECT_EQ(read.monthOfYear, 3);
}

TEST_F(WizardTest, ANewRuleLeftBeforeFinishStartsOnTheStartDate)
{
    // The wizard is cancelled on its first page without Finish, yet the editor still saves a
    // weekly rule. Its weekday comes from the start date: 2024-07-10 is a Wednesday, which is mask
    // 8.
    Driver driver;
    driver
        .Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
              [](HWND dialog) {
                  SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 7, 10);
                  Type(dialog, IDC_SCHEDULE_TITLE, L"중간에");
                  ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
              })
        .Then("cancel the wizard", DialogWith(IDC_RULE_WEEKLY_N),
              [](HWND page) { PostMessageW(page, WM_COMMAND, IDCANCEL, 0); })
        .Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_OK); });
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    StoredAppointment read = ReadAppointment(OnlyAppointment());
    EXPECT_EQ(read.type, olRecursWeekly);
    EXPECT_EQ(read.mask, 8);  // the start's Wednesday
    EXPECT_EQ(read.patternStart, L"2024-07-10");
}

// ---- opened from an update ------------------------------------------------------------

struct LoadedRuleCase {
    const char* name;
    // shape sets the pattern on a fresh appointment before it is saved. read returns the page's
    // controls as strings, with combo selections given as indices.
    void (*shape)(IRecurrencePattern* pattern);
    int pageControl;  // a control of the page that must open
    std::vector<std::wstring> (*read)(HWND page);
    std::vector<std::wstring> shown;  // what the page shows of the loaded rule
    long type, interval, mask, dayOfMonth, monthOfYear, instance;  // 0: not looked at
};

void EveryThreeDays(IRecurrencePattern* p)
{
    p->put_RecurrenceType(olRecursDaily);
    p->put_Interval(3);
}
void SecondWednesdayEveryTwoMonths(IRecurrencePattern* p)
{
    p->put_RecurrenceType(olRecursMonthNth);
    p->put_Interval(2);
    p->put_Instance(2);
    p->put_DayOfWeekMask(olWednesday);
}
void EighthOfMayTenTimes(IRecurrencePattern* p)
{
    p->put_RecurrenceType(olRecursYearly);
    p->put_MonthOfYear(5);
    p->put_DayOfMonth(8);
    p->put_Occurrences(10);
}
std::vector<std::wstring> ReadDailyPage(HWND p)
{
    return {ControlText(p, IDC_RULE_DAILY_N)};
}
std::vector<std::wstring> ReadMonthlyPage(HWND p)
{
    return {IsDlgButtonChecked(p, IDC_RULE_MONTHLY_BY_NTH) == BST_CHECKED ? L"by nth" : L"by date",
            ControlText(p, IDC_RULE_MONTHLY_NTH_N),
            std::to_wstring(SendDlgItemMessageW(p, IDC_RULE_MONTHLY_INSTANCE, CB_GETCURSEL, 0, 0)),
            std::to_wstring(SendDlgItemMessageW(p, IDC_RULE_MONTHLY_DAY_KIND, CB_GETCURSEL, 0, 0))};
}
std::vector<std::wstring> ReadYearlyPage(HWND p)
{
    return {std::to_wstring(SendDlgItemMessageW(p, IDC_RULE_YEARLY_MONTH, CB_GETCURSEL, 0, 0)),
            ControlText(p, IDC_RULE_YEARLY_DAY)};
}

// The stored instance 2 shows as combo index 1. Wednesday shows as day kind 6, which matches kind
// 3 for Sunday, counting up. Month 5 shows as index 4.
const LoadedRuleCase kLoadedRules[] = {
    {"daily every 3 days", EveryThreeDays, IDC_RULE_DAILY_N, ReadDailyPage, {L"3"}, olRecursDaily, 3, 0, 0, 0, 0},
    {"second wednesday every 2 months", SecondWednesdayEveryTwoMonths, IDC_RULE_MONTHLY_N, ReadMonthlyPage,
     {L"by nth", L"2", L"1", L"6"}, olRecursMonthNth, 2, olWednesday, 0, 0, 2},
    {"8 May, ten times", EighthOfMayTenTimes, IDC_RULE_YEARLY_DAY, ReadYearlyPage, {L"4", L"8"}, olRecursYearly, 0, 0,
     8, 5, 0},
};

// The wizard opened on a loaded custom rule shows that rule's page with its
// values, and the series saved through it keeps its id and its rule.
TEST_F(WizardTest, FromAnUpdateTheLoadedRulesPageOpens)
{
    for (const LoadedRuleCase& c : kLoadedRules) {
        SCOPED_TRACE(c.name);
        Restart();
        CEOID oid = 0;
        {
            // The block ends the lifetime of item and pattern before the form is loaded from the
            // store.
            ComRef<IAppointment> item = NewAppointmentItem();
            item->put_Subject(TextArg(L"규칙"));
            item->put_Start(commandstest::DateOf(L"2024-05-08 09:00"));
            item->put_End(commandstest::DateOf(L"2024-05-08 10:00"));
            ComRef<IRecurrencePattern> pattern;
            item->GetRecurrencePattern(pattern.Out());
            c.shape(pattern.Get());
            ASSERT_TRUE(SUCCEEDED(item->Save()));
            oid = OidOf(item.Get());
        }
        ASSERT_TRUE(LoadAppointment(oid));
        // Code '4' means the load saw a custom rule, the same recurrence item the first step
        // chooses.
        ASSERT_EQ(ItemFormState.RecurrenceCode, L'4');
        std::vector<std::wstring> shown;
        Driver driver;
        driver
            .Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
                  [](HWND dialog) { ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4); })
            .Then("the loaded rule's page", DialogWith(c.pageControl),
                  [&](HWND page) {
                      shown = c.read(page);
                      Click(page, IDC_RULE_NEXT);
                  })
            .Then("finish", DialogWith(IDC_RULE_FINISH), [](HWND page) { Click(page, IDC_RULE_FINISH); })
            .Then("save", DialogWith(IDC_SCHEDULE_TITLE), [](HWND dialog) { Click(dialog, IDC_EDITOR_OK); });
        ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditUpdate); }));
        EXPECT_EQ(shown, c.shown);
        // The update keeps the same single appointment, so saving through the wizard did not add a
        // second series.
        EXPECT_EQ(OnlyAppointment(), oid);
        StoredAppointment read = ReadAppointment(oid);
        EXPECT_EQ(read.type, c.type);
        // Zero expectations are skipped, because each case sets only some of the fields.
        for (auto [stored, expected] : {std::pair{read.interval, c.interval}, {read.mask, c.mask},
                                        {read.dayOfMonth, c.dayOfMonth}, {read.monthOfYear, c.monthOfYear},
                                        {read.instance, c.instance}}) {
            if (expected) {
                EXPECT_EQ(stored, expected);
            }
        }
    }
}

TEST_F(WizardTest, TheRangePageShowsAStoredEndAndLooksRight)
{
    RecurrenceRule& r = RecurrencePatternState;
    Driver driver;
    SYSTEMTIME end = {};
    driver
        .Then("custom rule", DialogWith(IDC_SCHEDULE_TITLE),
              [](HWND dialog) {
                  SetPickerDate(dialog, IDC_SCHEDULE_START_DATE, 2024, 1, 31);
                  ChooseComboItem(dialog, IDC_SCHEDULE_RECURRENCE, 4);
              })
        .Then("weekly page", DialogWith(IDC_RULE_WEEKLY_N),
              [](HWND page) {
                  EXPECT_TRUE(IsControlEnabled(page, IDC_RULE_WEEKLY_N));
                  EXPECT_EQ(ControlText(page, IDC_RULE_WEEKLY_N), L"1");
                  Click(page, IDC_RULE_WEEKDAY_FIRST + 5);
                  testkit::PumpFor(150);
                  testkit::SaveScreenshot(testkit::CaptureScreen(), L"wizard_weekly_241");
                  Click(page, IDC_RULE_NEXT);
              })
        .Then("range", DialogWith(IDC_RULE_FINISH),
              [&](HWND page) {
                  // The page's default end for a weekly rule from 2024-01-31 is read here. It is
                  // nine weeks on, 2024-04-03, as in kEnds.
                  end = PickerValue(page, IDC_RULE_RANGE_END);
                  testkit::PumpFor(150);
                  testkit::SaveScreenshot(testkit::CaptureScreen(), L"wizard_range_239");
                  Click(page, IDC_RULE_RANGE_END_DATE);
                  SetPickerDate(page, IDC_RULE_RANGE_END, 2024, 12, 24);
                  Click(page, IDC_RULE_FINISH);
              })
        .CancelDialogWith(IDC_SCHEDULE_TITLE);
    ExpectRan(driver, driver.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    EXPECT_EQ(end.wYear, 2024);
    EXPECT_EQ(end.wMonth, 4);
    EXPECT_EQ(end.wDay, 3);
    EXPECT_EQ(std::wstring(r.RangeEnd), L"2024-12-24");
    // RangeStart is the editor's start date, and RangeEnd is the date set on the page before
    // Finish.
    EXPECT_EQ(std::wstring(r.RangeStart), L"2024-01-31");

    // Opened again on a rule that ends on a date, that date is shown.
    SYSTEMTIME shown = {};
    Driver again;
    again
        .Then("range page", DialogWith(IDC_SCHEDULE_TITLE),
              [&](HWND owner) {
                  // The state is written from inside the open editor, right before the range page
                  // runs, so the page opens on these values.
                  r.PageType = kPageWeekly;
                  r.RangeEndDate = 1;
                  StringCchCopyW(r.RangeEnd, ARRAYSIZE(r.RangeEnd), L"2024-12-24");
                  RunRulePage(owner, IDD_RULE_RANGE);
              })
        .Then("read", DialogWith(IDC_RULE_FINISH),
              [&](HWND page) {
                  shown = PickerValue(page, IDC_RULE_RANGE_END);
                  PostMessageW(page, WM_COMMAND, IDCANCEL, 0);
              })
        .CancelDialogWith(IDC_SCHEDULE_TITLE);
    ExpectRan(again, again.Run([] { RunEditor(IDD_SCHEDULE_EDITOR, kEditInsert); }));
    EXPECT_EQ(shown.wMonth, 12);
    EXPECT_EQ(shown.wDay, 24);
}

}  // namespace
}  // namespace editorstest
