/*
 * Answers the dialogs that appear on the current thread by polling. Arm stores this instance in a
 * file-wide pointer, installs the file dialog hook and starts a thread timer. Each Tick gathers
 * the thread's visible dialogs and passes any not yet answered to Answer. Answer either presses
 * the progress dialog's button or records a box and posts the next scripted answer. The file
 * dialog hook records each request and fills in the chosen path. Only one script is armed at a
 * time: Arm replaces the pointer, and Disarm clears it only when it points to this instance.
 */
#include "tests/backup/dialog_script.h"

#include "resources/resource.h"

#include <algorithm>

namespace backuptest {

namespace {

constexpr UINT kTickMs = 30;
// The static timer and hook callbacks carry no user data, so this pointer is how they reach the
// armed script.
DialogScript* armed = nullptr;

bool IsDialog(HWND window)
{
    wchar_t name[32] = L"";
    GetClassNameW(window, name, ARRAYSIZE(name));
    // "#32770" is the standard dialog class, which message boxes also use.
    return lstrcmpW(name, L"#32770") == 0;
}

BOOL CALLBACK CollectDialogs(HWND window, LPARAM param)
{
    if (IsDialog(window) && IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

BOOL CALLBACK FirstStaticText(HWND child, LPARAM param)
{
    wchar_t name[32] = L"";
    GetClassNameW(child, name, ARRAYSIZE(name));
    auto* text = reinterpret_cast<std::wstring*>(param);
    std::wstring childText = TextOfWindow(child);
    // Every child is visited, but only the first non-empty Static text is kept, because later
    // matches find text already set.
    if (lstrcmpiW(name, L"Static") == 0 && !childText.empty() && text->empty())
        *text = childText;
    return TRUE;
}

std::wstring FilterText(LPCWSTR filter)
{
    std::wstring joined;
    while (filter && *filter) {
        if (!joined.empty())
            joined += L'|';
        joined += filter;
        // Steps past one zero-terminated string and its terminator; an empty string ends the list,
        // so "A\0*.a\0\0" joins to "A|*.a".
        filter += wcslen(filter) + 1;
    }
    return joined;
}

}  // namespace

std::wstring TextOfWindow(HWND window)
{
    wchar_t text[1024] = L"";
    // Aborts on a hung window or after 1000 ms, which leaves the buffer empty.
    SendMessageTimeoutW(window, WM_GETTEXT, ARRAYSIZE(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000,
                        nullptr);
    return text;
}

BOOL CALLBACK DialogScript::AnswerFileDialog(LPOPENFILENAMEW request, BOOL save)
{
    if (!armed)
        return FALSE;
    FileRequestSeen seen;
    seen.save = save != FALSE;
    seen.name = request->lpstrFile ? request->lpstrFile : L"";
    seen.filter = FilterText(request->lpstrFilter);
    seen.extension = request->lpstrDefExt ? request->lpstrDefExt : L"";
    armed->requests_.push_back(seen);
    // The request is recorded first; an empty path, or a path whose terminator would not fit in
    // nMaxFile, answers FALSE.
    if (armed->path_.empty() || armed->path_.size() + 1 > request->nMaxFile)
        return FALSE;
    lstrcpynW(request->lpstrFile, armed->path_.c_str(), static_cast<int>(request->nMaxFile));
    return TRUE;
}

void DialogScript::Answer(HWND dialog)
{
    // Only the progress dialog has the bar; it is neither recorded in boxes_ nor given one of the
    // scripted answers.
    if (GetDlgItem(dialog, IDC_BACKUP_BAR)) {
        progressShown_ = true;
        if (whenShown_) {
            // Paints the dialog and its children before the callback sees it.
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            whenShown_(dialog);
        }
        PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(progressButton_), 0);
        return;
    }
    SeenBox box;
    box.caption = TextOfWindow(dialog);
    EnumChildWindows(dialog, FirstStaticText, reinterpret_cast<LPARAM>(&box.text));
    boxes_.push_back(box);
    if (whenBoxShown_)
        whenBoxShown_(dialog);
    // Once the scripted answers run out, every further box gets IDOK.
    int answer = nextAnswer_ < answers_.size() ? answers_[nextAnswer_++] : IDOK;
    PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(answer), 0);
}

void CALLBACK DialogScript::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (!armed)
        return;
    std::vector<HWND> shown;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialogs, reinterpret_cast<LPARAM>(&shown));
    // A dialog is answered once; one gone from the screen is forgotten.
    std::erase_if(armed->answered_, [&](HWND window) {
        return std::find(shown.begin(), shown.end(), window) == shown.end();
    });
    for (HWND dialog : shown) {
        if (std::find(armed->answered_.begin(), armed->answered_.end(), dialog) != armed->answered_.end())
            continue;
        armed->answered_.push_back(dialog);
        armed->Answer(dialog);
    }
}

void DialogScript::Arm()
{
    armed = this;
    CeSetFileDialogTestHook(AnswerFileDialog);
    timer_ = SetTimer(nullptr, 0, kTickMs, Tick);
}

void DialogScript::Disarm()
{
    if (timer_)
        KillTimer(nullptr, timer_);
    timer_ = 0;
    CeSetFileDialogTestHook(nullptr);
    if (armed == this)
        armed = nullptr;
}

}  // namespace backuptest
