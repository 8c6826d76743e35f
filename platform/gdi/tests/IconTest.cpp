// Icon resources through LoadImage, and a window's icons through WM_SETICON and WM_GETICON.
#include "Win32.h"
#include "testing/PlatformTest.h"

#include <cstring>
#include <vector>

namespace morvel {
namespace {

// A 2 x 2 icon DIB: the colour rows bottom-up, then the AND mask rows (4 bytes each).
std::vector<std::byte> IconDib(int bits, std::vector<uint32_t> topDownArgb, std::vector<uint8_t> maskBitsTopDown)
{
    // The declared height is 4 for a picture of 2 rows, because an icon DIB counts its colour rows
    // and its mask rows together.
    BITMAPINFOHEADER header { sizeof header, 2, 4, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0 };
    std::vector<std::byte> dib(sizeof header);
    std::memcpy(dib.data(), &header, sizeof header);
    const size_t row = 8; // 2 pixels: 8 bytes at 32 bits, 6 padded to 8 at 24
    // Row 1, the bottom one, is written first. With the 40-byte header, two 8-byte colour rows and
    // two 4-byte mask rows, the finished DIB has 64 bytes.
    for (int y = 1; y >= 0; --y) {
        std::vector<std::byte> bytes(row);
        for (int x = 0; x < 2; ++x) {
            const uint32_t argb = topDownArgb[y * 2 + x];
            // The second pixel starts at byte 4 at 32 bits and at byte 3 at 24 bits. The bytes
            // left over in the row stay zero as padding.
            const size_t at = static_cast<size_t>(x) * bits / 8;
            // DIB pixels are stored blue, green, red, so the lowest byte of the ARGB value goes
            // first.
            bytes[at] = std::byte(argb & 0xFF);
            bytes[at + 1] = std::byte(argb >> 8 & 0xFF);
            bytes[at + 2] = std::byte(argb >> 16 & 0xFF);
            if (bits == 32)
                bytes[at + 3] = std::byte(argb >> 24);
        }
        dib.insert(dib.end(), bytes.begin(), bytes.end());
    }
    for (int y = 1; y >= 0; --y) {
        // One bit per pixel, leftmost in the highest bit, and each row padded to 32 bits. Only the
        // top two bits of the first byte matter for a width of 2.
        const std::byte mask[4] = { std::byte(maskBitsTopDown[y]), {}, {}, {} };
        dib.insert(dib.end(), mask, mask + 4);
    }
    return dib;
}

using IconTest = PlatformTest;

TEST_F(IconTest, DibResourcesLoadWithTheirTransparency)
{
    // Static storage keeps the bytes alive after the test body ends, whether or not
    // RegisterResource copies them. The mask is all zero here, so the transparency must come from
    // the alpha bytes.
    static const auto argb32 = IconDib(32, { 0xFF112233, 0x00000000, 0x80FFFFFF, 0xFF0000FF }, { 0, 0 });
    // 24 bits: the mask's set bits (the left pixel of the top row) are transparent.
    static const auto rgb24 = IconDib(24, { 0x112233, 0x445566, 0x778899, 0xAABBCC }, { 0x80, 0x00 });
    // 48 bytes hold the 40-byte header and one colour row; the other colour row and the whole mask
    // are cut off.
    static const auto truncated = std::vector<std::byte>(argb32.begin(), argb32.begin() + 48);
    RegisterResource(RT_ICON, 9001, argb32);
    RegisterResource(RT_ICON, 9002, rgb24);
    RegisterResource(RT_ICON, 9003, truncated);

    const auto pixels = [](HANDLE icon) {
        // A handle without an image gives an empty vector, so a failed load shows up as a mismatch
        // and not as a null dereference.
        const auto image = FindIconImage(static_cast<HICON>(icon));
        return image ? image->pixels : std::vector<uint32_t> {};
    };
    EXPECT_EQ(pixels(LoadImageW(nullptr, MAKEINTRESOURCE(9001), IMAGE_ICON, 0, 0, 0)),
        (std::vector<uint32_t> { 0xFF112233, 0x00000000, 0x80FFFFFF, 0xFF0000FF }));
    // 24-bit pixels carry no alpha: the masked pixel gets 0 and keeps its colour bits, the other
    // three get 0xFF.
    EXPECT_EQ(pixels(LoadImageW(nullptr, MAKEINTRESOURCE(9002), IMAGE_ICON, 0, 0, 0)),
        (std::vector<uint32_t> { 0x00112233, 0xFF445566, 0xFF778899, 0xFFAABBCC }));
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCE(9003), IMAGE_ICON, 0, 0, 0), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCE(9004), IMAGE_ICON, 0, 0, LR_SHARED), nullptr);
    EXPECT_EQ(LoadImageW(nullptr, L"/tmp/icon.png", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);

    // Shared icons are one handle and outlive DestroyIcon; private ones go.
    HANDLE shared = LoadImageW(nullptr, MAKEINTRESOURCE(9001), IMAGE_ICON, 32, 32, LR_SHARED);
    EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCE(9001), IMAGE_ICON, 32, 32, LR_SHARED), shared);
    // Destroying a shared icon reports success although the image stays registered, which the next
    // line checks.
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(shared)));
    EXPECT_NE(FindIconImage(static_cast<HICON>(shared)), nullptr);
    HANDLE own = LoadImageW(nullptr, MAKEINTRESOURCE(9001), IMAGE_ICON, 32, 32, 0);
    EXPECT_NE(own, shared);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(own)));
    EXPECT_EQ(FindIconImage(static_cast<HICON>(own)), nullptr);
    // The handle died with the first call, so a second one must report failure.
    EXPECT_FALSE(DestroyIcon(static_cast<HICON>(own)));
}

TEST_F(IconTest, SetIconKeepsTheBigAndTheSmallIcon)
{
    static const auto dib = IconDib(32, { 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000 }, { 0, 0 });
    RegisterResource(RT_ICON, 9010, dib);
    const HICON big = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(9010), IMAGE_ICON, 32, 32, 0));
    const HICON small = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCE(9010), IMAGE_ICON, 16, 16, 0));
    HWND hwnd = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);

    // WM_SETICON answers with the icon it replaces, which is 0 on a new window.
    EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), 0);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL2, 0), reinterpret_cast<LRESULT>(big)) << "the big one stands in for the small";
    EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small)), 0);
    // Setting the same big icon again returns the big one, which shows that setting the small icon
    // in between left the big slot alone.
    EXPECT_EQ(SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big)), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_BIG, 0), reinterpret_cast<LRESULT>(big));
    EXPECT_EQ(SendMessageW(hwnd, WM_GETICON, ICON_SMALL, 0), reinterpret_cast<LRESULT>(small));
    EXPECT_EQ(WindowIconImages(hwnd).size(), 2u);
    // The window goes before the icons it refers to. They were loaded without LR_SHARED, so the
    // test destroys them itself.
    DestroyWindow(hwnd);
    DestroyIcon(big);
    DestroyIcon(small);
}

} // namespace
} // namespace morvel
