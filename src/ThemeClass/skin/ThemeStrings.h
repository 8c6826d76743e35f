// String searches of the skin helpers.
#pragma once

#include "Win32.h"

// Index of the last occurrence of `part` in `text`, -1 when there is none.
int gf_ReverseFind(CString text, CString part);
// Index of the last occurrence of `sub` within the first `count` characters of `text`, -1
// when there is none.
int gf_ReverseFindInLeft(CString text, CString sub, int count);
