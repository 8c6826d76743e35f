// Captions of the skinned controls: cut into lines at line feeds and at backslash-n pairs,
// each line drawn on its own band of the caption rectangle, with an optional one-pixel shadow.
#pragma once

#include "Afx.h"

#include <vector>

// Lines of a caption. A line feed is looked for first on each pass, then a backslash-n pair;
// an empty caption is one empty line and a trailing separator adds no line. At most
// kMaxTextLines lines: the text after the last one that fits is not drawn.
std::vector<CString> ThemeSplitCaption(const CString& caption);

// Band `index` of `count` equal bands of the rectangle's height: its top is the index times
// the real band height, truncated, and it is the truncated band height high.
CRect ThemeCaptionBand(const CRect& rect, int index, int count);

struct ThemeCaptionStyle {
    int fontSize { 12 };
    int bold { 0 };
    COLORREF color { 0 };
    COLORREF shadow { RGB(255, 0, 255) }; // magenta: no shadow
    UINT format { 0 };                    // DT_SINGLELINE is added
};

// Every line on its band: the shadow one pixel right and down first, then the text.
void ThemeDrawCaption(CDC* dc, const CString& caption, const CRect& rect, const ThemeCaptionStyle& style);
