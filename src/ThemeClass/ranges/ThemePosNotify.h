// The WM_NOTIFY record the slider and the scroll bar send their parent: NM_CUSTOMDRAW when the
// user moved the position, NM_RELEASEDCAPTURE when the button was released after a press.
#pragma once

#include "Afx.h"

struct ST_POS_NOTIFY {
    NMHDR hdr;
    int nPos;
    int nPosAgain; // the same value as nPos
};

// Sends the parent WM_NOTIFY (wParam the control id) with a record on this stack; 0 and
// nothing sent when the control has no parent window.
LRESULT ThemeNotifyPosition(CWnd* control, int position, UINT code);
