// CWnd's bond with its window: the handle maps, creation, subclassing and the end of a window.
#include "afx/CWnd.h"

#include "afx/AfxState.h"
#include "afx/AfxWaitCursor.h"
#include "afx/CWinApp.h"
#include "core/Trace.h"
#include "user/CreationHook.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace morvel::afx {

namespace {

// Permanent objects are shared by every thread (a worker may look a window up); temporaries
// belong to the thread that made them. The shared map outlives every static CWnd.
struct PermanentMap {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> windows;
};
PermanentMap& Permanent()
{
    static auto* map = new PermanentMap;
    return *map;
}
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporary;

thread_local CurrentMessage t_lastMessage;

// The object waiting for the window its CreateEx is creating.
thread_local CWnd* t_pending { nullptr };

} // namespace

CurrentMessage& LastMessage()
{
    return t_lastMessage;
}

void HookWindowCreate(CWnd* pWnd)
{
    t_pending = pWnd;
    SetCreationHook(&AfxAdoptCreatingWindow);
}

void UnhookWindowCreate()
{
    SetCreationHook(nullptr);
    t_pending = nullptr;
}

void RegisterPermanent(HWND hwnd, CWnd* wnd)
{
    std::lock_guard lock(Permanent().mutex);
    Permanent().windows[hwnd] = wnd;
}

void UnregisterPermanent(HWND hwnd)
{
    std::lock_guard lock(Permanent().mutex);
    Permanent().windows.erase(hwnd);
}

CWnd* LookupPermanent(HWND hwnd)
{
    std::lock_guard lock(Permanent().mutex);
    auto it = Permanent().windows.find(hwnd);
    return it == Permanent().windows.end() ? nullptr : it->second;
}

} // namespace morvel::afx

using namespace morvel::afx;

// The creation hook: the window manager runs it before the new window's first message, and
// the first window created after HookWindowCreate is the one being created (windows that its
// creation makes come later). The hook takes itself off once it has bound the window.
void AfxAdoptCreatingWindow(HWND hwnd, const CREATESTRUCTW&)
{
    CWnd* wnd = std::exchange(t_pending, nullptr);
    morvel::SetCreationHook(nullptr);
    if (!wnd)
        return;
    wnd->Attach(hwnd);
    wnd->PreSubclassWindow();
    wnd->RouteThroughAfx();
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return DefWindowProcW(hWnd, message, wParam, lParam);

    CurrentMessage saved = t_lastMessage;
    t_lastMessage = { hWnd, message, wParam, lParam };
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // A class whose WM_NCDESTROY handler forgot the base still lets go of the window here;
    // when the bond is already gone the object may be deleted, so it is not touched.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == wnd)
        wnd->FinishNcDestroy();
    t_lastMessage = saved;
    return result;
}

CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
        TRACE_ERR_AT("CWnd::~CWnd", "window %p still bound to its object; destroying it\n", static_cast<void*>(m_hWnd));
        DestroyWindow();
        if (m_hWnd)
            Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    return hwnd ? LookupPermanent(hwnd) : nullptr;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    if (CWnd* permanent = LookupPermanent(hwnd))
        return permanent;
    auto& slot = t_temporary[hwnd];
    if (!slot)
        slot = std::make_unique<CWnd>(hwnd);
    return slot.get();
}

void CWnd::DeleteTempMap()
{
    // Temporaries have no bond to undo: clear the handles so their destructors leave windows be.
    for (auto& [hwnd, wnd] : t_temporary)
        wnd->m_hWnd = nullptr;
    t_temporary.clear();
}

size_t CWnd::TemporaryCount()
{
    return t_temporary.size();
}

BOOL CWnd::Attach(HWND hwnd)
{
    if (!hwnd || FromHandlePermanent(hwnd))
        return FALSE;
    m_hWnd = hwnd;
    RegisterPermanent(hwnd, this);
    if (auto it = t_temporary.find(hwnd); it != t_temporary.end()) {
        it->second->m_hWnd = nullptr;
        t_temporary.erase(it);
    }
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = std::exchange(m_hWnd, nullptr);
    if (hwnd && LookupPermanent(hwnd) == this)
        UnregisterPermanent(hwnd);
    return hwnd;
}

void CWnd::RouteThroughAfx()
{
    auto previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (previous != &AfxWndProc)
        m_pfnSuper = previous;
    m_routed = true;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    PreSubclassWindow();
    RouteThroughAfx();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND control = ::GetDlgItem(AfxSafeHwnd(pParent), static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_routed && m_pfnSuper)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    m_routed = false;
    return Detach();
}

void CWnd::FinishNcDestroy()
{
    if (m_routed && m_pfnSuper && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    m_routed = false;
    Detach();
    PostNcDestroy();
}

void CWnd::OnNcDestroy()
{
    // The main window going away ends its thread's message loop.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this) {
        if (thread == AfxGetApp())
            PostQuitMessage(0);
        thread->m_pMainWnd = nullptr;
    }
    Default();
    FinishNcDestroy();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = AfxDefaultWindowClass();
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
    UINT nID, void*)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, AfxSafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    morvel::RegisterStandardControls();
    CREATESTRUCT cs { lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
        static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle };
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate(this);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
        cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    UnhookWindowCreate();
    return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND hwnd = m_hWnd;
    // A routed window detaches itself (and may delete this object) in WM_NCDESTROY.
    bool routed = m_routed;
    BOOL result = ::DestroyWindow(hwnd);
    if (!routed && m_hWnd == hwnd)
        Detach();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR && AfxWaitCursorShown()) {
        RestoreWaitCursor();
        return TRUE;
    }
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const CurrentMessage& current = LastMessage();
    return DefWindowProc(current.message, current.wParam, current.lParam);
}
