// The skin's side of the grid: defaults, the skin font, the check images, the tooltip, the
// notifications to the owner and the message map.
#include "ThemeGrid.h"

#include "ThemeDraw.h"

// Routes window messages and edit commands to the grid's handlers, and holds the parts of the grid
// that face its surroundings. A check strip is first measured to find the width of one image, then
// loaded a second time to build the list in m_pCheckImageList, which replaces the earlier one only
// when complete. Mouse messages pass through WindowProc, which shows them to the tooltip before
// the message map sees them. Events go out the other way as WM_NOTIFY messages to the owner, or to
// the parent when there is no owner.
BEGIN_MESSAGE_MAP(CThemeGrid, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_SETFONT, &CThemeGrid::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CThemeGrid::OnGetFont)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_RBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_CAPTURECHANGED()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEWHEEL()
    AFX_WM_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange(); return true;)
    ON_WM_DESTROY()
    // In-place editing.
    ON_NOTIFY(LVN_ENDLABELEDIT, CThemeGrid::kEditorId, &CThemeGrid::OnEndLabelEdit)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CThemeGrid::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CThemeGrid::OnUpdateEditSelectAll)
    // Clipboard commands.
    ON_COMMAND(ID_EDIT_COPY, &CThemeGrid::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CThemeGrid::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CThemeGrid::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CThemeGrid::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CThemeGrid::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CThemeGrid::OnUpdateEditPaste)
END_MESSAGE_MAP()

void CThemeGrid::ResetSkin()
{
    // Only fields are set here: no font is built and nothing is redrawn. The system colours are
    // copies taken at the time of the call.
    m_nSkinFontSize = 12;
    m_crFixedText = GetSysColor(COLOR_WINDOWTEXT);
    m_crFixedBack = GetSysColor(COLOR_BTNFACE);
    m_crFixedFrameLT = GetSysColor(COLOR_BTNHIGHLIGHT);
    m_crFixedFrameRB = GetSysColor(COLOR_3DDKSHADOW);
    m_crNormalText = GetSysColor(COLOR_WINDOWTEXT);
    // A COLORREF is laid out as 0x00BBGGRR, so this is red 255, green 255, blue 224: a pale
    // yellow.
    m_crNormalBack = 0x00E0FFFF;
    m_crGridLine = 0x00C0C0C0;
    m_crBack = GetSysColor(COLOR_BTNSHADOW);
    m_rcSkinPos.SetRect(-1, -1, -1, -1);
}

void CThemeGrid::SetFontSize(int size)
{
    m_nSkinFontSize = size;
    ApplySkinFont(size);
}

// Unlike SetFontSize, this does not itself record the value in m_nSkinFontSize.
void CThemeGrid::SetFontHeight(int height) { ApplySkinFont(height); }

BOOL CThemeGrid::SetCheckImage(CString path)
{
    // This load serves only to measure the strip; zero sizes without LR_DEFAULTSIZE keep the
    // picture's own dimensions.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP info {};
    const bool read = bitmap && GetObjectW(bitmap, sizeof(BITMAP), &info);
    if (bitmap)
        DeleteObject(bitmap);
    // A strip narrower than two pixels holds no pair of images: the grid keeps what it had.
    if (!read || info.bmWidth / 2 < 1)
        return FALSE;
    // The strip holds two images side by side, so a 32-pixel strip gives images 16 pixels wide.
    return MakeCheckImageList(path, info.bmWidth / 2);
}

BOOL CThemeGrid::MakeCheckImageList(CString path, int imageWidth)
{
    if (imageWidth < 1)
        return FALSE;
    // Index -1 removes every image, so a failure after this point leaves the old list in place but
    // empty.
    if (m_pCheckImageList)
        m_pCheckImageList->Remove(-1);
    CBitmap picture;
    if (!gf_LoadPictureFile(path, &picture)) {
        // An unreadable picture leaves an empty list: no check images and no drawn boxes.
        if (!m_pCheckImageList)
            m_pCheckImageList = std::make_unique<CImageList>();
        return FALSE;
    }
    BITMAP info {};
    picture.GetBitmap(&info);
    auto list = std::make_unique<CImageList>();
    if (!list->Create(imageWidth, info.bmHeight, ILC_COLOR8 | ILC_MASK, 2, 2))
        return FALSE;
    // Add cuts the strip into images of imageWidth, and magenta pixels become transparent.
    list->Add(&picture, RGB(255, 0, 255));
    m_pCheckImageList = std::move(list);
    return TRUE;
}

BOOL CThemeGrid::SetCheckBitmap(UINT resourceId)
{
    CBitmap bitmap;
    BITMAP info {};
    if (!bitmap.LoadBitmap(resourceId) || !bitmap.GetBitmap(&info) || info.bmWidth / 2 < 1)
        return FALSE;
    return CreateCheckImageList(resourceId, info.bmWidth / 2, 2, RGB(255, 0, 255));
}

// The resource is loaded before the old list is emptied, so a missing bitmap leaves the current
// images untouched.
BOOL CThemeGrid::CreateCheckImageList(UINT resourceId, int imageWidth, int grow, COLORREF mask)
{
    CBitmap bitmap;
    BITMAP info {};
    if (imageWidth < 1 || !bitmap.LoadBitmap(resourceId) || !bitmap.GetBitmap(&info))
        return FALSE;
    if (m_pCheckImageList)
        m_pCheckImageList->Remove(-1);
    auto list = std::make_unique<CImageList>();
    if (!list->Create(imageWidth, info.bmHeight, ILC_COLOR8 | ILC_MASK, 2, grow))
        return FALSE;
    list->Add(&bitmap, mask);
    m_pCheckImageList = std::move(list);
    return TRUE;
}

void CThemeGrid::SetToolTipText(CString text)
{
    if (m_ToolTip.GetSafeHwnd())
        UpdateToolTipText(text);
    else
        AddToolTipText(text);
}

// The tool is identified by the grid's window handle, so before the window exists the text is
// dropped.
void CThemeGrid::AddToolTipText(CString text)
{
    if (GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
}

void CThemeGrid::UpdateToolTipText(CString text) { m_ToolTip.ReplaceTipText(text); }

LRESULT CThemeGrid::NotifyParent(int row, int col, UINT code)
{
    if (!GetSafeHwnd())
        return 0;
    ST_GRID_NOTIFY notify {};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = code;
    notify.row = row;
    notify.col = col;
    CWnd* owner = OwnerWnd();
    if (!owner || !::IsWindow(owner->GetSafeHwnd()))
        return 0;
    // SendMessage returns only after the owner has handled the notification, which lets notify
    // live on the stack; a receiver must not keep the pointer.
    return owner->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}

CWnd* CThemeGrid::OwnerWnd() const
{
    CWnd* owner = GetOwner();
    return owner ? owner : GetParent();
}

LRESULT CThemeGrid::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The range ends before the wheel messages, and left and right double clicks are left out,
    // while a middle double click is still relayed.
    if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK && message != WM_LBUTTONDBLCLK && message != WM_RBUTTONDBLCLK
        && m_ToolTip.GetSafeHwnd())
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CThemeGrid::OnDestroy()
{
    // The flag goes up before any teardown, and the tooltip and drop target are released while the
    // window handle is still valid.
    m_bDestroying = true;
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.OnOwnerDestroy();
    RevokeDropTarget();
    CWnd::OnDestroy();
}
