// A picture converted into a render target waits there unconverted: whatever then reads, writes or
// presents the target must see what converting at once would have given.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestDevice.h"

namespace morvel::d3d9::testing {
namespace {

constexpr int W = 16, H = 8;

// A 'YV12' picture whose luma and chroma change from pixel to pixel, different for each seed, all
// inside the RGB cube: luma 70-180, chroma 98-158.
ComPtr<IDirect3DSurface9> Picture(TestDevice& d, int seed)
{
    auto surface = d.surface(W, H, D3DFMT_YV12);
    D3DLOCKED_RECT locked {};
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    auto* bits = static_cast<uint8_t*>(locked.pBits);
    const int pitch = locked.Pitch;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            bits[y * pitch + x] = uint8_t(70 + (x * 13 + y * 29 + seed) % 111);
    uint8_t* v = bits + pitch * H;
    uint8_t* u = v + (pitch / 2) * (H / 2);
    for (int y = 0; y < H / 2; ++y)
        for (int x = 0; x < W / 2; ++x) {
            v[y * (pitch / 2) + x] = uint8_t(98 + (x * 37 + y * 11 + seed) % 61);
            u[y * (pitch / 2) + x] = uint8_t(98 + (x * 7 + y * 41 + seed * 3) % 61);
        }
    surface->UnlockRect();
    return surface;
}

ComPtr<IDirect3DSurface9> RenderTarget(TestDevice& d)
{
    ComPtr<IDirect3DTexture9> texture;
    d.device->CreateTexture(W, H, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, texture.put(), nullptr);
    ComPtr<IDirect3DSurface9> level;
    if (texture)
        texture->GetSurfaceLevel(0, level.put());
    return level;
}

std::vector<uint32_t> Pixels(IDirect3DSurface9* surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            pixels.push_back(PixelAt(surface, x, y) & 0xFFFFFF);
    return pixels;
}

// The picture as an immediate conversion gives it: a plain surface is converted at once.
std::vector<uint32_t> Converted(TestDevice& d, IDirect3DSurface9* picture)
{
    auto plain = d.surface(W, H, D3DFMT_X8R8G8B8);
    EXPECT_EQ(d.device->StretchRect(picture, nullptr, plain.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
    return Pixels(plain.get());
}

// Every byte of a 'YV12' surface, planes and padding, set to one value.
void Overwrite(ComPtr<IDirect3DSurface9>& source, DWORD flags)
{
    D3DLOCKED_RECT locked {};
    ASSERT_EQ(source->LockRect(&locked, nullptr, flags), D3D_OK);
    std::fill_n(static_cast<uint8_t*>(locked.pBits), locked.Pitch * H * 3 / 2, uint8_t(200));
    source->UnlockRect();
}

TEST(PendingPicture, ReadsAsTheConvertedPictureWhateverItsSourceDoesNext)
{
    // The waiting picture holds its source's planes instead of a copy: the source writes elsewhere.
    struct Case {
        const char* what;
        void (*then)(TestDevice&, ComPtr<IDirect3DSurface9>& source);
    };
    static RECT part { 0, 0, 4, 2 };
    const Case cases[] = {
        { "filled whole", [](TestDevice& d, auto& source) { d.device->ColorFill(source.get(), nullptr, D3DCOLOR_XRGB(0, 255, 0)); } },
        { "filled in part", [](TestDevice& d, auto& source) { d.device->ColorFill(source.get(), &part, D3DCOLOR_XRGB(0, 255, 0)); } },
        { "written", [](TestDevice&, auto& source) { Overwrite(source, 0); } },
        { "written after a discard", [](TestDevice&, auto& source) { Overwrite(source, D3DLOCK_DISCARD); } },
        { "written twice", [](TestDevice&, auto& source) { Overwrite(source, D3DLOCK_DISCARD); Overwrite(source, 0); } },
        { "released", [](TestDevice&, auto& source) { source.reset(); } },
    };
    for (const Case& c : cases) {
        TestDevice d(W, H, W, H);
        auto picture = Picture(d, 1);
        auto target = RenderTarget(d);
        ASSERT_TRUE(target);
        const auto expected = Converted(d, picture.get());
        ASSERT_EQ(d.device->StretchRect(picture.get(), nullptr, target.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
        c.then(d, picture);
        EXPECT_EQ(Pixels(target.get()), expected) << c.what;
    }
}

TEST(PendingPicture, ASourceWrittenAfterTheDiscardHoldsOnlyItsNewPixels)
{
    // A partial write after the picture left keeps the rest of the source as it was.
    TestDevice d(W, H, W, H);
    auto source = Picture(d, 1), other = Picture(d, 2);
    const auto before = Converted(d, source.get());
    auto target = RenderTarget(d);
    ASSERT_EQ(d.device->StretchRect(source.get(), nullptr, target.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
    RECT left { 0, 0, W / 2, H };
    ASSERT_EQ(d.device->StretchRect(other.get(), &left, source.get(), &left, D3DTEXF_POINT), D3D_OK);
    const auto a = Converted(d, other.get()), after = Converted(d, source.get());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t(y) * W + size_t(x);
            EXPECT_EQ(after[i], x < W / 2 ? a[i] : before[i]) << x << "," << y;
        }
    EXPECT_EQ(Pixels(target.get()), before);
}

TEST(PendingPicture, WritesOverPartOfItKeepTheRest)
{
    TestDevice d(W, H, W, H);
    auto first = Picture(d, 1), second = Picture(d, 2);
    const auto a = Converted(d, first.get()), b = Converted(d, second.get());
    constexpr uint32_t kGreen = 0x00FF00;

    struct Case {
        const char* what;
        // What happens to the target after the first picture went into it.
        HRESULT (*then)(IDirect3DDevice9*, IDirect3DSurface9* target, IDirect3DSurface9* second);
        // The pixel expected at (x, y), from the first picture, the second or the fill.
        char (*source)(int x, int y);
    };
    static const RECT kBox { 2, 2, 6, 4 }, kLeft { 0, 0, W / 2, H };
    const Case cases[] = {
        { "a fill over part of it",
            [](IDirect3DDevice9* device, IDirect3DSurface9* target, IDirect3DSurface9*) {
                return device->ColorFill(target, &kBox, D3DCOLOR_XRGB(0, 255, 0));
            },
            [](int x, int y) { return x >= 2 && x < 6 && y >= 2 && y < 4 ? 'f' : 'a'; } },
        { "a fill over all of it",
            [](IDirect3DDevice9* device, IDirect3DSurface9* target, IDirect3DSurface9*) {
                return device->ColorFill(target, nullptr, D3DCOLOR_XRGB(0, 255, 0));
            },
            [](int, int) { return 'f'; } },
        { "a second picture over half of it",
            [](IDirect3DDevice9* device, IDirect3DSurface9* target, IDirect3DSurface9* second) {
                return device->StretchRect(second, &kLeft, target, &kLeft, D3DTEXF_LINEAR);
            },
            [](int x, int) { return x < W / 2 ? 'b' : 'a'; } },
        { "a second picture over all of it",
            [](IDirect3DDevice9* device, IDirect3DSurface9* target, IDirect3DSurface9* second) {
                return device->StretchRect(second, nullptr, target, nullptr, D3DTEXF_LINEAR);
            },
            [](int, int) { return 'b'; } },
    };
    for (const Case& c : cases) {
        auto target = RenderTarget(d);
        ASSERT_EQ(d.device->StretchRect(first.get(), nullptr, target.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
        ASSERT_EQ(c.then(d.device.get(), target.get(), second.get()), D3D_OK) << c.what;
        const auto pixels = Pixels(target.get());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const size_t i = size_t(y) * W + size_t(x);
                char from = c.source(x, y);
                uint32_t expected = from == 'f' ? kGreen : from == 'a' ? a[i] : b[i];
                EXPECT_EQ(pixels[i], expected) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(PendingPicture, PresentedMatchesConvertingFirst)
{
    // Presented straight from the waiting picture, against the same picture converted before the
    // present: up to the rounding of the two orders, the same window.
    struct Case {
        RECT source;
        int clientWidth, clientHeight;
    };
    const Case cases[] = { { { 0, 0, W, H }, 10, 6 }, { { 0, 0, W, H }, 23, 13 }, { { 0, 0, W, H }, W, H },
        { { 2, 2, 14, 8 }, 7, 3 }, { { 1, 1, 15, 7 }, 9, 5 }, { { 0, 0, W, H }, 1, 1 } };
    for (const Case& c : cases) {
        auto present = [&](bool convertFirst) {
            TestDevice d(W, H, c.clientWidth, c.clientHeight);
            auto picture = Picture(d, 3);
            ComPtr<IDirect3DSurface9> back;
            d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
            EXPECT_EQ(d.device->StretchRect(picture.get(), nullptr, back.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
            if (convertFirst)
                PixelAt(back.get(), 0, 0);
            EXPECT_EQ(d.device->Present(&c.source, nullptr, nullptr, nullptr), D3D_OK);
            std::vector<uint32_t> window;
            for (int y = 0; y < c.clientHeight; ++y)
                for (int x = 0; x < c.clientWidth; ++x)
                    window.push_back(d.windows.pixel(d.window, x, y));
            return window;
        };
        const auto direct = present(false), converted = present(true);
        for (size_t i = 0; i < direct.size(); ++i)
            for (int shift : { 0, 8, 16 })
                EXPECT_NEAR(int(direct[i] >> shift & 0xFF), int(converted[i] >> shift & 0xFF), 3)
                    << c.clientWidth << "x" << c.clientHeight << " pixel " << i << " channel " << shift / 8;
    }
}

TEST(PendingPicture, PresentedStraightIntoTheWindowIsWhatTheFrontBufferGives)
{
    // Into the window's own pixels or through a buffer, the same window; the front buffer then reads
    // what the window shows, even once the picture's source has moved on.
    constexpr int kClientW = 10, kClientH = 6;
    auto present = [&](bool inPlace, std::vector<uint32_t>& front) {
        TestDevice d(W, H, kClientW, kClientH);
        d.windows.inPlace = inPlace;
        auto picture = Picture(d, 3);
        ComPtr<IDirect3DSurface9> back;
        d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
        EXPECT_EQ(d.device->StretchRect(picture.get(), nullptr, back.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
        EXPECT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(d.windows.presents(d.window), 1);
        d.device->ColorFill(picture.get(), nullptr, D3DCOLOR_XRGB(0, 255, 0));
        d.device->ColorFill(back.get(), nullptr, D3DCOLOR_XRGB(0, 0, 255));
        auto copy = d.surface(kClientW, kClientH, D3DFMT_A8R8G8B8);
        EXPECT_EQ(d.device->GetFrontBufferData(0, copy.get()), D3D_OK);
        std::vector<uint32_t> window;
        for (int y = 0; y < kClientH; ++y)
            for (int x = 0; x < kClientW; ++x) {
                window.push_back(d.windows.pixel(d.window, x, y));
                front.push_back(PixelAt(copy.get(), x, y) & 0xFFFFFF);
            }
        return window;
    };
    std::vector<uint32_t> frontInPlace, frontBuffered;
    const auto inPlace = present(true, frontInPlace), buffered = present(false, frontBuffered);
    EXPECT_EQ(inPlace, buffered);
    EXPECT_EQ(frontInPlace, inPlace);
    EXPECT_EQ(frontBuffered, buffered);
}

TEST(PendingPicture, PresentedTheSameBeforeAndAfterTheFillAroundItIsMade)
{
    // The way a video renderer shows a picture narrower than its texture: the texture filled, the
    // picture put over part of it, the texture drawn over the whole back buffer, that part presented.
    // Whether or not the fill around the picture has been made meanwhile, the window is the same.
    constexpr RECT kPart { 0, 0, W - 2, H };
    constexpr int kClientW = 23, kClientH = 13;
    TestDevice d(W, H, kClientW, kClientH);
    auto picture = Picture(d, 5);
    ComPtr<IDirect3DTexture9> texture;
    ASSERT_EQ(d.device->CreateTexture(W, H, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
                  texture.put(), nullptr),
        D3D_OK);
    ComPtr<IDirect3DSurface9> level, back;
    texture->GetSurfaceLevel(0, level.put());
    d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    d.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d.device->SetRenderState(D3DRS_LIGHTING, FALSE);
    d.device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d.device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    D3DXMATRIX world;
    D3DXMatrixOrthoOffCenterLH(&world, 0, W, H, 0, 0, 1);
    d.device->SetTransform(D3DTS_WORLD, &world);
    constexpr D3DCOLOR kFill = D3DCOLOR_XRGB(0, 90, 0);
    ASSERT_EQ(d.device->ColorFill(level.get(), nullptr, kFill), D3D_OK);

    struct Vertex {
        float x, y, z, u, v;
    };
    const Vertex quad[4] = { { 0, 0, 0, 0, 0 }, { W, 0, 0, 1, 0 }, { W, H, 0, 1, 1 }, { 0, H, 0, 0, 1 } };
    auto present = [&] {
        EXPECT_EQ(d.device->StretchRect(picture.get(), &kPart, level.get(), &kPart, D3DTEXF_LINEAR), D3D_OK);
        d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        d.device->BeginScene();
        d.device->SetFVF(D3DFVF_XYZ | D3DFVF_TEX1);
        d.device->SetTexture(0, texture.get());
        EXPECT_EQ(d.device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(Vertex)), D3D_OK);
        d.device->EndScene();
        EXPECT_EQ(d.device->Present(&kPart, nullptr, nullptr, nullptr), D3D_OK);
        std::vector<uint32_t> window;
        for (int y = 0; y < kClientH; ++y)
            for (int x = 0; x < kClientW; ++x)
                window.push_back(d.windows.pixel(d.window, x, y));
        return window;
    };

    const auto first = present();
    // Both sides read the fill beside the picture, which makes it on each.
    EXPECT_EQ(PixelAt(back.get(), W - 1, 0) & 0xFFFFFF, kFill & 0xFFFFFF);
    EXPECT_EQ(PixelAt(level.get(), W - 1, H - 1) & 0xFFFFFF, kFill & 0xFFFFFF);
    EXPECT_EQ(present(), first);
    // A write into the texture leaves what the back buffer took alone.
    const uint32_t shown = PixelAt(back.get(), 0, 0);
    ASSERT_EQ(d.device->ColorFill(level.get(), nullptr, D3DCOLOR_XRGB(200, 0, 0)), D3D_OK);
    EXPECT_EQ(PixelAt(back.get(), 0, 0), shown);
    EXPECT_EQ(PixelAt(back.get(), W - 1, 0) & 0xFFFFFF, kFill & 0xFFFFFF);
}

} // namespace
} // namespace morvel::d3d9::testing
