// Editing a cell in place: a check-box column toggles, a choice column opens a combo of its
// choices, any other column a one-line edit box. The editor reports its end to the grid
// (LVN_ENDLABELEDIT from id 8), which takes the text and, when a moving key ended the edit,
// moves on and opens the next editor.
#include "ThemeGrid.h"

#include "BaseCombo.h"
#include "BaseEdit.h"

namespace {

// The edit box's alignment for a cell format.
DWORD EditAlignment(UINT format)
{
    if (format & DT_RIGHT)
        return ES_RIGHT;
    if (format & DT_CENTER)
        return ES_CENTER;
    return ES_LEFT;
}

bool ContinuesEditing(UINT key)
{
    switch (key) {
    case VK_TAB:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL CThemeGrid::DestroyWindow()
{
    if (GetSafeHwnd())
        m_bDestroying = true;
    return CWnd::DestroyWindow();
}

void CThemeGrid::BeginCellEdit(int row, int col, UINT key)
{
    if (!IsValidCell(row, col))
        return;
    EnsureVisible(row, col);
    CRect rect;
    if (!m_bEditable || (GetCellState(row, col) & GRID_CELL_READONLY) || !IsCellVisible(row, col) || !GetCellRect(row, col, &rect))
        return;
    NotifyParent(row, col, LVN_GRID_BEGINLABELEDIT);
    // The owner may have reshaped the grid or closed it while told.
    if (!GetSafeHwnd() || !IsValidCell(row, col))
        return;

    if (IsCheckColumn(col)) {
        SetCellImage(row, col, GetCellImage(row, col) ? 0 : 1);
        RedrawCell(row, col);
        return;
    }

    const CString text = GetCellText(row, col);
    CStringArray choices;
    if (GetColChoices(col, choices)) {
        // The combo opens on the choice that equals the text whatever its case, and Esc gives
        // back the text as the cell holds it; a text that is no choice (or empty) goes in front
        // of the list.
        if (CBaseCombo::FindExactChoice(choices, text) < 0)
            choices.InsertAt(0, text);
        NewComboEditor(rect, CBS_DROPDOWN, kEditorId, row, col, choices, text, key);
        return;
    }
    NewCellEditor(rect, EditAlignment(GetCellFormat(row, col)), kEditorId, row, col, text, key);
}

void CThemeGrid::NewCellEditor(CRect rect, DWORD style, UINT id, int row, int col, CString text, UINT key)
{
    // The editor deletes itself once its window is gone; an editor without a window is ours.
    auto* editor = new CBaseEdit(this, rect, style, id, row, col, text, key);
    if (!editor->GetSafeHwnd())
        delete editor;
}

void CThemeGrid::NewComboEditor(CRect rect, DWORD style, UINT id, int row, int col, const CStringArray& choices, CString text, UINT key)
{
    auto* editor = new CBaseCombo(this, rect, style, id, row, col, choices, text, key);
    if (!editor->GetSafeHwnd())
        delete editor;
}

void CThemeGrid::EndCellEdit(int row, int col, CString text)
{
    if (text != GetCellText(row, col)) {
        SetModified(TRUE, row, col);
        SetCellText(row, col, text);
    }
    if (m_bListViewNotify)
        NotifyParent(row, col, LVN_ITEMCHANGED);
}

void CThemeGrid::OnUpdateEditSelectAll(CCmdUI* cmdUI) { cmdUI->Enable(m_bEnableSelection); }

void CThemeGrid::OnEndLabelEdit(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    // A report while the grid goes, or for a cell that is gone, changes nothing.
    if (!GetSafeHwnd() || m_bDestroying || !hdr)
        return;
    const ST_GRID_ITEM& item = reinterpret_cast<ST_GRID_DISPINFO*>(hdr)->item;
    if (!IsValidCell(item.row, item.col))
        return;
    EndCellEdit(item.row, item.col, item.text);
    InvalidateCell(CCellID(item.row, item.col));
    NotifyParent(item.row, item.col, LVN_GRID_ENDLABELEDIT);
    const auto key = static_cast<UINT>(item.data);
    if (!ContinuesEditing(key) || !GetSafeHwnd() || m_bDestroying)
        return;
    OnKeyDown(key, 0, 0);
    if (IsValidCell(m_idCurrentCell))
        BeginCellEdit(m_idCurrentCell.row, m_idCurrentCell.col, key);
}
