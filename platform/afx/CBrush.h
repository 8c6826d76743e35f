// MFC's brush.
#pragma once

#include "afx/CGdiObject.h"

// Declared only, since CreatePatternBrush is defined where the full type is known.
class CBitmap;

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // A constructor drops the BOOL of its Create call; use the default constructor and call Create
    // yourself when failure matters.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    explicit CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    BOOL CreatePatternBrush(CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush) { return Attach(::CreateBrushIndirect(brush)); }
    // Takes the system colour as it is now, so a later change of colour scheme does not reach this
    // brush.
    BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
    int GetLogBrush(LOGBRUSH* brush) const { return GetObject(sizeof(LOGBRUSH), brush); }

    static CBrush* FromHandle(HBRUSH brush);
};
