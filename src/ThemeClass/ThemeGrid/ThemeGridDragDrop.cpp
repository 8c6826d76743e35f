// Dragging the selection out of the grid and cell texts into it. A move empties the dragged
// cells only once a target has taken the drop.
#include "ThemeGrid.h"

// Switching off leaves the drop target registered; the drag handlers test the flag and refuse.
// Switching on before the window exists is fine, since PreSubclassWindow registers the target
// later.
void CThemeGrid::EnableDragAndDrop(BOOL on)
{
    m_bAllowDragAndDrop = on;
    if (on)
        RegisterDropTarget();
}

void CThemeGrid::RegisterDropTarget()
{
    if (!GetSafeHwnd() || m_pDropTarget)
        return;
    auto target = std::make_unique<CGridDropTarget>(*this);
    // The target is kept only if the registration succeeds, so a non-null m_pDropTarget means it
    // is registered and a failed attempt can be repeated.
    if (target->Register(this))
        m_pDropTarget = std::move(target);
    else
        TRACE_AT("CThemeGrid::RegisterDropTarget", L"the window takes no drop target\n");
}

void CThemeGrid::RevokeDropTarget()
{
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    m_pDropTarget.reset();
}

void CThemeGrid::StartDrag()
{
    // Unlike a copy, a drag keeps the data source in this function's hands, and it is deleted on
    // return.
    std::unique_ptr<COleDataSource> source(MakeClipboardData());
    if (!source)
        return;
    const CCellBlock block = GetSelectedCellBlock();
    NotifyParent(block.minRow, block.minCol, LVN_GRID_BEGINDRAG);
    m_nMouseMode = GRID_MOUSE_DRAGGING;
    // DoDragDrop comes back only when the drag has been dropped or cancelled, so mouse messages in
    // between meet the dragging mode. OnDrop on this same grid may already have reset the mode,
    // hence the check before it is set to idle.
    const DROPEFFECT effect = source->DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (m_nMouseMode == GRID_MOUSE_DRAGGING)
        m_nMouseMode = GRID_MOUSE_IDLE;
    if (effect & DROPEFFECT_MOVE)
        ClearSelectedText();
}

// Paints the current cell into an image list that the caller must delete. The result is null when
// the cell is scrolled out of view or a drawing object cannot be made.
CImageList* CThemeGrid::MakeDragImage(CPoint* hotSpot)
{
    CRect rect;
    if (!GetSafeHwnd() || !GetCellRect(m_idCurrentCell, &rect))
        return nullptr;
    CDC* dc = GetDC();
    if (!dc)
        return nullptr;
    if (hotSpot)
        *hotSpot = CPoint(rect.Width(), rect.Height());
    auto list = std::make_unique<CImageList>();
    CImageList* result = nullptr;
    if (list->Create(rect.Width(), rect.Height(), ILC_MASK, 1, 1)) {
        CDC memDC;
        CBitmap bitmap;
        if (memDC.CreateCompatibleDC(dc) && bitmap.CreateCompatibleBitmap(dc, rect.Width(), rect.Height())) {
            CBitmap* old = memDC.SelectObject(&bitmap);
            PaintNormalCell(&memDC, m_idCurrentCell.row, m_idCurrentCell.col, CRect(0, 0, rect.Width(), rect.Height()));
            // The bitmap has to leave the DC before Add, since an image list cannot take a bitmap
            // that is still selected. Pixels in the normal background colour become transparent.
            memDC.SelectObject(old);
            if (list->Add(&bitmap, m_crNormalBack) >= 0)
                result = list.release();
        }
    }
    ReleaseDC(dc);
    return result;
}

DROPEFFECT CThemeGrid::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (!m_bAllowDragAndDrop || !data || !data->IsDataAvailable(CF_TEXT))
        return DROPEFFECT_NONE;
    // The cell under the pointer is remembered for OnDragOver, which compares against it, and for
    // OnDragLeave, which removes its highlight.
    m_LastDragOverCell = HitTestCell(point);
    if (!IsValidCell(m_LastDragOverCell) || !m_bEditable || (GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) & GRID_CELL_READONLY))
        return DROPEFFECT_NONE;
    SetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col, GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) | GRID_CELL_DROPHILITED);
    RedrawCell(m_LastDragOverCell);
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DROPEFFECT CThemeGrid::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (!m_bAllowDragAndDrop || !m_bEditable || !data || !data->IsDataAvailable(CF_TEXT))
        return DROPEFFECT_NONE;
    const CCellID cell = HitTestCell(point);
    if (!IsValidCell(cell)) {
        // The highlight goes first, because OnDragLeave finds the cell through m_LastDragOverCell,
        // which the next line resets.
        OnDragLeave();
        m_LastDragOverCell = CCellID(-1, -1);
        return DROPEFFECT_NONE;
    }
    if (GetCellState(cell.row, cell.col) & GRID_CELL_READONLY)
        return DROPEFFECT_NONE;
    // This runs again and again while the pointer moves, so cells are redrawn only when the
    // pointer enters another one.
    if (cell != m_LastDragOverCell) {
        if (IsValidCell(m_LastDragOverCell)) {
            SetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col,
                GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) & ~GRID_CELL_DROPHILITED);
            RedrawCell(m_LastDragOverCell);
        }
        m_LastDragOverCell = cell;
        SetCellState(cell.row, cell.col, GetCellState(cell.row, cell.col) | GRID_CELL_DROPHILITED);
        RedrawCell(cell);
    }
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// The id is left set on purpose: OnDrop calls this to remove the highlight and then pastes at the
// same cell.
void CThemeGrid::OnDragLeave()
{
    if (!IsValidCell(m_LastDragOverCell))
        return;
    SetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col, GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) & ~GRID_CELL_DROPHILITED);
    RedrawCell(m_LastDragOverCell);
}

// The drop lands on the cell last remembered by the drag handlers, not on one worked out from the
// point. Null data or a missing text format is turned away by PasteClipboardData.
BOOL CThemeGrid::OnDrop(COleDataObject* data, DROPEFFECT, CPoint)
{
    if (!m_bAllowDragAndDrop || !m_bEditable || !IsValidCell(m_LastDragOverCell)
        || (GetCellState(m_LastDragOverCell.row, m_LastDragOverCell.col) & GRID_CELL_READONLY))
        return FALSE;
    m_nMouseMode = GRID_MOUSE_IDLE;
    OnDragLeave();
    return PasteClipboardData(m_LastDragOverCell.row, m_LastDragOverCell.col, data);
}
