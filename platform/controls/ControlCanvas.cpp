/*
 * Sets up a control's DC for one paint and puts it back afterwards. The constructor begins the
 * paint, sets default colours, lets the parent answer with a brush, then selects the font; the
 * destructor undoes this in reverse.
 */
#include "controls/ControlCanvas.h"

#include "controls/ControlWindow.h"

namespace morvel {

ControlCanvas::ControlCanvas(HWND control, UINT askParent, int textColorIndex, int backColorIndex, bool fillBackground)
    : m_control(control)
{
    m_dc = BeginPaint(control, &m_paint);
    GetClientRect(control, &m_client);
    // The system colours go in before the parent is asked, so its handler can overwrite them on
    // the same DC.
    SetTextColor(m_dc, GetSysColor(textColorIndex));
    SetBkColor(m_dc, GetSysColor(backColorIndex));
    HWND parent = GetParent(control);
    HBRUSH brush = nullptr;
    if (askParent && parent)
        brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, askParent, reinterpret_cast<WPARAM>(m_dc), reinterpret_cast<LPARAM>(control)));
    if (brush)
        FillRect(m_dc, &m_client, brush);
    else if (fillBackground)
        Fill(m_client, GetSysColor(backColorIndex));
    auto font = static_cast<HFONT>(GetPropW(control, kControlFontProperty));
    m_oldFont = SelectObject(m_dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
}

ControlCanvas::~ControlCanvas()
{
    // The control's font must leave the DC before EndPaint gives the DC up.
    SelectObject(m_dc, m_oldFont);
    EndPaint(m_control, &m_paint);
}

void ControlCanvas::Fill(const RECT& rect, COLORREF color) const
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(m_dc, &rect, brush);
    DeleteObject(brush);
}

void ControlCanvas::Text(const std::wstring& text, RECT rect, UINT format) const
{
    DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

std::wstring WindowTextOf(HWND hwnd)
{
    // One extra character makes room for the terminator; the second resize trims to the count
    // really copied.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace morvel
