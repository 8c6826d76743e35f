// Drawing, Win32 level: device contexts, pens, brushes, fonts, bitmaps, regions, blits and text.
#pragma once

#include "gdi/GdiFunctions.h"
#include "gdi/GdiTypes.h"
#include "gdi/ImageFile.h"
#include "gdi/OlePicture.h"
#include "gdi/Printer.h"
#include "gdi/WindowPainting.h"
