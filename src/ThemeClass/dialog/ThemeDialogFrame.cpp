// The 17-piece frame of a resizable dialog: a top bar with its logo, borders, the video area
// with its logo, the side panel (mini video above a file list) while the toolbox is spread, a
// seek strip and a bottom bar. Each variant is a table of copies in drawing order.
#include "ThemeDialog.h"

#include "ThemeDraw.h"
#include "ThemePath.h"

#include <span>

namespace {

// Keyed and Stretched scale the source to the target box. Plain copies pixel for pixel and does
// not read the source size, which is why its rows leave that field empty.
enum class Copy {
    Keyed,     // TransparentBlt of the whole source with the colour key
    Stretched, // StretchBlt from the source size
    Plain,     // BitBlt from the piece's origin
};

// One copy of a piece: where it goes (x, y, width, height) for a client of w x h; R, the
// client's right edge, equals w.
struct FrameCopy {
    // Index of the piece, handed to FramePieceImage to find its bitmap.
    int piece;
    Copy copy;
    SIZE source;
    // The box is worked out anew at each drawing, so a table stays constant while the window
    // changes size. The rows use lambdas without captures, which convert to this plain function
    // pointer.
    CRect (*place)(int w, int h);
};

// Pixels of this colour are left out when a keyed piece is drawn, so what is already in the target
// shows through. Only the two top corner pieces use it.
constexpr COLORREF kFrameKey = RGB(255, 0, 255);

// The tables give sizes, while CRect wants edges: the top logo's Box(14, 9, 214, 18) becomes left
// 14, top 9, right 228, bottom 27.
CRect Box(int x, int y, int width, int height) { return CRect(x, y, x + width, y + height); }

// clang-format off
const FrameCopy kSpread[] = {
    { FRAME_TOP_LEFT,         Copy::Keyed,     { 3, 35 },  [](int, int) { return Box(0, 0, 3, 35); } },
    { FRAME_TOP_MIDDLE,       Copy::Stretched, { 1, 35 },  [](int w, int) { return Box(3, 0, w - 5, 35); } },
    { FRAME_TOP_RIGHT,        Copy::Keyed,     { 3, 35 },  [](int w, int) { return Box(w - 3, 0, 3, 35); } },
    { FRAME_TOP_LOGO,         Copy::Plain,     {},         [](int, int) { return Box(14, 9, 214, 18); } },
    { FRAME_MIDDLE_LEFT,      Copy::Stretched, { 3, 1 },   [](int, int h) { return Box(0, 35, 3, h - 83); } },
    { FRAME_MIDDLE_VIDEO,     Copy::Stretched, { 1, 1 },   [](int w, int h) { return Box(3, 35, w - 314, h - 115); } },
    { FRAME_MIDDLE_LOGO,      Copy::Plain,     {},         [](int w, int h) { return Box((w - 690) / 2, (h - 327) / 2 + 35, 374, 212); } },
    { FRAME_MIDDLE_CENTER,    Copy::Stretched, { 1, 1 },   [](int w, int h) { return Box(w - 313, 35, 1, h - 115); } },
    { FRAME_MINI_VIDEO,       Copy::Plain,     {},         [](int w, int) { return Box(w - 312, 35, 309, 338); } },
    { FRAME_MIDDLE_RIGHT,     Copy::Stretched, { 3, 1 },   [](int w, int h) { return Box(w - 3, 35, 3, h - 80); } },
    { FRAME_MIDDLE_FILE_LIST, Copy::Stretched, { 309, 1 }, [](int w, int h) { return Box(w - 312, 373, 309, h - 309); } },
    { FRAME_SEEK_LEFT,        Copy::Plain,     {},         [](int, int h) { return Box(3, h - 80, 2, 32); } },
    { FRAME_SEEK_MIDDLE,      Copy::Stretched, { 1, 32 },  [](int w, int h) { return Box(4, h - 80, w - 318, 32); } },
    { FRAME_SEEK_RIGHT,       Copy::Plain,     {},         [](int w, int h) { return Box(w - 315, h - 80, 3, 32); } },
    { FRAME_BOTTOM_LEFT,      Copy::Plain,     {},         [](int, int h) { return Box(0, h - 48, 4, 48); } },
    { FRAME_BOTTOM_MIDDLE,    Copy::Stretched, { 1, 48 },  [](int w, int h) { return Box(4, h - 48, w - 13, 48); } },
    { FRAME_BOTTOM_RIGHT,     Copy::Plain,     {},         [](int w, int h) { return Box(w - 13, h - 48, 13, 48); } },
};

// Folded: no side panel. The right-hand pieces stand 4 pixels in from the edge.
const FrameCopy kFolded[] = {
    { FRAME_TOP_LEFT,         Copy::Keyed,     { 3, 35 },  [](int, int) { return Box(0, 0, 3, 35); } },
    { FRAME_TOP_MIDDLE,       Copy::Stretched, { 1, 35 },  [](int w, int) { return Box(3, 0, w - 9, 35); } },
    { FRAME_TOP_RIGHT,        Copy::Keyed,     { 3, 35 },  [](int w, int) { return Box(w - 7, 0, 3, 35); } },
    { FRAME_TOP_LOGO,         Copy::Plain,     {},         [](int, int) { return Box(14, 9, 214, 18); } },
    { FRAME_MIDDLE_LEFT,      Copy::Stretched, { 3, 1 },   [](int, int h) { return Box(0, 35, 3, h - 83); } },
    { FRAME_MIDDLE_VIDEO,     Copy::Stretched, { 1, 1 },   [](int w, int h) { return Box(3, 35, w - 7, h - 115); } },
    { FRAME_MIDDLE_LOGO,      Copy::Plain,     {},         [](int w, int h) { return Box((w - 374) / 2, (h - 327) / 2 + 35, 374, 212); } },
    { FRAME_MIDDLE_RIGHT,     Copy::Stretched, { 3, 1 },   [](int w, int h) { return Box(w - 7, 35, 3, h - 80); } },
    { FRAME_SEEK_LEFT,        Copy::Plain,     {},         [](int, int h) { return Box(3, h - 80, 2, 32); } },
    { FRAME_SEEK_MIDDLE,      Copy::Stretched, { 1, 32 },  [](int w, int h) { return Box(4, h - 80, w - 12, 32); } },
    { FRAME_SEEK_RIGHT,       Copy::Plain,     {},         [](int w, int h) { return Box(w - 10, h - 80, 3, 32); } },
    { FRAME_BOTTOM_LEFT,      Copy::Plain,     {},         [](int, int h) { return Box(0, h - 48, 4, 48); } },
    { FRAME_BOTTOM_MIDDLE,    Copy::Stretched, { 1, 48 },  [](int w, int h) { return Box(4, h - 48, w - 17, 48); } },
    { FRAME_BOTTOM_RIGHT,     Copy::Plain,     {},         [](int w, int h) { return Box(w - 17, h - 48, 13, 48); } },
};

// Folded before Vista, with the XP corner pieces: the right-hand pieces reach the edge.
const FrameCopy kFoldedOldWindows[] = {
    { FRAME_TOP_LEFT,         Copy::Keyed,     { 3, 35 },  [](int, int) { return Box(0, 0, 3, 35); } },
    { FRAME_TOP_MIDDLE,       Copy::Stretched, { 1, 35 },  [](int w, int) { return Box(3, 0, w - 5, 35); } },
    { FRAME_TOP_RIGHT,        Copy::Keyed,     { 3, 35 },  [](int w, int) { return Box(w - 3, 0, 3, 35); } },
    { FRAME_TOP_LOGO,         Copy::Plain,     {},         [](int, int) { return Box(14, 9, 214, 18); } },
    { FRAME_MIDDLE_LEFT,      Copy::Stretched, { 3, 1 },   [](int, int h) { return Box(0, 35, 3, h - 83); } },
    { FRAME_MIDDLE_VIDEO,     Copy::Stretched, { 1, 1 },   [](int w, int h) { return Box(3, 35, w - 3, h - 115); } },
    { FRAME_MIDDLE_LOGO,      Copy::Plain,     {},         [](int w, int h) { return Box((w - 374) / 2, (h - 327) / 2 + 35, 374, 212); } },
    { FRAME_MIDDLE_RIGHT,     Copy::Stretched, { 3, 1 },   [](int w, int h) { return Box(w - 3, 35, 3, h - 80); } },
    { FRAME_SEEK_LEFT,        Copy::Plain,     {},         [](int, int h) { return Box(3, h - 80, 2, 32); } },
    { FRAME_SEEK_MIDDLE,      Copy::Stretched, { 1, 32 },  [](int w, int h) { return Box(4, h - 80, w - 8, 32); } },
    { FRAME_SEEK_RIGHT,       Copy::Plain,     {},         [](int w, int h) { return Box(w - 6, h - 80, 3, 32); } },
    { FRAME_BOTTOM_LEFT,      Copy::Plain,     {},         [](int, int h) { return Box(0, h - 48, 4, 48); } },
    { FRAME_BOTTOM_MIDDLE,    Copy::Stretched, { 1, 48 },  [](int w, int h) { return Box(4, h - 48, w - 13, 48); } },
    { FRAME_BOTTOM_RIGHT,     Copy::Plain,     {},         [](int w, int h) { return Box(w - 13, h - 48, 13, 48); } },
};
// clang-format on

template <size_t N>
std::span<const FrameCopy> Table(const FrameCopy (&copies)[N])
{
    // The span only refers to the static table and copies no rows. It also gives the 17-row table
    // and the 14-row ones a common type, so the drawing loop can switch between them.
    return { copies, N };
}

} // namespace

// Only the width and height are taken from the four bounds; positions in the tables count from the
// origin of the device context. Rows are drawn in table order and later ones cover earlier ones.
// In a spread window of 1000 x 700 the file list piece spans 373 to 764 vertically, and the bottom
// bar then paints over it from 652 down.
void CThemeDialog::DrawFrameImages(CDC* dc, int left, int top, int right, int bottom)
{
    if (!dc || !dc->GetSafeHdc())
        return;
    const int w = right - left;
    const int h = bottom - top;
    std::span<const FrameCopy> copies = Table(kSpread);
    // The Windows version matters only while the toolbox is folded; the spread layout is the same
    // on all of them.
    if (!m_nToolboxSpread)
        copies = gf_IsVistaOrLater() ? Table(kFolded) : Table(kFoldedOldWindows);

    CDC pieces;
    if (!pieces.CreateCompatibleDC(dc))
        return;
    // Will hold the bitmap the memory context was created with. Only the first SelectObject
    // returns that one; later calls return the piece selected before.
    HGDIOBJ first = nullptr;
    for (const FrameCopy& copy : copies) {
        CBitmap& image = FramePieceImage(copy.piece);
        // In a spread window 300 pixels wide the video area gets a width of 300 - 314 = -14 and is
        // skipped, while pieces of fixed size, such as the top logo, are still drawn. A piece
        // whose image is not loaded is skipped in the same way.
        const CRect to = copy.place(w, h);
        // A window smaller than the frame's fixed parts: nothing is drawn mirrored or inside out.
        if (!image.GetSafeHandle() || to.Width() <= 0 || to.Height() <= 0)
            continue;
        HGDIOBJ previous = pieces.SelectObject(image.GetSafeHandle());
        if (!first)
            first = previous;
        switch (copy.copy) {
        case Copy::Keyed:
            dc->TransparentBlt(to.left, to.top, to.Width(), to.Height(), &pieces, 0, 0, copy.source.cx, copy.source.cy, kFrameKey);
            break;
        case Copy::Stretched:
            // The source is often a strip one pixel wide or high, drawn out to the box: in a
            // spread window 1000 wide, the 1 x 35 top strip fills 995 x 35.
            dc->StretchBlt(to.left, to.top, to.Width(), to.Height(), &pieces, 0, 0, copy.source.cx, copy.source.cy, SRCCOPY);
            break;
        case Copy::Plain:
            // The box size is also the amount copied, so a Plain row must not ask for more than
            // its bitmap holds.
            dc->BitBlt(to.left, to.top, to.Width(), to.Height(), &pieces, 0, 0, SRCCOPY);
            break;
        }
    }
    // Puts the original bitmap back before the memory context goes away. A bitmap can be selected
    // into only one context at a time, and the pieces are used again at the next drawing. If no
    // piece was selected, there is nothing to restore.
    if (first)
        pieces.SelectObject(first);
}

BOOL CThemeDialog::SetFrameImages(CString topLeft, CString topMiddle, CString topRight, CString topLogo, CString middleLeft,
    CString middleVideo, CString middleCenter, CString middleRight, CString middleLogo, CString middleFileList,
    CString seekLeft, CString seekMiddle, CString seekRight, CString bottomLeft, CString bottomMiddle, CString bottomRight,
    CString miniVideo)
{
    // The position of a name in this list is the piece index under which the other overload loads
    // it, so the order has to match the FRAME_ values used in the tables. Note that the middle
    // logo stands after the middle right piece.
    return SetFrameImages({ topLeft, topMiddle, topRight, topLogo, middleLeft, middleVideo, middleCenter, middleRight,
        middleLogo, middleFileList, seekLeft, seekMiddle, seekRight, bottomLeft, bottomMiddle, bottomRight, miniVideo });
}

BOOL CThemeDialog::SetFrameImages(const std::array<CString, kFramePieces>& names)
{
    // Every piece is tried; those loaded before a failure stay loaded.
    int loaded = 0;
    for (int piece = 0; piece < kFramePieces; ++piece) {
        const CString& name = names[static_cast<size_t>(piece)];
        // An empty name is not tried and counts as a failure: sixteen good names and one empty one
        // give a count of 16 and a FALSE result. The path is resolved by GetImageFilePath first.
        if (!name.IsEmpty() && gf_LoadPictureFile(GetImageFilePath(name), &FramePieceImage(piece)))
            ++loaded;
    }
    // Draw type 3 is set only when the full set has loaded. Anything less sets 1, even if an
    // earlier call had set 3.
    m_Property.nBackDrawType = loaded == kFramePieces ? 3 : 1;
    return loaded == kFramePieces;
}
