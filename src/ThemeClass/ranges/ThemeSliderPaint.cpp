// The slider's track: one colour, one image by fill type, an image with a progress image up to
// the thumb, or three pieces of track and of progress.
#include "ThemeButton.h"
#include "ThemeDraw.h"
#include "ThemeSlider.h"

#include <algorithm>

namespace {

CSize ImageSize(const CBitmap& image)
{
    BITMAP info {};
    if (!image.GetSafeHandle() || !image.GetBitmap(&info))
        return { 0, 0 };
    return { info.bmWidth, info.bmHeight };
}

// A plain copy of the source part of the image, stretched when the sizes differ; the source is
// cut to the image so that nothing outside it is read, and empty parts draw nothing.
void CopyImage(CDC* dc, CDC& memory, CBitmap& image, CRect destination, CRect source)
{
    const CSize size = ImageSize(image);
    source.IntersectRect(&source, CRect(0, 0, size.cx, size.cy));
    if (source.IsRectEmpty() || destination.IsRectEmpty())
        return;
    CBitmap* old = memory.SelectObject(&image);
    if (destination.Size() == source.Size())
        dc->BitBlt(destination.left, destination.top, destination.Width(), destination.Height(), &memory, source.left, source.top, SRCCOPY);
    else
        dc->StretchBlt(destination.left, destination.top, destination.Width(), destination.Height(), &memory, source.left, source.top,
            source.Width(), source.Height(), SRCCOPY);
    memory.SelectObject(old);
}

// The image's top-left corner at its own size, no more of it than the size asks or it has.
void CopyCorner(CDC* dc, CDC& memory, CBitmap& image, CPoint at, CSize size)
{
    const CSize has = ImageSize(image);
    const CSize drawn(std::min(size.cx, has.cx), std::min(size.cy, has.cy));
    CopyImage(dc, memory, image, CRect(at, drawn), CRect(CPoint(0, 0), drawn));
}

// Left piece, a 2 x 8 sample of the middle stretched between, right piece: over (0 .. width).
// The right piece stands where a piece as wide as the left one would; a narrower one draws
// the pixels it has. A middle of no width is left out.
void DrawPieces(CDC* dc, CDC& memory, CBitmap& left, CBitmap& middle, CBitmap& right, CSize piece, int width, int height)
{
    CopyCorner(dc, memory, left, CPoint(0, 0), piece);
    const int middleWidth = width - 2 * piece.cx;
    if (middleWidth > 0)
        CopyImage(dc, memory, middle, CRect(piece.cx, 0, piece.cx + middleWidth, height), CRect(0, 0, 2, 8));
    CopyCorner(dc, memory, right, CPoint(width - piece.cx, 0), piece);
}

} // namespace

void CThemeSlider::OnPaint()
{
    CPaintDC dc(this);
    Paint(&dc);
}

void CThemeSlider::Paint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    switch (m_Property.nBackDrawType) {
    case 1: DrawBackColor(dc, client); break;
    case 2: DrawBackImage(dc, client); break;
    case 3: DrawBackProg(dc, client); break;
    case 4: DrawBackPieces(dc, client); break;
    default: break;
    }
}

void CThemeSlider::DrawBackColor(CDC* dc, const CRect& client)
{
    ThemeDrawBackColor(dc, m_crBack, m_crOutlineLT, m_crOutlineRB, m_nOutlineThick, m_nEdgeRoundValue, client);
}

void CThemeSlider::DrawBackImage(CDC* dc, const CRect& client)
{
    ThemeDrawImageFilled(dc, &m_Property.bmpBack, m_nBackImageFillType, m_nBackImageAlignFormat, client);
}

void CThemeSlider::DrawBackProg(CDC* dc, const CRect& client)
{
    CDC memory;
    memory.CreateCompatibleDC(dc);
    const CSize back = ImageSize(m_Property.bmpBack);
    CopyImage(dc, memory, m_Property.bmpBack, client, CRect(CPoint(0, 0), back));
    const int end = DrawnProgressEnd(client);
    m_nPaintedProgressEnd = end;
    const CSize progress = ImageSize(m_Property.bmpProg);
    CopyImage(dc, memory, m_Property.bmpProg, CRect(0, 0, end, client.Height()), CRect(CPoint(0, 0), progress));
    if (m_pThumb)
        m_pThumb->Redraw();
}

void CThemeSlider::DrawBackPieces(CDC* dc, const CRect& client)
{
    CDC memory;
    memory.CreateCompatibleDC(dc);
    const CSize piece = ImageSize(m_Property.bmpBackLeft);
    const int width = client.Width();
    const int height = client.Height();
    DrawPieces(dc, memory, m_Property.bmpBackLeft, m_Property.bmpBack, m_Property.bmpBackRight, piece, width, height);
    const int end = DrawnProgressEnd(client);
    m_nPaintedProgressEnd = end;
    if (end > 0)
        DrawPieces(dc, memory, m_Property.bmpProgLeft, m_Property.bmpProg, m_Property.bmpProgRight, piece, end, height);
    if (m_pThumb)
        m_pThumb->Redraw();
}

int CThemeSlider::DrawnProgressEnd(const CRect& client) const
{
    if (m_Property.nBackDrawType == 4)
        return ThemeTrackProgressEnd(client.Width(), m_nRangeMin, m_nRangeMax, m_nPos);
    return std::min(GetProgressEnd(), client.Width());
}

void CThemeSlider::InvalidateProgressChange()
{
    const int type = m_Property.nBackDrawType;
    if (!GetSafeHwnd() || m_nPaintedProgressEnd < 0 || (type != 3 && type != 4))
        return;
    CRect client;
    GetClientRect(&client);
    const int end = DrawnProgressEnd(client);
    if (end == m_nPaintedProgressEnd)
        return;
    // The thumb's old and new places lie within its width of the two ends, the right piece of
    // a three-piece progress within the piece's width.
    const int margin = std::max({ m_nThumbWidth, int(ImageSize(m_Property.bmpBackLeft).cx), int(ImageSize(m_Property.bmpProgRight).cx) }) + 1;
    CRect changed(std::min(end, m_nPaintedProgressEnd) - margin, client.top, std::max(end, m_nPaintedProgressEnd) + margin, client.bottom);
    changed.IntersectRect(&changed, &client);
    InvalidateRect(&changed, FALSE);
}
