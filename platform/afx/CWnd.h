// CWnd: a C++ object bound to a window handle. Subclassed windows route every message through
// WindowProc -> OnWndMsg (the message map) -> DefWindowProc (the previous window procedure).
// The object and the window live separately: the object may outlive its window, and a class
// that wants to die with its window deletes itself in PostNcDestroy.
#pragma once

#include "afx/CCmdTarget.h"
#include "controls/Controls.h"
#include "core/CString.h"
#include "core/Geometry.h"

class CDC;
class CFont;
class CRgn;
class CMenu;
// The creation context of document windows; controls take it and do not use it.
struct CCreateContext;
class CDataExchange;
class CWnd;

// The window of an object that may be null.
HWND AfxSafeHwnd(const CWnd* wnd);

// Two kinds of object carry a handle: permanent ones, which Attach enters in a map shared by the
// threads, and temporary wrappers that FromHandle keeps per thread. Only a permanent one receives
// messages, because AfxWndProc looks the window up in the shared map and falls back to
// DefWindowProcW when it finds nothing.
class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    // Null until a window is bound, and null again after Detach, which also runs at the end of
    // WM_NCDESTROY.
    HWND m_hWnd { nullptr };

    CWnd() = default;
    // Stores the handle without entering it in the permanent map, so the destructor leaves the
    // window alone. FromHandle builds its temporaries this way.
    explicit CWnd(HWND hwnd) : m_hWnd(hwnd) { }
    // Destroys a window still bound to the object (its messages would reach a dead object).
    ~CWnd() override;
    // The permanent map holds the object's address, so a copy would carry the handle without
    // receiving the window's messages.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A member call on a null pointer is undefined (the sanitizer build stops on it): where the
    // object may be missing, write AfxSafeHwnd(pWnd) rather than pWnd->GetSafeHwnd().
    operator HWND() const { return AfxSafeHwnd(this); }
    HWND GetSafeHwnd() const { return AfxSafeHwnd(this); }

    // The handle map. FromHandle makes a temporary object for a window without one; temporaries
    // are freed when the thread goes idle (DeleteTempMap).
    static CWnd* FromHandle(HWND hwnd);
    // Gives null for a null handle or a window without a bound object, and never makes a
    // temporary. The lock covers the lookup only; it does not keep the object alive afterwards.
    static CWnd* FromHandlePermanent(HWND hwnd);
    // Frees the calling thread's temporaries only. As the message loop does this when idle, a
    // pointer from FromHandle, GetParent or GetDlgItem must not be stored for later messages
    // unless the object is permanent; store the HWND instead.
    static void DeleteTempMap();
    static size_t TemporaryCount();
    // Fails, changing nothing, for a null handle or a window that already has a permanent object.
    // On success this thread's temporary for the window is deleted, so earlier FromHandle pointers
    // to it are no longer valid. The window procedure is not touched: messages reach the object
    // only after RouteThroughAfx.
    BOOL Attach(HWND hwnd);
    // Removes the map entry only if it points to this object, so detaching a temporary cannot
    // unbind the permanent one. The window procedure stays as it is; UnsubclassWindow is the call
    // that restores it.
    HWND Detach();
    // Attaches, calls PreSubclassWindow, then routes the messages. The order gives
    // PreSubclassWindow a valid handle while the window still runs its old procedure, so messages
    // sent from there do not reach the message map.
    BOOL SubclassWindow(HWND hwnd);
    // FALSE covers two cases: no control with this id, or a control that already has a permanent
    // object.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Restores the saved procedure before Detach clears the handle needed for that. The window
    // lives on, and the caller gets its handle, or null if there was none.
    HWND UnsubclassWindow();

    // Creation and destruction
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // The creation hook binds the window before its first message, so handlers for WM_NCCREATE and
    // WM_CREATE already run on this object. If PreCreateWindow refuses, PostNcDestroy is called
    // before FALSE is returned, so an object that deletes itself there must not be touched after a
    // failure.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
        int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    // Turns the corners into a position and a size: { 10, 20, 110, 70 } gives a window 100 wide
    // and 50 high at (10, 20). The id travels in the menu argument, where a child window keeps its
    // control id.
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
        CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    // A routed object may be deleted by PostNcDestroy before this returns. An object that is not
    // routed sees no WM_NCDESTROY, so it is detached here instead.
    virtual BOOL DestroyWindow();

    // Overridables
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means handled, with the answer in *pResult. On FALSE, WindowProc passes the message to
    // DefWindowProc and returns that result.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Calls the procedure saved in m_pfnSuper, which keeps a subclassed control's built-in
    // behaviour, or the system default when none was saved.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means consumed: the message is then neither translated nor dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // CreateWindowExW is called with the fields of cs, so changes made here to class, style, size
    // or parent take effect. The base supplies a default class when none is named; returning FALSE
    // cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Runs for created and subclassed windows alike. For a created one it comes before WM_CREATE,
    // so nothing built in OnCreate exists yet.
    virtual void PreSubclassWindow() { }
    // The last step of FinishNcDestroy, with the handle cleared and the map entry gone, which is
    // what lets an override delete the object. It also runs when PreCreateWindow refuses, with no
    // window ever made.
    virtual void PostNcDestroy() { }
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void DoDataExchange(CDataExchange* pDX) { }
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Reflection: hands the message being handled back to the child that sent it.
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = nullptr);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // From the target window up to hWndStop (owners included), until one consumes the message.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    BOOL PreTranslateInput(MSG* pMsg);
    BOOL IsDialogMessage(MSG* pMsg) { return ::IsDialogMessageW(m_hWnd, pMsg); }

    // Style and identity
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID);

    // Relatives
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, AfxSafeHwnd(pWndNewParent))); }
    // A child window has no owner, so this gives null where GetParent gives the parent.
    CWnd* GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER)); }
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, AfxSafeHwnd(pWnd)); }
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    // Writes the bare handle and makes no wrapper, so the result is not tied to the temporary map.
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    static CWnd* FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) { return FromHandle(::FindWindowW(lpszClassName, lpszWindowName)); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    static CWnd* WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }

    // Text
    void SetWindowText(LPCTSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    // nMaxCount includes the terminating null: a buffer of 8 takes at most 7 characters.
    // GetWindowTextLength leaves the null out, so add one when sizing a buffer from it.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const { return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount)); }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // 0 is both a valid number and the failure answer; lpTrans tells them apart. With bSigned, the
    // text -5 comes back as 4294967291 and has to be cast to int.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const { return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned); }
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    // Unchecks the whole id range before checking one button, so the ids of a group should be
    // consecutive.
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) { ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck); }
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam); }

    // Geometry and visibility
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    // A child's position is relative to its parent's client area, while GetWindowRect reports
    // screen coordinates, so convert between the two with the parent's ScreenToClient.
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) { ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint); }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Returns whether the window was visible before, not whether the call succeeded.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    // Ancestors count too: a child with WS_VISIBLE inside a hidden parent gives FALSE.
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const { ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), lpPoint, nCount); }
    // The rectangle is mapped as two points, its top-left and bottom-right corners, hence the
    // count of 2.
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, AfxSafeHwnd(pwndTo), reinterpret_cast<LPPOINT>(lpRect), 2); }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const { return ::GetWindowPlacement(m_hWnd, lpwndpl); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) { return ::SetWindowPlacement(m_hWnd, lpwndpl); }
    BOOL SetLayeredWindowAttributes(COLORREF crKey, BYTE bAlpha, DWORD dwFlags) { return ::SetLayeredWindowAttributes(m_hWnd, crKey, bAlpha, dwFlags); }

    // Painting
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, lpRect, bErase); }
    // Changes made while redrawing is off are not painted later by themselves; invalidate the
    // window after turning it on again.
    void SetRedraw(BOOL bRedraw = TRUE) { ::SendMessageW(m_hWnd, WM_SETREDRAW, bRedraw, 0); }
    // RDW_UPDATENOW in the default flags makes the window paint before the call returns, instead
    // of waiting for the queue.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
        UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Fonts and icons
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON hIcon, BOOL bBigIcon) { return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon))); }
    HICON GetIcon(BOOL bBigIcon) const { return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bBigIcon, 0)); }
    // TRUE removes nothing and adds WS_EX_ACCEPTFILES, FALSE does the reverse, so repeating a call
    // leaves the style unchanged.
    void DragAcceptFiles(BOOL bAccept = TRUE) { ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0); }

    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK) { return ::MessageBoxW(m_hWnd, lpszText, lpszCaption, nType); }

    // Input, timers and messages
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    // Reusing the id of a running timer replaces that timer. Without a callback the ticks arrive
    // as WM_TIMER.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) { return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer); }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::SendMessageW(m_hWnd, message, wParam, lParam); }
    // Returns before the message is handled, so lParam must not point to the caller's locals.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const { return ::PostMessageW(m_hWnd, message, wParam, lParam); }
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE);

    // Scroll bars of the window itself
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) { return ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw), TRUE; }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) { ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw); }
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos); }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }

    // The message being handled, for Default().
    LRESULT Default();

    // Handlers of the message map macros; each does what the window would do without it.
    afx_msg int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    // FALSE abandons the creation and makes CreateEx return FALSE; OnCreate does the same with -1.
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT) { return static_cast<BOOL>(Default()); }
    afx_msg void OnDestroy() { Default(); }
    // Clears the thread's m_pMainWnd if it is this object, and on the application's thread also
    // posts WM_QUIT with code 0. Default comes before FinishNcDestroy because it needs the handle
    // and the saved procedure. An override calls this last, since PostNcDestroy may delete the
    // object.
    afx_msg void OnNcDestroy();
    afx_msg void OnMove(int, int) { Default(); }
    afx_msg void OnSize(UINT, int, int) { Default(); }
    afx_msg void OnSizing(UINT, LPRECT) { Default(); }
    afx_msg void OnMoving(UINT, LPRECT) { Default(); }
    // An override has to validate the update region, as BeginPaint does, or WM_PAINT keeps coming.
    afx_msg void OnPaint() { Default(); }
    afx_msg void OnNcPaint() { Default(); }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd* pWnd, UINT);
    afx_msg void OnTimer(UINT_PTR) { Default(); }
    afx_msg void OnClose() { Default(); }
    afx_msg void OnShowWindow(BOOL, UINT) { Default(); }
    afx_msg void OnEnable(BOOL) { Default(); }
    afx_msg void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    afx_msg void OnActivateApp(BOOL, DWORD) { Default(); }
    afx_msg BOOL OnNcActivate(BOOL) { return static_cast<BOOL>(Default()); }
    afx_msg int OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
    afx_msg void OnSetFocus(CWnd*) { Default(); }
    afx_msg void OnKillFocus(CWnd*) { Default(); }
    // Not reached while the wait cursor is shown, as WindowProc then answers WM_SETCURSOR itself.
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    afx_msg void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    afx_msg void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) { Default(); }
    afx_msg LRESULT OnNcHitTest(CPoint) { return Default(); }
    afx_msg void OnStyleChanged(int, STYLESTRUCT*) { Default(); }
    afx_msg void OnCaptureChanged(CWnd*) { Default(); }
    afx_msg void OnCancelMode() { Default(); }
    afx_msg void OnSysCommand(UINT, LPARAM) { Default(); }
    afx_msg void OnContextMenu(CWnd*, CPoint) { Default(); }
    afx_msg void OnDropFiles(HDROP) { Default(); }
    afx_msg UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT);
    afx_msg void OnMeasureItem(int, LPMEASUREITEMSTRUCT);
    afx_msg void OnParentNotify(UINT, LPARAM) { Default(); }
    afx_msg void OnHScroll(UINT, UINT, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT, UINT, CScrollBar* pScrollBar);
    afx_msg void OnSettingChange(UINT, LPCTSTR) { Default(); }
    // Default resends the wParam and lParam recorded by AfxWndProc, so arguments changed by an
    // override before calling the base have no effect.
    afx_msg void OnMouseMove(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnRButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnMButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnMouseHover(UINT, CPoint) { Default(); }
    // Sent only after a TrackMouseEvent request, and each request yields one message, so ask again
    // when the mouse returns.
    afx_msg void OnMouseLeave() { Default(); }
    // The point is in screen coordinates, unlike those of the client-area button and move
    // handlers.
    afx_msg BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    afx_msg void OnNcMouseMove(UINT, CPoint) { Default(); }
    afx_msg void OnNcLButtonDown(UINT, CPoint) { Default(); }
    afx_msg void OnNcLButtonUp(UINT, CPoint) { Default(); }
    afx_msg void OnNcLButtonDblClk(UINT, CPoint) { Default(); }
    afx_msg void OnKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnKeyUp(UINT, UINT, UINT) { Default(); }
    afx_msg void OnChar(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSysKeyUp(UINT, UINT, UINT) { Default(); }
    afx_msg void OnSysChar(UINT, UINT, UINT) { Default(); }

protected:
    // These two run outside the class but need its protected steps: AfxWndProc calls
    // FinishNcDestroy, and AfxAdoptCreatingWindow calls RouteThroughAfx.
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend void AfxAdoptCreatingWindow(HWND, const CREATESTRUCTW&);

    // Points the window at AfxWndProc, keeping the procedure it had for DefWindowProc.
    void RouteThroughAfx();
    // The NCDESTROY end of the bond: the old procedure back, the handle out of the map.
    void FinishNcDestroy();

    // Not set when the window already ran AfxWndProc at routing time; saving that would make
    // DefWindowProc call AfxWndProc again without end.
    WNDPROC m_pfnSuper { nullptr };
    // True from RouteThroughAfx until UnsubclassWindow or FinishNcDestroy. DestroyWindow copies it
    // first, because the object may be gone after the window is.
    bool m_routed { false };

    DECLARE_MESSAGE_MAP()
};

// Insert-after positions for SetWindowPos.
extern const CWnd wndTop;
extern const CWnd wndBottom;
extern const CWnd wndTopMost;
extern const CWnd wndNoTopMost;

// The window procedure of every subclassed window.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
