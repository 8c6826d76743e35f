// Message map macros. Each entry carries a small function that cracks wParam and lParam into
// the handler's MFC signature, so handlers are type-checked where the map is written.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_SIZE()
//       ON_BN_CLICKED(IDC_PLAY, &CMyDlg::OnPlay)
//       ON_MESSAGE(WM_USER_FPS, &CMyDlg::OnUserFps)
//   END_MESSAGE_MAP()
//
// Handlers taking CDC* need the drawing classes (afx/AfxGdi.h) where the map is written.
#pragma once

#include "core/Geometry.h"
#include "user/WinUser.h"

// Marks message handlers in class declarations.
#define afx_msg

// The macros here are expanded only where a map is written, so names are enough for this header.
class CDC;
class CWnd;
class CScrollBar;

// The old WM_CTLCOLOR number, under which ON_WM_CTLCOLOR files every WM_CTLCOLOR* message.
constexpr UINT WM_CTLCOLOR = 0x0019;
// Reflected messages: a parent hands a child's notification back to the child as this + message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Leaves the access at protected, so members declared after it need their own specifier. The
// static function names this class's own map and lets derived maps link to it; the virtual one
// finds the map of the object's real class.
#define DECLARE_MESSAGE_MAP()                             \
protected:                                                \
    static const AFX_MSGMAP* GetThisMessageMap();         \
    const AFX_MSGMAP* GetMessageMap() const override;

// Opens a function and an array that END_MESSAGE_MAP closes, so only entries may stand between the
// two. ThisClass is the type the crackers cast their target to, which is why entries compile only
// inside a map. The tables are function-local statics, built on first use.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                              \
    {                                                                            \
        using ThisClass [[maybe_unused]] = theClass;                             \
        using TheBaseClass = baseClass;                                          \
        static const AFX_MSGMAP_ENTRY messageEntries_[] = {

// The all-zero entry ends the table. Registered-message entries also have message 0, so a walk
// must look further than that field, for instance at the function, to know the end. The base is
// stored as a function rather than a map address, so it doesn't matter which map is built first.
#define END_MESSAGE_MAP()                                                        \
            { 0, 0, 0, 0, nullptr, nullptr }                                     \
        };                                                                       \
        static const AFX_MSGMAP messageMap_ = { &TheBaseClass::GetThisMessageMap, &messageEntries_[0] }; \
        return &messageMap_;                                                     \
    }

// The cracker of one entry: `self` is the target, wParam/lParam the message's, `result` the answer.
#define AFX_MSG_CALL(...)                                                                                  \
    [](CCmdTarget* target_, UINT message_, WPARAM wParam, LPARAM lParam, LRESULT& result) -> bool {        \
        auto* self = static_cast<ThisClass*>(target_);                                                     \
        (void)self; (void)message_; (void)wParam; (void)lParam; (void)result;                              \
        __VA_ARGS__                                                                                        \
    }

// For messages told apart by number alone: code and both ids are 0. The body is variadic because
// the handler calls in it contain commas.
#define AFX_WM_ENTRY(message, ...) { message, 0, 0, 0, AFX_MSG_CALL(__VA_ARGS__) },

// The words are read as signed, since coordinates go negative on a monitor left of or above the
// main one: 0x0005FFFE is (-2, 5).
#define AFX_POINT_LPARAM CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))
// The object may be a temporary wrapper, which DeleteTempMaps frees, so handlers should keep the
// HWND and not the pointer.
#define AFX_WND_WPARAM CWnd::FromHandle(reinterpret_cast<HWND>(wParam))
#define AFX_WND_LPARAM CWnd::FromHandle(reinterpret_cast<HWND>(lParam))

// Window messages
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return true;)
// The handler's answer matters: FALSE here stops the window from being created.
#define ON_WM_NCCREATE() AFX_WM_ENTRY(WM_NCCREATE, result = self->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return true;)
// Entries for void handlers leave result as the dispatcher set it, and returning true marks the
// message handled.
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, self->OnDestroy(); return true;)
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, self->OnNcDestroy(); return true;)
#define ON_WM_MOVE() AFX_WM_ENTRY(WM_MOVE, self->OnMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return true;)
// Width and height are unsigned words, unlike the signed position in ON_WM_MOVE.
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return true;)
// The rectangle is the live one, so changes the handler makes to it take effect; TRUE reports the
// message as processed.
#define ON_WM_SIZING() AFX_WM_ENTRY(WM_SIZING, self->OnSizing(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); result = TRUE; return true;)
#define ON_WM_MOVING() AFX_WM_ENTRY(WM_MOVING, self->OnMoving(static_cast<UINT>(wParam), reinterpret_cast<LPRECT>(lParam)); result = TRUE; return true;)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, self->OnPaint(); return true;)
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, self->OnNcPaint(); return true;)
// A nonzero answer says the background is done; zero leaves it marked for erasing in the next
// paint.
#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, result = self->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(wParam))); return true;)
// One entry serves the whole WM_CTLCOLOR* family, so message_ has to be the real message number,
// not the one it is filed under. The difference gives the control type: WM_CTLCOLORSTATIC 0x0138
// minus WM_CTLCOLORMSGBOX 0x0132 is 6, CTLCOLOR_STATIC.
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, result = reinterpret_cast<LRESULT>(self->OnCtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), AFX_WND_LPARAM, message_ - WM_CTLCOLORMSGBOX)); return true;)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(wParam)); return true;)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, self->OnClose(); return true;)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(wParam), static_cast<UINT>(lParam)); return true;)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(wParam)); return true;)
// The low word is the activation state and the high word tells whether the window is minimized.
// The other window can be null.
#define ON_WM_ACTIVATE() AFX_WM_ENTRY(WM_ACTIVATE, self->OnActivate(LOWORD(wParam), AFX_WND_LPARAM, HIWORD(wParam)); return true;)
#define ON_WM_ACTIVATEAPP() AFX_WM_ENTRY(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(wParam), static_cast<DWORD>(lParam)); return true;)
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, result = self->OnNcActivate(static_cast<BOOL>(wParam)); return true;)
// The low word is the hit-test code and the high word the mouse message that caused the
// activation. The answer decides whether the window activates and whether the click is kept.
#define ON_WM_MOUSEACTIVATE() AFX_WM_ENTRY(WM_MOUSEACTIVATE, result = self->OnMouseActivate(AFX_WND_WPARAM, LOWORD(lParam), HIWORD(lParam)); return true;)
// The argument is the window losing the focus; in ON_WM_KILLFOCUS it is the one gaining it. Either
// can be null.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, self->OnSetFocus(AFX_WND_WPARAM); return true;)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, self->OnKillFocus(AFX_WND_WPARAM); return true;)
// TRUE ends the cursor search; FALSE lets it go on, so a handler that sets a cursor must return
// TRUE.
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, result = self->OnSetCursor(AFX_WND_WPARAM, LOWORD(lParam), HIWORD(lParam)); return true;)
// The handler answers by editing the structure in place, as it does for WM_WINDOWPOSCHANGING.
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return true;)
#define ON_WM_WINDOWPOSCHANGING() AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return true;)
#define ON_WM_WINDOWPOSCHANGED() AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam)); return true;)
// When wParam is FALSE, lParam points to a single RECT, which lines up with rgrc[0]; the handler
// must not touch the other fields then.
#define ON_WM_NCCALCSIZE() AFX_WM_ENTRY(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return true;)
// The point is in screen coordinates, so a handler has to convert it before comparing it with
// client rectangles.
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, result = self->OnNcHitTest(AFX_POINT_LPARAM); return true;)
#define ON_WM_STYLECHANGED() AFX_WM_ENTRY(WM_STYLECHANGED, self->OnStyleChanged(static_cast<int>(wParam), reinterpret_cast<STYLESTRUCT*>(lParam)); return true;)
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(AFX_WND_LPARAM); return true;)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, self->OnCancelMode(); return true;)
// The low four bits of the command are used by the system and aren't masked off here, so handlers
// compare nID & 0xFFF0.
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(wParam), lParam); return true;)
// A menu asked for by keyboard arrives as the point (-1, -1), which the signed reading preserves;
// the handler then picks its own place.
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, self->OnContextMenu(AFX_WND_WPARAM, AFX_POINT_LPARAM); return true;)
// The drop handle is passed on as it came, with no DragFinish here, so releasing it is up to the
// handler.
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, self->OnDropFiles(reinterpret_cast<HDROP>(wParam)); return true;)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, result = self->OnGetDlgCode(); return true;)
// The first argument is the control's id, or 0 when a menu item is to be drawn.
#define ON_WM_DRAWITEM() AFX_WM_ENTRY(WM_DRAWITEM, self->OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); result = TRUE; return true;)
#define ON_WM_MEASUREITEM() AFX_WM_ENTRY(WM_MEASUREITEM, self->OnMeasureItem(static_cast<int>(wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); result = TRUE; return true;)
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, self->OnParentNotify(static_cast<UINT>(wParam), lParam); return true;)
// The pointer is null for the window's own scroll bar. Otherwise it is whichever control sent the
// message, a slider included, so the CScrollBar type is not proof of its class. The position has
// only 16 bits; larger ranges need GetScrollInfo.
#define ON_WM_HSCROLL() AFX_WM_ENTRY(WM_HSCROLL, self->OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(AFX_WND_LPARAM)); return true;)
#define ON_WM_VSCROLL() AFX_WM_ENTRY(WM_VSCROLL, self->OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(AFX_WND_LPARAM)); return true;)
// The section name can be null, so handlers check it before comparing.
#define ON_WM_SETTINGCHANGE() AFX_WM_ENTRY(WM_SETTINGCHANGE, self->OnSettingChange(static_cast<UINT>(wParam), reinterpret_cast<LPCTSTR>(lParam)); return true;)

// Mouse and keyboard
#define AFX_MOUSE_ENTRY(message, handler) AFX_WM_ENTRY(message, self->handler(static_cast<UINT>(wParam), AFX_POINT_LPARAM); return true;)
// For client-area mouse messages wParam holds the MK_ key and button flags, and the point is in
// client coordinates.
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Double clicks reach only windows whose class has CS_DBLCLKS; others get a second button-down.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
// Hover and leave messages come only after a TrackMouseEvent request, which has to be made again
// after each one.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave(); return true;)
// The delta is signed and the point is in screen coordinates, unlike the other mouse entries. A
// wParam of 0xFF880008 gives flags 8 (MK_CONTROL) and delta -120, one notch towards the user.
#define ON_WM_MOUSEWHEEL() AFX_WM_ENTRY(WM_MOUSEWHEEL, result = self->OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam), AFX_POINT_LPARAM); return true;)
// Expands like AFX_MOUSE_ENTRY, but the values mean something else: wParam is the hit-test code,
// and the point is in screen coordinates.
#define AFX_NCMOUSE_ENTRY(message, handler) AFX_WM_ENTRY(message, self->handler(static_cast<UINT>(wParam), AFX_POINT_LPARAM); return true;)
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
// The low word of lParam is the repeat count and the high word holds the scan code and flags. In
// the high word, 0x4000 means the key was already down, which marks auto-repeat on a key-down.
#define AFX_KEY_ENTRY(message, handler) AFX_WM_ENTRY(message, self->handler(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)); return true;)
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// Here wParam is a character, one UTF-16 unit, while the key-down and key-up entries carry a
// virtual key code.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)

// Any message, by number
#define ON_MESSAGE(message, memberFxn) AFX_WM_ENTRY(message, result = (self->*(memberFxn))(wParam, lParam); return true;)
// The number is only known at run time, so the entry has message 0 and keeps the variable's
// address instead. The variable must therefore outlive the static table and hold the registered
// number before messages are dispatched.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    { 0, 0, 0, 0, AFX_MSG_CALL(result = (self->*(memberFxn))(wParam, lParam); return true;), &(nMessageVariable) },

// Commands (WM_COMMAND): wParam here is the command id
#define ON_COMMAND(id, memberFxn) { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AFX_MSG_CALL((self->*(memberFxn))(); return true;) },
// The handler decides: FALSE makes the entry count as not handled, so the command can be offered
// elsewhere.
#define ON_COMMAND_EX(id, memberFxn) { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AFX_MSG_CALL(return (self->*(memberFxn))(static_cast<UINT>(wParam)) != FALSE;) },
// Both ends belong to the range. The handler receives the id, so one function can serve, say, ids
// 100 to 109 and use id - 100 as an index.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    { WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(idLast), AFX_MSG_CALL((self->*(memberFxn))(static_cast<UINT>(wParam)); return true;) },
// Matches a control's notification code as well as its id; the handler takes no arguments.
#define ON_CONTROL(code, id, memberFxn) \
    { WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), AFX_MSG_CALL((self->*(memberFxn))(); return true;) },
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn) \
    { WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast), AFX_MSG_CALL((self->*(memberFxn))(static_cast<UINT>(wParam)); return true;) },

// BN_CLICKED is 0, so this makes the same entry as ON_COMMAND, and one handler can serve a button
// and a menu item that share an id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// Apart from clicks, plain push buttons send these notifications only with the BS_NOTIFY style.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
// Static controls report clicks only with the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
// EN_CHANGE comes after the new text is shown and EN_UPDATE just before, so resizing to fit the
// text belongs in the latter.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// The list box needs LBS_NOTIFY to send this, and a selection set with LB_SETCURSEL doesn't
// trigger it.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
// Sent for the user's choice, not for CB_SETCURSEL, so code that sets the selection must call its
// update itself.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
// A CBS_DROPDOWNLIST combo has no edit field and so never sends this.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)

// Notifications (WM_NOTIFY): wParam here is the control id, lParam the NMHDR
#define ON_NOTIFY(code, id, memberFxn)                                                                     \
    { WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                   \
        AFX_MSG_CALL((self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result); return true;) },
// Notification codes are often negative, hence the cast: NM_CLICK, -2, is stored as 0xFFFFFFFE.
// The handler gets the control id too, and FALSE leaves the notification unhandled.
#define ON_NOTIFY_EX(code, id, memberFxn)                                                                  \
    { WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id),                   \
        AFX_MSG_CALL(return (self->*(memberFxn))(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), &result) != FALSE;) },
// One handler for a run of controls; the id argument tells it which one sent the notification.
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                       \
    { WM_NOTIFY, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(idLast),               \
        AFX_MSG_CALL((self->*(memberFxn))(static_cast<UINT>(wParam), reinterpret_cast<NMHDR*>(lParam), &result); return true;) },

// Reflection: the control handles its own notification; wParam/lParam are the parent's message's
#define ON_NOTIFY_REFLECT(code, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AFX_MSG_CALL((self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result); return true;) },
// Returning FALSE from the handler leaves the notification unhandled by the control, so its parent
// can still have it.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn) \
    { WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0, AFX_MSG_CALL(return (self->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam), &result) != FALSE;) },
// The ids are 0 because the control is dealing with its own message. It is filed under 0xBC00 +
// 0x0111 = 0xBD11, which keeps it apart from a WM_COMMAND sent by the control's own children.
#define ON_CONTROL_REFLECT(code, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_MSG_CALL((self->*(memberFxn))(); return true;) },
#define ON_CONTROL_REFLECT_EX(code, memberFxn) \
    { WM_REFLECT_BASE + WM_COMMAND, static_cast<UINT>(code), 0, 0, AFX_MSG_CALL(return (self->*(memberFxn))() != FALSE;) },
// A null brush means the control has no colour of its own, and the message then counts as
// unhandled. The control type is worked out as in ON_WM_CTLCOLOR, so message_ must again be the
// real WM_CTLCOLOR* number.
#define ON_WM_CTLCOLOR_REFLECT()                                                                           \
    { WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, AFX_MSG_CALL(                                                \
        HBRUSH brush = self->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), message_ - WM_CTLCOLORMSGBOX); \
        result = reinterpret_cast<LRESULT>(brush); return brush != nullptr;) },
// Calls the class's DrawItem by name, the same method that CButton, the list classes and the combo
// box call from OnChildNotify.
#define ON_WM_DRAWITEM_REFLECT() \
    { WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, AFX_MSG_CALL(self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); result = TRUE; return true;) },
#define ON_WM_MEASUREITEM_REFLECT() \
    { WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, AFX_MSG_CALL(self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); result = TRUE; return true;) },
// No scroll bar argument is passed, since the target is the scroll bar itself.
#define ON_WM_HSCROLL_REFLECT() \
    { WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, AFX_MSG_CALL(self->HScroll(LOWORD(wParam), HIWORD(wParam)); return true;) },
#define ON_WM_VSCROLL_REFLECT() \
    { WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, AFX_MSG_CALL(self->VScroll(LOWORD(wParam), HIWORD(wParam)); return true;) },
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
