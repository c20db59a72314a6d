// The person-in-charge picker: the search by name or company and its three
// buttons.
#include "editors/assignee_picker.h"
#include "mainwindow/state.h"
#include "resources/resource.h"
#include "tests/editors/editors_fixture.h"

#include <strsafe.h>

#include <map>

namespace editorstest {
namespace {

using namespace dialogdriver;
using AssigneePickerTest = EditorsTest;

// Sets the company name on the contact already made under oid and saves it, then returns the same
// oid so a call can wrap MakeContact directly.
CEOID MakeCompanyContact(IPOutlookApp*, CEOID oid, const wchar_t* company)
{
    ComRef<IContact> contact = ContactFromOid(oid);
    contact->put_CompanyName(TextArg(company));
    contact->Save();
    return oid;
}

// One search: the text typed into the search box and the number of list rows expected. When
// exactly one contact should be found, only and onlyCompany give its shown name and company;
// otherwise they are null.
struct SearchCase {
    const char* name;
    const wchar_t* text;
    int rows;
    const wchar_t* only;  // the one contact found (name, company), when one
    const wchar_t* onlyCompany;
};
// These cases are checked against the three contacts the test makes. One text matches part of a
// full name and one matches only a company. A text that matches nothing must give zero rows and a
// message box, and the empty text must list all three contacts.
const SearchCase kSearches[] = {
    {"name only", L"철수", 1, L"김철수", L""},
    {"company only", L"한빛", 1, L"이영희", L"한빛상사"},
    {"none", L"없는이름", 0, nullptr, nullptr},
    {"empty text lists all", L"", 3, nullptr, nullptr},
};

// Each case gets a fresh driver and a fresh run of the picker. The first step types the text and
// clicks search. The second step reads the list: row count, every name, and columns 1 and 2 of the
// first row. It then cancels so the run can return.
TEST_F(AssigneePickerTest, SearchesNameThenCompany)
{
    const CEOID chulsu = MakeContact(L"김", L"철수");
    const CEOID younghee = MakeCompanyContact(OutlookApp, MakeContact(L"이", L"영희"), L"한빛상사");
    MakeContact(L"", L"민준");  // no last name: the first name alone
    // Maps each shown full name to its object id, so a single-result case can check the id column
    // against the contact that was really made.
    const std::map<std::wstring, CEOID> oids = {{L"김철수", chulsu}, {L"이영희", younghee}};
    for (const SearchCase& c : kSearches) {
        SCOPED_TRACE(c.name);
        // Starts at -1 so a read step that never ran fails the row check instead of looking like
        // an empty result.
        int rows = -1;
        std::wstring firstCompany, firstId;
        std::vector<std::wstring> names;
        boxwatch::SeenBox box;
        Driver driver;
        driver.Then("search", DialogWith(IDC_PICKER_LIST), [&](HWND picker) {
            Type(picker, IDC_PICKER_SEARCH_TEXT, c.text);
            Click(picker, IDC_PICKER_SEARCH);
        });
        // A search with no match raises a message box. The driver answers it and keeps its text in
        // box before the read step looks for the picker again.
        if (c.rows == 0)
            driver.AnswerBox(&box);
        driver.Then("read", DialogWith(IDC_PICKER_LIST), [&](HWND picker) {
            HWND list = GetDlgItem(picker, IDC_PICKER_LIST);
            rows = testkit::ListViewCount(list);
            for (int row = 0; row < rows; ++row)
                names.push_back(testkit::ListViewText(list, row));
            if (rows > 0) {
                // Column 1 of a row holds the company and column 2 the object id.
                firstCompany = testkit::ListViewText(list, 0, 1);
                firstId = testkit::ListViewText(list, 0, 2);
            }
            // Only the list-all case saves a screenshot, after pumping messages so the list is
            // painted first.
            if (c.rows == 3) {
                testkit::PumpFor(150);
                testkit::SaveScreenshot(testkit::CaptureScreen(), L"assignee_picker_234");
            }
            // Posted rather than sent, so the picker handles the cancel from its own loop after
            // this step returns.
            PostMessageW(picker, WM_COMMAND, IDC_PICKER_CANCEL, 0);
        });
        ExpectRan(driver, driver.Run([] { RunAssigneePicker(ToolbarWindow); }));
        EXPECT_EQ(rows, c.rows);
        if (c.rows == 0) {
            EXPECT_EQ(box.text, L"조건에 만족하는 연락처가 없습니다");
        }
        if (c.rows == 3) {  // a contact without a last name shows its first name
            EXPECT_NE(std::find(names.begin(), names.end(), L"민준"), names.end());
        }
        if (c.only) {
            EXPECT_EQ(names, std::vector<std::wstring>{c.only});
            EXPECT_EQ(firstCompany, c.onlyCompany);
            // The id column is expected in "%ld" form. A contact with oid 42, for example, must
            // show "42".
            EXPECT_EQ(firstId, std::to_wstring(static_cast<long>(oids.at(c.only))));  // "%ld"
        }
    }
}

// The contact's last and first names are 30 characters each, so its full name is 60 characters.
// That is longer than the 50 that AssigneeName is expected to keep.
TEST_F(AssigneePickerTest, ButtonsByState)
{
    CEOID contact = MakeContact(std::wstring(30, L'가').c_str(), std::wstring(30, L'나').c_str());
    // "선택" before a search is refused and the dialog stays.
    boxwatch::SeenBox refused;
    Driver driver;
    // Choose is clicked before any search, so a box must refuse it. The next step searches with
    // the empty text, which lists the single contact, and then chooses it.
    driver.Then("choose early", DialogWith(IDC_PICKER_LIST), [](HWND picker) { Click(picker, IDC_PICKER_CHOOSE); })
        .AnswerBox(&refused)
        .Then("search and choose", DialogWith(IDC_PICKER_LIST), [](HWND picker) {
            Click(picker, IDC_PICKER_SEARCH);
            Click(picker, IDC_PICKER_CHOOSE);
        });
    ExpectRan(driver, driver.Run([] { RunAssigneePicker(ToolbarWindow); }));
    EXPECT_EQ(refused.text, L"검색 결과가 없어 연락처를 선택할 수 없습니다");
    EXPECT_EQ(AssigneeOid, contact);
    EXPECT_EQ(std::wstring(AssigneeName).size(), 50u);  // 60 characters cut to the field

    // "해제" clears; "취소" afterwards leaves it empty.
    Driver clear;
    // Only one step is queued, so the run passes only if clicking clear closes the picker by
    // itself.
    clear.Then("clear", DialogWith(IDC_PICKER_LIST), [](HWND picker) { Click(picker, IDC_PICKER_CLEAR); });
    ExpectRan(clear, clear.Run([] { RunAssigneePicker(ToolbarWindow); }));
    EXPECT_EQ(AssigneeOid, 0u);
    EXPECT_EQ(std::wstring(AssigneeName), L"");
    // A name is written in directly before the cancel run, so the test shows cancel leaves
    // AssigneeName empty and does not keep what was there.
    StringCchCopyW(AssigneeName, ARRAYSIZE(AssigneeName), L"남은 이름");
    Driver cancel;
    cancel.Then("cancel", DialogWith(IDC_PICKER_LIST), [](HWND picker) { Click(picker, IDC_PICKER_CANCEL); });
    ExpectRan(cancel, cancel.Run([] { RunAssigneePicker(ToolbarWindow); }));
    EXPECT_EQ(std::wstring(AssigneeName), L"");
}

// The picker reads the contacts as it opens and searches the kept
// collection: a contact saved or deleted while it is open shows in the next
// search.
TEST_F(AssigneePickerTest, SearchesFollowContactsChangedWhileOpen)
{
    MakeContact(L"김", L"철수");
    CEOID leaving = MakeContact(L"박", L"철수");
    std::vector<int> rows;
    std::wstring added, chosenName;
    Driver driver;
    driver.Then("search, change, search", DialogWith(IDC_PICKER_LIST), [&](HWND picker) {
        HWND list = GetDlgItem(picker, IDC_PICKER_LIST);
        Type(picker, IDC_PICKER_SEARCH_TEXT, L"철수");
        Click(picker, IDC_PICKER_SEARCH);
        rows.push_back(testkit::ListViewCount(list));
        // The store is changed from inside the step, while the picker is still open. The second
        // search must see both the added contact and the deleted one.
        MakeContact(L"가", L"철수");
        ContactFromOid(leaving)->Delete();
        Click(picker, IDC_PICKER_SEARCH);
        rows.push_back(testkit::ListViewCount(list));
        if (rows.back() > 0)
            added = testkit::ListViewText(list, 0);
        Click(picker, IDC_PICKER_CHOOSE);
    });
    ExpectRan(driver, driver.Run([] { RunAssigneePicker(ToolbarWindow); }));
    // Both searches give 2 rows. The first finds the two contacts made before the picker opened.
    // The second finds the kept one plus the new one, with the deleted one gone.
    EXPECT_EQ(rows, (std::vector<int>{2, 2}));
    EXPECT_EQ(added, L"가철수") << "sorted by full name, the new contact first";
    EXPECT_EQ(std::wstring(AssigneeName), L"가철수");
    EXPECT_NE(AssigneeOid, 0u);
    // The chosen contact is not the deleted one. Since only the new contact was shown first, the
    // choice went to it.
    EXPECT_NE(AssigneeOid, leaving);
}

}  // namespace
}  // namespace editorstest
