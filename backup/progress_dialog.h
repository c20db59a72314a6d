// The backup and restore progress dialog 383: its OK runs the pass of
// BackupJob's mode synchronously; Cancel (which can only come before OK)
// gives the job up. Either ends the dialog, and the outcome is told after.
#pragma once

#include "platform/ce.h"

INT_PTR CALLBACK BackupProgressDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs dialog 383 modally, owned by the main window, then tells the outcome
// in a box owned by the main window.
INT_PTR RunBackupProgressDialog();
