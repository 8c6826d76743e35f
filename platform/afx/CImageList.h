// MFC's image list: owns one HIMAGELIST and destroys it with itself.
#pragma once

#include "afx/CObject.h"
#include "controls/ImageList.h"

// Holds one image list handle that Create fills and DeleteImageList or the destructor releases;
// the other calls work on that handle, so Create comes first.
class CBitmap;
class CDC;

class CImageList : public CObject {
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    // Copying is barred because two objects with the same handle would both destroy it.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }

    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    BOOL GetImageInfo(int index, IMAGEINFO* info) const { return ImageList_GetImageInfo(m_hImageList, index, info); }
    int Add(CBitmap* image, CBitmap* mask);
    int Add(CBitmap* image, COLORREF mask);
    // Later images move down by one, so stored indexes above this one become stale; -1 removes all
    // images.
    BOOL Remove(int index) { return ImageList_Remove(m_hImageList, index); }
    BOOL Draw(CDC* dc, int index, POINT point, UINT style);

private:
    HIMAGELIST m_hImageList { nullptr };
};
