// MFC's bitmap: from program resources, from bits, or compatible with a DC.
#pragma once

#include "afx/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    // Lends the handle without giving it up, which is how a CBitmap serves as the mask in
    // CDC::MaskBlt.
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(LPCWSTR name);
    // Rows in bits are padded to 16 bits: at 1 bit per pixel, 10 pixels take 2 bytes and 17 take
    // 4.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
    // Answers the number of bytes copied, with 0 for failure.
    DWORD GetBitmapBits(DWORD size, LPVOID bits) const { return static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(size), bits)); }
    DWORD SetBitmapBits(DWORD size, const void* bits) { return static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), size, bits)); }

    static CBitmap* FromHandle(HBITMAP bitmap);
};
