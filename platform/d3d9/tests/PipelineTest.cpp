#include <gtest/gtest.h>

#include "TestDevice.h"

namespace morvel::d3d9::testing {
namespace {

struct QuadVertex {
    float x, y, z;
    D3DCOLOR diffuse;
    float u, v;
};
constexpr DWORD kQuadFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// A scene set up the way the video renderer sets it: pixel coordinates through an orthographic world
// transform, texture colour, texture alpha times vertex alpha, source-alpha blending.
struct Scene : TestDevice {
    static constexpr int W = 8, H = 4;

    Scene() : TestDevice(W, H, W, H)
    {
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        device->SetRenderState(D3DRS_LIGHTING, FALSE);
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
        D3DXMATRIX world;
        D3DXMatrixOrthoOffCenterLH(&world, 0, W, H, 0, 0, 1);
        device->SetTransform(D3DTS_WORLD, &world);
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    }

    // A texture whose texel (x, y) is x * 16 + y in blue and 0x40 in red.
    ComPtr<IDirect3DTexture9> pattern(D3DFORMAT format, BYTE alpha = 0xFF)
    {
        ComPtr<IDirect3DTexture9> texture;
        device->CreateTexture(W, H, 1, D3DUSAGE_DYNAMIC, format, D3DPOOL_DEFAULT, texture.put(), nullptr);
        D3DLOCKED_RECT locked {};
        texture->LockRect(0, &locked, nullptr, 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch)[x]
                    = D3DCOLOR_ARGB(alpha, 0x40, 0, x * 16 + y);
        texture->UnlockRect(0);
        return texture;
    }

    HRESULT drawQuad(IDirect3DTexture9* texture, float x0, float y0, float x1, float y1, D3DCOLOR diffuse = 0xFFFFFFFF)
    {
        QuadVertex quad[4] = { { x0, y0, 0, diffuse, 0, 0 }, { x1, y0, 0, diffuse, 1, 0 },
            { x1, y1, 0, diffuse, 1, 1 }, { x0, y1, 0, diffuse, 0, 1 } };
        device->BeginScene();
        device->SetFVF(kQuadFvf);
        device->SetTexture(0, texture);
        HRESULT hr = device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(QuadVertex));
        device->EndScene();
        return hr;
    }

    uint32_t at(int x, int y) { return PixelAt(back.get(), x, y) & 0xFFFFFF; }

    ComPtr<IDirect3DSurface9> back;
};

TEST(Pipeline, AQuadOverTheTargetCopiesTheTextureTexelForTexel)
{
    Scene s;
    auto texture = s.pattern(D3DFMT_X8R8G8B8);
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    for (int y = 0; y < Scene::H; ++y)
        for (int x = 0; x < Scene::W; ++x)
            EXPECT_EQ(s.at(x, y), D3DCOLOR_XRGB(0x40, 0, x * 16 + y) & 0xFFFFFF) << x << "," << y;
}

TEST(Pipeline, ReflectionAndTranslationInTheViewMirrorThePicture)
{
    // A picture 6 pixels wide in the left of an 8-pixel target, mirrored in place: the reflection about
    // x = 0 puts it at the right, and the view moves it back by 2 of the 8 pixels (0.5 in the -1..1 units).
    Scene s;
    auto texture = s.pattern(D3DFMT_X8R8G8B8);
    D3DXPLANE plane { 1, 0, 0, 0 };
    D3DXMATRIX reflect, shift, identity;
    D3DXMatrixReflect(&reflect, &plane);
    D3DXMatrixTranslation(&shift, -2.0f * (Scene::W - 6) / Scene::W, 0, 0);
    D3DXMatrixIdentity(&identity);
    D3DXMATRIX view = identity * reflect * shift;
    s.device->SetTransform(D3DTS_VIEW, &view);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // The quad covers 6 of the 8 columns; its texture coordinates take texels 0-5 of 8.
    QuadVertex quad[4] = { { 0, 0, 0, 0xFFFFFFFF, 0, 0 }, { 6, 0, 0, 0xFFFFFFFF, 0.75f, 0 },
        { 6, 4, 0, 0xFFFFFFFF, 0.75f, 1 }, { 0, 4, 0, 0xFFFFFFFF, 0, 1 } };
    s.device->BeginScene();
    s.device->SetFVF(kQuadFvf);
    s.device->SetTexture(0, texture.get());
    ASSERT_EQ(s.device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(QuadVertex)), D3D_OK);
    s.device->EndScene();
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(s.at(x, 1), D3DCOLOR_XRGB(0x40, 0, (5 - x) * 16 + 1) & 0xFFFFFF) << x;
    EXPECT_EQ(s.at(6, 1), 0u);
    EXPECT_EQ(s.at(7, 1), 0u);
}

TEST(Pipeline, AClearShowsWhereverTheNextDrawDoesNotPaint)
{
    // A clear may be put off until the target is used, and skipped when a picture covers all of it:
    // either way, what the picture leaves uncovered has the clear colour.
    Scene s;
    auto texture = s.pattern(D3DFMT_X8R8G8B8);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 9, 0), 1.0f, 0);
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W / 2, Scene::H), D3D_OK);
    EXPECT_EQ(s.at(Scene::W - 1, 0), 0x000900u);
    EXPECT_EQ(s.at(0, 0) >> 16, 0x40u);

    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 7, 0), 1.0f, 0);
    EXPECT_EQ(s.at(0, 0), 0x000700u);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 5, 0), 1.0f, 0);
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    EXPECT_EQ(s.at(Scene::W - 1, Scene::H - 1), D3DCOLOR_XRGB(0x40, 0, (Scene::W - 1) * 16 + Scene::H - 1) & 0xFFFFFF);
}

TEST(Pipeline, AQuadThatCullingRemovesLeavesTheClearShowing)
{
    Scene s;
    auto texture = s.pattern(D3DFMT_X8R8G8B8);
    s.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 9, 0), 1.0f, 0);
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    EXPECT_EQ(s.at(0, 0), 0x000900u);
    EXPECT_EQ(s.at(Scene::W - 1, Scene::H - 1), 0x000900u);
}

TEST(Pipeline, ATargetCopiedWholeFromATextureStaysApartFromIt)
{
    // The copy of a whole texture may share its pixels until either side is written: every write,
    // whichever side and however much, shows on that side only.
    Scene s;
    auto texture = s.pattern(D3DFMT_X8R8G8B8);
    ComPtr<IDirect3DSurface9> level;
    texture->GetSurfaceLevel(0, level.put());
    auto texel = [](int x, int y) { return D3DCOLOR_XRGB(0x40, 0, x * 16 + y) & 0xFFFFFF; };
    auto expectPattern = [&](IDirect3DSurface9* surface, const RECT& except, const char* what) {
        for (int y = 0; y < Scene::H; ++y)
            for (int x = 0; x < Scene::W; ++x) {
                if (x >= except.left && x < except.right && y >= except.top && y < except.bottom)
                    continue;
                EXPECT_EQ(PixelAt(surface, x, y) & 0xFFFFFF, texel(x, y)) << what << " " << x << "," << y;
            }
    };
    constexpr RECT kNone { 0, 0, 0, 0 };

    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    expectPattern(s.back.get(), kNone, "drawn");
    // Part of the texture replaced: the rest of it stays, the target keeps all of the picture.
    RECT part { 2, 1, 5, 3 };
    ASSERT_EQ(s.device->ColorFill(level.get(), &part, D3DCOLOR_XRGB(0, 3, 0)), D3D_OK);
    EXPECT_EQ(PixelAt(level.get(), 3, 2) & 0xFFFFFF, 0x000300u);
    expectPattern(level.get(), part, "texture after its fill");
    expectPattern(s.back.get(), kNone, "target after the texture's fill");

    // The other way round: the target written, the texture as it was.
    auto fresh = s.pattern(D3DFMT_X8R8G8B8);
    ComPtr<IDirect3DSurface9> freshLevel;
    fresh->GetSurfaceLevel(0, freshLevel.put());
    ASSERT_EQ(s.drawQuad(fresh.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    ASSERT_EQ(s.device->ColorFill(s.back.get(), &part, D3DCOLOR_XRGB(0, 4, 0)), D3D_OK);
    EXPECT_EQ(s.at(3, 2), 0x000400u);
    expectPattern(s.back.get(), part, "target after its fill");
    expectPattern(freshLevel.get(), kNone, "texture after a fill of the target");
    ASSERT_EQ(s.drawQuad(fresh.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H, 0x80FFFFFF), D3D_OK);
    EXPECT_EQ(s.at(3, 2) >> 8 & 0xFF, 2u); // half the texture's fill
    expectPattern(freshLevel.get(), kNone, "texture after a draw onto the target");
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 5, 0), 1.0f, 0);
    EXPECT_EQ(s.at(0, 0), 0x000500u);
    expectPattern(freshLevel.get(), kNone, "texture after a clear of the target");

    // A target locked for reading shares on; a write through the texture then still leaves it alone.
    ASSERT_EQ(s.drawQuad(fresh.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    D3DLOCKED_RECT locked {};
    ASSERT_EQ(s.back->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    s.back->UnlockRect();
    ASSERT_EQ(s.device->ColorFill(freshLevel.get(), nullptr, D3DCOLOR_XRGB(0, 1, 0)), D3D_OK);
    expectPattern(s.back.get(), kNone, "target after a fill of the whole texture");
}

TEST(Pipeline, AWholeTextureCopiedOrBlendedGivesTheSamePixels)
{
    // An opaque texture drawn over the whole target is copied; one with an alpha channel goes through
    // the blend, which at full alpha must come to the same.
    Scene copied, blended;
    ASSERT_EQ(copied.drawQuad(copied.pattern(D3DFMT_X8R8G8B8).get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    ASSERT_EQ(blended.drawQuad(blended.pattern(D3DFMT_A8R8G8B8).get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    for (int y = 0; y < Scene::H; ++y)
        for (int x = 0; x < Scene::W; ++x)
            EXPECT_EQ(copied.at(x, y), blended.at(x, y)) << x << "," << y;
}

TEST(Pipeline, TextureAlphaTimesVertexAlphaBlendsOverTheTarget)
{
    Scene s;
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 200, 0), 1.0f, 0);
    auto texture = s.pattern(D3DFMT_A8R8G8B8, 0xFF);
    // Half the vertex alpha: half the texture, half the green below.
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H, 0x80FFFFFF), D3D_OK);
    uint32_t pixel = s.at(2, 0);
    EXPECT_NEAR(int(pixel >> 16), 0x20, 1);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 100, 1);
    EXPECT_NEAR(int(pixel & 0xFF), 16, 1);
}

TEST(Pipeline, AnOpaqueTargetTextureIgnoresVertexAlpha)
{
    // An X8R8G8B8 texture has no alpha of its own: it reads as opaque, so only the vertex alpha counts.
    Scene s;
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    auto texture = s.pattern(D3DFMT_X8R8G8B8, 0x00);
    ASSERT_EQ(s.drawQuad(texture.get(), 0, 0, Scene::W, Scene::H), D3D_OK);
    EXPECT_EQ(s.at(3, 2), D3DCOLOR_XRGB(0x40, 0, 3 * 16 + 2) & 0xFFFFFF);
}

TEST(Pipeline, DrawingOutsideAScenesIsRefused)
{
    Scene s;
    auto texture = s.pattern(D3DFMT_X8R8G8B8);
    QuadVertex quad[4] {};
    s.device->SetFVF(kQuadFvf);
    EXPECT_EQ(s.device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, quad, sizeof(QuadVertex)), D3DERR_INVALIDCALL);
}

TEST(Pipeline, LinesDrawInTargetPixelsWhateverTheTransforms)
{
    Scene s;
    D3DXPLANE plane { 1, 0, 0, 0 };
    D3DXMATRIX reflect;
    D3DXMatrixReflect(&reflect, &plane);
    s.device->SetTransform(D3DTS_VIEW, &reflect);
    s.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ComPtr<ID3DXLine> line;
    ASSERT_EQ(D3DXCreateLine(s.device.get(), line.put()), D3D_OK);
    line->SetWidth(2);
    D3DXVECTOR2 points[2] = { { 1, 2 }, { 5, 2 } };
    s.device->BeginScene();
    line->Begin();
    ASSERT_EQ(line->Draw(points, 2, D3DCOLOR_XRGB(255, 255, 255)), D3D_OK);
    line->End();
    s.device->EndScene();
    for (int x = 1; x < 5; ++x) {
        EXPECT_EQ(s.at(x, 1), 0xFFFFFFu) << x;
        EXPECT_EQ(s.at(x, 2), 0xFFFFFFu) << x;
    }
    EXPECT_EQ(s.at(0, 2), 0u);
    EXPECT_EQ(s.at(5, 2), 0u);
    EXPECT_EQ(s.at(3, 0), 0u);
    EXPECT_EQ(s.at(3, 3), 0u);
}

TEST(Pipeline, TextDrawsInsideItsRectangleOnly)
{
    TestDevice d(64, 32, 64, 32);
    ComPtr<IDirect3DSurface9> back;
    d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put());
    d.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ComPtr<ID3DXFont> font;
    ASSERT_EQ(D3DXCreateFontW(d.device.get(), 20, 0, 700, 0, FALSE, 1, 0, 0, 0, L"DejaVu Sans", font.put()), D3D_OK);
    RECT rect { 4, 4, 40, 28 };
    EXPECT_GT(font->DrawTextW(nullptr, L"MW", -1, &rect, 0, D3DCOLOR_XRGB(255, 255, 0)), 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            bool lit = (PixelAt(back.get(), x, y) & 0xFFFF00) != 0;
            bool within = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            (within ? inside : outside) += lit;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace morvel::d3d9::testing
