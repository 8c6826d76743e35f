/*
 * Edits one grid cell in a combo box placed over it and reports the result to the owner window.
 * The long constructor creates the window, fills the list and applies the key that opened the
 * editor. Keys that end the edit are noted and the focus is moved away; losing the focus then
 * leads to EndEdit, which notifies the owner once and posts the close. With an edit part, the
 * focus and the keys are in that child control, which passes on what concerns the combo. Once its
 * window is destroyed, the editor deletes itself.
 */
#include "BaseCombo.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CComboEdit, CEdit)
IMPLEMENT_DYNAMIC(CBaseCombo, CComboBox)

namespace {

// The control id Windows gives the edit part inside a combo box; subclassing finds it by this
// number.
constexpr UINT kComboEditId = 1001;
// Holds no combo type, so the caller's style must bring CBS_DROPDOWN or CBS_DROPDOWNLIST.
constexpr DWORD kComboStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL;

// The key codes from VK_PRIOR to VK_DOWN are consecutive and include End and Home, which stay with
// the text for moving the caret.
bool IsPageOrArrowKey(UINT key) { return key >= VK_PRIOR && key <= VK_DOWN && key != VK_END && key != VK_HOME; }
bool CtrlHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

} // namespace

// ---- CComboEdit ----

BEGIN_MESSAGE_MAP(CComboEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

CBaseCombo* CComboEdit::Combo() const { return dynamic_cast<CBaseCombo*>(GetParent()); }

// Key messages are dispatched here and reported as handled, so a surrounding dialog cannot take
// Tab, Enter or Escape for its own navigation before the edit part sees them.
BOOL CComboEdit::PreTranslateMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
        ::TranslateMessage(msg);
        ::DispatchMessageW(msg);
        return TRUE;
    case WM_SYSCHAR:
        return TRUE;
    default:
        return CEdit::PreTranslateMessage(msg);
    }
}

void CComboEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    if (CBaseCombo* combo = Combo())
        combo->EndEdit();
}

void CComboEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // With Ctrl held, the key goes to the combo, whose OnKeyDown leaves the cell; without it the
    // arrows work inside the text.
    if (IsPageOrArrowKey(key) && CtrlHeld() && GetDlgCtrlID() == static_cast<int>(kComboEditId)) {
        if (CWnd* combo = GetParent()) {
            combo->SendMessage(WM_KEYDOWN, key, MAKELPARAM(repeat, flags));
            return;
        }
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

void CComboEdit::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // These keys end the edit on release, in the combo's OnKeyUp.
    if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE) {
        if (CWnd* combo = GetParent()) {
            combo->SendMessage(WM_KEYUP, key, MAKELPARAM(repeat, flags));
            return;
        }
    }
    CEdit::OnKeyUp(key, repeat, flags);
}

// ---- CBaseCombo ----

BEGIN_MESSAGE_MAP(CBaseCombo, CComboBox)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, &CBaseCombo::OnFocusLeft)
END_MESSAGE_MAP()

CBaseCombo::CBaseCombo() = default;

CBaseCombo::CBaseCombo(CWnd* owner, const RECT& rect, DWORD style, UINT id, int row, int col, const CStringArray& choices, CString text,
    UINT firstKey)
    : m_sInitText(text)
    , m_nRow(row)
    , m_nCol(col)
    // Only the Enter that opened the editor is swallowed; a letter or a click opens it with the
    // user's first Enter ending it.
    , m_bIgnoreFirstEnter(firstKey == VK_RETURN)
    , m_hOwner(owner ? owner->GetSafeHwnd() : nullptr)
{
    CRect box(rect);
    const int cellHeight = box.Height();
    // The height given to a combo box includes its dropped list, hence the extra lines below the
    // cell.
    box.bottom += ::GetSystemMetrics(SM_CYHSCROLL) + m_nNumLines * cellHeight;
    if (!owner || !Create(style | kComboStyle, box, owner, id))
        return;
    // Set only once the window exists. From here on PostNcDestroy deletes the object, which must
    // not happen when Create fails inside the constructor.
    m_bHeapEditor = true;
    for (INT_PTR i = 0; i < choices.GetSize(); ++i)
        AddString(choices[i]);
    FitWidth(box, choices, cellHeight);

    // A choice equal to the text, whatever its case, is selected; a longer choice that merely
    // begins with it never is. Anything else stands in the edit part as typed.
    const int found = FindExactChoice(choices, text);
    // The index in the choices serves as the list index, which holds only while the style does not
    // include CBS_SORT.
    if (found >= 0)
        SetCurSel(found);
    else
        SetWindowText(text);

    // CBS_DROPDOWNLIST contains the bit of CBS_DROPDOWN, so the whole value is compared. A
    // drop-down list has no edit part to subclass or type into.
    if ((style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
        SetFocus();
        return;
    }
    // Must come before the focus moves in, so that the edit part's own handlers see the keys and
    // the loss of focus.
    m_edit.SubclassDlgItem(kComboEditId, this);
    SetFocus();
    StartWithKey(firstKey);
}

CBaseCombo::~CBaseCombo() { *m_alive = false; }

int CBaseCombo::FindExactChoice(const CStringArray& choices, const CString& text)
{
    for (INT_PTR i = 0; i < choices.GetSize(); ++i)
        if (choices[i].CompareNoCase(text) == 0)
            return static_cast<int>(i);
    return -1;
}

// Wide enough for the widest choice with a blank either side and the list's scroll bar; the
// selection field as high as the cell.
void CBaseCombo::FitWidth(CRect& rect, const CStringArray& choices, int cellHeight)
{
    CWnd* owner = CWnd::FromHandle(m_hOwner);
    CFont* font = owner ? owner->GetFont() : nullptr;
    int width = 0;
    {
        CClientDC dc(GetParent());
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        for (INT_PTR i = 0; i < choices.GetSize(); ++i)
            width = std::max(width, static_cast<int>(dc.GetTextExtent(choices[i]).cx));
        width += 2 * dc.GetTextExtent(CString(L" ")).cx + ::GetSystemMetrics(SM_CXVSCROLL);
        if (old)
            dc.SelectObject(old);
    }
    // A cell wider than the choices keeps its width; a narrower one grows to the right.
    if (rect.Width() < width)
        rect.right = rect.left + width;
    MoveWindow(&rect);
    if (font)
        SetFont(font);
    SetItemHeight(-1, static_cast<UINT>(std::max(cellHeight, 1)));
    SetDroppedWidth(static_cast<UINT>(width));
    SetHorizontalExtent(0);
}

// Carries on from the key that opened the editor. With "abc" in the cell, Enter or a click puts
// the caret at the end, Backspace leaves "ab", and 7 replaces the text with "7". Page, Home, End
// and arrow keys only select everything.
void CBaseCombo::StartWithKey(UINT firstKey)
{
    const int length = GetWindowTextLength();
    switch (firstKey) {
    case VK_LBUTTON:
    case VK_RETURN:
        SetEditSel(length, length);
        break;
    case VK_BACK:
        SetEditSel(length, length);
        m_edit.SendMessage(WM_CHAR, VK_BACK);
        break;
    default:
        SetEditSel(0, -1);
        if (firstKey < VK_PRIOR || firstKey > VK_DOWN)
            m_edit.SendMessage(WM_CHAR, firstKey);
        break;
    }
}

void CBaseCombo::Leave(UINT key)
{
    // The key has to be stored first: moving the focus can run EndEdit before SetFocus returns,
    // and EndEdit reports this value.
    m_nLastKey = key;
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

void CBaseCombo::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    switch (key) {
    case VK_TAB:
        Leave(VK_TAB);
        return;
    case VK_RETURN:
        // The release of the Enter that opened the editor arrives here too and would close it at
        // once.
        if (m_bIgnoreFirstEnter) {
            m_bIgnoreFirstEnter = FALSE;
            return;
        }
        Leave(VK_RETURN);
        return;
    case VK_ESCAPE:
        // The old text goes back before the focus moves, because EndEdit reads the window text.
        SetWindowText(m_sInitText);
        Leave(VK_ESCAPE);
        return;
    default:
        CComboBox::OnKeyUp(key, repeat, flags);
        return;
    }
}

void CBaseCombo::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (IsPageOrArrowKey(key) && (m_bExitOnArrows || CtrlHeld())) {
        Leave(key);
        return;
    }
    CComboBox::OnKeyDown(key, repeat, flags);
}

// A drop-down list's open list takes the focus here; that is still the combo's, and the end
// comes when the focus leaves the list too (OnFocusLeft).
void CBaseCombo::OnKillFocus(CWnd* newWnd)
{
    CComboBox::OnKillFocus(newWnd);
    if (IsDropDownList() && newWnd != this && !GetDroppedState())
        EndEdit();
}

BOOL CBaseCombo::OnFocusLeft()
{
    if (IsDropDownList())
        EndEdit();
    // FALSE lets the parent receive the notification as well.
    return FALSE;
}

void CBaseCombo::EndEdit()
{
    if (m_bEnded || !GetSafeHwnd())
        return;
    // Set before the owner is told, since its handler may move the focus and lead back here; the
    // owner hears of the end only once.
    m_bEnded = true;
    ST_GRID_DISPINFO info;
    GetWindowText(info.item.text);
    info.hdr = { m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_ENDLABELEDIT };
    info.item.row = m_nRow;
    info.item.col = m_nCol;
    info.item.mask = GRID_ITEM_TEXT | GRID_ITEM_DATA;
    info.item.data = static_cast<LPARAM>(m_nLastKey);
    // Copied to locals because the object may be gone when SendMessageW returns. The shared flag
    // outlives it and is tested before the handle. The close is posted, so the window is not torn
    // down inside its own focus handler.
    const HWND self = m_hWnd;
    const std::shared_ptr<bool> alive = m_alive;
    if (m_hOwner && ::IsWindow(m_hOwner))
        ::SendMessageW(m_hOwner, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    // The owner may have destroyed the editor while it was told.
    if (*alive && ::IsWindow(self))
        ::PostMessageW(self, WM_CLOSE, 0, 0);
}

// The last call a window object gets. An editor created by the long constructor must therefore
// come from new, and its creator must not delete it.
void CBaseCombo::PostNcDestroy()
{
    if (m_bHeapEditor)
        delete this;
}
