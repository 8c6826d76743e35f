/*
 * Gives CDC its handle ownership, the coordinate calls that answer the earlier value, and the
 * CString text overloads, along with some creators for brushes, fonts and bitmaps. A DC taken
 * through Attach is deleted with its wrapper, while one set by AttachTemporary is only borrowed.
 * The coordinate calls start from a zeroed struct, so a call that writes nothing answers zeros.
 */
#include "afx/AfxGdi.h"

#include "afx/TempObjectMap.h"
#include "core/CString.h"

#include <cwchar>

CDC::~CDC()
{
    // A derived class whose DC must not go to DeleteDC has to detach it in its own destructor.
    // CClientDC does so for ReleaseDC, and m_hDC is then null here.
    if (!m_temporary && m_hDC)
        ::DeleteDC(Detach());
}

BOOL CDC::Attach(HDC hdc)
{
    // A null handle is refused before anything changes, so the result of a failed creation can be
    // passed straight in. On success a handle already held is just replaced; detach or delete it
    // first.
    if (!hdc)
        return FALSE;
    m_hDC = m_hAttribDC = hdc;
    m_temporary = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return hdc;
}

void CDC::AttachTemporary(HDC hdc)
{
    m_hDC = m_hAttribDC = hdc;
    m_temporary = true;
}

CDC* CDC::FromHandle(HDC hdc) { return morvel::afx::TempObjectMap<CDC, HDC>::FromHandle(hdc); }

size_t CDC::TemporaryCount()
{
    return morvel::afx::TempObjectMap<CDC, HDC>::Size();
}

void CDC::DeleteTempMap()
{
    morvel::afx::TempObjectMap<CDC, HDC>::Clear();
    // Wrappers that FromHandle or SelectObject returned earlier may be gone after this, so do not
    // keep such pointers across it.
    CGdiObject::DeleteTempMap();
}

// A null dc gives a memory DC compatible with the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    return ::DeleteDC(Detach());
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT old {};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old {};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    POINT old {};
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE old {};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old {};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old {};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    POINT p {};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}

CSize CDC::GetViewportExt() const
{
    SIZE s {};
    ::GetViewportExtEx(m_hDC, &s);
    return s;
}

CPoint CDC::GetWindowOrg() const
{
    POINT p {};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}

CSize CDC::GetWindowExt() const
{
    SIZE s {};
    ::GetWindowExtEx(m_hDC, &s);
    return s;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old {};
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetCurrentPosition() const
{
    POINT p {};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
}

// ETO_OPAQUE with no characters paints just the rectangle in the background colour, so no brush is
// created.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    ::SetBkColor(m_hDC, color);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Right and bottom are exclusive: x 10 and cx 5 fill columns 10 to 14.
    RECT r { x, y, x + cx, y + cy };
    FillSolidRect(&r, color);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// Top and left edges in one colour, right and bottom (the last column and row) in the other.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // For a 10 by 5 box at 0,0 this covers columns 0 to 8 of the top row, and the next call rows 0
    // to 3 of the left column. The top right and bottom left corners therefore take the
    // bottomRight colour.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    // The explicit length spares a search for the terminator.
    return ::DrawTextW(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return ::TextOutW(m_hDC, x, y, text.GetString(), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, LPINT dx)
{
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const
{
    // Measures one line; line breaks in the text do not add height.
    SIZE s {};
    ::GetTextExtentPoint32W(m_hDC, text, count, &s);
    return s;
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

// A null bitmap answers FALSE before it can be dereferenced.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) { return bitmap && Attach(::CreatePatternBrush(*bitmap)); }

BOOL CFont::CreatePointFont(int pointSize, LPCWSTR face, CDC*)
{
    LOGFONTW lf {};
    // pointSize is in tenths of a point, at a fixed 96 dpi with the DC ignored. For 12 points, 120
    // * 96 / 72 = 160, plus 5 over 10 gives 16, so lfHeight is -16. The minus sign asks for
    // character height instead of cell height.
    lf.lfHeight = -((pointSize * 96 / 72 + 5) / 10);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters; the zeroed struct supplies the terminator for a
    // longer name.
    if (face)
        std::wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // The format follows what dc holds: a new memory DC still has its monochrome bitmap, so pass
    // the screen or window DC to get colour.
    return dc && Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height));
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadBitmap(MAKEINTRESOURCEW(id)); }

BOOL CBitmap::LoadBitmap(LPCWSTR name) { return Attach(::LoadBitmapW(nullptr, name)); }
