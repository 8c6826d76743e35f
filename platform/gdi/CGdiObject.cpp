/*
 * Ties GDI handles to wrapper objects and settles which wrapper deletes its handle. Attach takes
 * ownership, Detach gives the handle up, and a wrapper marked temporary leaves it alone when
 * destroyed. FromHandle finds wrappers through one map per class.
 */
#include "gdi/AfxGdi.h"
#include "gdi/TempObjectMap.h"

CGdiObject::~CGdiObject()
{
    if (!m_temporary)
        DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    // A null handle is refused and leaves the current one in place.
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
    // Detaches first, so the wrapper forgets the handle even if deletion fails, and the destructor
    // can't delete it twice.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int index)
{
    m_hObject = ::GetStockObject(index);
    m_temporary = true; // stock objects are never deleted
    return m_hObject != nullptr;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) { return morvel::gdi::TempObjectMap<CGdiObject, HGDIOBJ>::FromHandle(object); }
CPen* CPen::FromHandle(HPEN pen) { return morvel::gdi::TempObjectMap<CPen, HPEN>::FromHandle(pen); }
CBrush* CBrush::FromHandle(HBRUSH brush) { return morvel::gdi::TempObjectMap<CBrush, HBRUSH>::FromHandle(brush); }
CFont* CFont::FromHandle(HFONT font) { return morvel::gdi::TempObjectMap<CFont, HFONT>::FromHandle(font); }
CBitmap* CBitmap::FromHandle(HBITMAP bitmap) { return morvel::gdi::TempObjectMap<CBitmap, HBITMAP>::FromHandle(bitmap); }
CRgn* CRgn::FromHandle(HRGN region) { return morvel::gdi::TempObjectMap<CRgn, HRGN>::FromHandle(region); }

void CGdiObject::DeleteTempMap()
{
    // Each class has its own map, so a new wrapper class with a FromHandle needs its own line
    // here.
    morvel::gdi::TempObjectMap<CGdiObject, HGDIOBJ>::Clear();
    morvel::gdi::TempObjectMap<CPen, HPEN>::Clear();
    morvel::gdi::TempObjectMap<CBrush, HBRUSH>::Clear();
    morvel::gdi::TempObjectMap<CFont, HFONT>::Clear();
    morvel::gdi::TempObjectMap<CBitmap, HBITMAP>::Clear();
    morvel::gdi::TempObjectMap<CRgn, HRGN>::Clear();
}
