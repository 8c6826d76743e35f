/*
 * Adds up the room that style bits take: one base frame, then the inner edges, then caption and
 * menu on top only.
 */
#include "user/FrameMetrics.h"

#include "user/Styles.h"

namespace morvel {

RECT FrameInsetsFor(DWORD style, DWORD exStyle, bool menu)
{
    int edge = 0;
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if (style & WS_THICKFRAME)
        edge = kSizingFrame;
    else if (caption || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        edge = kFixedFrame;
    else if (style & WS_BORDER)
        edge = kBorder;
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += kEdge;
    if (exStyle & WS_EX_STATICEDGE)
        edge += kBorder;

    // An overlapped sizing window with caption and menu gets 4 + 19 + 19 = 42 here.
    int top = edge;
    if (caption)
        top += (exStyle & WS_EX_TOOLWINDOW) ? kSmallCaption : kCaption;
    if (menu && !(style & WS_CHILD))
        top += kMenuBar;
    return { edge, top, edge, edge };
}

} // namespace morvel
