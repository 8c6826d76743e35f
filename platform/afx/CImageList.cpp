/*
 * Wraps the ImageList functions around one owned handle, unpacking the MFC objects into the raw
 * handles they take.
 */
#include "afx/CImageList.h"

#include "afx/CBitmap.h"
#include "afx/CDC.h"

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow)
{
    // Calling Create again replaces the list, so the old one is destroyed first, even if the new
    // creation then fails.
    DeleteImageList();
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList != nullptr;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    ImageList_Destroy(m_hImageList);
    // Cleared so that the destructor's own call finds nothing left to destroy.
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask)
{
    return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT point, UINT style)
{
    return dc && ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), point.x, point.y, style);
}
