// MFC's font.
#pragma once

#include "afx/CGdiObject.h"

// Creates fonts through GDI and hands each new handle to CGdiObject::Attach, which refuses null,
// so a failed creation returns FALSE and leaves the object as it was.
class CDC;

class CFont : public CGdiObject {
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    // A positive height measures the character cell, a negative one the character itself without
    // internal leading.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
        BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCWSTR face)
    {
        return Attach(::CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
            outPrecision, clipPrecision, quality, pitchAndFamily, face));
    }
    BOOL CreateFontIndirect(const LOGFONTW* font) { return Attach(::CreateFontIndirectW(font)); }
    // Tenths of a point at 96 pixels per inch, as a character height.
    BOOL CreatePointFont(int pointSize, LPCWSTR face, CDC* dc = nullptr);
    // Returns the number of bytes stored, zero on failure.
    int GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font); }

    static CFont* FromHandle(HFONT font);
};
