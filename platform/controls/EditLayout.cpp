/*
 * Measures a line of text once, in the constructor, and answers position queries from the stored
 * cumulative character widths. Offset turns a caret position into a distance from the text start,
 * Origin adds the alignment, and XOf and PositionAt convert to and from client x for a given
 * scroll. The scroll itself belongs to the caller, which passes it in and stores what ScrollToShow
 * returns.
 */
#include "controls/EditLayout.h"

#include "controls/ControlDefs.h"
#include "controls/ControlWindow.h"
#include "gdi/Gdi.h"

#include <algorithm>

namespace morvel {

EditLayout::EditLayout(HWND edit, const std::wstring& shown)
{
    GetClientRect(edit, &m_area);
    InflateRect(&m_area, -kMargin, -kMargin);
    auto style = static_cast<DWORD>(GetWindowLongPtrW(edit, GWL_STYLE));
    m_align = style & (ES_CENTER | ES_RIGHT);
    HDC dc = CreateCompatibleDC(nullptr);
    auto font = static_cast<HFONT>(GetPropW(edit, kControlFontProperty));
    HGDIOBJ old = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    m_ends.assign(shown.size(), 0);
    SIZE size {};
    // With no fit count requested, the extent limit of 0 is ignored and m_ends receives the right
    // edge of every character, measured from the text start.
    GetTextExtentExPointW(dc, shown.c_str(), static_cast<int>(shown.size()), 0, nullptr, m_ends.data(), &size);
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    m_lineHeight = metrics.tmHeight;
    SelectObject(dc, old);
    DeleteDC(dc);
}

int EditLayout::Offset(int position) const
{
    if (position <= 0 || m_ends.empty())
        return 0;
    return m_ends[static_cast<size_t>(std::min<int>(position, static_cast<int>(m_ends.size()))) - 1];
}

// Text narrower than the area keeps its alignment; wider text starts at the left and scrolls.
int EditLayout::Origin() const
{
    int room = m_area.right - m_area.left - TextWidth();
    if (room <= 0)
        return m_area.left;
    if (m_align & ES_CENTER)
        return m_area.left + room / 2;
    // The pixel held back keeps the end caret inside: area 2 to 102 and text 60 wide give origin
    // 41 and an end caret at 101.
    if (m_align & ES_RIGHT)
        return m_area.left + room - 1;
    return m_area.left;
}

int EditLayout::MaxScroll() const
{
    // One pixel more than the overflow, so that a caret after the last character shows.
    return std::max(0, TextWidth() + 1 - (m_area.right - m_area.left));
}

int EditLayout::XOf(int position, int scroll) const
{
    return Origin() + Offset(position) - scroll;
}

int EditLayout::PositionAt(int x, int scroll) const
{
    int target = x - Origin() + scroll;
    // The first character whose middle lies right of the point: the caret goes before it.
    int count = static_cast<int>(m_ends.size());
    for (int i = 0; i < count; ++i) {
        int start = Offset(i);
        int end = m_ends[static_cast<size_t>(i)];
        // A character without width of its own offers no caret place before it.
        if (end == start)
            continue;
        if (target < (start + end + 1) / 2)
            return i;
    }
    return count;
}

int EditLayout::ScrollToShow(int position, int scroll) const
{
    int width = m_area.right - m_area.left;
    int x = Offset(position);
    scroll = std::clamp(scroll, 0, MaxScroll());
    if (x < scroll)
        scroll = x - width / 4;
    else if (x >= scroll + width)
        scroll = x - width + 1 + width / 4;
    return std::clamp(scroll, 0, MaxScroll());
}

} // namespace morvel
