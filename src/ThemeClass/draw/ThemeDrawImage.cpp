// Skin images onto a device context: colour-keyed copies and the four fill types.
//
// Every copy is one TransparentBlt from a memory context holding the image: stretching with
// the colour key gives the same pixels as stretching first and masking the stretched copy,
// without a work bitmap and a mask per copy. A call selects its image once, whatever number
// of pieces it draws; tiling builds its tiles in one work bitmap and copies that once.
#include "ThemeDraw.h"

#include <algorithm>

namespace {

// The image selected into a memory context compatible with the target, for one call.
class ImageSource {
public:
    ImageSource(CDC* dc, CBitmap* image)
    {
        if (!dc || !dc->GetSafeHdc() || !image || !image->GetSafeHandle())
            return;
        BITMAP info {};
        if (!image->GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
            return;
        m_dc = CreateCompatibleDC(dc->GetSafeHdc());
        if (!m_dc)
            return;
        m_old = SelectObject(m_dc, image->GetSafeHandle());
        m_size = { info.bmWidth, info.bmHeight };
    }
    ~ImageSource()
    {
        if (!m_dc)
            return;
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
    }
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    explicit operator bool() const { return m_dc != nullptr; }
    HDC dc() const { return m_dc; }
    int width() const { return m_size.cx; }
    int height() const { return m_size.cy; }

private:
    HDC m_dc { nullptr };
    HGDIOBJ m_old { nullptr };
    SIZE m_size {};
};

// Rows of tiles the tiling builds at once: enough to copy a destination in a few strips.
constexpr int kStripRows = 64;

bool IsEmpty(const CRect& r) { return r.left >= r.right || r.top >= r.bottom; }

// The source part stretched into the destination, colour-keyed; empty rectangles draw nothing.
void KeyedStretch(CDC* dc, const ImageSource& image, const CRect& source, const CRect& destination)
{
    if (IsEmpty(source) || IsEmpty(destination))
        return;
    TransparentBlt(dc->GetSafeHdc(), destination.left, destination.top, destination.Width(), destination.Height(), image.dc(), source.left,
        source.top, source.Width(), source.Height(), kSkinKeyColor);
}

// A destination-sized part from the source's left and top, at its own size.
void KeyedBlock(CDC* dc, const ImageSource& image, POINT source, const CRect& destination)
{
    KeyedStretch(dc, image, CRect(source.x, source.y, source.x + destination.Width(), source.y + destination.Height()), destination);
}

// The nine cells of a nine-grid with corners cw x ch: source cells in `s`, destination cells in
// `d`, in drawing order: centre, top, bottom, left, right, then the four corners.
struct NineCells {
    CRect source[9];
    CRect destination[9];
};

NineCells CutNine(const CRect& s, const CRect& d, int cw, int ch)
{
    NineCells c;
    const int sl = s.left, st = s.top, sr = s.right, sb = s.bottom;
    const int dl = d.left, dt = d.top, dr = d.right, db = d.bottom;
    c.source[0] = { sl + cw, st + ch, sr - cw, sb - ch };
    c.destination[0] = { dl + cw, dt + ch, dr - cw, db - ch };
    c.source[1] = { sl + cw, st, sr - cw, st + ch };
    c.destination[1] = { dl + cw, dt, dr - cw, dt + ch };
    c.source[2] = { sl + cw, sb - ch, sr - cw, sb };
    c.destination[2] = { dl + cw, db - ch, dr - cw, db };
    c.source[3] = { sl, st + ch, sl + cw, sb - ch };
    c.destination[3] = { dl, dt + ch, dl + cw, db - ch };
    c.source[4] = { sr - cw, st + ch, sr, sb - ch };
    c.destination[4] = { dr - cw, dt + ch, dr, db - ch };
    c.source[5] = { sl, st, sl + cw, st + ch };
    c.destination[5] = { dl, dt, dl + cw, dt + ch };
    c.source[6] = { sr - cw, st, sr, st + ch };
    c.destination[6] = { dr - cw, dt, dr, dt + ch };
    c.source[7] = { sl, sb - ch, sl + cw, sb };
    c.destination[7] = { dl, db - ch, dl + cw, db };
    c.source[8] = { sr - cw, sb - ch, sr, sb };
    c.destination[8] = { dr - cw, db - ch, dr, db };
    return c;
}

void DrawNine(CDC* dc, const ImageSource& image, const NineCells& cells)
{
    for (int i = 0; i < 9; ++i)
        KeyedStretch(dc, image, cells.source[i], cells.destination[i]);
}

// The destination's top-left point of an image or block of w x h aligned in it.
POINT AlignedOrigin(const CRect& d, int w, int h, UINT align)
{
    POINT at { 0, 0 };
    if (align & DT_RIGHT)
        at.x = d.right - w;
    else if (align & DT_CENTER)
        at.x = (d.left + d.right) / 2 - w / 2;
    if (align & DT_BOTTOM)
        at.y = d.bottom - h;
    else if (align & DT_VCENTER)
        at.y = (d.top + d.bottom) / 2 - h / 2;
    return at;
}

} // namespace

void gf_DrawTransparentStretch(CDC* dc, CBitmap* image, CRect source, CRect destination)
{
    if (IsEmpty(source) || IsEmpty(destination))
        return;
    if (ImageSource src(dc, image); src)
        KeyedStretch(dc, src, source, destination);
}

void gf_DrawTransparentBlock(CBitmap* image, CRect source, CRect destination, CDC* dc)
{
    if (IsEmpty(destination))
        return;
    if (ImageSource src(dc, image); src)
        KeyedBlock(dc, src, { source.left, source.top }, destination);
}

void gf_DrawTransparentBlockStretch(CBitmap* image, CRect source, CRect destination, CDC* dc)
{
    gf_DrawTransparentStretch(dc, image, source, destination);
}

void gf_DrawImageStretch(CDC* dc, CBitmap* image, int left, int top, int right, int bottom)
{
    ImageSource src(dc, image);
    if (src)
        KeyedStretch(dc, src, CRect(0, 0, src.width(), src.height()), CRect(left, top, right, bottom));
}

void gf_DrawImageNineGrid(CDC* dc, CBitmap* image, int left, int top, int right, int bottom)
{
    const CRect destination(left, top, right, bottom);
    ImageSource src(dc, image);
    if (!src || IsEmpty(destination))
        return;
    DrawNine(dc, src, CutNine(CRect(0, 0, src.width(), src.height()), destination, src.width() / 3, src.height() / 3));
}

void gf_DrawTiledImage(CDC* dc, CBitmap* image, int left, int top, int right, int bottom)
{
    const CRect destination(left, top, right, bottom);
    if (!dc || !dc->GetSafeHdc() || !image || !image->GetSafeHandle() || IsEmpty(destination))
        return;
    HBRUSH pattern = CreatePatternBrush(static_cast<HBITMAP>(image->GetSafeHandle()));
    if (!pattern)
        return;
    FillRect(dc->GetSafeHdc(), &destination, pattern);
    DeleteObject(pattern);
}

void gf_DrawImageAligned(CDC* dc, CBitmap* image, int left, int top, int right, int bottom, UINT align)
{
    ImageSource src(dc, image);
    if (!src)
        return;
    const POINT at = AlignedOrigin(CRect(left, top, right, bottom), src.width(), src.height(), align);
    KeyedStretch(dc, src, CRect(0, 0, src.width(), src.height()), CRect(at.x, at.y, at.x + src.width(), at.y + src.height()));
}

void ThemeDrawImageFilled(CDC* dc, CBitmap* image, int fillType, UINT align, const CRect& rect)
{
    switch (fillType) {
    case 0: gf_DrawImageNineGrid(dc, image, rect.left, rect.top, rect.right, rect.bottom); break;
    case 1: gf_DrawImageStretch(dc, image, rect.left, rect.top, rect.right, rect.bottom); break;
    case 2: gf_DrawTiledImage(dc, image, rect.left, rect.top, rect.right, rect.bottom); break;
    case 3: gf_DrawImageAligned(dc, image, rect.left, rect.top, rect.right, rect.bottom, align); break;
    default: break;
    }
}

void gf_DrawBlockNineGrid(CDC* dc, CBitmap* image, CRect block, CRect destination)
{
    ImageSource src(dc, image);
    if (!src || IsEmpty(block) || IsEmpty(destination))
        return;
    // Only the destination's size counts: the grid is drawn from (0, 0).
    const NineCells cells = CutNine(block, CRect(0, 0, destination.Width(), destination.Height()), block.Width() / 3, block.Height() / 3);
    for (int i = 0; i < 5; ++i)
        KeyedStretch(dc, src, cells.source[i], cells.destination[i]);
    for (int i = 5; i < 9; ++i)
        KeyedBlock(dc, src, { cells.source[i].left, cells.source[i].top }, cells.destination[i]);
}

void gf_DrawBlockTiled(CDC* dc, CBitmap* image, CRect block, CRect destination)
{
    ImageSource src(dc, image);
    if (!src || IsEmpty(block) || IsEmpty(destination))
        return;
    // Only the part the context can show is built; the tiles keep their places from the
    // destination's corner.
    CRect visible;
    if (GetClipBox(dc->GetSafeHdc(), &visible) == ERROR || !visible.IntersectRect(&visible, &destination))
        return;
    const int phaseX = (visible.left - destination.left) % block.Width();
    const int phaseY = (visible.top - destination.top) % block.Height();
    const int width = visible.Width() + phaseX;
    const int height = visible.Height() + phaseY;
    const int tileWidth = std::min(block.Width(), width);
    const int tileHeight = std::min(block.Height(), height);
    // One band of whole tile rows, some kStripRows high, is laid out in a work bitmap by
    // doubling what is already there; the band is then copied down the destination with the
    // colour key, so the last column and row come out clipped as single tiles would.
    const int rowsPerStrip = std::max(1, kStripRows / tileHeight);
    const int stripHeight = std::min(height, rowsPerStrip * tileHeight);
    HDC work = CreateCompatibleDC(dc->GetSafeHdc());
    HBITMAP pixels = work ? CreateCompatibleBitmap(dc->GetSafeHdc(), width, stripHeight) : nullptr;
    if (!pixels) {
        if (work)
            DeleteDC(work);
        return;
    }
    HGDIOBJ old = SelectObject(work, pixels);
    BitBlt(work, 0, 0, tileWidth, tileHeight, src.dc(), block.left, block.top, SRCCOPY);
    for (int done = tileWidth; done < width; done *= 2)
        BitBlt(work, done, 0, std::min(done, width - done), tileHeight, work, 0, 0, SRCCOPY);
    for (int done = tileHeight; done < stripHeight; done *= 2)
        BitBlt(work, 0, done, width, std::min(done, stripHeight - done), work, 0, 0, SRCCOPY);
    // Strips start on tile rows: the first one skips the rows above the visible part.
    for (int top = 0; top < visible.Height();) {
        const int from = top == 0 ? phaseY : 0;
        const int rows = std::min(stripHeight - from, visible.Height() - top);
        TransparentBlt(dc->GetSafeHdc(), visible.left, visible.top + top, visible.Width(), rows, work, phaseX, from, visible.Width(), rows,
            kSkinKeyColor);
        top += rows;
    }
    SelectObject(work, old);
    DeleteObject(pixels);
    DeleteDC(work);
}

void gf_DrawBlockAligned(CDC* dc, CBitmap* image, CRect block, CRect destination, UINT align)
{
    ImageSource src(dc, image);
    if (!src || IsEmpty(block))
        return;
    const POINT at = AlignedOrigin(destination, block.Width(), block.Height(), align);
    KeyedBlock(dc, src, { block.left, block.top }, CRect(at.x, at.y, at.x + block.Width(), at.y + block.Height()));
}

void gf_DrawNineGrid(CDC* dc, CBitmap* image, CRect source, CRect destination)
{
    if (IsEmpty(source) || IsEmpty(destination))
        return;
    ImageSource src(dc, image);
    if (!src)
        return;
    // Corners of 50 pixels once the source is more than 102 pixels across, a third otherwise.
    const auto corner = [](int extent) { return extent - 2 > 100 ? 50 : extent / 3; };
    DrawNine(dc, src, CutNine(source, destination, corner(source.Width()), corner(source.Height())));
}
