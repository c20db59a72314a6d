// The device's debug output. Everything the system prints goes to the
// device's debug log (a file beside the device folder that tests read).
#pragma once

// Appends one line to the device log (UTF-8, prefixed with the process id).
CEAPI void WINAPI CeAppendDebugLog(LPCWSTR text);

// Appends the bytes to the file (made when missing) in turn with the
// device's other processes, so that records that several processes append
// to one file (the log, a stand-in's record) never overwrite each other.
// The turn is the named mutex below, waited for at most 2 s.
CEAPI BOOL WINAPI CeAppendToFile(LPCWSTR path, const void* bytes, DWORD count);
#define CE_APPEND_TURN_NAME L"QuillonDeviceLogTurn"

// The device's debug print: printf-style, into the device log.
CEAPI void NKDbgPrintfW(LPCWSTR format, ...);

// OutputDebugString as on the device: into the device log as well.
CEAPI void WINAPI CeOutputDebugStringW(LPCWSTR text);
#undef OutputDebugString
#define OutputDebugString CeOutputDebugStringW
#define OutputDebugStringW CeOutputDebugStringW
