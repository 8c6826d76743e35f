// A 'YV12' surface that refers to planes it does not own must read, convert and present as a copy of
// them would, and hold their owner only while something can still show them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "TestDevice.h"

namespace morvel::d3d9::testing {
namespace {

constexpr int W = 16, H = 8;
constexpr RECT kWhole { 0, 0, W, H };

// 4:2:0 planes in rows longer than the picture, as a decoder's are; luma and chroma change from
// pixel to pixel, differently for each seed, all inside the RGB cube.
struct Planes {
    // Rows are 24 and 12 bytes for 16 and 8 visible ones. The constructor fills the excess with
    // the same pattern, so code that takes the width for the stride reads plausible but different
    // values.
    static constexpr int kLumaStride = W + 8, kChromaStride = W / 2 + 4;

    // The remainders keep luma within 70 to 180 and chroma within 98 to 158. Seeds 1 and 2 differ
    // at every position of every plane, by 1 in luma and V and by 3 in U before the remainder is
    // taken, so samples from one cannot pass for the other's.
    explicit Planes(int seed)
        : y(size_t(kLumaStride) * H)
        , u(size_t(kChromaStride) * H / 2)
        , v(size_t(kChromaStride) * H / 2)
    {
        for (int row = 0; row < H; ++row)
            for (int x = 0; x < kLumaStride; ++x)
                y[size_t(row) * kLumaStride + x] = uint8_t(70 + (x * 13 + row * 29 + seed) % 111);
        for (int row = 0; row < H / 2; ++row)
            for (int x = 0; x < kChromaStride; ++x) {
                u[size_t(row) * kChromaStride + x] = uint8_t(98 + (x * 7 + row * 41 + seed * 3) % 61);
                v[size_t(row) * kChromaStride + x] = uint8_t(98 + (x * 37 + row * 11 + seed) % 61);
            }
    }
    // Hands out pointers into the vectors, so the Planes object must outlive whatever still refers
    // to them. The tests declare it ahead of the device for that reason: it is then destroyed
    // later.
    Yuv420Source source() const { return { y.data(), u.data(), v.data(), kLumaStride, kChromaStride, 1 }; }

    std::vector<uint8_t> y, u, v;
};

// `area` of `surface` (from its top left) overwritten with the planes through a lock, as an upload does.
void CopyInto(IDirect3DSurface9* surface, const Planes& planes, const RECT& area)
{
    D3DLOCKED_RECT locked {};
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    auto* bits = static_cast<uint8_t*>(locked.pBits);
    const int pitch = locked.Pitch;
    // Plane offsets follow the surface's pitch and full height H, not the area, since a smaller
    // area still lies in the same layout. V comes first, then U.
    uint8_t* v = bits + pitch * H;
    uint8_t* u = v + (pitch / 2) * (H / 2);
    // Only right and bottom are used, so the area has to start at 0, 0 and have even sides for the
    // halved chroma sizes.
    for (int row = 0; row < area.bottom; ++row)
        std::memcpy(bits + row * pitch, &planes.y[size_t(row) * Planes::kLumaStride], size_t(area.right));
    for (int row = 0; row < area.bottom / 2; ++row) {
        std::memcpy(u + row * (pitch / 2), &planes.u[size_t(row) * Planes::kChromaStride], size_t(area.right / 2));
        std::memcpy(v + row * (pitch / 2), &planes.v[size_t(row) * Planes::kChromaStride], size_t(area.right / 2));
    }
    surface->UnlockRect();
}

// The picture's bytes of all three planes, read through a read-only lock.
std::vector<uint8_t> Bytes(IDirect3DSurface9* surface)
{
    D3DLOCKED_RECT locked {};
    // An empty result stands for a failed lock.
    if (surface->LockRect(&locked, nullptr, D3DLOCK_READONLY) != D3D_OK)
        return {};
    const auto* bits = static_cast<const uint8_t*>(locked.pBits);
    const int pitch = locked.Pitch;
    std::vector<uint8_t> bytes;
    // Copies just the visible bytes of each row, so surfaces with different pitches or padding
    // still compare equal. The result is 128 bytes of luma, then 32 of V and 32 of U.
    for (int row = 0; row < H; ++row)
        bytes.insert(bytes.end(), bits + row * pitch, bits + row * pitch + W);
    for (int plane = 0; plane < 2; ++plane)
        for (int row = 0; row < H / 2; ++row) {
            const uint8_t* chroma = bits + pitch * H + plane * (pitch / 2) * (H / 2) + row * (pitch / 2);
            bytes.insert(bytes.end(), chroma, chroma + W / 2);
        }
    surface->UnlockRect();
    return bytes;
}

ComPtr<IDirect3DSurface9> RenderTarget(TestDevice& d, int width, int height)
{
    ComPtr<IDirect3DTexture9> texture;
    d.device->CreateTexture(UINT(width), UINT(height), 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT,
        texture.put(), nullptr);
    ComPtr<IDirect3DSurface9> level;
    // The level is returned without its texture, which is enough: in Direct3D 9 a surface level's
    // references keep the texture it belongs to alive. If the texture could not be created the
    // result is null.
    if (texture)
        texture->GetSurfaceLevel(0, level.put());
    return level;
}

std::vector<uint32_t> Pixels(IDirect3DSurface9* surface, int width, int height)
{
    std::vector<uint32_t> pixels;
    // The top byte is masked off because it carries no colour in an X8R8G8B8 surface.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(PixelAt(surface, x, y) & 0xFFFFFF);
    return pixels;
}

// An 8 x 4 part of the picture from (Left, Top), passed to a render target of its size.
template <int Left, int Top>
std::vector<uint32_t> PartInRenderTarget(TestDevice& d, IDirect3DSurface9* picture)
{
    // The corner is a template argument rather than a parameter so that each instance has the
    // plain signature that Way::show stores. At (3, 1) the part begins in the middle of a 2 x 2
    // block sharing one chroma sample, which (2, 2) does not.
    auto target = RenderTarget(d, 8, 4);
    const RECT part { Left, Top, Left + 8, Top + 4 }, to { 0, 0, 8, 4 };
    EXPECT_EQ(d.device->StretchRect(picture, &part, target.get(), &to, D3DTEXF_LINEAR), D3D_OK);
    return Pixels(target.get(), 8, 4);
}

// What the surface shows, taken the ways a renderer takes it; each way from a fresh device.
struct Way {
    const char* what;
    // A bare function pointer, which lambdas without captures convert to; the device and the
    // picture therefore come in as arguments.
    std::vector<uint32_t> (*show)(TestDevice&, IDirect3DSurface9*);
};
const Way kWays[] = {
    { "converted into a plain surface",
        [](TestDevice& d, IDirect3DSurface9* picture) {
            auto plain = d.surface(W, H, D3DFMT_X8R8G8B8);
            EXPECT_EQ(d.device->StretchRect(picture, nullptr, plain.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
            return Pixels(plain.get(), W, H);
        } },
    { "a part passed to a render target", PartInRenderTarget<2, 2> },
    { "a part at an odd place passed to a render target", PartInRenderTarget<3, 1> },
    { "presented at twice its size",
        [](TestDevice& d, IDirect3DSurface9* picture) {
            ComPtr<IDirect3DSurface9> back;
            EXPECT_EQ(d.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, back.put()), D3D_OK);
            EXPECT_EQ(d.device->StretchRect(picture, nullptr, back.get(), nullptr, D3DTEXF_LINEAR), D3D_OK);
            // The pixels are read from the window after Present, not from the back buffer, so this
            // way covers the whole path to the screen.
            EXPECT_EQ(d.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            std::vector<uint32_t> shown;
            for (int y = 0; y < 2 * H; ++y)
                for (int x = 0; x < 2 * W; ++x)
                    shown.push_back(d.windows.pixel(d.window, x, y));
            return shown;
        } },
};

TEST(SurfacePlanes, ReferredPlanesShowAsACopyOfThemWould)
{
    const Planes planes(1);
    for (const Way& way : kWays) {
        // The last way reads 32 x 16 window pixels, hence the doubled sizes.
        TestDevice d(W, H, 2 * W, 2 * H);
        auto copied = d.surface(W, H, D3DFMT_YV12);
        CopyInto(copied.get(), planes, kWhole);
        auto referred = d.surface(W, H, D3DFMT_YV12);
        // The owner is a separate int that does not contain the planes. They stay valid because
        // the test itself keeps them.
        ASSERT_EQ(ReferSurfacePlanes(referred.get(), planes.source(), kWhole, std::make_shared<int>()), D3D_OK);
        const auto expected = way.show(d, copied.get());
        EXPECT_EQ(way.show(d, referred.get()), expected) << way.what;
        // Reading comes last on purpose. A lock makes the surface let go of the planes, as the
        // next test shows, so reading before show would leave only an ordinary copy to be shown.
        EXPECT_EQ(Bytes(referred.get()), Bytes(copied.get())) << way.what << ", then read";
    }
}

TEST(SurfacePlanes, TheOwnerIsHeldWhileSomethingCanStillShowThePlanes)
{
    struct Case {
        const char* what;
        // The surface is passed as a reference to its ComPtr so that a case can release it.
        void (*then)(TestDevice&, ComPtr<IDirect3DSurface9>& surface, IDirect3DSurface9* target);
        bool held;
    };
    // Static, so the lambdas can use it without a capture and still convert to function pointers.
    static const RECT kPart { 0, 0, 4, 2 };
    const Case cases[] = {
        { "nothing done", [](TestDevice&, auto&, IDirect3DSurface9*) {}, true },
        { "passed to a render target",
            [](TestDevice& d, auto& surface, IDirect3DSurface9* target) {
                // Passing the picture on does not end the need for the planes. The owner must
                // survive the surface's release, because the target may still have to be drawn
                // from them.
                d.device->StretchRect(surface.get(), nullptr, target, nullptr, D3DTEXF_LINEAR);
                surface.reset();
            },
            true },
        { "passed to a render target that is then read",
            [](TestDevice& d, auto& surface, IDirect3DSurface9* target) {
                d.device->StretchRect(surface.get(), nullptr, target, nullptr, D3DTEXF_LINEAR);
                surface.reset();
                // Reading the target forces its contents to be settled, after which nothing needs
                // the planes and the owner has to go.
                PixelAt(target, 0, 0);
            },
            false },
        { "read", [](TestDevice&, auto& surface, IDirect3DSurface9*) { Bytes(surface.get()); }, false },
        { "overwritten after a discard",
            [](TestDevice&, auto& surface, IDirect3DSurface9*) {
                D3DLOCKED_RECT locked {};
                // A discard gives up the old contents, so the planes need not be kept for them,
                // even though nothing is written here.
                surface->LockRect(&locked, nullptr, D3DLOCK_DISCARD);
                surface->UnlockRect();
            },
            false },
        { "filled whole",
            [](TestDevice& d, auto& surface, IDirect3DSurface9*) { d.device->ColorFill(surface.get(), nullptr, 0); },
            false },
        { "filled in part",
            [](TestDevice& d, auto& surface, IDirect3DSurface9*) { d.device->ColorFill(surface.get(), &kPart, 0); },
            false },
        { "released", [](TestDevice&, auto& surface, IDirect3DSurface9*) { surface.reset(); }, false },
    };
    const Planes planes(1);
    for (const Case& c : cases) {
        TestDevice d(W, H, W, H);
        auto surface = d.surface(W, H, D3DFMT_YV12);
        auto target = RenderTarget(d, W, H);
        auto owner = std::make_shared<int>();
        // The only strong reference is moved into the call, so the weak pointer expires as soon as
        // the last holder inside the device or surface drops it. It is checked while the device
        // still exists, so its destruction cannot account for a release.
        const std::weak_ptr<int> watch = owner;
        ASSERT_EQ(ReferSurfacePlanes(surface.get(), planes.source(), kWhole, std::move(owner)), D3D_OK);
        c.then(d, surface, target.get());
        EXPECT_EQ(!watch.expired(), c.held) << c.what;
    }
}

TEST(SurfacePlanes, RefusedWhereThePlanesCannotStandForTheSurface)
{
    struct Case {
        const char* what;
        D3DFORMAT format;
        RECT area;
        int chromaStep;
        bool locked;
    };
    // Each row departs in one respect from the call that succeeds elsewhere: a YV12 surface, the
    // whole area, chroma step 1 and no lock.
    const Case cases[] = {
        { "interleaved chroma surface", D3DFMT_NV12, kWhole, 1, false },
        { "RGB surface", D3DFMT_X8R8G8B8, kWhole, 1, false },
        { "area away from the corner", D3DFMT_YV12, { 2, 0, W, H }, 1, false },
        { "area beyond the surface", D3DFMT_YV12, { 0, 0, W + 2, H }, 1, false },
        { "empty area", D3DFMT_YV12, { 0, 0, 0, H }, 1, false },
        { "interleaved planes", D3DFMT_YV12, kWhole, 2, false },
        { "locked surface", D3DFMT_YV12, kWhole, 1, true },
    };
    const Planes planes(1);
    for (const Case& c : cases) {
        TestDevice d(W, H, W, H);
        auto surface = d.surface(W, H, c.format);
        ASSERT_TRUE(surface) << c.what;
        // Gives the surface known contents, to show afterwards that a refused call changed
        // nothing.
        d.device->ColorFill(surface.get(), nullptr, 0);
        D3DLOCKED_RECT locked {};
        if (c.locked) {
            // Even a read-only lock must block the call, as the caller holds a pointer into the
            // surface's own memory.
            ASSERT_EQ(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        }
        Yuv420Source source = planes.source();
        source.chromaStep = c.chromaStep;
        auto owner = std::make_shared<int>();
        const std::weak_ptr<int> watch = owner;
        EXPECT_EQ(ReferSurfacePlanes(surface.get(), source, c.area, std::move(owner)), D3DERR_INVALIDCALL) << c.what;
        // A refusal must not keep the owner either, or the planes would stay in use for a surface
        // that does not show them.
        EXPECT_TRUE(watch.expired()) << c.what;
        // Unlocked first because Bytes takes a lock of its own.
        if (c.locked)
            surface->UnlockRect();
        // Bytes assumes the three-plane layout, so the NV12 and RGB surfaces are left out. Black
        // luma is 16 while the first luma sample of the planes is 70 + 1 = 71, so one byte tells
        // whether they got in.
        if (c.format == D3DFMT_YV12) {
            EXPECT_EQ(Bytes(surface.get())[0], 16) << c.what << ": the black fill stays";
        }
    }
    TestDevice d(W, H, W, H);
    auto surface = d.surface(W, H, D3DFMT_YV12);
    // Null arguments do not fit the table, which makes a surface and an owner for each row.
    EXPECT_EQ(ReferSurfacePlanes(surface.get(), planes.source(), kWhole, nullptr), D3DERR_INVALIDCALL) << "no owner";
    EXPECT_EQ(ReferSurfacePlanes(nullptr, planes.source(), kWhole, std::make_shared<int>()), D3DERR_INVALIDCALL);
}

TEST(SurfacePlanes, ASmallerAreaKeepsWhatTheSurfaceHeldAroundIt)
{
    const Planes first(1), second(2);
    const RECT corner { 0, 0, 8, 4 };
    TestDevice d(W, H, W, H);
    // Built by two plain copies, the second over the top left 8 x 4 pixels only, to give the bytes
    // both routes below must arrive at.
    auto expected = d.surface(W, H, D3DFMT_YV12);
    CopyInto(expected.get(), first, kWhole);
    CopyInto(expected.get(), second, corner);

    // Over referred planes, and over an upload's copy.
    auto overReferred = d.surface(W, H, D3DFMT_YV12);
    auto firstOwner = std::make_shared<int>();
    const std::weak_ptr<int> watchFirst = firstOwner;
    ASSERT_EQ(ReferSurfacePlanes(overReferred.get(), first.source(), kWhole, std::move(firstOwner)), D3D_OK);
    // The second planes cover a quarter of the surface and the rest must still show the first. The
    // surface refers to one set at a time, so the first is copied into its own memory before the
    // second takes over, and its owner is released within this call.
    ASSERT_EQ(ReferSurfacePlanes(overReferred.get(), second.source(), corner, std::make_shared<int>()), D3D_OK);
    EXPECT_TRUE(watchFirst.expired()) << "the first planes were copied in";
    EXPECT_EQ(Bytes(overReferred.get()), Bytes(expected.get()));

    // Here the surroundings already lie in the surface's own memory and must survive the call, and
    // Bytes must then merge the corner into them.
    auto overCopy = d.surface(W, H, D3DFMT_YV12);
    CopyInto(overCopy.get(), first, kWhole);
    ASSERT_EQ(ReferSurfacePlanes(overCopy.get(), second.source(), corner, std::make_shared<int>()), D3D_OK);
    EXPECT_EQ(Bytes(overCopy.get()), Bytes(expected.get()));
}

} // namespace
} // namespace morvel::d3d9::testing
