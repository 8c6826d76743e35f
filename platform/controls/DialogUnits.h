// Dialog units. There is no font measuring behind them: the base units are fixed here, in one
// place, so that every template lays out the same on every machine.
//
//   A dialog with a template font (DS_SETFONT) uses 6 x 13 pixels per base unit: the average
//   character width and the height of "MS Shell Dlg" at 8 points on a 96 DPI screen, which is
//   what the templates were drawn with. A dialog without one uses the system font's 8 x 16,
//   which GetDialogBaseUnits reports.
//
//   One horizontal dialog unit is a quarter of the base width, one vertical unit an eighth of
//   the base height; pixels are rounded to the nearest (halves away from zero).
#pragma once

#include "controls/DialogDefs.h"
#include "controls/DialogTemplate.h"
#include "core/WinTypes.h"

namespace morvel {

inline constexpr SIZE kTemplateFontBaseUnits { 6, 13 };
inline constexpr SIZE kSystemFontBaseUnits { 8, 16 };

constexpr int DialogUnitsToPixels(int units, int baseUnit, int divisor)
{
    long long scaled = static_cast<long long>(units) * baseUnit;
    long long half = divisor / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / divisor : -((-scaled + half) / divisor));
}

// The rectangle (left, top, right, bottom) in dialog units converted to pixels.
constexpr RECT MapDialogUnits(RECT units, SIZE base)
{
    return {
        DialogUnitsToPixels(units.left, base.cx, 4),
        DialogUnitsToPixels(units.top, base.cy, 8),
        DialogUnitsToPixels(units.right, base.cx, 4),
        DialogUnitsToPixels(units.bottom, base.cy, 8),
    };
}

// A template rectangle (x, y, cx, cy) in pixels. Position and size convert separately, as the
// dialog manager has always done, so a control's width does not depend on where it stands.
constexpr RECT MapDialogUnits(DialogRect units, SIZE base)
{
    int x = DialogUnitsToPixels(units.x, base.cx, 4);
    int y = DialogUnitsToPixels(units.y, base.cy, 8);
    return { x, y, x + DialogUnitsToPixels(units.cx, base.cx, 4), y + DialogUnitsToPixels(units.cy, base.cy, 8) };
}

constexpr SIZE BaseUnitsForStyle(DWORD dialogStyle)
{
    return (dialogStyle & DS_SETFONT) ? kTemplateFontBaseUnits : kSystemFontBaseUnits;
}

} // namespace morvel

// The system font's base units, width in the low word and height in the high word.
LONG GetDialogBaseUnits();
// Converts a rectangle in the dialog's units to pixels; FALSE when the window is not a dialog.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
