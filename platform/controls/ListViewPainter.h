// Paints a report-style list view: rows and sub-items as text in their columns, with the
// custom-draw conversation (NM_CUSTOMDRAW) through which the parent picks colours or takes
// over an item. The list's state stays in ListViewModel; this only reads it.
#pragma once

#include "controls/ListViewBackImage.h"
#include "controls/ListViewModel.h"

namespace morvel {

struct ListViewLook {
    COLORREF backColor { 0xFFFFFF };
    COLORREF textColor { 0x000000 };
    COLORREF textBackColor { 0xFFFFFF };
    HFONT font { nullptr };
    int headerHeight { 0 };
    int rowHeight { 16 };
    int topRow { 0 };
    int scrollX { 0 }; // pixels of the columns scrolled out at the left
    bool showSelection { true };
    // The picture under the rows, over the back colour; rows whose text background is
    // CLR_NONE let it show.
    const ListViewBackImage* backImage { nullptr };
    // Paint into a memory bitmap and copy it to the window at the end (LVS_EX_DOUBLEBUFFER);
    // custom draw then gets the memory DC.
    bool doubleBuffer { false };
};

void PaintReportList(HWND list, const ListViewModel& model, const ListViewLook& look);

} // namespace morvel
