#include "platform/shell/state.h"

namespace {

void RestoreFocus(HWND window, HWND last)
{
    HWND focus = GetFocus();
    if (focus && (focus == window || IsChild(window, focus)))
        return;
    if (last && last != window && IsChild(window, last) && IsWindowVisible(last) && IsWindowEnabled(last))
        SetFocus(last);
}

}  // namespace

CEAPI BOOL WINAPI SHHandleWMActivate(HWND window, WPARAM wParam, LPARAM, SHACTIVATEINFO* info, DWORD)
{
    if (!info || !IsWindow(window))
        return FALSE;
    bool up = shell::PanelUp();
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        info->hwndLastFocus = focus && IsChild(window, focus) ? focus : window;
        info->fSipOnDeactivation = up;
        info->fActive = 0;
        return TRUE;
    }
    // Back from another window: the panel as this one left it, and the
    // keyboard focus on the control that had it (else the system gives it
    // to the window itself, and the keys reach no control).
    if (!info->fActive && info->hwndLastFocus && info->fSipOnDeactivation != up)
        SipShowIM(info->fSipOnDeactivation ? SIPF_ON : SIPF_OFF);
    RestoreFocus(window, info->hwndLastFocus);
    info->fActive = 1;
    info->fSipUp = shell::PanelUp();
    return TRUE;
}

CEAPI BOOL WINAPI SHHandleWMSettingChange(HWND window, WPARAM wParam, LPARAM, SHACTIVATEINFO* info)
{
    if (!info || !IsWindow(window))
        return FALSE;
    if (wParam == SPI_SETSIPINFO)
        info->fSipUp = shell::PanelUp();
    return TRUE;
}
