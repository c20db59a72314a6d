/*
 * Prepares each editor test on top of the commands fixture. It loads the date, list view and Rich
 * Ink controls and puts the main window's globals into one fixed view, date and form state. It
 * makes a toolbar window whose WM_COMMAND ids are recorded in Seen, and sets hooks that only count
 * reloads in Seen. TearDown clears the hooks and destroys the window before the base teardown. The
 * helpers count or fetch items in the default calendar and task folders through the Pocket Outlook
 * interfaces. Others make a Rich Ink control fail its stream-out, report a driver's failures, and
 * find the focused control.
 */
#include "tests/editors/editors_fixture.h"

#include "editors/item_editors_setup.h"
#include "editors/editor_state.h"
#include "lists/form_loaders.h"
#include "mainwindow/hooks.h"
#include "mainwindow/item_editors.h"
#include "mainwindow/state.h"
#include "platform/richink/richink.h"
#include "tests/outlook/poom_fixture.h"

#include <commctrl.h>
#include <strsafe.h>

namespace editorstest {

// Shared by ToolbarProc and the hooks, and reset in every SetUp so counts never carry over between
// tests.
Reloads Seen;

namespace {

// Records only the command id, the low word of wParam, then lets the default procedure handle
// every message.
LRESULT CALLBACK ToolbarProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        Seen.toolbarCommands.push_back(LOWORD(wParam));
    return DefWindowProcW(window, msg, wParam, lParam);
}

// The Rich Ink control's own window procedure, saved by FailStreamOut so FailingStreamOutProc can
// forward every other message to it.
WNDPROC g_richInkProc = nullptr;

// A Rich Ink control whose every stream-out reports an error.
LRESULT CALLBACK FailingStreamOutProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Sets the error field of the caller's EDITSTREAM and returns 0 characters without ever
    // calling the stream callback.
    if (msg == EM_STREAMOUT) {
        reinterpret_cast<EDITSTREAM*>(lParam)->dwError = ERROR_NOT_ENOUGH_MEMORY;
        return 0;
    }
    return CallWindowProcW(g_richInkProc, window, msg, wParam, lParam);
}

// Returns 0 if the folder or its items cannot be fetched. Each interface obtained is released
// before returning.
int CountOf(IPOutlookApp* app, int folderKind)
{
    IFolder* folder = nullptr;
    int count = 0;
    if (SUCCEEDED(app->GetDefaultFolder(folderKind, &folder)) && folder) {
        IPOutlookItemCollection* items = nullptr;
        if (SUCCEEDED(folder->get_Items(&items)) && items) {
            items->get_Count(&count);
            items->Release();
        }
        folder->Release();
    }
    return count;
}

// Returns the object id of item 1 of the folder (collections here are indexed from 1), or 0 when
// the folder is empty or a step fails.
CEOID FirstOf(IPOutlookApp* app, int folderKind)
{
    IFolder* folder = nullptr;
    long oid = 0;
    if (SUCCEEDED(app->GetDefaultFolder(folderKind, &folder)) && folder) {
        IPOutlookItemCollection* items = nullptr;
        if (SUCCEEDED(folder->get_Items(&items)) && items) {
            IDispatch* item = nullptr;
            if (SUCCEEDED(items->Item(1, &item)) && item) {
                IAppointment* appointment = nullptr;
                ITask* task = nullptr;
                // The item is tried first as an appointment and then as a task, so one helper
                // serves both the calendar and the task folder. Anything else leaves the id at 0.
                if (SUCCEEDED(item->QueryInterface(IID_IAppointment, reinterpret_cast<void**>(&appointment)))) {
                    appointment->get_Oid(&oid);
                    appointment->Release();
                } else if (SUCCEEDED(item->QueryInterface(IID_ITask, reinterpret_cast<void**>(&task)))) {
                    task->get_Oid(&oid);
                    task->Release();
                }
                item->Release();
            }
            items->Release();
        }
        folder->Release();
    }
    return static_cast<CEOID>(oid);
}

}  // namespace

void EditorsTest::SetUp()
{
    commandstest::CommandsTest::SetUp();
    // Date classes for the date pickers, list view classes for the picker's list.
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_DATE_CLASSES | ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    InitRichInkDLL();
    AppInstance = GetModuleHandleW(nullptr);
    // The main window's globals get the same fixed values in every test, so editors start from one
    // view, date and empty form and recurrence state.
    OsMajorVersion = 5;
    CurrentView = kScheduleView;
    ScheduleMode = 'M';
    StringCchCopyW(CurrentDate, ARRAYSIZE(CurrentDate), L"2024-03-04");
    ItemFormState = ItemFormFields{};
    RecurrencePatternState = RecurrenceRule{};
    EditSingleOccurrence = 0;
    SelectedAppointmentOid = 0;
    SelectedTaskOid = 0;
    TaskToReselect = 0;
    for (BYTE& stale : ViewStale)
        stale = 0;
    // Seen is cleared before the toolbar window exists, so no command from an earlier test can
    // appear.
    Seen = Reloads();
    toolbar_ = testkit::CreateTestWindow(false, 240, 20, ToolbarProc);
    ToolbarWindow = toolbar_;
    // The hooks only increment counters, so a test can check which reloads an editor asked for
    // without loading any list.
    Hooks.LoadTaskList = [] { ++Seen.taskList; };
    Hooks.LoadContactTaskList = [] { ++Seen.contactTaskList; };
    Hooks.LoadContactSchedule = [] { ++Seen.contactSchedule; };
    Hooks.ForgetMonthSchedule = [] { ++Seen.forgetSchedule; };
    RegisterScheduleAndTaskEditors();
}

void EditorsTest::TearDown()
{
    // Hooks are cleared before the base teardown, so no lambda that writes Seen stays installed
    // after the test.
    Hooks = MainWindowHooks{};
    ToolbarWindow = nullptr;
    if (toolbar_)
        DestroyWindow(toolbar_);
    toolbar_ = nullptr;
    commandstest::CommandsTest::TearDown();
}

void EditorsTest::RunEditor(int dialogId, wchar_t mode)
{
    // The toolbar window is the owner, as when the dispatcher runs an editor.
    RunItemEditor(ToolbarWindow, dialogId, mode);
}

bool EditorsTest::LoadAppointment(CEOID oid, bool single, const wchar_t* rowDate, const wchar_t* rowTime)
{
    SelectedAppointmentOid = oid;
    EditSingleOccurrence = single ? 1 : 0;
    // A null date or time becomes an empty string. The same date and time fill both pairs of the
    // row.
    OccurrenceTimes row = {rowDate ? rowDate : L"", rowTime ? rowTime : L"", rowDate ? rowDate : L"",
                           rowTime ? rowTime : L""};
    return LoadAppointmentForm(oid, row, single);
}

bool EditorsTest::LoadTask(CEOID oid)
{
    SelectedTaskOid = oid;
    return LoadTaskForm();
}

CEOID EditorsTest::OnlyAppointment()
{
    // Returns 0 when there is no appointment or more than one, so a test never gets an arbitrary
    // item by mistake.
    return AppointmentCount() == 1 ? FirstOf(OutlookApp, olFolderCalendar) : 0;
}

CEOID EditorsTest::OnlyTask()
{
    return TaskCount() == 1 ? FirstOf(OutlookApp, olFolderTasks) : 0;
}

int EditorsTest::AppointmentCount()
{
    return CountOf(OutlookApp, olFolderCalendar);
}

int EditorsTest::TaskCount()
{
    return CountOf(OutlookApp, olFolderTasks);
}

void FailStreamOut(HWND richInk)
{
    // SetWindowLongPtrW returns the procedure it replaced, and that is kept for forwarding.
    g_richInkProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(richInk, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FailingStreamOutProc)));
}

void ExpectRan(Driver& driver, bool ran)
{
    // On failure, the message shows whether the driver timed out and the name of the first step it
    // missed, or "none".
    EXPECT_TRUE(ran) << "timed out: " << driver.timedOut << ", first step not run: "
                     << (driver.missed.empty() ? std::string("none") : driver.missed.front());
}

int FocusedControl(HWND dialog)
{
    HWND focus = GetFocus();
    // Climbs the parents until it reaches a direct child of the dialog, so an edit inside a combo
    // box reports the combo's id. If the focus is outside the dialog, the climb ends at null and 0
    // is returned.
    while (focus && GetParent(focus) != dialog)
        focus = GetParent(focus);
    return focus ? GetDlgCtrlID(focus) : 0;
}

}  // namespace editorstest
