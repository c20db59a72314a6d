// The wait cursor for the length of a scope: long store and Pocket Outlook
// work shows it and leaves the arrow behind.
#pragma once

#include <windows.h>

class WaitCursor {
public:
    // A system cursor is shared and lives as long as the process, and
    // loading one costs more than a short list load: each is loaded once.
    WaitCursor()
    {
        static const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
        SetCursor(wait);
    }
    ~WaitCursor()
    {
        static const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
        SetCursor(arrow);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
