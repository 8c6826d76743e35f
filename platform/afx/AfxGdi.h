// Drawing, MFC level: CDC and its window kinds, and the GDI object wrappers.
#pragma once

#include "gdi/Gdi.h"

#include "afx/CGdiObject.h"
#include "afx/CPen.h"
#include "afx/CBrush.h"
#include "afx/CFont.h"
#include "afx/CBitmap.h"
#include "afx/CRgn.h"
#include "afx/CDC.h"
#include "afx/CPaintDC.h"
#include "afx/CClientDC.h"
#include "afx/CWindowDC.h"
