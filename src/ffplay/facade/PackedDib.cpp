/*
 * Copies pixels out of GDI into one self-contained byte vector. CaptureScreenRect draws the screen
 * area into a temporary bitmap, scaling when the sizes differ, and passes it to DIBFromBitmap,
 * which writes the header and has GDI fill in the palette and rows behind it.
 */
#include "PackedDib.h"

#include <cstring>

std::vector<BYTE> DIBFromBitmap(HBITMAP bitmap, int bitsPerPixel)
{
    BITMAP info {};
    if (!bitmap || bitsPerPixel <= 0 || bitsPerPixel > 32 || !::GetObjectW(bitmap, sizeof info, &info))
        return {};
    // Rounds a row up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 is 3
    // words, so 12 bytes.
    const size_t rowBytes = size_t((bitsPerPixel * info.bmWidth + 31) / 32) * 4;
    const size_t imageBytes = size_t(info.bmHeight) * rowBytes;
    // Up to 8 bits a pixel is a palette index: 8 bits take 256 entries of 4 bytes, 1024 in all.
    const int paletteEntries = bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0;
    const size_t headerBytes = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * size_t(paletteEntries);
    std::vector<BYTE> dib(headerBytes + imageBytes);

    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = info.bmWidth;
    // A positive height asks GDI for bottom-up rows.
    header.biHeight = info.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = WORD(bitsPerPixel);
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(imageBytes);
    header.biClrUsed = DWORD(paletteEntries);
    std::memcpy(dib.data(), &header, sizeof header);

    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    ::GetDIBits(memory, bitmap, 0, UINT(info.bmHeight), dib.data() + headerBytes,
        reinterpret_cast<BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    // GetDIBits may rewrite the colour count; the palette written is the full one.
    reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biClrUsed = DWORD(paletteEntries);
    return dib;
}

std::vector<BYTE> CaptureScreenRect(int x, int y, int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
{
    if (targetWidth <= 0 || targetHeight <= 0)
        return {};
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, targetWidth, targetHeight);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    if (sourceWidth == targetWidth && sourceHeight == targetHeight) {
        ::BitBlt(memory, 0, 0, targetWidth, targetHeight, screen, x, y, SRCCOPY);
    } else {
        ::SetStretchBltMode(memory, HALFTONE);
        ::StretchBlt(memory, 0, 0, targetWidth, targetHeight, screen, x, y, sourceWidth, sourceHeight, SRCCOPY);
    }
    ::SelectObject(memory, previous);
    // Read only after the bitmap was deselected, because GetDIBits requires one that is not
    // selected into a device context.
    std::vector<BYTE> dib = DIBFromBitmap(bitmap, 32);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return dib;
}
