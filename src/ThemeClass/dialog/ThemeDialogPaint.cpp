// The dialog's background and caption: built in a memory bitmap of the client's size and
// copied in one piece, so resizing and repainting never flicker. Also the loaders of the back
// images and the caption text.
#include "ThemeDialog.h"

#include "SkinPosition.h"
#include "ThemeDraw.h"
#include "ThemePath.h"

#include <algorithm>

namespace {

// What shows through before the background is drawn on systems without a colour key.
constexpr COLORREF kOldWindowsFill = RGB(12, 12, 12);

} // namespace

// Returns TRUE on every path, so Windows adds no erase of its own and the pixels come from here
// alone. The fill goes in first, DrawBackground paints over it, and the screen is touched once, by
// the final BitBlt.
BOOL CThemeDialog::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // An empty client has nothing to show and no bitmap to build.
    if (!pDC || !pDC->GetSafeHdc() || client.IsRectEmpty())
        return TRUE;
    CDC memory;
    CBitmap canvas;
    // The bitmap is made from pDC, not from the memory DC: a new memory DC holds a one-pixel
    // monochrome bitmap, and a bitmap compatible with it would have no colours.
    if (!memory.CreateCompatibleDC(pDC) || !canvas.CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
        return TRUE;
    // The previous bitmap is kept so that it can go back in before the function ends. canvas is
    // destroyed before memory, and a bitmap still selected into a DC cannot be deleted properly.
    CBitmap* old = memory.SelectObject(&canvas);
    memory.SetBkMode(TRANSPARENT);
    // Old Windows takes precedence over the colour key. Whichever fill is chosen stays visible
    // wherever the background mode paints nothing.
    COLORREF fill = m_Property.clrBack;
    if (!gf_IsVistaOrLater())
        fill = kOldWindowsFill;
    else if (m_Property.bTransparentByColor)
        fill = m_Property.clrKey;
    FillSolid(&memory, fill, client);
    DrawBackground(&memory);
    pDC->BitBlt(client.left, client.top, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return TRUE;
}

// Modes 1 to 3 cover the client; another value leaves the fill from OnEraseBkgnd. The caption
// comes last in every mode, so it lies on top.
void CThemeDialog::DrawBackground(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    switch (m_Property.nBackDrawType) {
    case 1:
        FillSolid(dc, m_Property.clrBack, client);
        break;
    case 2: {
        // An inactive dialog keeps the normal image until a kill-focus image has loaded.
        const bool killFocus = !m_Property.bActive && m_Property.bKillFocusLoaded;
        DrawBackImage(dc, killFocus ? &m_KillFocusImage : &m_BackImage, client.left, client.top, client.right, client.bottom);
        break;
    }
    case 3:
        DrawFrameImages(dc, client.left, client.top, client.right, client.bottom);
        break;
    default:
        break;
    }
    DrawCaption(dc);
}

void CThemeDialog::DrawBackImage(CDC* dc, CBitmap* image, int left, int top, int right, int bottom)
{
    // An unknown fill type draws nothing and the fill shows. The alignment matters for type 3
    // alone.
    switch (m_Property.nBackFillType) {
    case 0:
        gf_DrawImageNineGrid(dc, image, left, top, right, bottom);
        break;
    case 1:
        gf_DrawImageStretch(dc, image, left, top, right, bottom);
        break;
    case 2:
        gf_DrawTiledImage(dc, image, left, top, right, bottom);
        break;
    case 3:
        gf_DrawImageAligned(dc, image, left, top, right, bottom, m_Property.nBackAlign);
        break;
    default:
        break;
    }
}

void CThemeDialog::DrawCaption(CDC* dc)
{
    const CRect& area = m_Property.rcCaptionArea;
    const CRect rect = gf_GetOffsetRect(area.left, area.top, area.right, area.bottom, this);
    const UINT format = m_Property.nCaptionAlign | DT_SINGLELINE;
    // The skin key colour stands for "no shadow". Otherwise the shadow is drawn first, one pixel
    // right and down, so the text covers it.
    if (m_Property.clrShadow != kSkinKeyColor) {
        CRect shadow = rect;
        shadow.OffsetRect(1, 1);
        gf_DrawMultiLineText(dc, m_Property.strCaption, m_Property.nFontSize, m_Property.clrShadow, shadow, format, m_Property.bFontBold);
    }
    gf_DrawMultiLineText(dc, m_Property.strCaption, m_Property.nFontSize, m_Property.clrFont, rect, format, m_Property.bFontBold);
}

void CThemeDialog::FillSolid(CDC* dc, COLORREF color, CRect rect)
{
    if (!dc || !dc->GetSafeHdc())
        return;
    HBRUSH brush = ::CreateSolidBrush(color);
    ::FillRect(dc->GetSafeHdc(), &rect, brush);
    ::DeleteObject(brush);
}

void CThemeDialog::InvalidateCaption()
{
    if (!GetSafeHwnd())
        return;
    CRect strip;
    GetClientRect(&strip);
    strip.bottom = strip.top + kCaptionStripHeight;
    // The erase flag is needed because the caption is painted by OnEraseBkgnd.
    InvalidateRect(&strip, TRUE);
}

// The outcome sets the draw mode, whatever it was: image on success, solid back colour on failure.
BOOL CThemeDialog::SetBackImageOnFocus(CString name)
{
    const CString path = GetImageFilePath(name);
    if (gf_LoadPictureFile(path, &m_BackImage)) {
        m_Property.nBackDrawType = 2;
        return TRUE;
    }
    TRACE_ERR_AT("CThemeDialog::SetBackImageOnFocus", L"Load picture failed: %s [%s]\n", path, m_Property.strSection);
    m_Property.nBackDrawType = 1;
    return FALSE;
}

BOOL CThemeDialog::SetBackImageOnKillFocus(CString name)
{
    // The draw mode stays as it is, so this image appears only in mode 2. A failed load clears the
    // flag and DrawBackground goes back to the normal image.
    m_Property.bKillFocusLoaded = gf_LoadPictureFile(GetImageFilePath(name), &m_KillFocusImage);
    return m_Property.bKillFocusLoaded;
}

BOOL CThemeDialog::SetBackBitmap(UINT nIDResource)
{
    // LoadBitmap attaches a new handle and needs an empty object. The old image is therefore gone
    // even if the load fails, which is why the mode then drops to 1.
    m_BackImage.DeleteObject();
    const BOOL loaded = m_BackImage.LoadBitmap(nIDResource);
    m_Property.nBackDrawType = loaded ? 2 : 1;
    return loaded;
}

BOOL CThemeDialog::SetBackKillFocusBitmap(UINT nIDResource)
{
    m_KillFocusImage.DeleteObject();
    m_Property.bKillFocusLoaded = m_KillFocusImage.LoadBitmap(nIDResource);
    return m_Property.bKillFocusLoaded;
}

void CThemeDialog::SetCaption(CString text)
{
    // The skin file writes a line break as backslash and n. "Disk\nTools" is painted on two lines,
    // while the window title, with breaks removed, becomes "DiskTools".
    text.Replace(L"\\n", L"\n");
    m_Property.strCaption = text;
    CString title = text;
    title.Remove(L'\n');
    if (GetSafeHwnd())
        SetWindowText(title);
}

void CThemeDialog::SetCaptionArea(int left, int top, int right, int bottom)
{
    m_Property.rcCaptionArea.SetRect(left, top, right, bottom);
}

void CThemeDialog::SetCaptionFont(int size, BOOL bold, COLORREF fontColor, COLORREF shadowColor, UINT alignFormat)
{
    m_Property.nFontSize = size;
    m_Property.bFontBold = bold;
    m_Property.clrFont = fontColor;
    m_Property.clrShadow = shadowColor;
    m_Property.nCaptionAlign = alignFormat;
}

void CThemeDialog::SetToolboxSpread(BOOL spread)
{
    // Keeps the low byte only: 1 stays 1, but 256 would become 0. The redraw below is finished
    // before the call returns.
    m_nToolboxSpread = spread & 0xFF;
    if (GetSafeHwnd())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
