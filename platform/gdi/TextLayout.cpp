/*
 * Turns one string into measured lines ready to draw. LayoutText first breaks the text into raw
 * lines, then takes each through tab expansion, prefix removal, measuring and, if asked for,
 * shortening. The order matters: the underline index refers to the text without prefixes, so
 * anything that changes the text later must keep the index valid or reset it to -1, and must
 * measure the width again. All widths come from the font passed in and are compared with the width
 * given by the caller.
 */
#include "gdi/TextLayout.h"
#include "gdi/GdiTypes.h"

#include <algorithm>

namespace morvel::gdi {

namespace {

constexpr std::wstring_view kEllipsis = L"...";

// Removes prefix characters: "&x" underlines x, "&&" is one '&'.
TextLine StripPrefixes(std::wstring_view text, UINT format)
{
    TextLine line;
    if (format & DT_NOPREFIX) {
        line.text = text;
        return line;
    }
    // "Save &As" becomes "Save As" with underline 5. If several characters are marked, the last
    // one wins, and a lone '&' at the very end is dropped.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&' && !(format & DT_HIDEPREFIX))
                line.underline = static_cast<int>(line.text.size());
        } else if (text[i] == L'&') {
            continue;
        }
        line.text += text[i];
    }
    return line;
}

std::wstring ExpandTabs(std::wstring_view text, const Font& font, UINT format)
{
    // With DT_TABSTOP, bits 8 to 15 of the format hold the tab distance in average characters;
    // otherwise it is eight.
    int stop = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
    int step = std::max(1, stop) * font.metrics().aveCharWidth;
    int space = std::max(1, font.measure(L" "));
    std::wstring out;
    for (wchar_t c : text) {
        if (c != L'\t') {
            out += c;
            continue;
        }
        int x = font.measure(out);
        // A tab moves to the next multiple of step, even from exactly on a stop, and the gap is
        // filled with spaces, rounded up. With step 56, x 61 and spaces 4 wide, next is 112 and
        // the gap of 51 takes 13 spaces.
        int next = (x / step + 1) * step;
        out.append(static_cast<size_t>(std::max(1, (next - x + space - 1) / space)), L' ');
    }
    return out;
}

// Cuts characters from the end until the text with "..." fits.
void EndEllipsis(const Font& font, TextLine& line, int width)
{
    if (line.width <= width)
        return;
    std::wstring base = line.text;
    // At least one character goes, since the full text is already known not to fit. If nothing
    // fits, "..." alone remains, even when it is wider than the width.
    while (!base.empty()) {
        base.pop_back();
        int w = font.measure(base + std::wstring(kEllipsis));
        if (w <= width)
            break;
    }
    line.text = base + std::wstring(kEllipsis);
    // The underline is dropped once its character has been cut, or it would mark one of the dots.
    if (line.underline >= static_cast<int>(base.size()))
        line.underline = -1;
    line.width = font.measure(line.text);
}

// Keeps the last path component and cuts the middle: "C:\...\file.avi".
void PathEllipsis(const Font& font, TextLine& line, int width)
{
    if (line.width <= width)
        return;
    size_t slash = line.text.find_last_of(L"\\/");
    // Without a separator, or with only a leading one, there is no middle to cut, so the end is
    // shortened instead.
    if (slash == std::wstring::npos || slash == 0) {
        EndEllipsis(font, line, width);
        return;
    }
    std::wstring head = line.text.substr(0, slash);
    // The tail keeps its separator and is never shortened, so a long file name can leave the line
    // wider than the width.
    std::wstring tail = line.text.substr(slash);
    while (!head.empty() && font.measure(head + std::wstring(kEllipsis) + tail) > width)
        head.pop_back();
    line.text = head + std::wstring(kEllipsis) + tail;
    line.underline = -1;
    line.width = font.measure(line.text);
}

// Greedy word wrap at spaces; a single word wider than the line stays whole.
void WrapParagraph(const Font& font, std::wstring_view paragraph, int width, std::vector<std::wstring>& out)
{
    std::wstring current;
    size_t i = 0;
    // A blank paragraph still yields one empty line, which keeps its height in the result.
    if (paragraph.empty()) {
        out.emplace_back();
        return;
    }
    while (i < paragraph.size()) {
        size_t end = paragraph.find(L' ', i);
        if (end == std::wstring_view::npos)
            end = paragraph.size();
        std::wstring_view word = paragraph.substr(i, end - i);
        std::wstring candidate = current.empty() ? std::wstring(word) : current + L' ' + std::wstring(word);
        // The test for an empty line lets an overlong first word through; without it an empty line
        // would be put out before that word.
        if (!current.empty() && font.measure(candidate) > width) {
            out.push_back(current);
            current = word;
        } else {
            current = std::move(candidate);
        }
        i = end + 1;
    }
    out.push_back(current);
}

} // namespace

std::vector<TextLine> LayoutText(const Font& font, std::wstring_view text, UINT format, int width)
{
    std::vector<std::wstring> raw;
    if (format & DT_SINGLELINE) {
        std::wstring joined;
        for (wchar_t c : text) {
            if (c != L'\r' && c != L'\n')
                joined += c;
        }
        raw.push_back(std::move(joined));
    } else {
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find_first_of(L"\r\n", start);
            std::wstring_view paragraph = text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start);
            if (format & DT_WORDBREAK)
                WrapParagraph(font, paragraph, width, raw);
            else
                raw.emplace_back(paragraph);
            if (end == std::wstring_view::npos)
                break;
            // CR LF counts as one break: "a\r\n\r\nb" gives "a", "" and "b".
            start = end + ((text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n') ? 2 : 1);
            if (start == text.size())
                break; // a trailing line break starts no new line
        }
    }

    std::vector<TextLine> lines;
    lines.reserve(raw.size());
    for (const auto& r : raw) {
        std::wstring expanded = (format & DT_EXPANDTABS) ? ExpandTabs(r, font, format) : r;
        TextLine line = StripPrefixes(expanded, format);
        line.width = font.measure(line.text);
        if (format & DT_PATH_ELLIPSIS)
            PathEllipsis(font, line, width);
        else if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            EndEllipsis(font, line, width);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace morvel::gdi
