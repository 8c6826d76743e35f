// MemDC: the grid's off-screen buffer. Built on a paint DC, it draws into a bitmap of the
// target's clip box and copies it back when it goes out of scope; on a printer DC it draws
// straight through.
#pragma once

#include "Afx.h"

class MemDC : public CDC {
public:
    explicit MemDC(CDC* target);
    ~MemDC() override;
    MemDC(const MemDC&) = delete;
    MemDC& operator=(const MemDC&) = delete;

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap { nullptr };
    CDC* m_pDC { nullptr };
    CRect m_rect;
    BOOL m_bMemDC { FALSE };
};
