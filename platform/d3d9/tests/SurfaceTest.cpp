/*
 * Fills offscreen surfaces on an in-memory device and checks what a lock hands back, along with
 * the calls a surface has to refuse. Every test builds its own TestDevice, so nothing carries over
 * from one test to the next. Whole layouts are checked through ReadAll, whose byte count depends
 * on the pitch, so the planar tests learn the pitch from a first lock before they read everything.
 * Single 32-bit pixels go through PixelAt instead.
 */
#include <gtest/gtest.h>

#include "TestDevice.h"

namespace morvel::d3d9::testing {
namespace {

// A copy that stays valid after the surface is unlocked; pitch is the distance in bytes between
// rows.
struct LockedBytes {
    std::vector<uint8_t> bytes;
    int pitch { 0 };
};

// Copies while the lock is held, because pBits is only valid until UnlockRect. The caller must
// keep size within the surface's memory, row padding included. EXPECT is used because gtest's
// ASSERT macros need a function that returns void.
LockedBytes ReadAll(IDirect3DSurface9* surface, size_t size)
{
    D3DLOCKED_RECT locked {};
    EXPECT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    auto* first = static_cast<const uint8_t*>(locked.pBits);
    LockedBytes result { std::vector<uint8_t>(first, first + size), locked.Pitch };
    surface->UnlockRect();
    return result;
}

TEST(Surface, YV12PlanesFollowTheLumaAtHalfPitch)
{
    TestDevice d(64, 64, 64, 64);
    auto surface = d.surface(32, 8, D3DFMT_YV12);
    ASSERT_TRUE(surface);
    // Red in studio-range BT.601: Y 82, U 90, V 240.
    ASSERT_EQ(d.device->ColorFill(surface.get(), nullptr, D3DCOLOR_XRGB(255, 0, 0)), D3D_OK);
    // This lock is only for the pitch: the size of all three planes can't be worked out without
    // it.
    D3DLOCKED_RECT locked {};
    ASSERT_EQ(surface->LockRect(&locked, nullptr, 0), D3D_OK);
    int pitch = locked.Pitch;
    surface->UnlockRect();
    ASSERT_GE(pitch, 32);
    // The chroma rows are half a luma row apart, so an odd pitch would have no exact half.
    ASSERT_EQ(pitch % 2, 0);
    // Two quarter-size chroma planes add half the luma size again: at a pitch of 32 that is 256 +
    // 64 + 64 = 384 bytes.
    LockedBytes all = ReadAll(surface.get(), size_t(pitch) * 8 * 3 / 2);
    auto at = [&](size_t offset) { return int(all.bytes[offset]); };
    EXPECT_EQ(at(0), 82);
    EXPECT_EQ(at(size_t(pitch) * 7 + 31), 82);
    // YV12 stores V before U. At a pitch of 32, V starts at byte 256 and U at 320; the last V
    // sample, row 3 column 15, is then byte 319, right before U.
    size_t v = size_t(pitch) * 8, u = v + size_t(pitch) * 8 / 4;
    EXPECT_EQ(at(v), 240);
    EXPECT_EQ(at(v + size_t(pitch / 2) * 3 + 15), 240);
    EXPECT_EQ(at(u), 90);
    EXPECT_EQ(at(u + size_t(pitch / 2) * 3 + 15), 90);
}

// The length of black also decides how many bytes the test reads and compares.
struct FillCase {
    D3DFORMAT format;
    std::vector<uint8_t> black; // the first bytes of a surface filled with opaque black
};

class ColorFillOfEachFormat : public ::testing::TestWithParam<FillCase> { };

TEST_P(ColorFillOfEachFormat, BlackIsTheFormatsOwnBlack)
{
    TestDevice d(64, 64, 64, 64);
    auto surface = d.surface(4, 2, GetParam().format);
    ASSERT_TRUE(surface);
    ASSERT_EQ(d.device->ColorFill(surface.get(), nullptr, 0xFF000000), D3D_OK);
    const auto& expected = GetParam().black;
    LockedBytes all = ReadAll(surface.get(), expected.size());
    EXPECT_EQ(all.bytes, expected);
}

// Bytes are in memory order, low byte first. Black in YUV is luma 16 with chroma 128, so YUY2 has
// 16 at even offsets and UYVY at odd ones; the planar cases look at luma only. X1R5G5B5 reads
// 0x00, 0x80 because the unused top bit comes out set, giving 0x8000.
INSTANTIATE_TEST_SUITE_P(Formats, ColorFillOfEachFormat,
    ::testing::Values(FillCase { D3DFMT_YV12, { 16, 16, 16, 16 } }, FillCase { D3DFMT_NV12, { 16, 16, 16, 16 } },
        FillCase { D3DFMT_YUY2, { 16, 128, 16, 128, 16, 128, 16, 128 } },
        FillCase { D3DFMT_UYVY, { 128, 16, 128, 16, 128, 16, 128, 16 } },
        FillCase { D3DFMT_A8R8G8B8, { 0, 0, 0, 0xFF, 0, 0, 0, 0xFF } },
        FillCase { D3DFMT_X8R8G8B8, { 0, 0, 0, 0xFF } }, FillCase { D3DFMT_R5G6B5, { 0, 0, 0, 0 } },
        FillCase { D3DFMT_X1R5G5B5, { 0, 0x80, 0, 0x80 } }));

TEST(Surface, NV12ChromaIsInterleavedBelowTheLuma)
{
    TestDevice d(64, 64, 64, 64);
    auto surface = d.surface(4, 4, D3DFMT_NV12);
    ASSERT_EQ(d.device->ColorFill(surface.get(), nullptr, D3DCOLOR_XRGB(255, 0, 0)), D3D_OK);
    // One byte is enough here, since only the pitch is wanted.
    LockedBytes first = ReadAll(surface.get(), 1);
    // Four luma rows and two chroma rows make six rows of the full pitch.
    LockedBytes all = ReadAll(surface.get(), size_t(first.pitch) * 6);
    size_t chroma = size_t(all.pitch) * 4;
    EXPECT_EQ(all.bytes[0], 82);
    EXPECT_EQ(all.bytes[chroma], 90);
    EXPECT_EQ(all.bytes[chroma + 1], 240);
    // Second chroma row, second pair: bytes 2 and 3 hold its U and V.
    EXPECT_EQ(all.bytes[chroma + all.pitch + 3], 240);
}

TEST(Surface, ColorFillOfARectangleLeavesTheRest)
{
    TestDevice d(64, 64, 64, 64);
    auto surface = d.surface(4, 4, D3DFMT_X8R8G8B8);
    d.device->ColorFill(surface.get(), nullptr, 0xFF000000);
    // Right and bottom are exclusive, so this covers pixels 1 and 2 each way and (3, 3) keeps the
    // black.
    RECT middle { 1, 1, 3, 3 };
    ASSERT_EQ(d.device->ColorFill(surface.get(), &middle, D3DCOLOR_XRGB(1, 2, 3)), D3D_OK);
    EXPECT_EQ(PixelAt(surface.get(), 1, 1), 0xFF010203u);
    EXPECT_EQ(PixelAt(surface.get(), 2, 2), 0xFF010203u);
    EXPECT_EQ(PixelAt(surface.get(), 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(surface.get(), 3, 3), 0xFF000000u);
    // Reaches 5 on a surface of 4: the fill is refused, not clipped.
    RECT outside { 2, 2, 5, 5 };
    EXPECT_EQ(d.device->ColorFill(surface.get(), &outside, 0), D3DERR_INVALIDCALL);
}

TEST(Surface, RefusesSizesItsFormatCannotHold)
{
    TestDevice d(64, 64, 64, 64);
    IDirect3DSurface9* surface = nullptr;
    // Chroma covers blocks of two by two pixels, so an odd width, and below an odd height, is
    // refused.
    EXPECT_EQ(d.device->CreateOffscreenPlainSurface(5, 4, D3DFMT_YV12, D3DPOOL_DEFAULT, &surface, nullptr),
        D3DERR_INVALIDCALL);
    EXPECT_EQ(d.device->CreateOffscreenPlainSurface(4, 3, D3DFMT_NV12, D3DPOOL_DEFAULT, &surface, nullptr),
        D3DERR_INVALIDCALL);
    EXPECT_EQ(d.device->CreateOffscreenPlainSurface(0, 4, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &surface, nullptr),
        D3DERR_INVALIDCALL);
    EXPECT_EQ(d.device->CreateOffscreenPlainSurface(4, 4, D3DFORMAT(12345), D3DPOOL_DEFAULT, &surface, nullptr),
        D3DERR_INVALIDCALL);
    EXPECT_EQ(surface, nullptr);
    // A format without shared chroma takes odd sizes.
    EXPECT_EQ(d.device->CreateOffscreenPlainSurface(5, 3, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &surface, nullptr), D3D_OK);
    surface->Release();
}

TEST(Surface, ALockedSurfaceCannotBeLockedOrReadAgain)
{
    TestDevice d(64, 64, 64, 64);
    auto source = d.surface(8, 8, D3DFMT_X8R8G8B8);
    auto target = d.surface(8, 8, D3DFMT_X8R8G8B8);
    D3DLOCKED_RECT locked {};
    ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
    EXPECT_EQ(source->LockRect(&locked, nullptr, 0), D3DERR_INVALIDCALL);
    // The source is still locked here; the same call succeeds after the unlock, which shows that
    // the lock was the reason.
    EXPECT_EQ(d.device->StretchRect(source.get(), nullptr, target.get(), nullptr, D3DTEXF_NONE), D3DERR_INVALIDCALL);
    EXPECT_EQ(source->UnlockRect(), D3D_OK);
    EXPECT_EQ(source->UnlockRect(), D3DERR_INVALIDCALL);
    EXPECT_EQ(d.device->StretchRect(source.get(), nullptr, target.get(), nullptr, D3DTEXF_NONE), D3D_OK);
}

} // namespace
} // namespace morvel::d3d9::testing
