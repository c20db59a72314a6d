// A second device process for the anniversary save tests: adds, changes or
// deletes anniversary 1 with its mirror, killed inside a store write when
// asked.
//   anniversary_peer add|change|delete <store writes let through before the kill, -1 for none>
// An add and a change save the same anniversary; the test stores another
// under the id before a change or a delete. The exit code is 0 when the
// work succeeded, 1 when it failed, 7 when it was killed.
#include "core/anniversary_save.h"
#include "core/state.h"

#include <cwchar>

namespace {

constexpr UINT kKilled = 7;
wchar_t kVolumePath[] = L"\\pim.vol";

bool Work(const wchar_t* operation)
{
    if (wcscmp(operation, L"delete") == 0)
        return DeleteAnniversary(1);
    wchar_t time[6] = L"10:00";
    return SaveNewAnniversary(1, L"새", L'1', L"1991-06-02", L'0', L'0', L'1', 3, time, L"1991", L"06", L"02",
                              L"새 메모");
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3)
        return 2;
    const int killAfter = _wtoi(argv[2]);
    if (!CeMountDBVol(&DiaryVolume, kVolumePath, OPEN_ALWAYS))
        return 3;
    DiarySession = CeCreateSession(&DiaryVolume);
    CoInitializeEx(nullptr, 0);
    if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                reinterpret_cast<void**>(&OutlookApp))) ||
        FAILED(OutlookApp->Logon(0)))
        return 4;
    if (killAfter >= 0)
        CeStoreExitInsideLaterChange(static_cast<DWORD>(killAfter), kKilled);
    const bool done = Work(argv[1]);
    OutlookApp->Logoff();
    OutlookApp->Release();
    CoUninitialize();
    CloseHandle(DiarySession);
    CeUnmountDBVol(&DiaryVolume);
    return done ? 0 : 1;
}
