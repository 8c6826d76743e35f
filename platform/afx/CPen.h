// MFC's pen.
#pragma once

#include "afx/CGdiObject.h"

// Keeps a pen handle in the base's m_hObject; the creation methods pass a new pen to Attach and
// return its answer.
class CPen : public CGdiObject {
public:
    CPen() = default;
    // The result is dropped here, so call CreatePen directly where failure matters.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* pen) { return Attach(::CreatePenIndirect(pen)); }
    int GetLogPen(LOGPEN* pen) const { return GetObject(sizeof(LOGPEN), pen); }

    static CPen* FromHandle(HPEN pen);
};
