// The wait cursor for the length of a scope: long store and Pocket Outlook
// work shows it and leaves the arrow behind.
#pragma once

#include <windows.h>

class WaitCursor {
public:
    WaitCursor() { SetCursor(Shared(IDC_WAIT)); }
    ~WaitCursor() { SetCursor(Shared(IDC_ARROW)); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // A system cursor is shared and lives as long as the process, and
    // loading one costs more than a short list load: each is loaded once.
    static HCURSOR Shared(LPCWSTR which)
    {
        static const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
        static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        return which == IDC_WAIT ? wait : arrow;
    }
};
