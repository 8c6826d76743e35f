// CImage: a bitmap held as an image object, saved as a picture file. Attach takes a bitmap
// over (the image deletes it when it goes, unless it is detached first); Save writes it in the
// format the file's extension names: "jpg"/"jpeg" JPEG, "png" PNG, "bmp" BMP, any letter case.
// A 32-bit bitmap's fourth byte is not saved: pictures are written opaque.
//
//     CImage image;
//     image.Attach(bitmap);
//     if (FAILED(image.Save(L"/home/u/capture.jpg")))
//         ...
#pragma once

#include "core/ComBase.h"
#include "core/WinTypes.h"

enum DIBOrientation { DIBOR_DEFAULT, DIBOR_TOPDOWN, DIBOR_BOTTOMUP };

inline constexpr GUID GUID_NULL { 0, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };

class CImage {
public:
    CImage() = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    // Takes the bitmap over; one attached before is deleted. The orientation is the bitmap's
    // own here (bitmaps are always top-down), so it changes nothing.
    void Attach(HBITMAP bitmap, DIBOrientation orientation = DIBOR_DEFAULT);
    // Hands the bitmap back without deleting it.
    HBITMAP Detach();
    // Deletes the attached bitmap.
    void Destroy();

    bool IsNull() const { return m_hBitmap == nullptr; }
    int GetWidth() const;
    int GetHeight() const;
    int GetBPP() const;
    operator HBITMAP() const { return m_hBitmap; }

    // S_OK when the picture is written. E_FAIL without a bitmap or for an extension naming no
    // known format (the file is then not touched); a path that cannot be written fails with its
    // error as an HRESULT and leaves any earlier file intact. `format` must be GUID_NULL.
    HRESULT Save(LPCWSTR path, REFGUID format = GUID_NULL) const;

private:
    HBITMAP m_hBitmap { nullptr };
};
