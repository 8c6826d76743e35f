// Global memory blocks, streams over them and MulDiv.
#include "core/Core.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// The handle of a movable block is not its address: GlobalLock gives the address and counts the
// locks, and each lock needs its own GlobalUnlock.
TEST(GlobalMemory, MovableBlocksLockUnlockResizeAndFree)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[15], 0);
    // 8 bytes take the terminator along, which the string check after the resize needs.
    std::memcpy(bytes, "movable", 8);
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_EQ(GlobalHandle(bytes), block);
    EXPECT_TRUE(GlobalUnlock(block)); // one lock left
    // Releasing the last lock also returns FALSE. Only the last error tells it apart from
    // unlocking a block that was not locked.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), NO_ERROR);
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GetLastError(), ERROR_NOT_LOCKED);
    EXPECT_EQ(GlobalReAlloc(block, 4096, GMEM_ZEROINIT), block); // the handle stays
    // Resizing may move the data, so the address is fetched again. The old bytes are kept, and the
    // added ones are zeroed because of GMEM_ZEROINIT.
    const auto* grown = static_cast<const unsigned char*>(GlobalLock(block));
    EXPECT_STREQ(reinterpret_cast<const char*>(grown), "movable");
    EXPECT_EQ(grown[4095], 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
    // A freed handle is a stranger now.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(GlobalSize(block), 0u);
    // GlobalFree returns null on success and hands the handle back on failure.
    EXPECT_EQ(GlobalFree(block), block);
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

TEST(GlobalMemory, FixedBlocksAreTheirAddressAndMoveOnlyWhenAllowed)
{
    HGLOBAL block = GlobalAlloc(GPTR, 8);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalLock(block), static_cast<void*>(block));
    // Moving a fixed block would change its handle, so growth from 8 to 64 bytes is refused
    // without GMEM_MOVEABLE and the block stays as it was.
    EXPECT_EQ(GlobalReAlloc(block, 64, 0), nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    EXPECT_EQ(GlobalReAlloc(block, 4, 0), block); // shrinking in place
    // Only the returned handle is used from here on, as the block may have a new address.
    HGLOBAL moved = GlobalReAlloc(block, 64, GMEM_MOVEABLE);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GlobalSize(moved), 64u);
    EXPECT_EQ(GlobalFree(moved), nullptr);
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    EXPECT_EQ(GlobalSize(empty), 0u);
    // A block of size 0 still has a valid handle and a non-null address.
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalUnlock(empty);
    GlobalFree(empty);
}

// Follows one stream position through reads, seeks and a write, then checks who frees the block:
// the caller after FALSE, the stream after TRUE.
TEST(HGlobalStream, ReadsSeeksWritesAndGrowsItsBlock)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
    std::memcpy(GlobalLock(block), "abcdef", 6);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(block, FALSE, &stream), S_OK);
    char buffer[8] {};
    ULONG read = 0;
    EXPECT_EQ(stream->Read(buffer, 4, &read), S_OK);
    EXPECT_EQ(read, 4u);
    EXPECT_STREQ(buffer, "abcd");
    // The first read took 4 of the 6 bytes, so 2 are left and the result is S_FALSE, which is not
    // a failure code.
    EXPECT_EQ(stream->Read(buffer, 8, &read), S_FALSE); // short at the end
    EXPECT_EQ(read, 2u);
    LARGE_INTEGER move {};
    move.QuadPart = -3;
    ULARGE_INTEGER at {};
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_END, &at), S_OK);
    EXPECT_EQ(at.QuadPart, 3u);
    move.QuadPart = -10;
    // 3 - 10 would lie before the start. The refused seek leaves the position at 3, where the next
    // write begins.
    EXPECT_EQ(stream->Seek(move, STREAM_SEEK_CUR, &at), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(stream->Write("XYZ!!", 5, nullptr), S_OK); // grows the block
    // 5 bytes written at offset 3 end at 8, so the block grows from 6 to 8 under the same handle.
    EXPECT_EQ(GlobalSize(block), 8u);
    HGLOBAL under = nullptr;
    EXPECT_EQ(GetHGlobalFromStream(stream, &under), S_OK);
    EXPECT_EQ(under, block);
    STATSTG stat {};
    EXPECT_EQ(stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.cbSize.QuadPart, 8u);
    IUnknown* unknown = nullptr;
    EXPECT_EQ(stream->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // QueryInterface added a reference; this gives it back, and one remains for the stream.
    EXPECT_EQ(unknown->Release(), 1u);
    EXPECT_EQ(stream->Release(), 0u);
    // Not given to the stream: still the caller's.
    EXPECT_EQ(std::memcmp(GlobalLock(block), "abcXYZ!!", 8), 0);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);

    // Given to the stream: freed with its last reference.
    HGLOBAL owned = GlobalAlloc(GMEM_MOVEABLE, 4);
    ASSERT_EQ(CreateStreamOnHGlobal(owned, TRUE, &stream), S_OK);
    stream->Release();
    EXPECT_EQ(GlobalSize(owned), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // Bad arguments.
    EXPECT_EQ(CreateStreamOnHGlobal(reinterpret_cast<HGLOBAL>(0x1238), FALSE, &stream), E_INVALIDARG);
    // On failure the out pointer is cleared, so it no longer holds the stream released above.
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, nullptr), E_INVALIDARG);
    // A stream over a new block of its own.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    EXPECT_EQ(stream->Write("ok", 2, nullptr), S_OK);
    stream->Release();
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndReportsOverflow)
{
    struct Row {
        int a, b, c, result;
    };
    // The product needs more than 32 bits: INT_MAX * INT_MAX / INT_MAX still has to come out
    // exact. A result that does not fit and a divisor of 0 both give -1.
    const Row rows[] = {
        { 10, 3, 4, 8 },   // 7.5
        { -10, 3, 4, -8 }, // -7.5
        { 10, -3, -4, 8 },
        { 7, 1, 2, 4 },
        { 1000, 2540, 96, 26458 }, // 26458.3: pixels to HIMETRIC
        { 26458, 96, 2540, 1000 }, // and back
        { INT_MAX, INT_MAX, INT_MAX, INT_MAX },
        { INT_MAX, 2, 1, -1 }, // overflow
        { INT_MIN, 1, 1, INT_MIN },
        { 5, 5, 0, -1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(MulDiv(row.a, row.b, row.c), row.result) << row.a << " " << row.b << " " << row.c;
    // One pixel is about 26.46 HIMETRIC units, so rounding by at most half a unit is far less than
    // half a pixel and the way back is exact.
    for (int pixels = 0; pixels < 5000; ++pixels)
        ASSERT_EQ(MulDiv(MulDiv(pixels, 2540, 96), 96, 2540), pixels);
}

} // namespace
