// The skin's position encoding. Each number of a "(Pos)" rectangle is decoded against one size
// of the holder's client rectangle (left and right against the width, top and bottom against
// the height):
//
//   0 .. 9999             an absolute coordinate
//   -9999 .. -1           size + v, counted from the far edge
//   10000000, -10000000   the whole size
//   other |v| >= 10000    trunc(size / 1000.0 * (|v| / 10000)) + (|v| % 10000, negated when v < 0)
//
// Results beyond the int range saturate.
#pragma once

#include "Afx.h"

int gf_DecodePosValue(int value, int size);
CRect gf_DecodePosRect(int left, int top, int right, int bottom, CRect reference);
CRect gf_DecodeWndPosRect(int left, int top, int right, int bottom, CWnd* window);
// Areas inside a window: left and top offset from the client's; a right or bottom above 0 is
// an absolute coordinate, 0 or below counts from the client's far edge.
CRect gf_GetOffsetRect(int left, int top, int right, int bottom, CWnd* window);
