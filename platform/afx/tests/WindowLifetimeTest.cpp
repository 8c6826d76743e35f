/*
 * Follows the bond between a CWnd object and its window from creation to destruction, and ends
 * with a worker thread. CLoggedWnd and CCreationWatcher write down the messages that reach them,
 * so the tests can compare the order of events. The cases cover creation messages for many window
 * classes, destruction begun from either the window or the object, and attaching to a control that
 * already exists. FromHandlePermanent serves as the test of whether an object is still bound to a
 * handle.
 */
#include "AfxTestSupport.h"

#include "core/Synch.h"

#include <atomic>

namespace morvel::afxtest {
namespace {

class CLoggedWnd : public CWnd {
public:
    // The log is held by reference and must outlive the object, whose destructor writes to it.
    // Pass true for deleteSelf only for an object made with new.
    CLoggedWnd(Log& log, std::string name, bool deleteSelf = false) : m_log(log), m_name(std::move(name)), m_deleteSelf(deleteSelf) { }
    ~CLoggedWnd() override { m_log.push_back(m_name + " deleted"); }

    CREATESTRUCT m_created {};

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        cs.style |= WS_CLIPCHILDREN;
        return CWnd::PreCreateWindow(cs);
    }
    // The last call the object gets for its window. No member may be touched after the delete, so
    // it stays the final statement.
    void PostNcDestroy() override
    {
        m_log.push_back(m_name + " post-nc-destroy");
        if (m_deleteSelf)
            delete this;
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        // The copy is shallow: lpszName still points at the creator's text, which in the test is a
        // literal and so remains readable.
        m_created = *cs;
        m_log.push_back(m_name + " create");
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnDestroy()
    {
        m_log.push_back(m_name + " destroy");
        CWnd::OnDestroy();
    }

    Log& m_log;
    std::string m_name;
    bool m_deleteSelf;

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CLoggedWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(AfxTest, CreationHookDeliversWmCreateToTheObject)
{
    Log log;
    CLoggedWnd wnd(log, "top");
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Top", WS_POPUP, 10, 20, 300, 200, nullptr, nullptr));
    EXPECT_EQ(log, (Log { "top create" }));
    EXPECT_EQ(std::wstring(wnd.m_created.lpszName), L"Top");
    EXPECT_EQ(wnd.m_created.cx, 300);
    // The caller passed only WS_POPUP, so this style shows that PreCreateWindow ran before the
    // window was made.
    EXPECT_TRUE(wnd.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    wnd.DestroyWindow();
}

// Writes down the creation messages its message map sees.
class CCreationWatcher : public CWnd {
public:
    Log m_seen;

protected:
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT cs)
    {
        m_seen.push_back("nccreate");
        return CWnd::OnNcCreate(cs);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs)
    {
        m_seen.push_back("create");
        return CWnd::OnCreate(cs);
    }

    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCreationWatcher, CWnd)
    ON_WM_NCCREATE()
    ON_WM_CREATE()
END_MESSAGE_MAP()

// A class of the program's own whose procedure knows nothing of the MFC layer.
int g_plainNcCreates = 0;
// Counts WM_NCCREATE so the test can tell that the class's own procedure still received it.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        ++g_plainNcCreates;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(AfxTest, EveryWindowClassHandsItsCreationMessagesToTheObject)
{
    WNDCLASSEXW plain {};
    plain.cbSize = sizeof plain;
    plain.lpfnWndProc = &PlainProc;
    plain.lpszClassName = L"PlainOwnClass";
    RegisterClassExW(&plain);

    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    struct Case {
        LPCWSTR className;
        DWORD style;
        bool standard;
    };
    // The last entry uses the class registered above, whose procedure keeps nothing in extra
    // bytes, so the check for stored state is skipped for it.
    const Case cases[] = {
        { WC_BUTTON, BS_PUSHBUTTON, true },
        { WC_STATIC, SS_LEFT, true },
        { WC_EDIT, ES_AUTOHSCROLL, true },
        { WC_LISTBOX, LBS_NOTIFY, true },
        { WC_COMBOBOX, CBS_DROPDOWN, true },
        { WC_SCROLLBAR, SBS_HORZ, true },
        { TRACKBAR_CLASS, 0, true },
        { PROGRESS_CLASS, 0, true },
        { WC_LISTVIEW, LVS_REPORT, true },
        { WC_HEADER, 0, true },
        { L"PlainOwnClass", 0, false },
    };
    int id = 100;
    for (const Case& c : cases) {
        // Copies the wide name character by character, which is enough for these plain ASCII class
        // names.
        SCOPED_TRACE(std::string(c.className, c.className + wcslen(c.className)));
        CCreationWatcher wnd;
        ASSERT_TRUE(wnd.Create(c.className, L"text", WS_VISIBLE | c.style, CRect(10, 10, 150, 60), &parent, ++id));
        EXPECT_EQ(wnd.m_seen, (Log { "nccreate", "create" }));
        EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
        // The class's own procedure still had WM_NCCREATE after the map: a standard control
        // keeps the state it made then in its extra bytes.
        if (c.standard) {
            EXPECT_NE(GetWindowLongPtrW(wnd.m_hWnd, 0), 0);
        }
        wnd.DestroyWindow();
    }
    // One window of the plain class was created, so its procedure must have seen the message
    // exactly once, neither skipped nor repeated.
    EXPECT_EQ(g_plainNcCreates, 1);
    parent.DestroyWindow();
}

TEST_F(AfxTest, DestructionRunsParentFirstAndSelfDeletingObjectsGoInPostNcDestroy)
{
    Log log;
    CLoggedWnd parent(log, "parent");
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    // Not deleted here: the child deletes itself in PostNcDestroy when the parent takes its window
    // down.
    auto* child = new CLoggedWnd(log, "child", true);
    ASSERT_TRUE(child->Create(nullptr, L"Child", WS_VISIBLE, CRect(10, 10, 100, 100), &parent, 42));
    EXPECT_EQ(child->GetDlgCtrlID(), 42);
    EXPECT_EQ(parent.GetDlgItem(42), child);
    // Saved now because the parent's m_hWnd is null after destruction.
    HWND parentHandle = parent.m_hWnd;

    log.clear();
    ASSERT_TRUE(parent.DestroyWindow());
    // The parent hears its destroy message before the child does, but the child is completely
    // finished, object included, before the parent's own last step.
    EXPECT_EQ(log, (Log { "parent destroy", "child destroy", "child post-nc-destroy", "child deleted", "parent post-nc-destroy" }));
    // The object outlives its window, unbound.
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(parentHandle));
    EXPECT_EQ(CWnd::FromHandlePermanent(parentHandle), nullptr);
}

TEST_F(AfxTest, DeletingTheObjectFirstTakesTheWindowWithIt)
{
    Log log;
    auto* wnd = new CLoggedWnd(log, "early");
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"Early", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    HWND hwnd = wnd->m_hWnd;
    // The CWnd destructor destroys the window. By then the CLoggedWnd part is gone, so its
    // PostNcDestroy override cannot run and delete the object a second time.
    delete wnd;
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(AfxTest, SubclassAndUnsubclassAControl)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    HWND edit = CreateWindowExW(0, L"Edit", L"text", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(5)), nullptr, nullptr);
    // Kept to prove that subclassing replaces the procedure and unsubclassing puts the same one
    // back.
    auto original = GetWindowLongPtrW(edit, GWLP_WNDPROC);

    CEdit wrapper;
    ASSERT_TRUE(wrapper.SubclassDlgItem(5, &parent));
    EXPECT_NE(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    // The handle already belongs to wrapper, and a second object must not be bound to it.
    EXPECT_FALSE(CWnd().SubclassWindow(edit));
    wrapper.SetSel(0, -1);
    wrapper.ReplaceSel(L"new");
    CString text;
    wrapper.GetWindowText(text);
    EXPECT_EQ(text, L"new");

    EXPECT_EQ(wrapper.UnsubclassWindow(), edit);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(wrapper.m_hWnd, nullptr);
    // A handle without an object gets a temporary one.
    CWnd* temporary = CWnd::FromHandle(edit);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    EXPECT_EQ(temporary->GetDlgCtrlID(), 5);
    // Frees the temporary wrapper, so the pointer above must not be used from here on.
    CWnd::DeleteTempMap();
    parent.DestroyWindow();
}

TEST_F(AfxTest, WorkerThreadRunsItsFunction)
{
    // Static, so the lambda can use it without a capture and still convert to a plain thread
    // function.
    static std::atomic<int> seen { 0 };
    static int value = 41;
    CWinThread* thread = AfxBeginThread([](LPVOID parameter) -> UINT {
        seen = *static_cast<int*>(parameter);
        return 3;
    }, &value, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Must be cleared before the thread runs, which is why it was created suspended. Otherwise the
    // object could delete itself on finishing, and both the wait on m_hThread and the delete below
    // would use freed memory.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    ASSERT_EQ(WaitForSingleObject(thread->m_hThread, 5000), WAIT_OBJECT_0);
    EXPECT_EQ(seen.load(), 41);
    delete thread;
}

} // namespace
} // namespace morvel::afxtest
