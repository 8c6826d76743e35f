// DrawText's line building: prefix characters, tab expansion, line and word breaks, ellipses.
#pragma once

#include "gdi/Font.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvel::gdi {

struct TextLine {
    std::wstring text;
    int underline { -1 }; // index of the character a prefix '&' marks
    int width { 0 };
};

// Lines of text as DrawText lays them out for the given format and rectangle width.
std::vector<TextLine> LayoutText(const Font& font, std::wstring_view text, UINT format, int width);

} // namespace morvel::gdi
