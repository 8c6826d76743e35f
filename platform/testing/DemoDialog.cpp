/*
 * Builds a layered popup with two child buttons and draws them with GDI when their messages
 * arrive. Create makes the windows, sets the colour key and registers the handlers; it paints
 * nothing itself. The popup is drawn in its erase handler through an off-screen bitmap, the
 * buttons in their paint handlers from an image strip. One key colour links the steps: it fills
 * the popup's corners, marks the strip's corners and is what the layered window leaves out.
 */
#include "testing/DemoDialog.h"

#include "testing/PaintWindow.h"

#include <vector>

namespace morvel::gdi::testing {

namespace {

// Must not turn up in visible artwork: a popup pixel of this colour becomes a hole in the window,
// and a strip pixel of it is not copied.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A 4-block button strip (normal, hover, pressed, disabled), 60 x 22 per block, magenta corners.
HBITMAP ButtonStrip()
{
    const int blockW = 60, h = 22;
    const COLORREF tops[4] = { RGB(70, 80, 96), RGB(90, 110, 140), RGB(40, 46, 56), RGB(120, 120, 120) };
    std::vector<uint32_t> bits(static_cast<size_t>(blockW) * 4 * h);
    for (int b = 0; b < 4; ++b) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < blockW; ++x) {
                // Corner pixels are edge pixels too, so the choice below has to test for corners
                // first.
                bool corner = (x == 0 || x == blockW - 1) && (y == 0 || y == h - 1);
                bool edge = x == 0 || y == 0 || x == blockW - 1 || y == h - 1;
                // Adding a multiple of 0x010101 brightens red, green and blue equally. Inside the
                // border y reaches 20, which adds 40; the largest channel, 140, becomes 180, so
                // nothing carries into the next channel.
                COLORREF c = corner ? kKey : edge ? RGB(20, 20, 24) : tops[b] + static_cast<COLORREF>(y * 2 * 0x010101);
                // COLORREF keeps red in its low byte while the 32-bit pixel keeps blue there,
                // hence the swap. A row spans the four blocks, 240 pixels, so block 1 starts at
                // index 60 of its row.
                bits[static_cast<size_t>(y) * blockW * 4 + b * blockW + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            }
        }
    }
    return CreateBitmap(blockW * 4, h, 1, 32, bits.data());
}

// A positive height asks for the cell height rather than the character height. The caller deletes
// the font after selecting it out.
HFONT SkinFont(int size, bool bold)
{
    return CreateFont(size, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
}

void PaintBackground(HDC target, int w, int h)
{
    // Double-buffered as the skin does: key colour first, then the back image, then the caption.
    HDC memory = CreateCompatibleDC(target);
    // Made compatible with the target, not the memory DC, whose initial bitmap is monochrome and
    // would give a monochrome buffer.
    HBITMAP buffer = CreateCompatibleBitmap(target, w, h);
    HGDIOBJ oldBitmap = SelectObject(memory, buffer);
    Fill(memory, { 0, 0, w, h }, kKey);

    // The extra pixel lets the region reach the last column and row. While it is the clip, the
    // gradient and caption band leave the corners in the key colour.
    HRGN panel = CreateRoundRectRgn(0, 0, w + 1, h + 1, 14, 14);
    SelectClipRgn(memory, panel);
    TRIVERTEX v[2] = { { 0, 0, 0x3000, 0x3400, 0x3C00, 0 }, { w, h, 0x1000, 0x1200, 0x1600, 0 } };
    GRADIENT_RECT r { 0, 1 };
    GradientFill(memory, v, 2, &r, 1, GRADIENT_FILL_RECT_V);
    Fill(memory, { 0, 0, w, 26 }, RGB(24, 28, 36));
    // Clipping works on a copy of the region, so the region itself is still usable for the frame
    // below.
    SelectClipRgn(memory, nullptr);
    HBRUSH frame = CreateSolidBrush(RGB(110, 120, 140));
    FrameRgn(memory, panel, frame, 1, 1);
    DeleteObject(frame);
    DeleteObject(panel);

    SetBkMode(memory, TRANSPARENT);
    HFONT font = SkinFont(13, true);
    HGDIOBJ oldFont = SelectObject(memory, font);
    RECT caption { 12, 0, w - 12, 26 };
    // The caption's rectangle moved by one pixel each way; it is drawn first so that the caption
    // covers it.
    RECT shadow { 13, 1, w - 11, 27 };
    SetTextColor(memory, RGB(0, 0, 0));
    DrawText(memory, L"MORVEL 설정", -1, &shadow, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(memory, RGB(230, 236, 245));
    DrawText(memory, L"MORVEL 설정", -1, &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    SelectObject(memory, oldFont);
    DeleteObject(font);

    HPEN dots = CreatePen(PS_DOT, 1, RGB(140, 150, 170));
    HGDIOBJ oldPen = SelectObject(memory, dots);
    MoveToEx(memory, 12, 96, nullptr);
    LineTo(memory, w - 12, 96);
    SelectObject(memory, oldPen);
    DeleteObject(dots);

    // A progress bar: outline, gradient to 70 %, back colour after.
    RECT bar { 12, 70, w - 12, 84 };
    HBRUSH outline = CreateSolidBrush(RGB(90, 100, 120));
    FrameRect(memory, &bar, outline);
    DeleteObject(outline);
    // For a width of 240 the inside runs from 13 to 227: 13 + 214 * 70 / 100 = 162. The gradient
    // ends there and the back colour starts there, so the two neither overlap nor leave a gap.
    int filled = bar.left + 1 + (bar.right - bar.left - 2) * 70 / 100;
    TRIVERTEX g[2] = { { bar.left + 1, bar.top + 1, 0x2000, 0x8000, 0xFF00, 0 }, { filled, bar.bottom - 1, 0x4000, 0xFF00, 0xC000, 0 } };
    GradientFill(memory, g, 2, &r, 1, GRADIENT_FILL_RECT_H);
    Fill(memory, { filled, bar.top + 1, bar.right - 1, bar.bottom - 1 }, RGB(30, 34, 40));

    HFONT small = SkinFont(11, false);
    oldFont = SelectObject(memory, small);
    SetTextColor(memory, RGB(200, 205, 215));
    RECT label { 12, 40, w - 12, 64 };
    // Without DT_SINGLELINE the newline starts a second line, and the ampersand underlines the "c"
    // instead of being drawn.
    DrawText(memory, L"Skin &colour: black\nMap window opens by itself", -1, &label, DT_LEFT | DT_TOP);
    SelectObject(memory, oldFont);
    DeleteObject(small);

    BitBlt(target, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, oldBitmap);
    DeleteObject(buffer);
    DeleteDC(memory);
}

void PaintButton(HDC hdc, int w, int h, int block, const wchar_t* caption)
{
    HBITMAP strip = ButtonStrip();
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, strip);
    // Stretches one 60 x 22 block to the button's size, block 1 starting at x = 60. Key-coloured
    // corners are skipped and keep what the surface already shows.
    TransparentBlt(hdc, 0, 0, w, h, source, block * 60, 0, 60, 22, kKey);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(strip);

    HFONT font = SkinFont(12, true);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(255, 255, 255));
    RECT r { 0, 0, w, h };
    DrawText(hdc, caption, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(hdc, oldFont);
    DeleteObject(font);
}

} // namespace

DemoDialog DemoDialog::Create(int x, int y)
{
    DemoDialog demo;
    demo.dialog = PaintWindow::Create(WS_POPUP | WS_VISIBLE, x, y, kWidth, kHeight, nullptr, WS_EX_LAYERED);
    // With LWA_COLORKEY alone the alpha argument of 255 has no effect.
    SetLayeredWindowAttributes(demo.dialog, kKey, 255, LWA_COLORKEY);
    PaintWindow::OnErase(demo.dialog, [](HDC hdc) -> LRESULT {
        PaintBackground(hdc, kWidth, kHeight);
        return 1;
    });
    // The picture is complete after erasing, so painting adds nothing.
    PaintWindow::OnPaint(demo.dialog, [](HDC, const PAINTSTRUCT&) { });
    demo.play = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 40, 112, 72, 26, demo.dialog);
    demo.stop = PaintWindow::Create(WS_CHILD | WS_VISIBLE, 128, 112, 72, 26, demo.dialog);
    // Returning 1 reports the background as erased without drawing, which leaves the popup's
    // picture behind the button's corners.
    PaintWindow::OnErase(demo.play, [](HDC) -> LRESULT { return 1; });
    PaintWindow::OnErase(demo.stop, [](HDC) -> LRESULT { return 1; });
    PaintWindow::OnPaint(demo.play, [](HDC hdc, const PAINTSTRUCT&) { PaintButton(hdc, 72, 26, 1, L"재생"); });
    PaintWindow::OnPaint(demo.stop, [](HDC hdc, const PAINTSTRUCT&) { PaintButton(hdc, 72, 26, 0, L"정지"); });
    return demo;
}

} // namespace morvel::gdi::testing
