#include "RendererTest.h"

namespace morvel::testing {
namespace {

// Colour bars in studio-range YUV, as a camera's test pattern: white, yellow, cyan, green, magenta,
// red, blue, black.
struct Bar {
    BYTE y, u, v;
};
constexpr Bar kBars[] = { { 235, 128, 128 }, { 210, 16, 146 }, { 170, 166, 16 }, { 145, 54, 34 },
    { 106, 202, 222 }, { 81, 90, 240 }, { 41, 240, 110 }, { 16, 128, 128 } };

class ChannelPicture : public RendererTest { };

TEST_F(ChannelPicture, ATestPatternWithOverlaysIsSavedAsPng)
{
    constexpr int W = 640, H = 360;
    Open(D3DFMT_YV12, 1280, 720, 480, 270);
    m_renderer->SetVideoRect(0, 0, W, H);
    std::vector<BYTE> y(size_t(W) * H), u(size_t(W / 2) * (H / 2)), v(size_t(W / 2) * (H / 2));
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x)
            y[size_t(row) * W + x] = kBars[x * 8 / W].y;
    for (int row = 0; row < H / 2; ++row)
        for (int x = 0; x < W / 2; ++x) {
            u[size_t(row) * (W / 2) + x] = kBars[x * 16 / W].u;
            v[size_t(row) * (W / 2) + x] = kBars[x * 16 / W].v;
        }
    const int lineSizes[3] = { W, W / 2, W / 2 };
    ASSERT_EQ(m_renderer->UploadYUV(0, y.data(), u.data(), v.data(), W, H, lineSizes), S_OK);
    // A half-transparent band under the caption keeps it readable on the white bar.
    std::vector<uint32_t> band(size_t(W) * 44, 0xFF000000);
    m_renderer->AddBitmap(0, 0, 10, W, 44, reinterpret_cast<const BYTE*>(band.data()), 0x90);
    m_renderer->AddRectangle(1, RECT { 200, 100, 440, 260 }, 6.0f, 0xFFFFFF, 0xFF);
    m_renderer->AddText(2, L"FRONT 2024-05-01 12:00:00", 16, 16, 600, 60, 24, 0xFFFFFF, L"DejaVu Sans", 0xFF);
    const POINT arrow[3] = { { 560, 300 }, { 620, 330 }, { 560, 350 } };
    m_renderer->AddPolygon(3, arrow, 3, 3.0f, 0x00FF00, 0xFF);
    ASSERT_EQ(m_renderer->DisplaySurface(0), S_OK);
    ASSERT_EQ(m_renderer->Redisplay(), S_OK);

    // The bars fill the window; the outline sits over the picture.
    EXPECT_EQ(Shown(10, 200), 0xFFFFFFu);
    EXPECT_EQ(Shown(470, 200) & 0xF0F0F0, 0u);
    EXPECT_EQ(Shown(150, 100), 0xFFFFFFu); // the outline's left edge at picture x 200
    EXPECT_TRUE(SavePng(m_window, ::testing::TempDir() + "renderer-channel-window.png"));
}

} // namespace
} // namespace morvel::testing
