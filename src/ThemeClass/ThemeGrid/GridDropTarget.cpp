/*
 * Forwards each drag event to the grid with its window argument dropped, and returns the grid's
 * answer as the drop effect or result; the grid must outlive this target.
 */
#include "GridDropTarget.h"

#include "ThemeGrid.h"

DROPEFFECT CGridDropTarget::OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_grid.OnDragEnter(data, keyState, point);
}

DROPEFFECT CGridDropTarget::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point)
{
    return m_grid.OnDragOver(data, keyState, point);
}

void CGridDropTarget::OnDragLeave(CWnd*) { m_grid.OnDragLeave(); }

BOOL CGridDropTarget::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    return m_grid.OnDrop(data, effect, point);
}
