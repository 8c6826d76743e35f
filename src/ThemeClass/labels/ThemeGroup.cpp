/*
 * Carries out the setters and painting of the shared skin record, and the group box window built
 * on it. Setters change m_Property and painting reads it: nBackDrawType picks a colour (1) or
 * image (2) background, then the caption goes on top through ThemeDrawCaption. A new image is
 * loaded into a local bitmap, whose handle TakeImage moves into the record. The tooltip sees each
 * window message before the control does, and follows its size and destruction.
 */
#include "ThemeGroup.h"

#include "SkinPosition.h"
#include "ThemeCaption.h"
#include "ThemeDraw.h"

IMPLEMENT_DYNAMIC(CThemeGroup, CStatic)

void ThemeLabelSkin::Reset(bool group)
{
    // The type must be tested before it is overwritten below. During construction it still has its
    // initial 0, so nothing is deleted then.
    if (nBackDrawType == 2)
        bmpBack.DeleteObject();
    if (group)
        rcCaptionArea.SetRect(5, 0, 170, 20);
    else
        rcCaptionArea.SetRect(0, 0, 0, 0);
    nAlignFormat = DT_VCENTER;
    nFontSize = 12;
    nFontBold = 0;
    crFont = group ? 0x000000 : 0x450308;
    crShadow = kSkinKeyColor;
    nBackDrawType = group ? 1 : 0;
    nBackImageFillType = 0;
    nBackImageAlignFormat = DT_VCENTER;
    // A COLORREF literal reads blue, green, red: 0xFFC040 is red 0x40, green 0xC0, blue 0xFF.
    crBack = group ? 0xE3E1D6 : 0xFFC040;
    crOutlineLT = group ? 0xC5B3A8 : 0x808080;
    crOutlineRB = group ? 0x7F6D62 : 0x000000;
    nOutlineThick = 1;
    nEdgeRoundValue = group ? 5 : 0;
    rcSkinPos.SetRect(-1, -1, -1, -1);
}

BOOL ThemeLabelSkin::TakeImage(CBitmap&& image, BOOL loaded)
{
    // Attach needs an empty bmpBack, so the old handle goes first, even when loading failed.
    // Detach leaves the caller's bitmap without a handle, so its destructor cannot delete the
    // image now owned here.
    bmpBack.DeleteObject();
    if (loaded)
        bmpBack.Attach(image.Detach());
    nBackDrawType = loaded ? 2 : 0;
    return loaded;
}

void ThemeLabelSkin::Paint(CDC* dc, CWnd* window)
{
    CRect client;
    window->GetClientRect(&client);
    if (nBackDrawType == 1)
        DrawBackColor(dc, client);
    else if (nBackDrawType == 2)
        DrawBackImage(dc, client);
    DrawCaption(dc, window);
}

void ThemeLabelSkin::DrawBackColor(CDC* dc, const CRect& rect) const
{
    ThemeDrawBackColor(dc, crBack, crOutlineLT, crOutlineRB, nOutlineThick, nEdgeRoundValue, rect);
}

void ThemeLabelSkin::DrawBackImage(CDC* dc, const CRect& rect)
{
    // SetBackDrawType can select type 2 while no image is held; then only the caption is painted.
    if (!bmpBack.GetSafeHandle())
        return;
    ThemeDrawImageFilled(dc, &bmpBack, nBackImageFillType, nBackImageAlignFormat, rect);
}

CRect ThemeLabelSkin::CaptionRect(CWnd* window) const
{
    CRect rect = gf_GetOffsetRect(rcCaptionArea.left, rcCaptionArea.top, rcCaptionArea.right, rcCaptionArea.bottom, window);
    if (rect.right <= 0 || rect.bottom <= 0)
        window->GetClientRect(&rect);
    return rect;
}

void ThemeLabelSkin::DrawCaption(CDC* dc, CWnd* window) const
{
    ThemeCaptionStyle style;
    style.fontSize = nFontSize;
    style.bold = nFontBold;
    style.color = crFont;
    style.shadow = crShadow;
    style.format = nAlignFormat;
    ThemeDrawCaption(dc, strCaption, CaptionRect(window), style);
}

BEGIN_MESSAGE_MAP(CThemeGroup, CStatic)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CThemeGroup::CThemeGroup() { ResetSkin(); }

CThemeGroup::~CThemeGroup() = default;

BOOL CThemeGroup::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(L"Static", nullptr, style, rect, parent, id);
}

void CThemeGroup::SetCaption(CString text)
{
    m_Property.strCaption = text;
    // The caption may be set before Create: with no window there is nothing to invalidate, and the
    // first paint reads the stored text.
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CThemeGroup::SetTextColors(COLORREF text, COLORREF shadow)
{
    m_Property.crFont = text;
    m_Property.crShadow = shadow;
}

void CThemeGroup::SetBackColor(COLORREF color)
{
    m_Property.crBack = color;
    m_Property.nBackDrawType = 1;
}

BOOL CThemeGroup::SetBackImage(CString file)
{
    CBitmap image;
    const BOOL loaded = gf_LoadPictureFile(file, &image);
    return m_Property.TakeImage(std::move(image), loaded);
}

BOOL CThemeGroup::SetBackBitmap(UINT bitmapId)
{
    CBitmap image;
    const BOOL loaded = image.LoadBitmap(bitmapId);
    return m_Property.TakeImage(std::move(image), loaded);
}

LRESULT CThemeGroup::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
    return CStatic::WindowProc(message, wParam, lParam);
}

void CThemeGroup::OnPaint()
{
    CPaintDC dc(this);
    m_Property.Paint(&dc, this);
}

void CThemeGroup::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    if (cx >= 8 && cy >= 8) {
        Invalidate(TRUE);
        m_ToolTip.OnOwnerSize(cx, cy);
    }
}

int CThemeGroup::OnCreate(LPCREATESTRUCT cs) { return CStatic::OnCreate(cs) == -1 ? -1 : 0; }

void CThemeGroup::OnDestroy()
{
    CStatic::OnDestroy();
    // Removing the tool needs the owner's window handle, which is still valid while WM_DESTROY is
    // handled.
    m_ToolTip.OnOwnerDestroy();
}
