// The grid's drop target: hands the drags over the grid's window to the grid's own handlers.
#pragma once

#include "Afx.h"

class CThemeGrid;

class CGridDropTarget : public COleDropTarget {
public:
    explicit CGridDropTarget(CThemeGrid& grid) : m_grid(grid) { }

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT effect, CPoint point) override;

private:
    CThemeGrid& m_grid;
};
