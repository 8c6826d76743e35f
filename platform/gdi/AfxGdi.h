// Drawing, MFC level: CDC and its window kinds, and the GDI object wrappers.
#pragma once

#include "gdi/Gdi.h"

#include "gdi/CGdiObject.h"
#include "gdi/CPen.h"
#include "gdi/CBrush.h"
#include "gdi/CFont.h"
#include "gdi/CBitmap.h"
#include "gdi/CRgn.h"
#include "gdi/CDC.h"
#include "gdi/CPaintDC.h"
#include "gdi/CClientDC.h"
#include "gdi/CWindowDC.h"
