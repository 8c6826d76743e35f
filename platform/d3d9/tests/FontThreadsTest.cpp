// Dialog text (gdi, on the UI thread and workers) and overlay text (d3d9, on the renderer's
// threads) are drawn at the same time; both resolve fonts through fontconfig and pango's font
// maps, which the two share under one lock. A picture drawn while the other thread draws must be
// the one drawn alone.
#include <gtest/gtest.h>

#include <atomic>
#include <algorithm>
#include <thread>
#include <vector>

#include "TestDevice.h"
#include "d3d9/D3DX9.h"
#include "gdi/Gdi.h"

namespace morvel::d3d9::testing {
namespace {

constexpr int kWidth = 96, kHeight = 24;

// Overlay text with a font made afresh, as each new overlay does.
std::vector<uint32_t> OverlayText(TestDevice& d)
{
    ComPtr<IDirect3DSurface9> back;
    d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    d.device->ColorFill(back.get(), nullptr, D3DCOLOR_XRGB(0, 0, 0));
    ComPtr<ID3DXFont> font;
    if (D3DXCreateFontW(d.device.get(), 16, 0, 700, 0, FALSE, 1, 0, 0, 0, L"DejaVu Sans", font.put()) != D3D_OK)
        return {};
    RECT rect { 0, 0, kWidth, kHeight };
    font->DrawTextW(nullptr, L"12:34:56 60km/h", -1, &rect, 0, D3DCOLOR_XRGB(255, 255, 0));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(PixelAt(back.get(), x, y) & 0xFFFFFF);
    return pixels;
}

// Dialog text in a memory DC, with a font made afresh.
std::vector<uint32_t> DialogText()
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(kWidth, kHeight, 1, 32, nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    RECT all { 0, 0, kWidth, kHeight };
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    HFONT font = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"나눔 고딕");
    HGDIOBJ oldFont = SelectObject(dc, font);
    DrawText(dc, L"재생 목록 42", -1, &all, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST(FontThreads, DialogAndOverlayTextDrawnTogetherMatchTheirPicturesDrawnAlone)
{
    TestDevice d(kWidth, kHeight, kWidth, kHeight);
    const std::vector<uint32_t> overlay = OverlayText(d);
    const std::vector<uint32_t> dialog = DialogText();
    ASSERT_EQ(overlay.size(), size_t(kWidth * kHeight));
    ASSERT_NE(std::count(overlay.begin(), overlay.end(), 0xFFFF00u), 0) << "the overlay text shows";
    ASSERT_NE(std::count(dialog.begin(), dialog.end(), RGB(255, 255, 255)), kWidth * kHeight) << "the dialog text shows";

    constexpr int kRounds = 30;
    std::atomic<int> overlayMismatches { 0 }, dialogMismatches { 0 };
    std::thread renderer([&] {
        for (int i = 0; i < kRounds; ++i)
            overlayMismatches += OverlayText(d) != overlay;
    });
    std::thread ui([&] {
        for (int i = 0; i < kRounds; ++i)
            dialogMismatches += DialogText() != dialog;
    });
    renderer.join();
    ui.join();
    EXPECT_EQ(overlayMismatches.load(), 0);
    EXPECT_EQ(dialogMismatches.load(), 0);
}

} // namespace
} // namespace morvel::d3d9::testing
