/*
 * Shows a skinned list whose rows live in a child CListBox, which stores the texts, item data and
 * heights and doubles as the scroll bar. That child's top index is the scroll position: the wheel
 * and SetTopIndex change it, and its own scrolling is posted back to the control as WM_VSCROLL,
 * after which the rows are repainted. The selection and the marks are kept by the control itself,
 * and clicks change them before a WM_COMMAND goes to the notify window. The child exists only
 * between OnCreate and WM_NCDESTROY, so rows can be added only once the window has been created.
 */
#include "ThemeListBox.h"

#include "ThemeDraw.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CThemeListBox, CWnd)

namespace {

// The inner list box's style: WS_VISIBLE, WS_VSCROLL, WS_TABSTOP, LBS_NOINTEGRALHEIGHT.
constexpr DWORD kInnerListStyle = 0x10210100;
constexpr wchar_t kOwnerProperty[] = L"ThemeListBoxOwner";
constexpr wchar_t kInnerProcProperty[] = L"ThemeListBoxInnerProc";

// The inner list box tells the control about its scrolling before it scrolls.
LRESULT CALLBACK InnerListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Read before the WM_NCDESTROY branch removes the property, so that this last message still
    // reaches the earlier procedure.
    auto previous = reinterpret_cast<WNDPROC>(::GetPropW(hwnd, kInnerProcProperty));
    // Posted, not sent: the owner handles it after the list box has scrolled and then reads the
    // new top index.
    if (message == WM_VSCROLL)
        if (auto owner = static_cast<HWND>(::GetPropW(hwnd, kOwnerProperty)))
            ::PostMessageW(owner, WM_VSCROLL, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropW(hwnd, kInnerProcProperty);
        ::RemovePropW(hwnd, kOwnerProperty);
    }
    return previous ? ::CallWindowProcW(previous, hwnd, message, wParam, lParam) : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

BEGIN_MESSAGE_MAP(CThemeListBox, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CThemeListBox::CThemeListBox() { ResetSkin(); }

// The window is destroyed while the members and this class's handlers still exist, because
// OnDestroy and the WM_NCDESTROY branch of WindowProc use both.
CThemeListBox::~CThemeListBox()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

// Also run by the constructor, before there is a window, so it touches only fields and bitmaps and
// repaints nothing. It turns marking off and drops the marks; EnableMultiSelect has to be called
// again to get them back.
void CThemeListBox::ResetSkin()
{
    m_nScrollBarShown = 0;
    m_nFontSize = 12;
    m_nAlignFormat = DT_VCENTER;
    m_nFontBold = 0;
    // Every row text holds 4.5:1 against both row fills; the selected row's against its fill.
    m_crFontState1 = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crFontState2 = 0x00696C;
    // A COLORREF is 0x00BBGGRR, so this is a red: red 0xCD, green and blue 0x0D.
    m_crFontState3 = 0x0D0DCD;
    m_crSelectFont = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_crSelectBack = 0xA97E2A;
    m_crNormal1Back = 0xFFFFFF;
    m_crNormal2Back = 0xFFE6D2;
    m_crFrame = 0xC8C8C8;
    m_nItemHeight = 16;
    m_nLeftGap = 2;
    m_nRightGap = 2;
    m_nOutlineThick = 1;
    m_crOutlineLT = 0xA47B4E;
    m_crOutlineRB = 0xC8C3C0;
    m_crBack = 0xE1EAE7;
    m_nVScroll = 1;
    m_rcSkinPos.SetRect(-1, -1, -1, -1);
    m_bmpTop.DeleteObject();
    m_bmpMiddle.DeleteObject();
    m_bmpBottom.DeleteObject();
    m_bmpCheck.DeleteObject();
    m_nImageMode = 0;
    m_nSingleSelection = 1;
    m_nCheckImage = 0;
    m_ptHover = CPoint(-1, -1);
    m_nPressed = 0;
    m_rcHover.SetRectEmpty();
    m_bMarks = false;
    m_Marks.clear();
    m_nTextMargin = 10;
}

BOOL CThemeListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    // The target and the id are set before the window is made, so that a notification raised
    // during creation already has both.
    SetNotifyWnd(parent);
    m_nControlId = id;
    // A pop-up is a top-level window: CWnd::Create would make it a child.
    if (m_bPopup)
        return CreateEx(0, nullptr, nullptr, style, rect, parent, id);
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

BOOL CThemeListBox::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    if (m_bPopup) {
        // WS_CHILD and WS_POPUP exclude each other, so the one is cleared as the other is set.
        cs.style = (cs.style & ~WS_CHILD) | WS_POPUP;
        // For a window that is not a child this field is a menu handle, and the control id passed
        // to CreateEx would be taken for one. Notifications use m_nControlId, so they still carry
        // the id.
        cs.hMenu = nullptr;
    }
    return TRUE;
}

// Keeps the handle instead of the CWnd pointer, so that Notify can test with IsWindow whether the
// target still exists. A null window turns the notifications off.
void CThemeListBox::SetNotifyWnd(CWnd* wnd) { m_hNotifyWnd = wnd ? wnd->GetSafeHwnd() : nullptr; }

int CThemeListBox::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto inner = std::make_unique<CListBox>();
    // The rectangle is only a placeholder: LayoutScrollBar puts the list box in place at the first
    // WM_SIZE above 20 by 20. On failure -1 ends the creation of the whole control.
    if (!inner->Create(kInnerListStyle, CRect(10, 10, 30, 30), this, IDC_INNER_LISTBOX))
        return -1;
    // The style contains WS_VISIBLE, but the list box may show only when the rows overflow;
    // UpdateScrollBar decides that later.
    inner->ShowWindow(SW_HIDE);
    inner->SetItemHeight(0, static_cast<UINT>(m_nItemHeight));
    // Both properties must be in place before the procedure is replaced, since InnerListProc looks
    // them up on each message it gets.
    const HWND hwnd = inner->GetSafeHwnd();
    ::SetPropW(hwnd, kOwnerProperty, m_hWnd);
    ::SetPropW(hwnd, kInnerProcProperty, reinterpret_cast<HANDLE>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC)));
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&InnerListProc));
    // The member is set last, so the item methods never see a list box that is only half set up;
    // on an early return the local pointer deletes it.
    m_pInnerList = std::move(inner);
    return 0;
}

void CThemeListBox::OnDestroy()
{
    CWnd::OnDestroy();
    // The inner list box goes with this window, after it: its object is deleted at WM_NCDESTROY.
    if (m_pInnerList && m_pInnerList->GetSafeHwnd())
        m_pInnerList->DestroyWindow();
    m_ToolTip.OnOwnerDestroy();
}

// --- items --------------------------------------------------------------------------------

int CThemeListBox::RowHeight() const
{
    if (!m_pInnerList)
        return m_nItemHeight;
    // At least 1, because the height is used as a divisor when a y position is turned into a row,
    // and a failed call gives a negative value.
    return std::max(m_pInnerList->GetItemHeight(0), 1);
}

int CThemeListBox::AddString(CString text) { return AddString(text, 0); }

int CThemeListBox::AddString(CString text, DWORD data)
{
    if (!m_pInnerList)
        return LB_ERR;
    // The inner style has no sort flag, so the row goes to the end. A negative result is an error
    // and leaves marks and scroll bar alone.
    const int index = m_pInnerList->AddString(text);
    if (index < 0)
        return index;
    m_pInnerList->SetItemData(index, data);
    m_pInnerList->SetItemHeight(index, static_cast<UINT>(m_nItemHeight));
    // m_Marks runs parallel to the rows while marking is on: each new row gets a cleared entry at
    // its own index, and the later marks move along with their rows.
    if (m_bMarks)
        m_Marks.insert(m_Marks.begin() + std::min<size_t>(static_cast<size_t>(index), m_Marks.size()), BYTE { 0 });
    UpdateScrollBar();
    Invalidate(FALSE);
    return index;
}

int CThemeListBox::InsertString(int index, CString text)
{
    if (!m_pInnerList)
        return LB_ERR;
    // An index of -1 appends, as in any Win32 list box. The result is the real position, and the
    // mark is inserted there, not at the requested index.
    const int at = m_pInnerList->InsertString(index, text);
    if (at >= 0 && m_bMarks)
        m_Marks.insert(m_Marks.begin() + std::min<size_t>(static_cast<size_t>(at), m_Marks.size()), BYTE { 0 });
    UpdateScrollBar();
    Invalidate(FALSE);
    return at;
}

int CThemeListBox::DeleteString(int index)
{
    if (!m_pInnerList)
        return LB_ERR;
    // The result is the number of rows left, or negative on failure; the mark is erased only when
    // the row really went, or the later marks would belong to the wrong rows.
    const int left = m_pInnerList->DeleteString(static_cast<UINT>(index));
    if (left >= 0 && m_bMarks && index >= 0 && static_cast<size_t>(index) < m_Marks.size())
        m_Marks.erase(m_Marks.begin() + index);
    UpdateScrollBar();
    Invalidate(FALSE);
    return left;
}

void CThemeListBox::ResetContent()
{
    if (m_pInnerList)
        m_pInnerList->ResetContent();
    // m_bMarks stays as it is, so rows added afterwards get entries again without another
    // EnableMultiSelect.
    m_Marks.clear();
}

int CThemeListBox::GetCount() const { return m_pInnerList ? m_pInnerList->GetCount() : 0; }

void CThemeListBox::GetText(int index, CString& text) const
{
    text.Empty();
    if (m_pInnerList && index >= 0 && index < GetCount())
        m_pInnerList->GetText(index, text);
}

// Copies at most size - 1 characters and returns the full length, so a caller can tell that the
// text was cut: "abcdef" with size 4 leaves "abc" and returns 6.
int CThemeListBox::GetText(int index, LPTSTR buffer, int size) const
{
    if (!buffer || size <= 0)
        return LB_ERR;
    // Terminated before the index is checked, so a bad index leaves an empty string and not old
    // buffer contents.
    buffer[0] = 0;
    if (!m_pInnerList || index < 0 || index >= GetCount())
        return LB_ERR;
    CString text;
    m_pInnerList->GetText(index, text);
    const int copied = std::min(text.GetLength(), size - 1);
    std::wmemcpy(buffer, static_cast<LPCWSTR>(text), static_cast<size_t>(copied));
    buffer[copied] = 0;
    return text.GetLength();
}

int CThemeListBox::SelectString(int start, LPCTSTR text)
{
    return m_pInnerList ? m_pInnerList->SelectString(start, text) : LB_ERR;
}

// Only stores the index: it sends no LBN_SELCHANGE and invalidates nothing, and it returns 1
// whatever the index.
int CThemeListBox::SetCurSel(int index)
{
    m_nCurSel = index;
    return 1;
}

int CThemeListBox::GetTopIndex() const { return m_pInnerList ? m_pInnerList->GetTopIndex() : 0; }

int CThemeListBox::SetTopIndex(int index)
{
    if (!m_pInnerList)
        return LB_ERR;
    const int result = m_pInnerList->SetTopIndex(index);
    // The list box limits the index to what it can scroll to, so the real top is read back and the
    // rows are repainted only if it moved.
    const int top = m_pInnerList->GetTopIndex();
    if (top != m_nLastTop) {
        m_nLastTop = top;
        Invalidate(FALSE);
    }
    return result;
}

// Item data of 0xFFFFFFFF cannot be told apart from LB_ERR, which is the result before creation
// and for a bad index.
DWORD CThemeListBox::GetItemData(int index) const
{
    return m_pInnerList ? static_cast<DWORD>(m_pInnerList->GetItemData(index)) : static_cast<DWORD>(LB_ERR);
}

void CThemeListBox::SetItemData(int index, DWORD data)
{
    if (!m_pInnerList)
        return;
    m_pInnerList->SetItemData(index, data);
    Invalidate(FALSE);
}

int CThemeListBox::GetItemHeight(int index) const { return m_pInnerList ? m_pInnerList->GetItemHeight(index) : m_nItemHeight; }

// Heights below 1 are ignored. In a list box without variable heights, setting index 0 changes all
// rows, so the overflow has to be worked out again.
void CThemeListBox::SetItemHeight(int height)
{
    if (height < 1)
        return;
    m_nItemHeight = height;
    if (m_pInnerList)
        m_pInnerList->SetItemHeight(0, static_cast<UINT>(height));
    UpdateScrollBar();
}

// --- marks --------------------------------------------------------------------------------

void CThemeListBox::EnableMultiSelect()
{
    // A second call must not run on, as the assign below would clear the marks already set.
    if (m_bMarks)
        return;
    m_bMarks = true;
    m_Marks.assign(static_cast<size_t>(GetCount()), BYTE { 0 });
}

// An index outside m_Marks counts as unmarked. The vector is empty until EnableMultiSelect, so
// before that this gives FALSE and SetMark does nothing.
BOOL CThemeListBox::GetMark(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_Marks.size() && m_Marks[static_cast<size_t>(index)] != 0;
}

void CThemeListBox::SetMark(int index, BOOL marked)
{
    if (index >= 0 && static_cast<size_t>(index) < m_Marks.size())
        m_Marks[static_cast<size_t>(index)] = marked ? 1 : 0;
}

// --- images -------------------------------------------------------------------------------

void CThemeListBox::SetBackImage(UINT bitmapId)
{
    m_nImageMode = 1;
    // With one background image a click moves the single selection; the variants with three images
    // switch to marks.
    m_nSingleSelection = 1;
    // A CBitmap must be empty before another bitmap is loaded into it, so the old one is deleted
    // first.
    m_bmpMiddle.DeleteObject();
    m_bmpMiddle.LoadBitmap(bitmapId);
}

void CThemeListBox::SetBackImages(UINT top, UINT middle, UINT bottom)
{
    m_nImageMode = 1;
    // Zero makes OnLButtonUp toggle the clicked row's mark and leave m_nCurSel alone. The marks
    // also need EnableMultiSelect, without which SetMark finds no entry.
    m_nSingleSelection = 0;
    m_bmpTop.DeleteObject();
    m_bmpMiddle.DeleteObject();
    m_bmpBottom.DeleteObject();
    m_bmpTop.LoadBitmap(top);
    m_bmpMiddle.LoadBitmap(middle);
    m_bmpBottom.LoadBitmap(bottom);
}

void CThemeListBox::LoadBackImage(CString file)
{
    m_nImageMode = 1;
    m_nSingleSelection = 1;
    m_bmpMiddle.DeleteObject();
    gf_LoadPictureFile(file, &m_bmpMiddle);
}

void CThemeListBox::LoadBackImages(CString top, CString middle, CString bottom)
{
    m_nImageMode = 1;
    m_nSingleSelection = 0;
    m_bmpTop.DeleteObject();
    m_bmpMiddle.DeleteObject();
    m_bmpBottom.DeleteObject();
    gf_LoadPictureFile(top, &m_bmpTop);
    gf_LoadPictureFile(middle, &m_bmpMiddle);
    gf_LoadPictureFile(bottom, &m_bmpBottom);
}

void CThemeListBox::SetCheckImage(UINT bitmapId)
{
    m_bmpCheck.DeleteObject();
    // Set only if the bitmap loaded. While it is set, mouse moves and presses redraw the whole
    // control and not just the hover rectangle.
    m_nCheckImage = m_bmpCheck.LoadBitmap(bitmapId) ? 1 : 0;
}

// --- tooltip, scroll bar, setters ---------------------------------------------------------

void CThemeListBox::SetToolTipText(CString text)
{
    if (!GetSafeHwnd())
        return;
    // While the tip has no window the text goes in through SetTipText with this window's handle as
    // id; afterwards only the text is replaced.
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeListBox::RemoveToolTip()
{
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.OnOwnerDestroy();
}

bool CThemeListBox::RowsOverflow() const
{
    if (!GetSafeHwnd())
        return false;
    CRect client;
    GetClientRect(&client);
    // With a client height of 102, an outline of 1 and rows of 16, 100 pixels are free: 6 rows
    // take 96 and fit, 7 take 112 and overflow. The product is 64-bit so that many rows cannot
    // overflow an int.
    return client.Height() - 2 * m_nOutlineThick < static_cast<long long>(RowHeight()) * GetCount();
}

BOOL CThemeListBox::UpdateScrollBar()
{
    const BOOL show = RowsOverflow() && m_nVScroll;
    m_nScrollBarShown = show;
    // ShowWindow is called only when the state differs, and SW_SHOWNA shows the list box without
    // activating it.
    if (m_pInnerList && m_pInnerList->GetSafeHwnd() && (m_pInnerList->IsWindowVisible() != FALSE) != (show != FALSE))
        m_pInnerList->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    return show;
}

void CThemeListBox::LayoutScrollBar()
{
    if (!m_pInnerList || !m_pInnerList->GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int t = m_nOutlineThick;
    // The list box is just one scroll bar wide and sits inside the outline at the right edge. Its
    // height equals that of the row area, so it scrolls by the same page as the painted rows.
    m_pInnerList->MoveWindow(client.right - t - kScrollBarWidth, client.top + t, kScrollBarWidth, client.Height() - 2 * t, TRUE);
}

void CThemeListBox::SetOutlineColors(COLORREF leftTop, COLORREF rightBottom)
{
    m_crOutlineLT = leftTop;
    m_crOutlineRB = rightBottom;
}

void CThemeListBox::SetOutline(COLORREF leftTop, COLORREF rightBottom, int thickness)
{
    SetOutlineColors(leftTop, rightBottom);
    m_nOutlineThick = thickness;
    // The scroll bar lies inside the outline, so a new thickness moves and resizes it.
    LayoutScrollBar();
}

void CThemeListBox::SetOutlineAndColors(COLORREF leftTop, COLORREF rightBottom, int thickness, COLORREF frame, COLORREF back)
{
    SetOutlineColors(leftTop, rightBottom);
    m_nOutlineThick = thickness;
    m_crFrame = frame;
    m_crBack = back;
    LayoutScrollBar();
}

void CThemeListBox::SetFontColors(COLORREF state1, COLORREF state2, COLORREF state3)
{
    m_crFontState1 = state1;
    m_crFontState2 = state2;
    m_crFontState3 = state3;
}

void CThemeListBox::SetItemColors(COLORREF state1, COLORREF state2, COLORREF state3, COLORREF normal1Back, COLORREF normal2Back)
{
    SetFontColors(state1, state2, state3);
    SetNormalBackColors(normal1Back, normal2Back);
}

void CThemeListBox::SetSelectColors(COLORREF font, COLORREF back)
{
    m_crSelectFont = font;
    m_crSelectBack = back;
}

void CThemeListBox::SetNormalBackColors(COLORREF normal1, COLORREF normal2)
{
    m_crNormal1Back = normal1;
    m_crNormal2Back = normal2;
}

void CThemeListBox::SetGaps(int left, int right)
{
    m_nLeftGap = left;
    m_nRightGap = right;
    if (GetSafeHwnd())
        Invalidate();
}

void CThemeListBox::SetVScroll(int on)
{
    // With 0 the scroll bar stays hidden even if the rows overflow, and GetRowsRect then gives its
    // width back to the rows.
    m_nVScroll = on;
    UpdateScrollBar();
}

// --- geometry -----------------------------------------------------------------------------

CRect CThemeListBox::GetRowsRect() const
{
    CRect rows;
    GetClientRect(&rows);
    rows.DeflateRect(m_nOutlineThick, m_nOutlineThick);
    // The same test as in UpdateScrollBar, made afresh, so the rectangle does not depend on when
    // the scroll bar was last updated.
    if (RowsOverflow() && m_nVScroll)
        rows.right -= kScrollBarWidth;
    return rows;
}

// Counts from the client's top edge and checks no range: the result can lie past the last row.
int CThemeListBox::ItemFromY(int y) const { return y / RowHeight() + GetTopIndex(); }

int CThemeListBox::ItemFromPoint(int x, int y) const
{
    const CRect rows = GetRowsRect();
    const int h = RowHeight();
    const int count = GetCount();
    // Walks the row slots on screen, not the items. With rows of 16 and an outline of 1, the slots
    // cover y 1 to 16, 17 to 32 and so on; y = 17 with top index 5 is item 6.
    for (int row = 0, top = rows.top; row < count && top < rows.bottom; ++row, top += h) {
        if (x >= rows.left && x <= rows.right && y >= top && y <= top + h - 1) {
            const int index = GetTopIndex() + row;
            // A slot below the last item is empty space and gives -1.
            return index < count ? index : -1;
        }
    }
    return -1;
}

CRect CThemeListBox::GetItemRect(int index) const
{
    const int top = GetTopIndex();
    // A row scrolled off above the top gives an empty rectangle, whereas an index past the last
    // row gives the whole row area.
    if (top < 0 || index < 0 || index < top)
        return CRect();
    const CRect rows = GetRowsRect();
    if (index >= GetCount())
        return rows;
    // With top index 3, rows of 16 and an outline of 1, index 5 gives y = 1 + 2 * 16 = 33 and a
    // bottom of 48. Rows below the visible area are not clipped to it.
    const int y = rows.top + (index - top) * RowHeight();
    return CRect(rows.left, y, rows.right, y + RowHeight() - 1);
}

// --- notifications ------------------------------------------------------------------------

void CThemeListBox::Notify(UINT code, LPARAM lParam)
{
    // Sent, not posted: the receiver's handler runs to its end before this returns and may even
    // destroy this control.
    if (m_hNotifyWnd && ::IsWindow(m_hNotifyWnd))
        ::SendMessageW(m_hNotifyWnd, WM_COMMAND, MAKEWPARAM(m_nControlId, code), lParam);
}

void CThemeListBox::SendSelChange() { NotifyWithHandle(LBN_SELCHANGE); }

void CThemeListBox::SendDblClk() { NotifyWithHandle(LBN_DBLCLK); }

void CThemeListBox::SendNotify(UINT code, int a, int b)
{
    if (!m_hNotifyWnd || !::IsWindow(m_hNotifyWnd))
        return;
    // NMHDR has to come first, since the receiver gets its address as lParam and finds a and b
    // behind it. The struct is on the stack, so it is valid only during the call.
    struct {
        NMHDR header;
        int a;
        int b;
    } note { { m_hWnd, m_nControlId, code }, a, b };
    ::SendMessageW(m_hNotifyWnd, WM_NOTIFY, m_nControlId, reinterpret_cast<LPARAM>(&note));
}

BOOL CThemeListBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_INNER_LISTBOX) {
        // The inner list box's other notifications end here, because the control sends its own for
        // selection and focus. LBN_ERRSPACE is negative, so it is cut to 16 bits to match the
        // HIWORD.
        if (HIWORD(wParam) == LBN_SELCANCEL || HIWORD(wParam) == LOWORD(LBN_ERRSPACE))
            NotifyWithHandle(HIWORD(wParam));
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

// --- messages -----------------------------------------------------------------------------

LRESULT CThemeListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEMOVE && !m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    // Once the tip has a window, it also hears of the owner's clicks and of changes to its
    // visibility, position and enabled state.
    if (m_ToolTip.GetSafeHwnd()) {
        switch (message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_SHOWWINDOW:
        case WM_WINDOWPOSCHANGED:
        case WM_ENABLE:
            m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
            break;
        default:
            break;
        }
    }
    // A pop-up list that goes away with the keyboard focus hands it back to its owner, so that
    // the keys do not go to a hidden window.
    if (message == WM_SHOWWINDOW && !wParam && m_bPopup && ::GetFocus() == m_hWnd && m_hNotifyWnd && ::IsWindow(m_hNotifyWnd))
        ::SetFocus(m_hNotifyWnd);
    if (message == WM_NCDESTROY) {
        // The base handles the message first; by then the inner window is gone and its object can
        // be deleted.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        m_pInnerList.reset();
        return result;
    }
    if (message == WM_VSCROLL) {
        // Posted by the inner list box as it scrolls: the rows follow its new top index.
        SetFocus();
        CRect rows;
        GetClientRect(&rows);
        // The right edge, where the scroll bar sits, is left out of the repaint.
        rows.right -= 30;
        InvalidateRect(&rows, TRUE);
        if (m_pInnerList)
            m_nLastTop = m_pInnerList->GetTopIndex();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// TRUE tells Windows that the background is done, which avoids flicker; the painting therefore has
// to cover the whole client area itself.
BOOL CThemeListBox::OnEraseBkgnd(CDC*) { return TRUE; }

void CThemeListBox::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (cx > 20 && cy > 20) {
        LayoutScrollBar();
        if (m_ToolTip.GetSafeHwnd())
            m_ToolTip.OnOwnerSize(cx, cy);
    }
}

// A null rectangle means the whole client area. UpdateWindow paints before returning, without
// waiting for the message queue.
void CThemeListBox::RedrawNow(const CRect* rect)
{
    InvalidateRect(rect, TRUE);
    UpdateWindow();
}

void CThemeListBox::OnLButtonDown(UINT flags, CPoint point)
{
    // Set before the redraw below, so that the paint already finds the pressed state. SetFocus
    // also makes OnSetFocus send LBN_SETFOCUS if the focus was elsewhere.
    m_nPressed = 1;
    SetFocus();
    if (m_nCheckImage)
        Invalidate(FALSE);
    else
        RedrawNow(&m_rcHover);
    CWnd::OnLButtonDown(flags, point);
}

void CThemeListBox::OnLButtonUp(UINT flags, CPoint point)
{
    m_nPressed = 0;
    // With rows of 16 and top index 3, y = 40 gives 2 + 3 = item 5. The release alone picks the
    // row, wherever the button went down.
    const int index = point.y / RowHeight() + GetTopIndex();
    if (index >= 0 && index < GetCount()) {
        if (m_nSingleSelection)
            m_nCurSel = index;
        else
            SetMark(index, !GetMark(index));
        // The new selection or mark shows at once.
        Invalidate(FALSE);
        // Comes after the change, so the receiver reads the new selection or mark.
        SendSelChange();
    }
    // The receiver may have destroyed the window in its handler, in which case the base must not
    // be called.
    if (GetSafeHwnd())
        CWnd::OnLButtonUp(flags, point);
}

void CThemeListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Only a double click on a row is reported. Windows sends down, up, double click, up, so
    // LBN_SELCHANGE has already gone out when LBN_DBLCLK follows.
    if (ItemFromPoint(point.x, point.y) >= 0)
        SendDblClk();
    if (GetSafeHwnd())
        CWnd::OnLButtonDblClk(flags, point);
}

void CThemeListBox::OnMouseMove(UINT flags, CPoint point)
{
    if (m_nCheckImage) {
        m_ptHover = point;
        RedrawNow(nullptr);
    } else if (!m_rcHover.PtInRect(point)) {
        CRect client;
        GetClientRect(&client);
        const int h = RowHeight();
        const int row = m_ptHover.y / h;
        m_rcHover.SetRect(0, h * row, client.right - 30, h * (row + 1));
        m_ptHover = point;
        RedrawNow(&m_rcHover);
    }
    CWnd::OnMouseMove(flags, point);
}

BOOL CThemeListBox::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    // Stays -1 when there is nothing to scroll: for a delta other than exactly one notch, and for
    // a notch up at top index 0.
    int wanted = -1;
    if (delta == -WHEEL_DELTA)
        wanted = GetTopIndex() + 1;
    else if (delta == WHEEL_DELTA)
        wanted = GetTopIndex() - 1;
    if (wanted >= 0 && m_pInnerList) {
        m_pInnerList->SetTopIndex(wanted);
        // Read back because the list box stops at its last possible top row; a notch there changes
        // nothing and repaints nothing.
        const int top = m_pInnerList->GetTopIndex();
        if (top != m_nLastTop) {
            m_nLastTop = top;
            Invalidate(FALSE);
        }
    }
    CWnd::OnMouseWheel(flags, delta, point);
    return TRUE;
}

void CThemeListBox::OnSetFocus(CWnd* oldWnd)
{
    CWnd::OnSetFocus(oldWnd);
    // lParam carries the window that lost the focus, or null if there is none known to this
    // thread.
    Notify(LBN_SETFOCUS, reinterpret_cast<LPARAM>(oldWnd ? oldWnd->GetSafeHwnd() : nullptr));
}

void CThemeListBox::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    // lParam carries the window that gets the focus; it is null when the focus leaves for another
    // application.
    Notify(LBN_KILLFOCUS, reinterpret_cast<LPARAM>(newWnd ? newWnd->GetSafeHwnd() : nullptr));
}
