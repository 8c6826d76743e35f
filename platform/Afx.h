// The MFC-shaped classes: CWinApp, CWnd, CDialog, message maps, CDC and the control classes.
#pragma once

#include "Win32.h"

#if __has_include("afx/AfxCore.h")
#include "afx/AfxCore.h"
#endif
#if __has_include("gdi/AfxGdi.h")
#include "gdi/AfxGdi.h"
#endif
#if __has_include("controls/AfxControls.h")
#include "controls/AfxControls.h"
#endif
