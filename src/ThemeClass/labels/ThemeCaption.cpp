/*
 * Cuts a caption into lines, gives each an equal horizontal band of the target rectangle and draws
 * them from top to bottom. ThemeDrawCaption splits once and passes the resulting line count to
 * ThemeCaptionBand, so the number of lines sets the band height.
 */
#include "ThemeCaption.h"

#include "ThemeDraw.h"

std::vector<CString> ThemeSplitCaption(const CString& caption)
{
    std::vector<CString> lines;
    CString rest = caption;
    do {
        int feed = rest.Find(L'\n');
        if (feed >= 0) {
            lines.push_back(rest.Left(feed));
            rest = rest.Mid(feed + 1);
            // Jumps to the loop's test, not its top, so emptiness and the line limit are checked
            // after this line too.
            continue;
        }
        int pair = rest.Find(L"\\n");
        if (pair >= 0) {
            lines.push_back(rest.Left(pair));
            rest = rest.Mid(pair + 2);
            continue;
        }
        lines.push_back(rest);
        rest.Empty();
    } while (!rest.IsEmpty() && static_cast<int>(lines.size()) < kMaxTextLines);
    return lines;
}

CRect ThemeCaptionBand(const CRect& rect, int index, int count)
{
    if (count <= 0)
        return CRect(rect.left, rect.top, rect.right, rect.top);
    // The fraction is kept until each top is computed: height 20 with 3 lines gives tops 0, 6 and
    // 13, each band 6 high.
    const double height = static_cast<double>(rect.Height()) / count;
    const int top = rect.top + static_cast<int>(index * height);
    return CRect(rect.left, top, rect.right, top + static_cast<int>(height));
}

void ThemeDrawCaption(CDC* dc, const CString& caption, const CRect& rect, const ThemeCaptionStyle& style)
{
    const std::vector<CString> lines = ThemeSplitCaption(caption);
    const int count = static_cast<int>(lines.size());
    const UINT format = style.format | DT_SINGLELINE;
    for (int i = 0; i < count; ++i) {
        CRect band = ThemeCaptionBand(rect, i, count);
        if (style.shadow != kSkinKeyColor) {
            CRect shadow = band;
            shadow.OffsetRect(1, 1);
            gf_DrawMultiLineText(dc, lines[i], style.fontSize, style.shadow, shadow, format, style.bold);
        }
        gf_DrawMultiLineText(dc, lines[i], style.fontSize, style.color, band, format, style.bold);
    }
}
