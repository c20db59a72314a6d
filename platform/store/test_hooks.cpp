// What tests use to reach the store's failure paths, and the reset between
// test cases.
#include "platform/store/store_state.h"

#include <cwchar>

namespace store {

namespace {

bool g_failArmed = false;
std::wstring g_failDatabase;
DWORD g_failError = 0;
DWORD g_failSkips = 0;
bool g_failInsideArmed = false;
DWORD g_failInsideError = 0;
bool g_failBatchEndArmed = false;
DWORD g_failBatchEndError = 0;
bool g_exitArmed = false;
DWORD g_exitSkips = 0;
UINT g_exitCode = 0;

// Runs under the store's guard and, in this order, stops notifications, closes handles and
// volumes, and clears the hooks, so one case's armed failures never reach the next case.
void ResetStoreForTests()
{
    StoreGuard guard;
    StopNotifications();
    CloseAllHandles();
    CloseAllVolumes();
    ClearTestHooks();
}

// The comma expression yields true, which lets the registration run as the initializer of a
// namespace-scope constant before any test case.
const bool g_resetRegistered = (CeRegisterTestReset(&ResetStoreForTests), true);

}  // namespace

bool ChangeAllowed(const std::wstring& databaseName)
{
    // The name compares case-insensitively. Any other database, or no arming, lets the change
    // through.
    if (!g_failArmed || _wcsicmp(databaseName.c_str(), g_failDatabase.c_str()) != 0)
        return true;
    // Skips count down first: with changesBefore 2, two changes pass and the third fails.
    if (g_failSkips > 0) {
        --g_failSkips;
        return true;
    }
    // The hook disarms as it fires, so each arming fails at most one change. An error code of 0
    // stands for ERROR_DISK_FULL.
    g_failArmed = false;
    SetLastError(g_failError ? g_failError : ERROR_DISK_FULL);
    return false;
}

void ExitIfAskedInsideChange()
{
    // Unlike the fail hooks, the exit hook is not disarmed here. TerminateProcess ends the
    // process, so nothing after it runs.
    if (g_exitArmed && g_exitSkips > 0) {
        --g_exitSkips;
        return;
    }
    if (g_exitArmed)
        TerminateProcess(GetCurrentProcess(), g_exitCode);
}

bool FailedAsAskedInsideChange()
{
    if (!g_failInsideArmed)
        return false;
    g_failInsideArmed = false;
    SetLastError(g_failInsideError ? g_failInsideError : ERROR_DISK_FULL);
    return true;
}

bool BatchEndFailedAsAsked()
{
    if (!g_failBatchEndArmed)
        return false;
    g_failBatchEndArmed = false;
    SetLastError(g_failBatchEndError ? g_failBatchEndError : ERROR_DISK_FULL);
    return true;
}

// Only the armed flags and the database name are reset. Skip counts and error codes are
// overwritten by the next arming.
void ClearTestHooks()
{
    g_failBatchEndArmed = false;
    g_failInsideArmed = false;
    g_failArmed = false;
    g_failDatabase.clear();
    g_exitArmed = false;
}

}  // namespace store

CEAPI void WINAPI CeStoreFailNextChange(LPCWSTR databaseName, DWORD errorCode)
{
    CeStoreFailLaterChange(databaseName, 0, errorCode);
}

CEAPI void WINAPI CeStoreFailLaterChange(LPCWSTR databaseName, DWORD changesBefore, DWORD errorCode)
{
    store::StoreGuard guard;
    store::g_failSkips = changesBefore;
    // A null name leaves the change hook disarmed, which also cancels an earlier arming.
    store::g_failArmed = databaseName != nullptr;
    store::g_failDatabase = databaseName ? databaseName : L"";
    store::g_failError = errorCode;
}

CEAPI void WINAPI CeStoreFailInsideNextChange(DWORD errorCode)
{
    store::StoreGuard guard;
    store::g_failInsideArmed = true;
    store::g_failInsideError = errorCode;
}

CEAPI void WINAPI CeStoreFailNextBatchEnd(DWORD errorCode)
{
    store::StoreGuard guard;
    store::g_failBatchEndArmed = true;
    store::g_failBatchEndError = errorCode;
}

CEAPI void WINAPI CeStoreExitInsideNextChange(UINT exitCode)
{
    CeStoreExitInsideLaterChange(0, exitCode);
}

CEAPI void WINAPI CeStoreExitInsideLaterChange(DWORD changesBefore, UINT exitCode)
{
    store::StoreGuard guard;
    store::g_exitSkips = changesBefore;
    store::g_exitArmed = true;
    store::g_exitCode = exitCode;
}
