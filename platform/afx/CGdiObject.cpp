/*
 * Manages the lifetime of GDI handles. m_temporary decides who deletes: handles taken by Attach
 * are deleted with the wrapper, while stock objects and wrappers from FromHandle leave theirs
 * alone. Temporary wrappers live in one map for each wrapper type until DeleteTempMap clears them.
 */
#include "afx/AfxGdi.h"
#include "afx/TempObjectMap.h"

CGdiObject::~CGdiObject()
{
    if (!m_temporary)
        DeleteObject();
}

// A null handle changes nothing, which lets creation functions pass their result straight in.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    m_hObject = object;
    m_temporary = false;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach empties the member first, so a second call, or the destructor after this one, finds
    // nothing to delete.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index)
{
    m_hObject = ::GetStockObject(index);
    m_temporary = true; // stock objects are never deleted
    return m_hObject != nullptr;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return morvel::afx::TempObjectMap<CGdiObject, HGDIOBJ>::FromHandle(object); }
CPen* CPen::FromHandle(HPEN pen) { return morvel::afx::TempObjectMap<CPen, HPEN>::FromHandle(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return morvel::afx::TempObjectMap<CBrush, HBRUSH>::FromHandle(brush); }
CFont* CFont::FromHandle(HFONT font) { return morvel::afx::TempObjectMap<CFont, HFONT>::FromHandle(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return morvel::afx::TempObjectMap<CBitmap, HBITMAP>::FromHandle(bitmap); }
CRgn* CRgn::FromHandle(HRGN region) { return morvel::afx::TempObjectMap<CRgn, HRGN>::FromHandle(region); }

// The sum has to name the same maps as DeleteTempMap; a new wrapper type with its own map belongs
// in both.
size_t CGdiObject::TemporaryCount()
{
    return morvel::afx::TempObjectMap<CGdiObject, HGDIOBJ>::Size() + morvel::afx::TempObjectMap<CPen, HPEN>::Size()
        + morvel::afx::TempObjectMap<CBrush, HBRUSH>::Size() + morvel::afx::TempObjectMap<CFont, HFONT>::Size()
        + morvel::afx::TempObjectMap<CBitmap, HBITMAP>::Size() + morvel::afx::TempObjectMap<CRgn, HRGN>::Size();
}

void CGdiObject::DeleteTempMap()
{
    morvel::afx::TempObjectMap<CGdiObject, HGDIOBJ>::Clear();
    morvel::afx::TempObjectMap<CPen, HPEN>::Clear();
    morvel::afx::TempObjectMap<CBrush, HBRUSH>::Clear();
    morvel::afx::TempObjectMap<CFont, HFONT>::Clear();
    morvel::afx::TempObjectMap<CBitmap, HBITMAP>::Clear();
    morvel::afx::TempObjectMap<CRgn, HRGN>::Clear();
}
