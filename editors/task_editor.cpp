/*
 * Runs the task editor dialog, either for a new task or for the selected one. OnTaskInit records
 * the mode, the loaded repeat code and, in update mode, the Rich Ink note in the file-wide Editor.
 * It then lays out the controls and fills them from ItemFormState or from the main window's date.
 * Commands go first to the shared editor steps and then to the task's own controls. A save copies
 * the controls back into ItemFormState and writes through the Outlook writers (add, update, or
 * recreate when the repeat was removed). It then reloads the open list and either ends the dialog,
 * opens the task, or clears the form for the next one.
 */
#include "editors/task_editor.h"

#include "core/item_commands.h"
#include "core/outlook_writers.h"
#include "core/rich_ink.h"
#include "core/text_helpers.h"
#include "core/wait_cursor.h"
#include "editors/editor_steps.h"
#include "editors/recurrence_choices.h"
#include "mainwindow/hooks.h"
#include "mainwindow/state.h"
#include "resources/resource.h"

#include <strsafe.h>

namespace {

constexpr wchar_t kNeedTitle[] = L"작업 제목은 반드시 입력해야 합니다";
constexpr wchar_t kInsertFailed[] = L"작업 등록에 실패했습니다";
constexpr wchar_t kUpdateFailed[] = L"작업 수정에 실패했습니다";
constexpr wchar_t kErrorCaption[] = L"오류";
constexpr wchar_t kNoticeCaption[] = L"알림";
constexpr int kTitleChars = 100;
constexpr int kNoteChars = 255;
constexpr int kFullDateChars = 10;
constexpr DWORD kFirstVersionWithReminderTime = 5;

// A date picker is as wide as a ten-character date and its drop button; the
// reminder's time then has no room beside its date and goes under it.
const ControlPlace kPlaces[] = {
    {IDC_TASK_DATE_LABEL, 2, 3, 26, 18},
    {IDC_TASK_START_DATE, 28, 1, 92, 20},
    {IDC_TASK_START_SET, 124, 2, 75, 18},
    {IDC_TASK_DUE_DATE, 28, 22, 92, 20},
    {IDC_TASK_DUE_SET, 124, 23, 75, 18},
    {IDC_TASK_REMINDER_LABEL, 2, 45, 26, 18},
    {IDC_TASK_REMINDER, 28, 44, 72, 18},
    {IDC_TASK_REMINDER_DATE, 100, 43, 92, 20},
    {IDC_TASK_REMINDER_TIME, 100, 64, 60, 20},
    {IDC_TASK_TITLE_LABEL, 2, 87, 26, 18},
    {IDC_TASK_TITLE, 28, 85, 210, 20},
    {IDC_TASK_PRIORITY_LABEL, 2, 108, 26, 18},
    {IDC_TASK_PRIORITY, 28, 106, 80, 100},
    {IDC_TASK_STATUS_LABEL, 112, 108, 26, 18},
    {IDC_TASK_STATUS, 140, 106, 98, 100},
    {IDC_TASK_NOTE_LABEL, 2, 131, 26, 18},
    {IDC_TASK_NOTE, 28, 129, 210, 57},
    {IDC_TASK_RECURRENCE_LABEL, 2, 189, 26, 18},
    {IDC_TASK_RECURRENCE, 28, 187, 100, 120},
    {IDC_TASK_PERSON_LABEL, 131, 189, 38, 18},
    {IDC_TASK_PERSON, 170, 187, 68, 20},
};

// List entries and the form codes they give.
const wchar_t* const kPriorities[] = {L"높음", L"보통", L"낮음"};
// Each code sits at its entry's index: index 0 gives '3' and index 2 gives '1'.
constexpr wchar_t kPriorityCodes[] = L"321";
// The middle entry, with code '2', is both the initial selection and the fallback for an unknown
// stored priority.
constexpr int kNormalPriority = 1;
const wchar_t* const kStatuses[] = {L"미완료", L"완료"};
// Index 0 gives 'F', the status a new task starts with (OnTaskInit selects index 0).
constexpr wchar_t kStatusCodes[] = L"FT";

int IndexOfCode(const wchar_t* codes, wchar_t code, int fallback)
{
    // The search stops at the terminator; with no match the fallback is returned, so an unknown
    // stored priority shows index 1.
    for (int i = 0; codes[i]; ++i) {
        if (codes[i] == code)
            return i;
    }
    return fallback;
}

wchar_t CodeOfIndex(const wchar_t* codes, int index)
{
    int count = lstrlenW(codes);
    // An index outside the codes, such as a negative one, gives the first code: '3' for priority,
    // 'F' for status.
    return codes[index >= 0 && index < count ? index : 0];
}

// Set by OnTaskInit for the open dialog. In insert mode, note is null (the plain note edit is
// used) and loadedCode is '0'.
struct TaskEditorState {
    bool update;
    wchar_t loadedCode;
    HWND note;
};
TaskEditorState Editor;

void EnableByChecks(HWND dialog)
{
    // Each date picker is enabled only while its box is checked; the reminder's date and time
    // share one box.
    bool reminder = IsChecked(dialog, IDC_TASK_REMINDER);
    EnableControl(dialog, IDC_TASK_START_DATE, IsChecked(dialog, IDC_TASK_START_SET));
    EnableControl(dialog, IDC_TASK_DUE_DATE, IsChecked(dialog, IDC_TASK_DUE_SET));
    EnableControl(dialog, IDC_TASK_REMINDER_DATE, reminder);
    EnableControl(dialog, IDC_TASK_REMINDER_TIME, reminder);
}

void FillRecurrence(HWND dialog, int chosen)
{
    // The list is built for the start picker's date, so it is rebuilt whenever that date changes.
    FillRecurrenceChoices(GetDlgItem(dialog, IDC_TASK_RECURRENCE), PickerTime(dialog, IDC_TASK_START_DATE), chosen);
}

// A full date loaded into the picker checks its box.
void ShowLoadedDate(HWND dialog, int pickerId, int checkId, const wchar_t* date)
{
    // Only a ten-character date that the picker accepts checks the box; an empty or shorter stored
    // date leaves the box clear and the picker's date unchanged.
    bool full = lstrlenW(date) == kFullDateChars && SetPickerDate(dialog, pickerId, date);
    SetChecked(dialog, checkId, full);
}

void ShowLoadedTask(HWND dialog)
{
    const ItemFormFields& f = ItemFormState;
    ShowLoadedDate(dialog, IDC_TASK_START_DATE, IDC_TASK_START_SET, f.StartDate);
    ShowLoadedDate(dialog, IDC_TASK_DUE_DATE, IDC_TASK_DUE_SET, f.EndDate);
    SetChecked(dialog, IDC_TASK_REMINDER, f.ReminderFlag == L'1');
    SetPickerDate(dialog, IDC_TASK_REMINDER_DATE, f.ReminderDate);
    SetPickerClock(dialog, IDC_TASK_REMINDER_TIME, f.ReminderTime);
    // An unknown stored priority shows the normal entry, and an unknown status falls back to index
    // 0.
    SendDlgItemMessageW(dialog, IDC_TASK_PRIORITY, CB_SETCURSEL, IndexOfCode(kPriorityCodes, f.Priority, kNormalPriority),
                        0);
    SendDlgItemMessageW(dialog, IDC_TASK_STATUS, CB_SETCURSEL, IndexOfCode(kStatusCodes, f.Status, 0), 0);
    SetDlgItemTextW(dialog, IDC_TASK_TITLE, f.Title);
    // The stored code's digit becomes the list index, so '3' gives 3.
    FillRecurrence(dialog, f.RecurrenceCode - L'0');
    // Editor.note must already exist here; OnTaskInit creates it in update mode before the load.
    StreamTextIntoRichInk(Editor.note);
}

// A new task starts on the main window's date, not the device's.
void ShowNewTask(HWND dialog)
{
    // An empty range lets CompleteRecurrenceForSave give a '4' rule the task's start date.
    RecurrencePatternState.RangeStart[0] = L'\0';
    RecurrencePatternState.RangeEnd[0] = L'\0';
    for (int id : {IDC_TASK_START_DATE, IDC_TASK_DUE_DATE, IDC_TASK_REMINDER_DATE})
        SetPickerDate(dialog, id, CurrentDate);
    FillRecurrence(dialog, kChoiceOnce);
}

BOOL OnTaskInit(HWND dialog)
{
    bool update = EditMode == kEditUpdate;
    // Editor is set before anything else, because the later steps read the mode and Editor.note
    // from it.
    Editor = {update, update ? ItemFormState.RecurrenceCode : L'0', nullptr};
    MakeFullScreen(dialog);
    // This must run before ReplaceNoteWithRichInk, which copies the note edit's placed rectangle.
    PlaceControls(dialog, kPlaces);
    PlaceEditorButtons(dialog, update);
    ShowEditorPictures(dialog);
    if (update)
        Editor.note = ReplaceNoteWithRichInk(dialog, IDC_TASK_NOTE);
    for (int id : {IDC_TASK_START_DATE, IDC_TASK_DUE_DATE, IDC_TASK_REMINDER_DATE})
        SetPickerFormat(dialog, id, kDateFormat);
    SetPickerFormat(dialog, IDC_TASK_REMINDER_TIME, kTimeFormat);
    // Below version 5 only the reminder's date is offered; the hidden time
    // still holds the loaded one, so that an update keeps it.
    ShowControl(dialog, IDC_TASK_REMINDER_TIME, OsMajorVersion >= kFirstVersionWithReminderTime);
    // The lists get their default selections here; ShowLoadedTask overrides them for a loaded
    // task.
    FillCombo(dialog, IDC_TASK_PRIORITY, kPriorities, 0);
    SendDlgItemMessageW(dialog, IDC_TASK_PRIORITY, CB_SETCURSEL, kNormalPriority, 0);
    FillCombo(dialog, IDC_TASK_STATUS, kStatuses, 0);
    SendDlgItemMessageW(dialog, IDC_TASK_STATUS, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(dialog, IDC_TASK_TITLE, EM_LIMITTEXT, kTitleChars, 0);
    SendDlgItemMessageW(dialog, IDC_TASK_NOTE, EM_LIMITTEXT, kNoteChars, 0);
    // The person field is shown before the load, so an insert first empties the pending person.
    ShowPersonField(dialog, IDC_TASK_PERSON, kTaskView);
    if (update)
        ShowLoadedTask(dialog);
    else
        ShowNewTask(dialog);
    // This runs last, after the boxes are loaded, so each picker's enabled state matches its box.
    EnableByChecks(dialog);
    // Returning TRUE lets the dialog manager set the first focus.
    return TRUE;
}

// ---- saving ----------------------------------------------------------------------------

RecurrenceChange CopyTaskForm(HWND dialog)
{
    ItemFormFields& f = ItemFormState;
    PickerDateText(dialog, IDC_TASK_START_DATE, f.StartDate, ARRAYSIZE(f.StartDate));
    PickerDateText(dialog, IDC_TASK_DUE_DATE, f.EndDate, ARRAYSIZE(f.EndDate));
    // Both dates are read whatever their boxes say; the T/F flags tell the writer which ones
    // apply.
    f.StartSet = IsChecked(dialog, IDC_TASK_START_SET) ? L'T' : L'F';
    f.DueSet = IsChecked(dialog, IDC_TASK_DUE_SET) ? L'T' : L'F';
    // The reminder fields are cleared first, so an unchecked reminder saves an empty date and
    // time, not the loaded ones.
    f.ReminderDate[0] = L'\0';
    f.ReminderTime[0] = L'\0';
    f.ReminderFlag = IsChecked(dialog, IDC_TASK_REMINDER) ? L'1' : L'0';
    if (f.ReminderFlag == L'1') {
        PickerDateText(dialog, IDC_TASK_REMINDER_DATE, f.ReminderDate, ARRAYSIZE(f.ReminderDate));
        PickerTimeText(dialog, IDC_TASK_REMINDER_TIME, f.ReminderTime, ARRAYSIZE(f.ReminderTime));
    }
    // kTitleChars + 1 leaves room for the terminator, matching the edit's limit.
    ReadText(dialog, IDC_TASK_TITLE, f.Title, kTitleChars + 1);
    f.Priority = CodeOfIndex(kPriorityCodes, ComboIndex(dialog, IDC_TASK_PRIORITY));
    f.Status = CodeOfIndex(kStatusCodes, ComboIndex(dialog, IDC_TASK_STATUS));
    // In update mode the note lives in the Rich Ink control, and WriteTask reads it out instead.
    if (!Editor.update) {
        ReadText(dialog, IDC_TASK_NOTE, f.Body, kNoteChars + 1);
        TrimBlanks(f.Body);
    }
    RecurrenceChange change = ChosenRecurrence(dialog, IDC_TASK_RECURRENCE, Editor.loadedCode);
    f.RecurrenceCode = change.code;
    // The rule is seeded from the start picker's time; CompleteRecurrenceForSave then fills a
    // missing range start from StartDate.
    SeedRecurrence(PickerTime(dialog, IDC_TASK_START_DATE));
    CompleteRecurrenceForSave();
    return change;
}

CEOID WriteTask(const RecurrenceChange& change)
{
    // A new task has no Rich Ink note and no loaded repeat, so the add alone is enough.
    if (!Editor.update)
        return AddTaskFromForm();
    // A note that cannot be read back must not be written over the stored one.
    if (!StreamTextOutOfRichInk(Editor.note))
        return 0;
    // A removed repeat is saved by recreating the task with its note and then deleting
    // SelectedTaskOid.
    if (change.removed)
        return RecreateWithNote({AddTaskFromForm, UpdateTaskFromForm, DeleteOutlookTask}, SelectedTaskOid);
    return UpdateTaskFromForm(SelectedTaskOid);
}

void AfterSave(CEOID saved)
{
    // The saved id is kept so the reloaded list can select it again; after a recreation it is the
    // new item's id.
    SelectedTaskOid = saved;
    TaskToReselect = saved;
    // Only the open view's list is reloaded now; the task view is also marked stale, so it reloads
    // when next shown.
    if (CurrentView == kTaskView)
        RunHook(Hooks.LoadTaskList);
    else
        RunHook(Hooks.LoadContactTaskList);
    ViewStale[kTaskView] = 1;
}

void DestroyNote()
{
    // The note is destroyed before EndDialog, and the null makes a second call do nothing.
    if (Editor.note)
        DestroyWindow(Editor.note);
    Editor.note = nullptr;
}

const int kClearedForNext[] = {IDC_TASK_TITLE, IDC_TASK_NOTE};

void ContinueWithNext(HWND dialog)
{
    // Only the title and note edits are emptied; the dates, reminder, priority and status keep
    // their values for the next task.
    ClearForNextItem(dialog, {kClearedForNext, IDC_TASK_RECURRENCE, IDC_TASK_PERSON, IDC_TASK_TITLE}, kTaskView);
}

void SaveTask(HWND dialog, int button)
{
    // A title made only of blanks counts as empty.
    if (TrimmedText(dialog, IDC_TASK_TITLE, kTitleChars).empty()) {
        TellUser(dialog, kNeedTitle, kErrorCaption, IDC_TASK_TITLE);
        return;
    }
    CEOID saved = 0;
    {
        // The wait cursor ends with this block, before any message box appears.
        WaitCursor wait;
        saved = WriteTask(CopyTaskForm(dialog));
        if (saved)
            AfterSave(saved);
    }
    // A 0 from any writer, including a Rich Ink note that could not be read out, lands here; the
    // dialog stays open with the focus on the title.
    if (!saved) {
        TellUser(dialog, Editor.update ? kUpdateFailed : kInsertFailed, kNoticeCaption, IDC_TASK_TITLE);
        return;
    }
    switch (button) {
    // The dialog ends first, and then the saved task is opened by its id.
    case IDC_EDITOR_EXTEND:
        DestroyNote();
        EndDialog(dialog, IDOK);
        ShowOutlookTask(saved);
        break;
    // The dialog stays open; this button is shown only in insert mode.
    case IDC_EDITOR_CONTINUE: ContinueWithNext(dialog); break;
    default:
        DestroyNote();
        EndDialog(dialog, IDOK);
        break;
    }
}

void OnTaskCommand(HWND dialog, int id, int code, HWND control)
{
    // Cancel, input-method commands and the Rich Ink note's focus are all handled here first.
    if (OnSharedEditorCommand(dialog, id, code, control, Editor.note))
        return;
    switch (id) {
    case IDC_TASK_TITLE:
        if (code == EN_SETFOCUS) {
            UseHangulInput(control);
            // The whole title is selected, so typing replaces it.
            SendMessageW(control, EM_SETSEL, 0, -1);
        }
        break;
    case IDC_TASK_NOTE:
        if (code == EN_SETFOCUS)
            UseHangulInput(control);
        break;
    case IDC_TASK_PERSON:
        if (code == EN_SETFOCUS)
            OnPersonFieldFocus(dialog, IDC_TASK_PERSON, kTaskView);
        break;
    case IDC_TASK_RECURRENCE:
        // Only the custom entry starts the wizard; the other entries are read at save time.
        if (code == CBN_SELCHANGE && ComboIndex(dialog, IDC_TASK_RECURRENCE) == kChoiceCustom)
            RunWizardFromEditor(dialog, IDC_TASK_RECURRENCE, IDC_TASK_START_DATE, Editor.loadedCode);
        break;
    case IDC_TASK_START_SET:
    case IDC_TASK_DUE_SET:
    case IDC_TASK_REMINDER:
        if (code == BN_CLICKED)
            EnableByChecks(dialog);
        break;
    case IDC_EDITOR_OK:
    case IDC_EDITOR_CONTINUE:
    case IDC_EDITOR_EXTEND:
        if (code == BN_CLICKED)
            SaveTask(dialog, id);
        break;
    }
}

}  // namespace

std::span<const ControlPlace> TaskPlaces()
{
    return kPlaces;
}

INT_PTR CALLBACK TaskEditDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        return OnTaskInit(dialog);
    case WM_COMMAND:
        // WM_COMMAND is always reported as handled.
        OnTaskCommand(dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        // A new start date rebuilds the repeat list, keeping the chosen index.
        if (header->idFrom == IDC_TASK_START_DATE && header->code == DTN_DATETIMECHANGE)
            FillRecurrence(dialog, ComboIndex(dialog, IDC_TASK_RECURRENCE));
        break;
    }
    case kMsgPersonPicked:
        OnPersonPicked(dialog, static_cast<int>(wParam));
        return TRUE;
    case WM_DRAWITEM:
        // DrawEditorButton's result tells the dialog manager whether this item was drawn.
        return DrawEditorButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), Editor.update);
    case WM_DESTROY:
        FreeEditorPictures(dialog);
        // FreeEditorPictures releases the bitmaps set by ShowEditorPictures, and the note handle
        // is dropped along with the dialog.
        Editor.note = nullptr;
        break;
    }
    return FALSE;
}
