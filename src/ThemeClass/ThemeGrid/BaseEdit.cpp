/*
 * Runs an edit control that treats Esc, Tab and Enter as the end of editing. For an in-place
 * editor, the constructor applies the key that opened it, then messages arrive through WindowProc.
 * A finishing key is recorded by Leave, which moves the focus to the parent; the resulting
 * WM_KILLFOCUS calls EndEdit, which notifies the owner and posts WM_CLOSE. Destruction of the
 * window then ends in PostNcDestroy, which deletes the object, so an in-place editor must be
 * allocated with new.
 */
#include "BaseEdit.h"

IMPLEMENT_DYNAMIC(CBaseEdit, CEdit)

namespace {

constexpr DWORD kInPlaceStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;

bool IsPageOrArrowKey(WPARAM key) { return key == VK_PRIOR || key == VK_NEXT || (key >= VK_LEFT && key <= VK_DOWN); }

} // namespace

// The opening key sets the selection: with "abc", a click or Enter puts the caret after the c,
// Backspace leaves "ab", and typing x replaces everything with "x". Opening by mouse also leaves
// the plain arrow keys to move the caret.
CBaseEdit::CBaseEdit(CWnd* parent, const RECT& rect, DWORD style, UINT id, int row, int column, CString text, UINT firstKey)
    : m_bInPlace(1), m_nRow(row), m_nColumn(column), m_strInitText(text), m_bEndOnArrow(firstKey != VK_LBUTTON), m_rcCell(rect)
{
    if (!Create(style | kInPlaceStyle, rect, parent, id))
        return;
    SetFont(parent->GetFont());
    SetWindowText(text);
    SetFocus();
    const int length = text.GetLength();
    switch (firstKey) {
    case VK_LBUTTON:
    case VK_RETURN:
        SetSel(length, length);
        break;
    case VK_BACK:
        SetSel(length, length);
        SendMessage(WM_CHAR, VK_BACK);
        break;
    case VK_TAB:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        SetSel(0, -1);
        break;
    default:
        SetSel(0, -1);
        SendMessage(WM_CHAR, firstKey);
        break;
    }
}

CBaseEdit::~CBaseEdit() { *m_alive = false; }

void CBaseEdit::AddToolTipText(CString text) { m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text); }

void CBaseEdit::UpdateToolTipText(CString text) { m_ToolTip.ReplaceTipText(text); }

void CBaseEdit::SetToolTipText(CString text)
{
    if (m_ToolTip.GetSafeHwnd())
        UpdateToolTipText(text);
    else
        AddToolTipText(text);
}

void CBaseEdit::RemoveToolTip()
{
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.OnOwnerDestroy();
}

BOOL CBaseEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_SYSCHAR)
        return TRUE;
    return CEdit::PreTranslateMessage(msg);
}

void CBaseEdit::Leave(int key)
{
    // Store the key first: SetFocus sends WM_KILLFOCUS before it returns, and EndEdit reports this
    // value.
    m_nLastKey = key;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

void CBaseEdit::Widen()
{
    CString text;
    GetWindowText(text);
    text += L"  ";
    CWindowDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    if (m_rcCell.Width() >= width)
        return;
    CRect parentClient;
    GetParent()->GetClientRect(&parentClient);
    // The editor only grows. With left at 100 and a needed width of 90, right becomes 190, or 170
    // if the parent's client area ends there.
    m_rcCell.right = std::min(m_rcCell.left + width, parentClient.right);
    MoveWindow(&m_rcCell, TRUE);
}

void CBaseEdit::OnChar(UINT ch, LPARAM lParam)
{
    switch (ch) {
    case VK_ESCAPE:
        SetWindowText(m_strInitText);
        Leave(VK_ESCAPE);
        return;
    case VK_TAB:
    case VK_RETURN:
        Leave(static_cast<int>(ch));
        return;
    default:
        CEdit::WindowProc(WM_CHAR, ch, lParam);
        if (m_bInPlace && GetSafeHwnd())
            Widen();
        return;
    }
}

void CBaseEdit::EndEdit()
{
    if (!m_bInPlace || m_bEnded || !GetSafeHwnd())
        return;
    // Set before notifying, since the owner may move the focus and so re-enter here.
    m_bEnded = true;
    ST_GRID_DISPINFO info;
    GetWindowText(info.item.text);
    info.hdr = { m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_ENDLABELEDIT };
    info.item.row = m_nRow;
    info.item.col = m_nColumn;
    info.item.mask = GRID_ITEM_TEXT | GRID_ITEM_DATA;
    info.item.data = m_nLastKey;
    const HWND self = m_hWnd;
    // This copy keeps the flag readable even after the editor is deleted.
    const std::shared_ptr<bool> alive = m_alive;
    // A child window has no GW_OWNER window, so the parent normally receives the notification.
    HWND owner = ::GetWindow(self, GW_OWNER);
    if (!owner)
        owner = ::GetParent(self);
    if (owner)
        ::SendMessageW(owner, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // The owner may have destroyed the editor while it was told.
    if (*alive && ::IsWindow(self))
        ::PostMessageW(self, WM_CLOSE, 0, 0);
}

LRESULT CBaseEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
        break;
    case WM_GETDLGCODE:
        // Without this, a dialog would take Tab, Enter and Esc for itself and OnChar would not see
        // them.
        return DLGC_WANTALLKEYS;
    case WM_CHAR:
        OnChar(static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_KEYDOWN:
        if (m_bInPlace && IsPageOrArrowKey(wParam) && (m_bEndOnArrow || ::GetKeyState(VK_CONTROL) < 0)) {
            Leave(static_cast<int>(wParam));
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // The base class runs first because the object may be gone after EndEdit.
        LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        // Nothing of the object is touched once EndEdit has told the owner.
        if (m_bInPlace)
            EndEdit();
        return result;
    }
    case WM_SIZE: {
        LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        if (m_ToolTip.GetSafeHwnd() && LOWORD(lParam) > 7 && HIWORD(lParam) > 7)
            UpdateToolTipText(m_ToolTip.GetTipText());
        return result;
    }
    case WM_DESTROY: {
        LRESULT result = CEdit::WindowProc(message, wParam, lParam);
        RemoveToolTip();
        return result;
    }
    default:
        break;
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

void CBaseEdit::PostNcDestroy()
{
    if (m_bInPlace)
        delete this;
}
