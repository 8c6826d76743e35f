// Painting of CThemeListBox: colour mode (row fills, separators, gaps, outline) and image mode
// (back images, check blocks, row text), both drawn into an off-screen picture first.
#include "ThemeListBox.h"

#include "ThemeDraw.h"

#include <algorithm>

namespace {

constexpr wchar_t kListFace[] = L"나눔 고딕";

// An empty or unset bitmap measures (0, 0), so an image that was not loaded takes up no space and
// CopyImage leaves it out.
CSize SizeOf(CBitmap& bitmap)
{
    BITMAP info {};
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info))
        return CSize(0, 0);
    return CSize(info.bmWidth, info.bmHeight);
}

// The image at its own size, or stretched over (x, y, width, height), without a colour key.
void CopyImage(CDC* dc, CBitmap& image, int x, int y, int width = -1, int height = -1)
{
    const CSize size = SizeOf(image);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    CDC source;
    if (!source.CreateCompatibleDC(dc))
        return;
    // The image is selected out again at the end: GDI lets a bitmap sit in one memory context at a
    // time, and the next paint needs it again.
    CBitmap* old = source.SelectObject(&image);
    // The default width of -1 means the image's own size. A stretch with no room left draws
    // nothing: a client 40 high with a top of 30 and a bottom of 20 gives the middle a height of
    // -10.
    if (width < 0)
        dc->BitBlt(x, y, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    else if (width > 0 && height > 0)
        dc->StretchBlt(x, y, width, height, &source, 0, 0, size.cx, size.cy, SRCCOPY);
    source.SelectObject(old);
}

} // namespace

void CThemeListBox::OnPaint()
{
    // Made before the empty test because its constructor validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (client.IsRectEmpty())
        return;
    CDC memory;
    CBitmap picture;
    // When memory for the picture runs out, the rows are painted straight to the screen, at the
    // price of flicker.
    if (!memory.CreateCompatibleDC(&dc) || !picture.CreateCompatibleBitmap(&dc, client.Width(), client.Height())) {
        Paint(&dc);
        return;
    }
    CBitmap* old = memory.SelectObject(&picture);
    Paint(&memory);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CThemeListBox::Paint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CFont font;
    font.CreateFont(m_nFontSize, 0, 0, 0, m_nFontBold ? FW_BOLD : FW_THIN, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
        CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kListFace);
    // The font is local, so it must leave the context before it is destroyed at the end of the
    // method.
    CFont* oldFont = dc->SelectObject(&font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (m_nImageMode)
        PaintImageMode(dc, client);
    else
        PaintColorMode(dc, client);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CThemeListBox::PaintColorMode(CDC* dc, const CRect& client)
{
    const int h = RowHeight();
    const CRect rows = GetRowsRect();
    const int count = GetCount();
    CRect row(rows.left + m_nLeftGap, rows.top, rows.right - m_nRightGap, rows.top + h);
    // The loop runs while a row's top is in view, so a row cut off at the bottom is painted too.
    // With 40 pixels and 16-pixel rows, rows start at 0, 16 and 32.
    for (int index = GetTopIndex(); row.top < rows.bottom; ++index, row.OffsetRect(0, h)) {
        // Past the last item one fill covers the rest down to the bottom, and an empty list is a
        // single fill.
        if (index >= count) {
            dc->FillSolidRect(CRect(row.left, row.top, row.right, rows.bottom), m_crBack);
            break;
        }
        COLORREF text = m_crFontState1;
        if (index == m_nCurSel) {
            dc->FillSolidRect(row, m_crSelectBack);
            text = m_crSelectFont;
        } else {
            // The stripe follows the item's index and not its place on screen, so a row keeps its
            // colour while the list scrolls.
            dc->FillSolidRect(row, index % 2 == 0 ? m_crNormal1Back : m_crNormal2Back);
            const DWORD data = GetItemData(index);
            text = data == 0 ? m_crFontState1 : data == 1 ? m_crFontState2 : m_crFontState3;
        }
        gf_DrawLine(row.left, row.bottom - 1, row.right, row.bottom - 1, m_crFrame, 1, dc);
        CString caption;
        GetText(index, caption);
        dc->SetTextColor(text);
        CRect textRect = row;
        dc->DrawText(caption, &textRect, m_nAlignFormat | DT_SINGLELINE);
    }
    // OffsetRect moved the row vertically, so its left and right edges still mark the two gaps
    // after the loop.
    dc->FillSolidRect(CRect(rows.left, rows.top, row.left, rows.bottom), m_crBack);
    dc->FillSolidRect(CRect(row.right, rows.top, rows.right, rows.bottom), m_crBack);
    const CRect ring(client.left, client.top, client.right - 1, client.bottom - 1);
    // The outline comes last, over the fills. For a client 100 wide and a thickness of 3, the left
    // and right lines lie at 0 and 99, 1 and 98, 2 and 97.
    for (int k = 0; k < m_nOutlineThick; ++k)
        gf_DrawRectOutline(ring.left + k, ring.top + k, ring.right - k, ring.bottom - k, m_crOutlineLT, m_crOutlineLT, m_crOutlineRB,
            m_crOutlineRB, dc);
}

void CThemeListBox::PaintImageMode(CDC* dc, const CRect& client)
{
    // Whatever the images leave uncovered shows the back colour.
    dc->FillSolidRect(client, m_crBack);
    if (m_nSingleSelection) {
        CopyImage(dc, m_bmpMiddle, 0, 0);
    } else {
        const int topHeight = SizeOf(m_bmpTop).cy;
        const int bottomHeight = SizeOf(m_bmpBottom).cy;
        CopyImage(dc, m_bmpTop, 0, 0);
        CopyImage(dc, m_bmpMiddle, 0, topHeight, client.Width(), client.Height() - topHeight - bottomHeight);
        CopyImage(dc, m_bmpBottom, 0, client.Height() - bottomHeight);
    }

    const CSize strip = SizeOf(m_bmpCheck);
    // A strip 64 pixels wide gives blocks of 16, and block 3 starts at 48. A strip under 4 pixels
    // wide gives 0 and no marks.
    const int blockWidth = strip.cx / 4;
    auto drawBlock = [&](int block, int x, int y) {
        if (m_nCheckImage && blockWidth > 0)
            gf_DrawTransparentBlock(&m_bmpCheck, CRect(block * blockWidth, 0, (block + 1) * blockWidth, strip.cy),
                CRect(x, y, x + blockWidth, y + strip.cy), dc);
    };

    const int h = RowHeight();
    // Unlike colour mode, whole rows alone are drawn here: 100 pixels with 16-pixel rows hold 6,
    // and the last 4 pixels show the back image.
    const int fit = client.Height() / h;
    const int count = GetCount();
    CRect row(0, 0, client.Width(), h);
    for (int n = 0, index = GetTopIndex(); n < fit && index < count; ++n, ++index, row.OffsetRect(0, h)) {
        COLORREF text = m_crFontState1;
        // The hover wins over the selection and the mark, so a selected row under the pointer
        // shows the hover block. A hover point of (-1, -1) lies in no row.
        if (row.PtInRect(m_ptHover)) {
            drawBlock(m_nPressed ? 2 : 1, 1, row.top + 1);
            text = m_crFontState2;
        } else if (m_nSingleSelection && index == m_nCurSel) {
            drawBlock(3, 1, row.top + 1);
            text = m_crFontState3;
        } else if (!m_nSingleSelection && GetMark(index)) {
            drawBlock(3, 0, row.top);
            text = m_crFontState3;
        }
        CString caption;
        GetText(index, caption);
        dc->SetTextColor(text);
        CRect textRect = row;
        textRect.DeflateRect(m_nTextMargin, m_nTextMargin);
        dc->DrawText(caption, &textRect, m_nAlignFormat | DT_SINGLELINE);
    }
}
