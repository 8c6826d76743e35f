// Text in bands: one line of a skin text on each band of the rectangle.
#include "ThemeDraw.h"

#include <vector>

namespace {

// The face of the skin's captions and values.
constexpr wchar_t kCaptionFace[] = L"나눔 고딕";

// The lines of a text, cut at line feeds (the skin writes them as backslash and n); at most
// kMaxTextLines, an empty text being one empty line.
std::vector<std::wstring_view> SplitLines(const std::wstring& text)
{
    std::vector<std::wstring_view> lines;
    std::wstring_view rest = text;
    for (;;) {
        const size_t feed = rest.find(L'\n');
        lines.push_back(rest.substr(0, feed));
        if (feed == std::wstring_view::npos || lines.size() == kMaxTextLines)
            break;
        rest.remove_prefix(feed + 1);
    }
    return lines;
}

} // namespace

void gf_DrawMultiLineText(CDC* dc, CString text, int fontSize, COLORREF color, CRect rect, UINT format, BOOL bold)
{
    HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
    if (!hdc || rect.IsRectEmpty())
        return;
    HFONT font = CreateFontW(fontSize, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
        CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, kCaptionFace);
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, color);

    text.Replace(L"\\n", L"\n");
    const std::vector<std::wstring_view> lines = SplitLines(text.str());
    const int count = static_cast<int>(lines.size());
    const int lineHeight = rect.Height() / count;
    // The pixels left over are shared above and below the bands.
    const int firstTop = rect.top + (rect.Height() - count * lineHeight) / 2;
    for (int i = 0; i < count; ++i) {
        RECT band { rect.left, firstTop + i * lineHeight, rect.right, firstTop + (i + 1) * lineHeight };
        DrawTextW(hdc, lines[i].data(), static_cast<int>(lines[i].size()), &band, format | DT_SINGLELINE);
    }

    SelectObject(hdc, oldFont);
    DeleteObject(font);
}
