/*
 * Builds a combo box from three windows of its own: an edit for the text, a button that drops the
 * list, and a list box that holds the strings. The children are made while the window is being
 * created and deleted at WM_NCDESTROY, so calls outside that span reach only the values stored
 * here. A button click starts a short timer, the timer opens the list, and a selection closes it,
 * fills the edit and sends CBN_SELCHANGE to the parent. Edit height, button width and outline
 * thickness together decide the layout, the drop position and the painted area.
 */
#include "ThemeCombo.h"

#include "ThemeDraw.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CThemeCombo, CWnd)

BEGIN_MESSAGE_MAP(CThemeCombo, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CThemeCombo::CThemeCombo() { ResetSkin(); }

// The window is destroyed here, while the object is still a CThemeCombo, so that its own OnDestroy
// and WindowProc still run; in the base destructor they would no longer be reached.
CThemeCombo::~CThemeCombo()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

// Only stores the defaults and resets the button; the edit and the list are not told, and nothing
// is laid out or repainted. The constructor calls this before any child exists, hence the check on
// the button.
void CThemeCombo::ResetSkin()
{
    m_nFontSize = 12;
    m_nFontBold = 0;
    // Colours are written as 0xBBGGRR: the left-top edge 0xA47B4E below is red 0x4E, green 0x7B,
    // blue 0xA4.
    m_crFont = 0x000000;
    m_nOutlineThick = 1;
    // Both edge colours hold 3:1 against light dialog grounds, where the white body does not show.
    m_crOutlineLT = 0xA47B4E;
    m_crOutlineRB = 0x827E7C;
    m_crBack = 0xFFFFFF;
    m_crFrame = 0xC8C8C8;
    m_nAlignFormat = DT_CENTER | DT_VCENTER;
    m_nButtonWidth = 21;
    m_nEditHeight = 20;
    m_nListHeight = kMinListHeight;
    m_rcSkinPos.SetRect(-1, -1, -1, -1);
    m_nButtonImageId = 0;
    m_nButtonBlockCount = 4;
    if (m_pButton)
        m_pButton->ResetSkin();
}

// The children are created inside this call, through OnCreate, so strings can be added as soon as
// it succeeds.
BOOL CThemeCombo::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

// --- children -----------------------------------------------------------------------------

int CThemeCombo::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // CBS_DROPDOWNLIST is 3, the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2) together, so it
    // serves as the mask for the type. The CBS_SIMPLE test below is therefore true for a drop-down
    // list as well.
    const DWORD type = static_cast<DWORD>(cs->style) & CBS_DROPDOWNLIST;
    if (type & CBS_SIMPLE)
        m_nAlignFormat |= DT_CENTER;

    // Only the drop-down list type gets a read-only edit. If the edit or the button cannot be
    // created, -1 makes the creation of the whole combo box fail.
    m_pEdit = std::make_unique<CThemeEdit>();
    if (!m_pEdit->Create(WS_VISIBLE | WS_TABSTOP | ES_CENTER | (type == CBS_DROPDOWNLIST ? ES_READONLY : 0), CRect(0, 0, 40, 20), this,
            IDC_COMBO_EDIT)) {
        m_pEdit.reset();
        return -1;
    }
    ApplyEditStyle();

    m_pButton = std::make_unique<CThemeButton>();
    if (!m_pButton->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, m_nButtonWidth, m_nEditHeight - 2), this, IDC_COMBO_BUTTON)) {
        m_pButton.reset();
        return -1;
    }
    ApplyButtonLook();

    // Kept in a local until it is fully set up, so a notification that arrives meanwhile finds
    // m_pList null and is ignored by OnCommand. A list that cannot be created does not fail the
    // combo box: m_pList stays null, which is why its users check it.
    auto list = std::make_unique<CThemeListBox>();
    list->m_bPopup = 1;
    if (list->Create(WS_CHILD | WS_TABSTOP, CRect(0, 20, 100, 80), this, IDC_COMBO_LIST)) {
        // Directs the list's notifications to this window, where OnCommand handles them under
        // IDC_COMBO_LIST.
        list->SetNotifyWnd(this);
        list->SetOutlineAndColors(m_crOutlineLT, m_crOutlineRB, m_nOutlineThick, m_crFrame, m_crFrame);
        list->SetFontSize(m_nFontSize);
        list->SetFontBold(m_nFontBold);
        list->SetAlignFormat(m_nAlignFormat);
        list->ShowWindow(SW_HIDE);
        m_pList = std::move(list);
    }
    return 0;
}

// An image set before the button existed is put on it now; else the default look.
void CThemeCombo::ApplyButtonLook()
{
    // The stored id outlives the button: WM_NCDESTROY does not clear it, so a window created again
    // gets its image back. An image of a single block, or one that fails to load, leads to the
    // default look below.
    if (m_nButtonImageId && m_nButtonBlockCount > 1 && m_pButton->SetBackImage(m_nButtonImageId)) {
        m_pButton->SetBackImageBlockCount(m_nButtonBlockCount);
        m_pButton->SetCaption(L"");
        return;
    }
    m_pButton->SetBackColor(0xFBD3C1, kSkinKeyColor, kSkinKeyColor, kSkinKeyColor);
    m_pButton->SetCaption(L"Down");
    m_pButton->SetFontColor(0x5D3925, kSkinKeyColor, kSkinKeyColor, kSkinKeyColor);
    m_pButton->SetFontSize(12);
    m_pButton->SetFontBold(1);
}

// The timer is stopped so that a pending drop cannot open the list during destruction. The checks
// in the loop cover a child that was never created.
void CThemeCombo::OnDestroy()
{
    CWnd::OnDestroy();
    KillTimer(TIMER_COMBO_DROPDOWN);
    // Children go with this window, after it; their objects are deleted at WM_NCDESTROY.
    for (CWnd* child : { static_cast<CWnd*>(m_pEdit.get()), static_cast<CWnd*>(m_pButton.get()), static_cast<CWnd*>(m_pList.get()) })
        if (child && child->GetSafeHwnd())
            child->DestroyWindow();
}

// The base class handles the message first; at WM_NCDESTROY the child objects are then deleted.
// This touches members after the base call, so the object must not delete itself in PostNcDestroy.
// Later calls find null pointers: GetCount gives 0 and AddString gives CB_ERR.
LRESULT CThemeCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        m_pEdit.reset();
        m_pButton.reset();
        m_pList.reset();
    }
    return result;
}

// --- geometry -----------------------------------------------------------------------------

void CThemeCombo::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (cx <= 9 || cy <= 9)
        return;
    // A template gives the box the height of the edit part and the open list together.
    CRect window;
    // With an edit height of 20, a template height of 120 leaves 100 for the list, or
    // kMinListHeight if that is more, and the window shrinks to 20. The WM_SIZE of that move finds
    // 20 on both sides of the comparison and goes on to LayOut. A window lower than the edit
    // height keeps its height.
    GetWindowRect(&window);
    if (std::min(cy, m_nEditHeight) != window.Height()) {
        m_nListHeight = std::max(window.Height() - m_nEditHeight, kMinListHeight);
        if (CWnd* parent = GetParent())
            parent->ScreenToClient(&window);
        MoveWindow(window.left, window.top, window.Width(), m_nEditHeight, TRUE);
        return; // the move's own WM_SIZE lays out
    }
    LayOut();
}

// With a client width of 100 and the defaults (outline 1, button 21, edit height 20), the edit
// sits at 1, 3 with size 77 by 16, and the button at 78, 1 with size 21 by 18: the edit ends where
// the button starts. The list is moved too, even while hidden.
void CThemeCombo::LayOut()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int t = m_nOutlineThick;
    const int e = m_nEditHeight;
    const int b = m_nButtonWidth;
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->MoveWindow(client.left + t, client.top + t + 2, client.Width() - 2 * t - b, e - 2 * t - 2);
    if (m_pButton && m_pButton->GetSafeHwnd())
        m_pButton->MoveWindow(client.right - t - b, client.top + t, b, e - 2 * t);
    if (m_pList && m_pList->GetSafeHwnd())
        m_pList->MoveWindow(GetDropRect(), FALSE);
    Invalidate(FALSE);
}

// Gives screen coordinates, as the list is a popup. It opens below the edit part unless it would
// pass the bottom of the work area: with the window's top at 700, edit height 20, list height 100
// and a work area ending at 800, the bottom would be 820, so the list goes above, from 600 to 700.
CRect CThemeCombo::GetDropRect() const
{
    CRect window;
    GetWindowRect(&window);
    const int height = std::max(m_nListHeight, kMinListHeight);
    // The size field must be filled in before the call, or GetMonitorInfoW fails.
    MONITORINFO monitor { sizeof(MONITORINFO), {}, {}, 0 };
    ::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &monitor);
    CRect drop(window.left, window.top + m_nEditHeight, window.right, window.top + m_nEditHeight + height);
    if (drop.bottom > monitor.rcWork.bottom)
        drop.SetRect(window.left, window.top - height, window.right, window.top);
    return drop;
}

// --- painting -----------------------------------------------------------------------------

BOOL CThemeCombo::OnEraseBkgnd(CDC*) { return TRUE; }

// Paints only the top m_nEditHeight pixels. The outline goes on last, over the border that
// Rectangle draws with the DC's current pen.
void CThemeCombo::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect part(client.left, client.top, client.right, client.top + m_nEditHeight);
    CBrush back(m_crBack);
    CBrush* oldBrush = dc.SelectObject(&back);
    dc.Rectangle(part);
    dc.SelectObject(oldBrush);
    // One pixel is taken off right and bottom so that the lines fall on the last column and row: a
    // part of 100 by 20 gives a ring to 99, 19, and the next one inwards runs from 1, 1 to 98, 18.
    const CRect ring(part.left, part.top, part.right - 1, part.bottom - 1);
    for (int k = 0; k < m_nOutlineThick; ++k)
        gf_DrawRectOutline(ring.left + k, ring.top + k, ring.right - k, ring.bottom - k, m_crOutlineLT, m_crOutlineLT, m_crOutlineRB,
            m_crOutlineRB, &dc);
}

// --- the list -----------------------------------------------------------------------------

BOOL CThemeCombo::IsDropped() const { return m_pList && m_pList->GetSafeHwnd() && m_pList->IsWindowVisible(); }

// The position is worked out again at each opening, because the window may have moved without a
// change of size. The list takes the focus, so that losing it can serve as the signal to close.
void CThemeCombo::OpenList()
{
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    m_pList->MoveWindow(GetDropRect(), TRUE);
    m_pList->ShowWindow(SW_SHOWNORMAL);
    m_pList->SetFocus();
}

// Hiding comes first: IsDropped is then false, so a focus loss caused by the steps below does not
// close the list a second time.
void CThemeCombo::CloseList()
{
    if (!m_pList || !m_pList->GetSafeHwnd())
        return;
    m_pList->ShowWindow(SW_HIDE);
    InvalidateUnderList();
    if (CWnd* parent = GetParent())
        parent->SetFocus();
}

// The hidden list still reports its last rectangle, which is turned into the parent's coordinates
// so that the parent repaints what the list covered.
void CThemeCombo::InvalidateUnderList()
{
    CWnd* parent = GetParent();
    if (!parent || !m_pList || !m_pList->GetSafeHwnd())
        return;
    CRect under;
    m_pList->GetWindowRect(&under);
    parent->ScreenToClient(&under);
    parent->InvalidateRect(&under, TRUE);
}

// Callers must have checked m_pList. The text is read first; without a selection it stays empty
// and clears the edit. CloseList gives the focus to the parent, so the edit can take it only
// afterwards. The parent is notified last, so that its handler already reads the new text.
void CThemeCombo::ChooseFromList()
{
    CString text;
    const int selection = m_pList->GetCurSel();
    if (selection >= 0)
        m_pList->GetText(selection, text);
    CloseList();
    if (m_pEdit) {
        m_pEdit->SetText(text);
        if (CBaseEdit* inner = m_pEdit->GetInnerEdit(); inner && inner->GetSafeHwnd())
            inner->SetFocus();
    }
    NotifyParent(CBN_SELCHANGE);
}

void CThemeCombo::OnTimer(UINT_PTR id)
{
    if (id != TIMER_COMBO_DROPDOWN) {
        CWnd::OnTimer(id);
        return;
    }
    // Windows timers repeat, so this one is stopped before the list opens; each click drops the
    // list once.
    KillTimer(TIMER_COMBO_DROPDOWN);
    OpenList();
}

// Receives the notifications of the three children, told apart by their ids. TRUE ends the
// handling here, so they do not reach the base class.
BOOL CThemeCombo::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_COMBO_BUTTON:
        // A quick second click arrives as a double click; it is a click all the same.
        if ((HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED) && m_pList && m_pList->GetSafeHwnd()) {
            // Closing is immediate, but opening waits for the timer, so the list takes the focus
            // only after the button's click has been dealt with.
            if (IsDropped())
                CloseList();
            else
                SetTimer(TIMER_COMBO_DROPDOWN, kDropDelay);
        }
        return TRUE;
    case IDC_COMBO_LIST:
        if (!m_pList)
            return TRUE;
        // Losing the focus closes the list except while the pointer is over the button. There the
        // list must stay open: a click on the button would otherwise find it already closed and
        // drop it again instead of closing it.
        if (HIWORD(wParam) == LBN_SELCHANGE)
            ChooseFromList();
        else if (HIWORD(wParam) == LBN_KILLFOCUS && IsDropped() && !(m_pButton && m_pButton->IsHover()))
            CloseList();
        return TRUE;
    case IDC_COMBO_EDIT:
        // The edit's own notifications stop here.
        return TRUE;
    default:
        return CWnd::OnCommand(wParam, lParam);
    }
}

// Presses that land on the combo box itself, such as on its outline, put the caret in the edit.
void CThemeCombo::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_pEdit)
        if (CBaseEdit* inner = m_pEdit->GetInnerEdit(); inner && inner->GetSafeHwnd())
            inner->SetFocus();
    CWnd::OnLButtonDown(flags, point);
}

void CThemeCombo::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    // The button is left out for the same reason as in OnCommand: its click has to find the list
    // still open in order to close it.
    const bool toButton = newWnd && m_pButton && newWnd->GetSafeHwnd() == m_pButton->GetSafeHwnd();
    if (!toButton && IsDropped())
        CloseList();
}

// A child window has no owner, so the parent is used instead. The message has the form of a
// standard combo box notification, with the control id and code in wParam and the window in
// lParam, and it is sent, so the parent has handled it when this returns.
void CThemeCombo::NotifyParent(UINT code)
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner)
        owner = ::GetParent(m_hWnd);
    if (m_hWnd && owner && ::IsWindow(owner))
        ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// With three strings, -1 to 2 are accepted and 3 gives CB_ERR. A valid index takes the same path
// as a choice by the user: the list closes, the edit gets text and focus, and the parent receives
// CBN_SELCHANGE, which a standard combo box does not send for CB_SETCURSEL. A handler of that
// notification which sets an index again therefore re-enters itself. Index -1 only clears the
// edit.
int CThemeCombo::SetCurSel(int index)
{
    if (!m_pList || index < -1 || index >= m_pList->GetCount())
        return CB_ERR;
    const int result = m_pList->SetCurSel(index);
    if (index == -1) {
        if (m_pEdit)
            m_pEdit->SetText(L"");
        return result;
    }
    ChooseFromList();
    return result;
}

BOOL CThemeCombo::SetListAlpha(int alpha)
{
    // Only the low byte counts: 300 becomes 44, and 256 becomes 0, which is refused like 0 itself.
    const BYTE level = static_cast<BYTE>(alpha & 0xFF);
    if (!level || !m_pList || !m_pList->GetSafeHwnd())
        return FALSE;
    // The layered style has to be on the window before its alpha can be set.
    m_pList->ModifyStyleEx(0, WS_EX_LAYERED);
    return ::SetLayeredWindowAttributes(m_pList->GetSafeHwnd(), 0, level, LWA_ALPHA) ? TRUE : FALSE;
}

// --- the drop button's image --------------------------------------------------------------

void CThemeCombo::MeasureButtonImage()
{
    CBitmap image;
    BOOL loaded = FALSE;
    // A bitmap id takes precedence over a file, and a file name of three characters or fewer
    // counts as none. If nothing loads, the earlier sizes stay.
    if (m_nButtonImageId)
        loaded = image.LoadBitmap(m_nButtonImageId);
    else if (m_strButtonImageFile.GetLength() > 3)
        loaded = gf_LoadPictureFile(m_strButtonImageFile, &image);
    BITMAP info {};
    if (!loaded || !image.GetBitmap(&info) || m_nButtonBlockCount < 1)
        return;
    // One block gives the button its width, and the image height plus both outlines gives the edit
    // height: 84 by 18 with 4 blocks and an outline of 1 makes 21 and 20. LayOut takes the
    // outlines off again, so the button is exactly as high as the image.
    m_nButtonWidth = info.bmWidth / m_nButtonBlockCount;
    m_nEditHeight = info.bmHeight + 2 * m_nOutlineThick;
}

BOOL CThemeCombo::SetButtonImage(CString file)
{
    if (!m_pButton)
        return FALSE;
    const BOOL loaded = m_pButton->SetBackImage(file);
    if (loaded) {
        m_pButton->SetCaption(L"");
        m_strButtonImageFile = file;
        // Must be cleared before measuring, since an id would win over the file. A file that fails
        // to load leaves id, name and sizes as they were.
        m_nButtonImageId = 0;
        MeasureButtonImage();
        LayOut();
    }
    return loaded;
}

BOOL CThemeCombo::SetButtonImage(UINT bitmapId)
{
    if (!m_pButton)
        return FALSE;
    const BOOL loaded = m_pButton->SetBackImage(bitmapId);
    if (!loaded)
        return FALSE;
    m_pButton->SetCaption(L"");
    m_strButtonImageFile.Empty();
    m_nButtonImageId = bitmapId;
    MeasureButtonImage();
    CRect window;
    GetWindowRect(&window);
    // A taller window shrinks to the new edit height, and the WM_SIZE of that move lays out the
    // children.
    if (window.Height() > m_nEditHeight) {
        if (CWnd* parent = GetParent())
            parent->ScreenToClient(&window);
        MoveWindow(window.left, window.top, window.Width(), m_nEditHeight, TRUE);
    }
    return TRUE;
}

// The count divides the image width, so values below 1 are refused. The image is measured again:
// 84 pixels in 3 blocks instead of 4 widen the button from 21 to 28.
void CThemeCombo::SetButtonBlockCount(int count)
{
    if (count < 1)
        return;
    if (m_pButton)
        m_pButton->SetBackImageBlockCount(count);
    m_nButtonBlockCount = count;
    MeasureButtonImage();
    LayOut();
}

// --- outline ------------------------------------------------------------------------------

void CThemeCombo::SetOutline(COLORREF leftTop, COLORREF rightBottom, int thickness)
{
    m_crOutlineLT = leftTop;
    m_crOutlineRB = rightBottom;
    m_nOutlineThick = thickness;
    if (m_pList)
        m_pList->SetOutline(leftTop, rightBottom, thickness);
    // The thickness shifts the edit and the button inwards, so the children are laid out again;
    // the setters that change only colours do not need this.
    LayOut();
}

void CThemeCombo::SetOutlineAndFrame(COLORREF leftTop, COLORREF rightBottom, int thickness, COLORREF frame)
{
    m_crOutlineLT = leftTop;
    m_crOutlineRB = rightBottom;
    m_nOutlineThick = thickness;
    m_crFrame = frame;
    if (m_pList)
        m_pList->SetOutlineAndColors(leftTop, rightBottom, thickness, frame, m_crBack);
    LayOut();
}

// Changes the combo box's own ring; the list is not told, unlike in SetOutline.
void CThemeCombo::SetOutlineThick(int thickness)
{
    m_nOutlineThick = thickness;
    LayOut();
}

// --- forwarders ---------------------------------------------------------------------------

void CThemeCombo::SetToolTipText(CString text)
{
    if (m_pEdit)
        m_pEdit->SetToolTipText(text);
}

// The text goes to the inner edit, which can be missing even when m_pEdit is there, so both are
// checked.
void CThemeCombo::AddToolTipText(CString text)
{
    if (m_pEdit)
        if (CBaseEdit* inner = m_pEdit->GetInnerEdit())
            inner->AddToolTipText(text);
}

void CThemeCombo::UpdateToolTipText(CString text)
{
    if (m_pEdit)
        if (CBaseEdit* inner = m_pEdit->GetInnerEdit())
            inner->UpdateToolTipText(text);
}

void CThemeCombo::RemoveToolTip()
{
    if (m_pEdit)
        if (CBaseEdit* inner = m_pEdit->GetInnerEdit())
            inner->RemoveToolTip();
}

void CThemeCombo::SetText(CString text)
{
    if (m_pEdit)
        m_pEdit->SetText(text);
}

// Emptied first, so that without an edit the caller gets an empty string and not its old contents.
void CThemeCombo::GetText(CString& text) const
{
    text.Empty();
    if (m_pEdit)
        m_pEdit->GetText(text);
}

void CThemeCombo::SetFont(CFont* font)
{
    if (m_pEdit)
        m_pEdit->SetFont(font);
}

void CThemeCombo::SetEditSel(int start, int end)
{
    if (m_pEdit)
        m_pEdit->SetSel(start, end);
}

void CThemeCombo::SetEditFocus(BOOL focus)
{
    if (m_pEdit)
        m_pEdit->SetEditFocus(focus);
}

void CThemeCombo::ModifyEditStyle(DWORD remove, DWORD add)
{
    // The call is qualified so that CWnd's own version runs on the outer edit window. With no
    // flags passed, the frame is not recalculated.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->CWnd::ModifyStyle(remove, add);
}

// The strings live only in the list, so before creation and after destruction this stores nothing
// and returns CB_ERR.
int CThemeCombo::AddString(CString text) { return m_pList ? m_pList->AddString(text) : CB_ERR; }

int CThemeCombo::InsertString(int index, CString text) { return m_pList ? m_pList->InsertString(index, text) : CB_ERR; }

int CThemeCombo::DeleteString(int index) { return m_pList ? m_pList->DeleteString(index) : CB_ERR; }

// Gives 0 and not CB_ERR without a list, so a loop over the strings simply does not run.
int CThemeCombo::GetCount() const { return m_pList ? m_pList->GetCount() : 0; }

void CThemeCombo::GetLBText(int index, CString& text) const
{
    text.Empty();
    if (m_pList)
        m_pList->GetText(index, text);
}

// Passes the call to the list only; the edit's text and the parent's notification are handled in
// SetCurSel, not here.
int CThemeCombo::SelectString(int start, LPCTSTR text) { return m_pList ? m_pList->SelectString(start, text) : CB_ERR; }

int CThemeCombo::GetCurSel() const { return m_pList ? m_pList->GetCurSel() : CB_ERR; }

// --- skin setters: stored, then handed to the edit and the list ----------------------------

void CThemeCombo::SetBackColor(COLORREF color)
{
    // Stored even without children: OnCreate gives it to the new edit through ApplyEditStyle, and
    // OnPaint fills the body with it.
    m_crBack = color;
    if (m_pEdit)
        m_pEdit->SetBackColor(color);
    if (m_pList)
        m_pList->SetBackColor(color);
}

void CThemeCombo::SetFontColor(COLORREF color)
{
    m_crFont = color;
    if (m_pEdit)
        m_pEdit->SetFontColor(color);
    if (m_pList)
        m_pList->SetFontColor(color);
}

void CThemeCombo::SetFontSize(int size)
{
    m_nFontSize = size;
    if (m_pEdit)
        m_pEdit->SetFontSize(size);
    if (m_pList)
        m_pList->SetFontSize(size);
}

void CThemeCombo::SetFontBold(int bold)
{
    m_nFontBold = bold;
    if (m_pEdit)
        m_pEdit->SetFontBold(bold);
    if (m_pList)
        m_pList->SetFontBold(bold);
}

void CThemeCombo::SetOutlineColor(COLORREF color)
{
    // Nothing is invalidated here, so the combo box's own outline shows the new colour at its next
    // paint.
    m_crOutlineLT = m_crOutlineRB = color;
    if (m_pList)
        m_pList->SetOutlineColor(color);
}

void CThemeCombo::SetOutlineColors(COLORREF leftTop, COLORREF rightBottom)
{
    m_crOutlineLT = leftTop;
    m_crOutlineRB = rightBottom;
    if (m_pList)
        m_pList->SetOutlineColors(leftTop, rightBottom);
}

void CThemeCombo::SetOutlineLTColor(COLORREF color)
{
    m_crOutlineLT = color;
    if (m_pList)
        m_pList->SetOutlineLTColor(color);
}

void CThemeCombo::SetOutlineRBColor(COLORREF color)
{
    m_crOutlineRB = color;
    if (m_pList)
        m_pList->SetOutlineRBColor(color);
}

void CThemeCombo::SetFrameColor(COLORREF color)
{
    m_crFrame = color;
    if (m_pList)
        m_pList->SetFrameColor(color);
}

void CThemeCombo::SetAlignFormat(UINT format)
{
    // Applies to the list's lines; the edit is created with ES_CENTER and is not changed by this.
    m_nAlignFormat = format;
    if (m_pList)
        m_pList->SetAlignFormat(format);
}

// From here to SetRightGap the values are kept by the list alone. A call made before the list
// exists has no effect, and a window created again needs them set again.
void CThemeCombo::SetSelectFontColor(COLORREF color)
{
    if (m_pList)
        m_pList->SetSelectFontColor(color);
}

void CThemeCombo::SetSelectBackColor(COLORREF color)
{
    if (m_pList)
        m_pList->SetSelectBackColor(color);
}

void CThemeCombo::SetSelectColors(COLORREF font, COLORREF back)
{
    if (m_pList)
        m_pList->SetSelectColors(font, back);
}

void CThemeCombo::SetNormalBackColor(COLORREF color)
{
    if (m_pList)
        m_pList->SetNormalBackColor(color);
}

void CThemeCombo::SetNormal1BackColor(COLORREF color)
{
    if (m_pList)
        m_pList->SetNormal1BackColor(color);
}

void CThemeCombo::SetNormal2BackColor(COLORREF color)
{
    if (m_pList)
        m_pList->SetNormal2BackColor(color);
}

void CThemeCombo::SetNormalBackColors(COLORREF normal1, COLORREF normal2)
{
    if (m_pList)
        m_pList->SetNormalBackColors(normal1, normal2);
}

void CThemeCombo::SetItemHeight(int height)
{
    if (m_pList)
        m_pList->SetItemHeight(height);
}

void CThemeCombo::SetLeftGap(int gap)
{
    if (m_pList)
        m_pList->SetLeftGap(gap);
}

void CThemeCombo::SetRightGap(int gap)
{
    if (m_pList)
        m_pList->SetRightGap(gap);
}

// Shared by OnCreate and SetTextStyle, so a new edit and an existing one get the same values. The
// edit's own outline is switched off, because the combo box draws one ring around edit and button
// together.
void CThemeCombo::ApplyEditStyle()
{
    if (!m_pEdit)
        return;
    m_pEdit->SetBackColor(m_crBack);
    m_pEdit->SetFontSize(m_nFontSize);
    m_pEdit->SetFontColor(m_crFont);
    m_pEdit->SetFontBold(m_nFontBold);
    m_pEdit->SetOutlineThick(0);
}

// The members are set before ApplyEditStyle, which reads them and not the arguments.
void CThemeCombo::SetTextStyle(COLORREF font, COLORREF back, int size, int bold)
{
    m_crFont = font;
    m_crBack = back;
    m_nFontSize = size;
    m_nFontBold = bold;
    ApplyEditStyle();
    if (m_pList) {
        m_pList->SetFontColor(font);
        m_pList->SetBackColor(back);
        m_pList->SetFontSize(size);
        m_pList->SetFontBold(bold);
    }
}

void CThemeCombo::SetTextStyle(COLORREF font, COLORREF back, int size, int bold, UINT align)
{
    SetTextStyle(font, back, size, bold);
    SetAlignFormat(align);
}
