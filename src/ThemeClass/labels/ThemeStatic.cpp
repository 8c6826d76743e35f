/*
 * Runs the label as a plain window that paints through the shared ThemeLabelSkin record. The
 * caption and text colour setters here request a repaint once the window exists, while
 * SetBackColor and SetBackImage only change the record. Mouse messages go to the tooltip first,
 * then left-button ones are copied to the parent, and the default handling comes last.
 */
#include "ThemeStatic.h"

#include "ThemeDraw.h"

IMPLEMENT_DYNAMIC(CThemeStatic, CWnd)

BEGIN_MESSAGE_MAP(CThemeStatic, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CThemeStatic::CThemeStatic() { ResetSkin(); }

CThemeStatic::~CThemeStatic() = default;

BOOL CThemeStatic::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    // A null class name makes MFC use its default window class. The caption stays in m_Property
    // and is not passed as window text.
    return CWnd::Create(nullptr, nullptr, style, rect, parent, id);
}

void CThemeStatic::SetCaption(CString text)
{
    m_Property.strCaption = text;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeStatic::SetTextColor(COLORREF color)
{
    m_Property.crFont = color;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeStatic::SetTextColors(COLORREF text, COLORREF shadow)
{
    m_Property.crFont = text;
    m_Property.crShadow = shadow;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeStatic::SetBackColor(COLORREF color)
{
    m_Property.crBack = color;
    m_Property.nBackDrawType = 1;
}

BOOL CThemeStatic::SetBackImage(CString file)
{
    CBitmap image;
    const BOOL loaded = gf_LoadPictureFile(file, &image);
    return m_Property.TakeImage(std::move(image), loaded);
}

void CThemeStatic::SetToolTipText(CString text)
{
    // The first call creates the tip and so needs the label's window: before Create, SetTipText
    // returns and the text is not kept. Later calls keep the registered owner and id.
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
    else
        m_ToolTip.ReplaceTipText(text);
}

void CThemeStatic::InvalidateParentArea()
{
    // With draw type 0 the label paints no background, so clearing old text takes a repaint of the
    // parent beneath it.
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect under;
    GetWindowRect(&under);
    parent->ScreenToClient(&under);
    parent->InvalidateRect(&under, TRUE);
}

LRESULT CThemeStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    // Posted, not sent, so the parent handles it later. With the label's client origin at (10, 20)
    // in the parent, a press at (3, 4) arrives as (13, 24).
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) && GetSafeHwnd()) {
        if (HWND parent = ::GetParent(m_hWnd)) {
            // Signed coordinates: a press beside the label while it holds the capture is negative.
            POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
            ::ClientToScreen(m_hWnd, &point);
            ::ScreenToClient(parent, &point);
            ::PostMessageW(parent, message, wParam, MAKELPARAM(point.x, point.y));
        }
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CThemeStatic::OnPaint()
{
    CPaintDC dc(this);
    m_Property.Paint(&dc, this);
}

void CThemeStatic::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (cx >= 8 && cy >= 8) {
        Invalidate(TRUE);
        m_ToolTip.OnOwnerSize(cx, cy);
    }
}

int CThemeStatic::OnCreate(LPCREATESTRUCT cs) { return CWnd::OnCreate(cs) == -1 ? -1 : 0; }

void CThemeStatic::OnDestroy()
{
    CWnd::OnDestroy();
    m_ToolTip.OnOwnerDestroy();
}
