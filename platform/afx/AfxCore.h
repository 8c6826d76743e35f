// The MFC-shaped core: run-time classes, message maps, windows, dialogs, threads and the
// application object.
#pragma once

#include "afx/AfxDDX.h"
#include "afx/AfxOle.h"
#include "afx/AfxRes.h"
#include "afx/CCmdTarget.h"
#include "afx/CDialog.h"
#include "afx/CDialogEx.h"
#include "afx/CMenu.h"
#include "afx/CObject.h"
#include "afx/CPrintDialog.h"
#include "afx/CWinApp.h"
#include "afx/CWinThread.h"
#include "afx/CWnd.h"
