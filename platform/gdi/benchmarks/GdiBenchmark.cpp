// Drawing speed: a skinned window's full repaint, and raw stretch throughput.
#include "afx/AfxGdi.h"
#include "user/User.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Blue 255 sets the key apart: SkinImage gives its other pixels a blue of 0x40, so only the corner
// blocks can match.
constexpr COLORREF kKey = RGB(255, 0, 255);

// A bitmap with a gradient-like pattern and magenta corners, like a skin image.
HBITMAP SkinImage(int width, int height)
{
    std::vector<uint32_t> bits(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool corner = (x < 3 || x >= width - 3) && (y < 3 || y >= height - 3);
            // Rows follow each other without padding. Outside the corners red rises with x and
            // green with y: in a 1280-wide image x = 640 gives a red of 640 * 255 / 1280 = 127.
            // The corner value reads as magenta in either byte order.
            bits[static_cast<size_t>(y) * width + x] = corner ? 0x00FF00FF : ((x * 255 / width) << 16) | ((y * 255 / height) << 8) | 0x40;
        }
    }
    return CreateBitmap(width, height, 1, 32, bits.data());
}

// The skin's transparent copy: stretch into a work bitmap, build a magenta mask, MaskBlt.
void TransparentStretch(CDC& dc, CBitmap& image, const CRect& src, const CRect& dst)
{
    // The bitmaps are declared after the DCs and so are destroyed first; the old ones must be
    // selected back before the function returns.
    CDC work, mask, source;
    work.CreateCompatibleDC(&dc);
    mask.CreateCompatibleDC(&dc);
    source.CreateCompatibleDC(&dc);
    CBitmap workBitmap, maskBitmap;
    // Made to match dc, not work: a new memory DC holds a monochrome bitmap, and a bitmap made to
    // match that would lose the colours.
    workBitmap.CreateCompatibleBitmap(&dc, dst.Width(), dst.Height());
    maskBitmap.CreateBitmap(dst.Width(), dst.Height(), 1, 1, nullptr);
    CBitmap* oldWork = work.SelectObject(&workBitmap);
    CBitmap* oldMask = mask.SelectObject(&maskBitmap);
    CBitmap* oldSource = source.SelectObject(&image);
    work.StretchBlt(0, 0, dst.Width(), dst.Height(), &source, src.left, src.top, src.Width(), src.Height(), SRCCOPY);
    // A colour to monochrome copy turns pixels equal to the source DC's background colour white
    // and the rest black, so the key is set on work, not on mask, and before the copy.
    COLORREF bk = work.SetBkColor(kKey);
    mask.BitBlt(0, 0, dst.Width(), dst.Height(), &work, 0, 0, SRCCOPY);
    work.SetBkColor(bk);
    // Mask bit 1, a key pixel, picks operation 0xAA and keeps the destination; bit 0 picks 0xCC
    // and copies from work.
    dc.MaskBlt(dst.left, dst.top, dst.Width(), dst.Height(), &work, 0, 0, maskBitmap, 0, 0, 0xCCAA0020);
    source.SelectObject(oldSource);
    mask.SelectObject(oldMask);
    work.SelectObject(oldWork);
}

struct SkinnedWindow {
    HWND hwnd { nullptr };
    CBitmap back;
    CBitmap strip; // 4 blocks of 90 x 32
    CFont font;

    SkinnedWindow()
    {
        WNDCLASSEXW wc {};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"BenchWindow";
        RegisterClassExW(&wc);
        hwnd = CreateWindowExW(0, L"BenchWindow", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1280, 720, nullptr, nullptr, nullptr, nullptr);
        // Attach hands the handle to the member, whose destructor deletes it.
        back.Attach(SkinImage(1280, 720));
        // The magenta corners belong to the strip as a whole, so only blocks 0 and 3 have key
        // pixels, on their outer sides.
        strip.Attach(SkinImage(360, 32));
        font.CreateFont(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
    }
    ~SkinnedWindow() { DestroyWindow(hwnd); }

    // What a themed dialog's erase plus its buttons' paints do, double-buffered.
    void Repaint()
    {
        CClientDC screen(hwnd);
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap buffer;
        buffer.CreateCompatibleBitmap(&screen, 1280, 720);
        CBitmap* oldBuffer = memory.SelectObject(&buffer);
        memory.SetBkMode(TRANSPARENT);
        TransparentStretch(memory, back, CRect(0, 0, 1280, 720), CRect(0, 0, 1280, 720));
        CFont* oldFont = memory.SelectObject(&font);
        memory.SetTextColor(RGB(255, 255, 255));
        for (int i = 0; i < 40; ++i) {
            // Ten columns 120 apart and four rows 60 apart: i = 13 is column 3, row 1, so the
            // button spans 380 to 480 across and 460 to 496 down, and takes block 13 % 4 = 1.
            CRect button(20 + (i % 10) * 120, 400 + (i / 10) * 60, 20 + (i % 10) * 120 + 100, 400 + (i / 10) * 60 + 36);
            int block = i % 4;
            // A 90 x 32 block grows to 100 x 36 here, while the background above is copied at its
            // own size.
            TransparentStretch(memory, strip, CRect(block * 90, 0, block * 90 + 90, 32), button);
            memory.DrawText(L"재생 Play", -1, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        memory.SelectObject(oldFont);
        screen.BitBlt(0, 0, 1280, 720, &memory, 0, 0, SRCCOPY);
        // Has to follow the copy to the screen, which reads buffer through memory.
        memory.SelectObject(oldBuffer);
    }
};

void BM_FullRepaint1280x720(benchmark::State& state)
{
    // Built before the timed loop, so making the window, images and font is not measured.
    SkinnedWindow window;
    for (auto _ : state)
        window.Repaint();
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullRepaint1280x720)->Unit(benchmark::kMillisecond);

// Destination megapixels per second.
template <bool Keyed>
void BM_Stretch(benchmark::State& state)
{
    const int srcW = static_cast<int>(state.range(0)), dstW = static_cast<int>(state.range(1));
    // Heights keep 16:9: widths 640, 1280 and 1920 give 360, 720 and 1080.
    const int srcH = srcW * 9 / 16, dstH = dstW * 9 / 16;
    HDC src = CreateCompatibleDC(nullptr);
    HDC dst = CreateCompatibleDC(nullptr);
    HBITMAP image = SkinImage(srcW, srcH);
    HBITMAP target = CreateBitmap(dstW, dstH, 1, 32, nullptr);
    HGDIOBJ oldSrc = SelectObject(src, image);
    HGDIOBJ oldDst = SelectObject(dst, target);
    for (auto _ : state) {
        if constexpr (Keyed)
            TransparentBlt(dst, 0, 0, dstW, dstH, src, 0, 0, srcW, srcH, kKey);
        else
            StretchBlt(dst, 0, 0, dstW, dstH, src, 0, 0, srcW, srcH, SRCCOPY);
    }
    // A 1280 x 720 target adds 921,600 pixels, or 0.9216 megapixels, per iteration; kIsRate
    // divides the sum by the measured time.
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * dstW * dstH / 1e6, benchmark::Counter::kIsRate);
    SelectObject(src, oldSrc);
    SelectObject(dst, oldDst);
    DeleteObject(image);
    DeleteObject(target);
    DeleteDC(src);
    DeleteDC(dst);
}
// Source width, then destination width: doubling, shrinking to two thirds, and equal size.
BENCHMARK_TEMPLATE(BM_Stretch, false)->Args({ 640, 1280 })->Args({ 1920, 1280 })->Args({ 1280, 1280 })->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Stretch, true)->Args({ 640, 1280 })->Args({ 1920, 1280 })->Args({ 1280, 1280 })->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The skin makes a font for every caption it draws, as its multi-line text helper does.
void BM_CaptionWithItsOwnFont(benchmark::State& state)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP target = CreateBitmap(100, 30, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        // Creating, selecting and deleting the font are timed together with the drawing, whereas
        // Repaint uses one font for all its captions.
        HFONT font = CreateFont(12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
            DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT r { 0, 0, 100, 30 };
        DrawText(dc, L"재생 Play", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The font has to leave the DC before it is deleted.
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
}
BENCHMARK(BM_CaptionWithItsOwnFont)->Unit(benchmark::kMicrosecond);

} // namespace
