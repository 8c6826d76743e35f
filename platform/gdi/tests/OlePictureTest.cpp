// Pictures through a stream: sizes in HIMETRIC, GIF images at their descriptor's rectangle
// with transparency, the bottom-up source of Render, and data no decoder takes.
#include "MemoryCanvas.h"
#include "core/GlobalMemory.h"
#include "core/MulDiv.h"
#include "gdi/Gdi.h"
#include "testing/GifBuilder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using morvel::gdi::testing::MemoryCanvas;
using morvel::testing::GifBuilder;
using morvel::testing::GifColor;
using morvel::testing::GifFrame;

// Indices 0 to 3 are red, green, blue and white. The table takes 4 x 3 = 12 bytes in the file,
// which the byte offsets in the last test rely on.
const std::vector<GifColor> kPalette { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 } };

// Loads the bytes as a picture through a stream that frees its block; null on failure, with
// the result in `hr`.
IPicture* Load(const std::vector<uint8_t>& bytes, HRESULT* hr = nullptr, LONG size = -1)
{
    // A stream over global memory needs a movable block, which has to be locked to get a pointer
    // for the copy.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE hands the block to the stream, which frees it on its last release; a GlobalFree here
    // would free it twice.
    EXPECT_EQ(CreateStreamOnHGlobal(block, TRUE, &stream), S_OK);
    IPicture* picture = nullptr;
    // A negative `size` stands for the full length of the data.
    const HRESULT result = OleLoadPicture(stream, size < 0 ? static_cast<LONG>(bytes.size()) : size, FALSE, IID_IPicture,
        reinterpret_cast<void**>(&picture));
    stream->Release();
    if (hr)
        *hr = result;
    return picture;
}

// Encodes a picture of one flat colour in memory, so the tests need no image file on disk.
std::vector<uint8_t> Jpeg(int width, int height)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0x20A040FF);
    gchar* data = nullptr;
    gsize size = 0;
    gdk_pixbuf_save_to_buffer(pixbuf, &data, &size, "jpeg", nullptr, nullptr);
    // The buffer belongs to GLib's allocator, so its bytes are copied out before g_free.
    std::vector<uint8_t> bytes(data, data + size);
    g_free(data);
    g_object_unref(pixbuf);
    return bytes;
}

TEST(OlePicture, SizesInHimetricGiveThePixelsBack)
{
    const struct {
        std::vector<uint8_t> bytes;
        int width, height;
    } rows[] = {
        { Jpeg(1000, 750), 1000, 750 },
        { GifBuilder(40, 30, kPalette).Frame(GifBuilder::Solid(5, 6, 7, 9, 1)).Bytes(), 7, 9 }, // the descriptor's size
        { GifBuilder(1, 1, kPalette).Frame(GifBuilder::Solid(0, 0, 1, 1, 2)).Bytes(), 1, 1 },
    };
    for (const auto& row : rows) {
        IPicture* picture = Load(row.bytes);
        ASSERT_NE(picture, nullptr);
        LONG width = 0, height = 0;
        picture->get_Width(&width);
        picture->get_Height(&height);
        // At 96 pixels and 2540 HIMETRIC units per inch, one pixel is about 26 units, and 26 * 96
        // / 2540 is 0.98. MulDiv rounds that to 1 where plain integer division would give 0.
        EXPECT_EQ(MulDiv(width, 96, 2540), row.width);
        EXPECT_EQ(MulDiv(height, 96, 2540), row.height);
        OLE_HANDLE handle = 0;
        picture->get_Handle(&handle);
        BITMAP info {};
        ASSERT_TRUE(GetObjectW(reinterpret_cast<HBITMAP>(handle), sizeof info, &info));
        EXPECT_EQ(info.bmWidth, row.width);
        // A count of 0 shows that the test held the last reference and that the getters left none
        // behind.
        EXPECT_EQ(picture->Release(), 0u);
    }
}

TEST(OlePicture, RenderStretchesTheBottomUpSourceAndKeepsTransparentPixels)
{
    // 2 x 2: red, green over blue, index 3 transparent.
    GifFrame frame;
    frame.width = 2;
    frame.height = 2;
    frame.indices = { 0, 1, 2, 3 };
    frame.transparent = 3;
    IPicture* picture = Load(GifBuilder(2, 2, kPalette).Frame(frame).Bytes());
    ASSERT_NE(picture, nullptr);
    LONG w = 0, h = 0;
    picture->get_Width(&w);
    picture->get_Height(&h);
    // The grey (9, 9, 9) isn't in the palette, so a pixel that still has it was not drawn.
    MemoryCanvas canvas(6, 6, RGB(9, 9, 9));
    // The source's y axis runs upwards, so starting at h with height -h draws the picture upright.
    // Each source pixel becomes 2 x 2: red covers (1,1)-(2,2), green (3,1)-(4,2), blue
    // (1,3)-(2,4).
    ASSERT_EQ(picture->Render(canvas.dc(), 1, 1, 4, 4, 0, h, w, -h, nullptr), S_OK);
    EXPECT_EQ(canvas.At(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 2), RGB(0, 255, 0));
    EXPECT_EQ(canvas.At(2, 4), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(4, 4), RGB(9, 9, 9)); // transparent: untouched
    EXPECT_EQ(canvas.At(0, 0), RGB(9, 9, 9));
    EXPECT_EQ(canvas.At(5, 5), RGB(9, 9, 9));
    // A source counted up from the bottom the other way turns the picture upside down.
    canvas.Fill(RGB(9, 9, 9));
    ASSERT_EQ(picture->Render(canvas.dc(), 0, 0, 2, 2, 0, 0, w, h, nullptr), S_OK);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(0, 1), RGB(255, 0, 0));
    // The top-right quarter only.
    canvas.Fill(RGB(9, 9, 9));
    // The source starts at half the width and at the top edge, and runs half the height down. That
    // is the green pixel alone, stretched over all 3 x 3 pixels.
    ASSERT_EQ(picture->Render(canvas.dc(), 0, 0, 3, 3, w / 2, h, w / 2, -h / 2, nullptr), S_OK);
    EXPECT_EQ(canvas.At(2, 2), RGB(0, 255, 0));
    EXPECT_EQ(picture->Render(nullptr, 0, 0, 3, 3, 0, h, w, -h, nullptr), E_INVALIDARG);
    picture->Release();
}

TEST(OlePicture, RefusesWhatNoDecoderTakes)
{
    const std::vector<uint8_t> gif = GifBuilder(4, 4, kPalette).Frame(GifBuilder::Solid(0, 0, 4, 4, 1)).Bytes();
    std::vector<uint8_t> noTable = GifBuilder(4, 4).Frame(GifBuilder::Solid(0, 0, 4, 4, 1)).Bytes();
    std::vector<uint8_t> huge = GifBuilder(4, 4, kPalette).Frame(GifBuilder::Solid(0, 0, 4, 4, 1)).Bytes();
    // The offset skips 13 bytes of header and screen descriptor, the 12-byte colour table and an
    // 8-byte graphic control extension. In the image descriptor that follows, bytes 5 and 6 are
    // the width and 7 and 8 the height, low byte first.
    huge[13 + 12 + 8 + 5] = 0xFF; // width 65535 ...
    huge[13 + 12 + 8 + 6] = 0xFF;
    huge[13 + 12 + 8 + 7] = 0xFF; // ... height 65535: more pixels than its bytes can hold
    huge[13 + 12 + 8 + 8] = 0xFF;
    // The header-only row stops after 25 bytes, just behind the colour table and before any image.
    // The row cut in its data loses the last six bytes, the trailer among them.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } rows[] = {
        { "text", { 'h', 'e', 'l', 'l', 'o' } },
        { "GIF header only", std::vector<uint8_t>(gif.begin(), gif.begin() + 13 + 12) },
        { "GIF cut in its image data", std::vector<uint8_t>(gif.begin(), gif.end() - 6) },
        { "GIF without a colour table", noTable },
        { "GIF of a lying size", huge },
        { "JPEG cut short", [] { auto j = Jpeg(64, 64); j.resize(j.size() / 2); return j; }() },
    };
    for (const auto& row : rows) {
        HRESULT hr = S_OK;
        IPicture* picture = Load(row.bytes, &hr);
        EXPECT_EQ(picture, nullptr) << row.what;
        EXPECT_EQ(hr, CTL_E_INVALIDPICTURE) << row.what;
        if (picture)
            picture->Release();
    }
    IStream* stream = nullptr;
    // A null handle makes the stream allocate its own empty block.
    CreateStreamOnHGlobal(nullptr, TRUE, &stream);
    // A non-null start value makes it visible that the failing call clears the output pointer.
    void* out = reinterpret_cast<void*>(1);
    // The same empty stream gives a different error for each interface, so an unsupported
    // interface is refused before the data is judged.
    EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IStream, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(OleLoadPicture(stream, 0, FALSE, IID_IPicture, &out), CTL_E_INVALIDPICTURE); // empty
    stream->Release();
}

} // namespace
