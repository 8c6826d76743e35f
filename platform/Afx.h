// The MFC-shaped classes: CWinApp, CWnd, CDialog, message maps, CDC and the control classes.
#pragma once

#include "Win32.h"

#include "afx/AfxCore.h"
#include "afx/AfxGdi.h"
#include "afx/AfxControls.h"
