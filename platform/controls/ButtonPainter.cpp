/*
 * Paints a button from its model in one of three ways: a raised face, a mark with a label beside
 * it, or a group frame. PaintButton picks the way by kind, gets the DC and client area from a
 * ControlCanvas, and sets the transparent text mode that the helpers rely on to keep the
 * background behind their labels. The helpers take their rectangle by value and may shrink it
 * freely.
 */
#include "controls/ButtonPainter.h"

#include "controls/ControlCanvas.h"
#include "controls/ControlDefs.h"

#include <string>

namespace morvel {

namespace {

constexpr int kMarkSize = 13;
constexpr int kMarkGap = 4;

void FillWith(HDC dc, const RECT& rect, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void DrawPush(HDC dc, RECT rect, const ButtonModel& model, const std::wstring& text)
{
    FillWith(dc, rect, GetSysColor(COLOR_BTNFACE));
    if (model.Kind() == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // The edge goes inside the black frame; without this step it would paint over it.
        InflateRect(&rect, -1, -1);
    }
    DrawEdge(dc, &rect, model.Pushed() ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT label = rect;
    if (model.Pushed())
        OffsetRect(&label, 1, 1);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (model.Focused()) {
        // The focus rectangle clears the two-pixel edge by one pixel. On a default button rect has
        // already shrunk by one, so it sits four pixels inside the client area.
        InflateRect(&rect, -3, -3);
        DrawFocusRect(dc, &rect);
    }
}

void DrawMarked(HDC dc, RECT rect, const ButtonModel& model, const std::wstring& text)
{
    // The mark is centred vertically: in a client area 21 high it starts at (21 - 13) / 2 = 4 and
    // ends at 17.
    int top = rect.top + (rect.bottom - rect.top - kMarkSize) / 2;
    RECT mark { rect.left, top, rect.left + kMarkSize, top + kMarkSize };
    COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    if (model.IsRadio()) {
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
        if (model.Check() == BST_CHECKED) {
            SelectObject(dc, GetStockObject(BLACK_BRUSH));
            // Four pixels off each side leave a dot 5 across inside the 13 pixel circle.
            Ellipse(dc, mark.left + 4, mark.top + 4, mark.right - 4, mark.bottom - 4);
        }
        // The DC gets its own brush back before the canvas is done with it.
        SelectObject(dc, oldBrush);
    } else {
        FillWith(dc, mark, model.Pushed() ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_WINDOW));
        DrawEdge(dc, &mark, EDGE_SUNKEN, BF_RECT);
        // The filled square is 13 - 6 = 7 pixels wide, one pixel clear of the sunken edge.
        RECT tick { mark.left + 3, mark.top + 3, mark.right - 3, mark.bottom - 3 };
        if (model.Check() == BST_CHECKED)
            FillWith(dc, tick, ink);
        else if (model.Check() == BST_INDETERMINATE)
            FillWith(dc, tick, GetSysColor(COLOR_GRAYTEXT));
    }
    RECT label { mark.right + kMarkGap, rect.top, rect.right, rect.bottom };
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (model.Focused() && !text.empty())
        DrawFocusRect(dc, &label);
}

void DrawGroup(HDC dc, RECT rect, const std::wstring& text)
{
    SIZE extent {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // The frame's top line runs through the middle of the caption: with text 16 high it lies 8
    // pixels down.
    RECT frame { rect.left, rect.top + extent.cy / 2, rect.right, rect.bottom };
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty())
        return;
    RECT label { rect.left + 8, rect.top, rect.left + 8 + extent.cx + 4, rect.top + extent.cy };
    // Filling after the edge is drawn cuts a gap in the line for the caption. The text is centred
    // in a box 4 pixels wider than itself, which leaves about 2 on each side.
    FillWith(dc, label, GetBkColor(dc));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_CENTER | DT_SINGLELINE);
}

} // namespace

bool PaintButton(HWND button, const ButtonModel& model)
{
    DWORD kind = model.Kind();
    // False means that nothing was painted and the caller has to see to these kinds. The test
    // comes before the canvas is made, so no DC is taken for them.
    if (kind == BS_OWNERDRAW || kind == BS_USERBUTTON)
        return false;
    bool group = kind == BS_GROUPBOX;
    // Boxes and marks sit on their parent's background, push buttons are their own face.
    ControlCanvas canvas(button, model.IsPushButton() ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC,
        IsWindowEnabled(button) ? COLOR_BTNTEXT : COLOR_GRAYTEXT, COLOR_BTNFACE, !group);
    HDC dc = canvas.dc();
    int oldMode = SetBkMode(dc, TRANSPARENT);
    std::wstring text = WindowTextOf(button);
    if (group)
        DrawGroup(dc, canvas.client(), text);
    else if (model.IsPushButton())
        DrawPush(dc, canvas.client(), model, text);
    else
        DrawMarked(dc, canvas.client(), model, text);
    SetBkMode(dc, oldMode);
    return true;
}

} // namespace morvel
