// LoadBitmap, and LoadImage for bitmaps and icons. RT_BITMAP resources hold a DIB (info header, colours,
// bits) as a .bmp file does after its file header; image files (PNG, a whole .bmp) are
// accepted as they are.
#include "core/Resources.h"
#include "gdi/GdiFunctions.h"
#include "gdi/IconLoading.h"
#include "gdi/ImageFile.h"

#include <cstring>
#include <vector>

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name)
{
    auto data = morvel::FindResourceData(morvel::ResourceId(RT_BITMAP), morvel::ResourceId(name));
    if (data.size() < sizeof(BITMAPINFOHEADER))
        return nullptr;
    DWORD headerSize = 0;
    std::memcpy(&headerSize, data.data(), sizeof headerSize);
    if (headerSize != sizeof(BITMAPINFOHEADER))
        return morvel::gdi::LoadBitmapMemory(data.data(), data.size());

    BITMAPINFOHEADER header;
    std::memcpy(&header, data.data(), sizeof header);
    DWORD colours = header.biClrUsed ? header.biClrUsed : (header.biBitCount <= 8 ? 1u << header.biBitCount : 0);
    DWORD masks = header.biCompression == BI_BITFIELDS ? 12 : 0;
    BITMAPFILEHEADER file {};
    file.bfType = 0x4D42; // "BM"
    file.bfSize = static_cast<DWORD>(sizeof file + data.size());
    file.bfOffBits = static_cast<DWORD>(sizeof file + sizeof header + masks + colours * sizeof(RGBQUAD));
    std::vector<std::byte> bmp(sizeof file + data.size());
    std::memcpy(bmp.data(), &file, sizeof file);
    std::memcpy(bmp.data() + sizeof file, data.data(), data.size());
    return morvel::gdi::LoadBitmapMemory(bmp.data(), bmp.size());
}

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT flags)
{
    if (type == IMAGE_ICON && name)
        return morvel::gdi::LoadIconResource(name, flags);
    // Cursors are the window manager's.
    if (type != IMAGE_BITMAP || !name)
        return nullptr;
    if (flags & LR_LOADFROMFILE)
        return IS_INTRESOURCE(name) ? nullptr : morvel::gdi::LoadBitmapFile(name);
    return LoadBitmapW(instance, name);
}
