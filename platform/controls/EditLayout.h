// Where the characters of a one-line edit lie: the text area inside the margins, the client x
// of every caret position for a horizontal scroll, and the scroll that brings the caret into
// view. Measured with the edit's font on a memory DC; one object serves one message.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <vector>

namespace morvel {

class EditLayout {
public:
    static constexpr int kMargin = 2;

    // `shown` is the text as drawn (password characters already in place).
    EditLayout(HWND edit, const std::wstring& shown);

    const RECT& TextArea() const { return m_area; }
    int TextWidth() const { return m_ends.empty() ? 0 : m_ends.back(); }
    // Client x of the caret before character `position` with the text scrolled by `scroll`.
    int XOf(int position, int scroll) const;
    // The caret position nearest to client x.
    int PositionAt(int x, int scroll) const;
    // The scroll (0 to its maximum) that shows the caret, moving by a quarter of the area
    // when it has to move at all.
    int ScrollToShow(int position, int scroll) const;
    int MaxScroll() const;
    int LineHeight() const { return m_lineHeight; }

private:
    int Origin() const;
    int Offset(int position) const;

    std::vector<int> m_ends;
    RECT m_area {};
    UINT m_align { 0 };
    int m_lineHeight { 0 };
};

} // namespace morvel
