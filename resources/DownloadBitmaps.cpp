// Bitmaps of the firmware download windows, drawn here as rows of characters and turned into
// 24-bit bottom-up DIBs at compile time. 161: the event icon on the transparent magenta;
// 170: the one dark pixel of the event window's top strip; 171: its body band;
// 178: the download dialog's picture, a memory card taking a download.
#include "ResourceGroups.h"
#include "ResourceIds.h"

#include "Win32.h"

#include <array>
#include <cstddef>

namespace {

// Pictures written as text become complete in-memory bitmaps while the program compiles. MakeDib
// looks up each character through Colour, lays the pixels out in rows padded by RowBytes and puts
// a header in front. RegisterDownloadBitmaps then only hands the finished arrays to the resource
// table under their ids.
struct Rgb {
    unsigned char r, g, b;
};

// A character without a case becomes black instead of stopping the build, so a mistyped letter
// shows up as a black pixel.
constexpr Rgb Colour(char c)
{
    switch (c) {
    case 'm': return { 255, 0, 255 };   // transparent
    case 'k': return { 17, 17, 17 };    // near black
    case 'w': return { 255, 255, 255 };
    case 'g': return { 150, 150, 150 };
    case 'd': return { 80, 80, 80 };
    case 'b': return { 30, 120, 220 };  // arrow blue
    case 'B': return { 20, 70, 150 };   // arrow shade
    case 'y': return { 230, 180, 40 };  // card contacts
    case 'o': return { 250, 140, 30 };  // event mark
    default: return { 0, 0, 0 };
    }
}

// DIB rows are padded to a multiple of four bytes. Width 17 needs 51 bytes and takes 52, width 33
// needs 99 and takes 100, and width 1 takes 4.
constexpr size_t RowBytes(size_t width) { return (width * 3 + 3) & ~size_t(3); }

// `rows` holds `height` rows of `width` characters, top row first.
template <size_t Width, size_t Height, size_t N>
constexpr auto MakeDib(const char (&rows)[N])
{
    // N includes the string's terminating zero, hence the + 1: a 17 by 20 picture needs N = 341.
    static_assert(N == Width * Height + 1, "a row per line, every row as wide as the bitmap");
    // A 40-byte BITMAPINFOHEADER is followed directly by the pixels, as 24-bit images need no
    // colour table. Zero filling matters: it sets the row padding and the header fields not
    // written below, among them the compression field, where 0 means uncompressed.
    std::array<unsigned char, 40 + RowBytes(Width) * Height> dib {};
    // Header numbers are little-endian; writing them byte by byte keeps the function usable in a
    // constant expression.
    const auto put32 = [&](size_t at, unsigned value) {
        for (int i = 0; i < 4; ++i)
            dib[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    put32(0, 40);
    put32(4, Width);
    put32(8, Height);
    dib[12] = 1;  // planes
    dib[14] = 24; // bits per pixel
    put32(20, static_cast<unsigned>(RowBytes(Width) * Height));
    for (size_t y = 0; y < Height; ++y) {
        // A positive height means the bottom row is stored first. With 20 rows of 52 bytes, text
        // row 0 lands at 40 + 19 * 52 = 1028 and row 19 at 40.
        const size_t row = 40 + (Height - 1 - y) * RowBytes(Width);
        for (size_t x = 0; x < Width; ++x) {
            const Rgb c = Colour(rows[y * Width + x]);
            // DIB pixels are stored blue, green, red.
            dib[row + x * 3] = c.b;
            dib[row + x * 3 + 1] = c.g;
            dib[row + x * 3 + 2] = c.r;
        }
    }
    return dib;
}

constexpr auto kEventIcon = MakeDib<17, 20>(
    "mmmmmmmmmmmmmmmmm"
    "mmmmmmmmmmmmmmmmm"
    "mmmmmmmoooommmmmm"
    "mmmmmmoooooommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoooooommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoowwoommmmm"
    "mmmmmmoooooommmmm"
    "mmmmmmmoooommmmmm"
    "mmmmmmmmmmmmmmmmm"
    "mmmmmmmmmmmmmmmmm"
    "mmmmmmmmmmmmmmmmm"
    "mmmmmmmmmmmmmmmmm"
    "mmmmmmmmmmmmmmmmm");

constexpr auto kEventTop = MakeDib<1, 1>("k");

// One pixel wide, so the string reads from top to bottom: 8 dark rows, 16 grey, 4 dark and 4 near
// black.
constexpr auto kEventBody = MakeDib<1, 32>("ddddddddggggggggggggggggddddkkkk");

constexpr auto kDownloadPicture = MakeDib<33, 33>(
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbbwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwbbbbbbbbbbbbbwwwwwwwwww"
    "wwwwwwwwwwwbbbbbbbbbbBwwwwwwwwwww"
    "wwwwwwwwwwwwbbbbbbbbBwwwwwwwwwwww"
    "wwwwwwwwwwwwwbbbbbbBwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwbbbbBwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwwbbBwwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwwwbwwwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"
    "wwwwwwwwkkkkkkkkkkkkkkkkkwwwwwwww"
    "wwwwwwwkddddddddddddddddkwwwwwwww"
    "wwwwwwkddyydyydyydyydyydkwwwwwwww"
    "wwwwwkdddyydyydyydyydyydkwwwwwwww"
    "wwwwkddddyydyydyydyydyydkwwwwwwww"
    "wwwwkdddddddddddddddddddkwwwwwwww"
    "wwwwkdddddddddddddddddddkwwwwwwww"
    "wwwwkddggggggggggggggdddkwwwwwwww"
    "wwwwkddgwwwwwwwwwwwwgdddkwwwwwwww"
    "wwwwkddgwwwwwwwwwwwwgdddkwwwwwwww"
    "wwwwkddgwwwwwwwwwwwwgdddkwwwwwwww"
    "wwwwkddggggggggggggggdddkwwwwwwww"
    "wwwwkdddddddddddddddddddkwwwwwwww"
    "wwwwkdddddddddddddddddddkwwwwwwww"
    "wwwwkkkkkkkkkkkkkkkkkkkkkwwwwwwww"
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww"
    "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww");

} // namespace

void morvel::resources::RegisterDownloadBitmaps()
{
    // The arrays have static storage, so the spans stay valid for the whole run.
    RegisterResource(RT_BITMAP, IDB_EVENT_ICON, std::as_bytes(std::span(kEventIcon)));
    RegisterResource(RT_BITMAP, IDB_EVENT_TOP, std::as_bytes(std::span(kEventTop)));
    RegisterResource(RT_BITMAP, IDB_EVENT_BODY, std::as_bytes(std::span(kEventBody)));
    // The download dialog's template names this picture by the text "#178", so the id and that
    // text must change together.
    RegisterResource(RT_BITMAP, IDB_DOWNLOAD_PICTURE, std::as_bytes(std::span(kDownloadPicture)));
}
