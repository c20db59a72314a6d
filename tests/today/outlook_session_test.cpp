// The item's Pocket Outlook session when the object model refuses the
// log-on: the item says so in its "DEBUG" box, lets go of the application
// object and goes on without it.
#include "tests/today/today_fixture.h"

#include "tests/support/box_watch.h"
#include "today/outlook_session.h"

namespace {

using namespace todaytest;

// An application object whose log-on fails, counting its references.
class RefusingApplication : public IPOutlookApp {
public:
    // AddRef minus Release calls, counted from 0. Release never frees, because the object lives on
    // the test's stack, so a count back at 0 is the only sign that every reference handed out was
    // given back.
    long references = 0;
    // Counts Logoff calls. Logon always fails, so a close that logged off anyway would show up
    // here.
    int logoffs = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        // Only these three interfaces are answered. CreateInstance below forwards here, so the
        // item gets this object only when it asks for one of them.
        if (iid != IID_IUnknown && iid != IID_IDispatch && iid != IID_IPOutlookApp) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IPOutlookApp*>(this);
        // Each pointer handed out adds one reference, so the item must release every one it gets
        // for the count to return to 0.
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

    // Every log-on fails with E_FAIL whatever flag is passed; this is the one behaviour the test
    // exercises.
    HRESULT STDMETHODCALLTYPE Logon(long) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE Logoff() override
    {
        ++logoffs;
        return S_OK;
    }

    // Nothing else is asked of it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_Version(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDefaultFolder(int, IFolder**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateItem(int, IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetItemFromOid(long, IDispatch**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_HomeCity(ICity**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_HomeCity(ICity*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_VisitingCity(ICity**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_VisitingCity(ICity*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_CurrentCityIndex(long*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_CurrentCityIndex(long) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReceiveFromInfrared() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_OutlookCompatible(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTimeZoneFromIndex(int, ITimeZone**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTimeZoneInformationFromIndex(int, TIME_ZONE_INFORMATION*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_Application(IPOutlookApp**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SysFreeString(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VariantTimeToSystemTime(DATE, SYSTEMTIME*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SystemTimeToVariantTime(SYSTEMTIME*, DATE*) override { return E_NOTIMPL; }
};

// Hands out the one refusing application for CLSID_Application.
class RefusingFactory : public IClassFactory {
public:
    // The factory keeps a reference, so the application must outlive it. In the test both are
    // locals declared in that order, so they are destroyed factory first.
    explicit RefusingFactory(RefusingApplication& application) : application_(application) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    // Fixed counts: the factory is a local whose lifetime the test's scope decides, so its
    // references are not counted.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        *out = nullptr;
        // Aggregation is refused. Otherwise every creation hands out the same application, so its
        // counters see all references the item takes.
        return outer ? CLASS_E_NOAGGREGATION : application_.QueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    RefusingApplication& application_;
};

// The factory stands for CLSID_Application in this process while the
// object lives, so that a failing case leaves the next ones the real one.
class ClassObjectStandIn {
public:
    explicit ClassObjectStandIn(IClassFactory* factory)
    {
        // S_FALSE, meaning COM was already started on this thread, also succeeds and still needs a
        // matching CoUninitialize; the destructor makes that call only when started_ is set.
        started_ = SUCCEEDED(CoInitializeEx(nullptr, 0));
        // The in-process, multiple-use registration makes any creation of CLSID_Application in
        // this process reach the factory. On failure registration_ is zeroed, so Registered()
        // reports false and nothing is revoked.
        if (started_ && CoRegisterClassObject(CLSID_Application, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                              &registration_) != S_OK)
            registration_ = 0;
    }
    // Teardown reverses setup: the class object is revoked while COM is still started on this
    // thread.
    ~ClassObjectStandIn()
    {
        if (registration_)
            CoRevokeClassObject(registration_);
        if (started_)
            CoUninitialize();
    }
    ClassObjectStandIn(const ClassObjectStandIn&) = delete;
    ClassObjectStandIn& operator=(const ClassObjectStandIn&) = delete;
    bool Registered() const { return registration_ != 0; }

private:
    bool started_ = false;
    DWORD registration_ = 0;
};

class OutlookSessionTest : public TodayTest {};

TEST_F(OutlookSessionTest, AFailedLogonReleasesTheApplicationAndSaysSo)
{
    // With no session open, the open below must create the application afresh, and it does so
    // through the registered factory.
    ClosePocketOutlook();
    ASSERT_EQ(OutlookApp, nullptr);
    RefusingApplication application;
    RefusingFactory factory(application);
    ClassObjectStandIn standIn(&factory);
    // Without the registration the open would not reach RefusingApplication, and the checks below
    // would test nothing.
    ASSERT_TRUE(standIn.Registered());

    // Box watching covers only the open, so the box seen is the one raised by the failed log-on.
    boxwatch::ArmForThisThread();
    OpenPocketOutlook(ItemWindow);
    const boxwatch::SeenBox box = boxwatch::Disarm();
    EXPECT_TRUE(box.seen);
    EXPECT_EQ(box.caption, L"DEBUG");
    EXPECT_EQ(box.text, L"Logon Error");
    // The global stays null, so later code sees no session.
    EXPECT_EQ(OutlookApp, nullptr);
    EXPECT_EQ(application.references, 0) << "the application object was not let go";

    // Nothing was logged on: the close logs nothing off and says nothing.
    boxwatch::ArmForThisThread();
    ClosePocketOutlook();
    EXPECT_FALSE(boxwatch::Disarm().seen);
    EXPECT_EQ(application.logoffs, 0);
    // References stay at 0: the close has no application left to release.
    EXPECT_EQ(application.references, 0);
}

}  // namespace
