// The list control's mouse: hit tests below the real header and across the horizontal scroll,
// button cells held down, check toggles, and the in-place editors of edit and choice columns.
// Every edit ends once: one write of the cell and one LVN_ITEMCHANGED.
#include "ThemeListCtrl.h"

#include <algorithm>

namespace {

// The drop-down list's height below the cell.
constexpr int kComboDropHeight = 100;

} // namespace

int CThemeListCtrl::RowFromY(int y) const
{
    CRect header(0, 0, 0, 0);
    if (CHeaderCtrl* control = GetHeaderCtrl(); control && control->IsWindowVisible())
        control->GetWindowRect(&header);
    if (y < header.Height())
        return -1;
    const int count = GetItemCount();
    if (count == 0)
        return -1;
    CRect top;
    if (!GetItemRect(GetTopIndex(), &top, LVIR_BOUNDS) || top.Height() <= 0)
        return -1;
    const int row = (y - header.Height()) / top.Height() + GetTopIndex();
    return row < count ? row : -1;
}

int CThemeListCtrl::ColumnFromX(int x) const
{
    CPoint origin(0, 0);
    GetOrigin(&origin);
    x += origin.x;
    if (x < 0)
        return -1;
    int sum = 0;
    for (int col = 0; col < GetColumnCount(); ++col) {
        sum += CListCtrl::GetColumnWidth(col);
        if (sum > x)
            return col;
    }
    return -1;
}

void CThemeListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    const int row = RowFromY(point.y);
    const int col = ColumnFromX(point.x);
    if (row >= 0 && col >= 0 && GetColumnType(col) == kColumnButton) {
        m_ptPressedButton = CPoint(col, row);
        RedrawRow(row);
    }
    CListCtrl::WindowProc(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
    if (!GetSafeHwnd())
        return;
    if (!m_bEditDblClk)
        StartEditAt(point);
    // Only the row under the click toggles its check.
    if (m_bCheckBoxOn && row >= 0)
        SetRowCheck(row, !IsRowChecked(row));
}

void CThemeListCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if ((flags & MK_LBUTTON) && m_ptPressedButton.x >= 0) {
        if (RowFromY(point.y) != m_ptPressedButton.y || ColumnFromX(point.x) != m_ptPressedButton.x)
            ReleaseButtonCell();
    }
    CRect client;
    GetClientRect(&client);
    if ((point.x >= client.right || point.y >= client.bottom) && GetParent()) {
        CRect under;
        GetWindowRect(&under);
        GetParent()->ScreenToClient(&under);
        GetParent()->InvalidateRect(&under, TRUE);
    }
}

void CThemeListCtrl::ReleaseButtonCell()
{
    if (m_ptPressedButton.x < 0)
        return;
    const int row = m_ptPressedButton.y;
    m_ptPressedButton = CPoint(-1, -1);
    RedrawRow(row);
}

void CThemeListCtrl::OnClick(NMITEMACTIVATE* click)
{
    auto* record = reinterpret_cast<NM_LIST_RECORD*>(click);
    record->hdr.hwndFrom = m_hWnd;
    record->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    const bool button = m_ptPressedButton.x >= 0;
    if (button) {
        record->hdr.code = NM_LIST_BUTTON_CLICK;
        record->row = m_ptPressedButton.y;
        record->column = m_ptPressedButton.x;
    } else {
        record->hdr.code = NM_LIST_CLICK;
    }
    const HWND self = m_hWnd;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_NOTIFY, record->hdr.idFrom, reinterpret_cast<LPARAM>(record));
    if (button && ::IsWindow(self) && CWnd::FromHandlePermanent(self) == this)
        ReleaseButtonCell();
}

void CThemeListCtrl::StartEditAt(CPoint point)
{
    const int row = RowFromY(point.y);
    if (row >= 0)
        StartEdit(row, ColumnFromX(point.x));
    else
        EndAnyEdit();
}

void CThemeListCtrl::StartEdit(int row, int col)
{
    if (col < 0 || col >= static_cast<int>(m_ColumnInfos.size()) || row < 0 || row >= GetItemCount())
        return;
    const int type = m_ColumnInfos[static_cast<size_t>(col)].nType;
    if (type != kColumnEdit && type != kColumnCombo)
        return;
    CRect cell;
    if (!GetSubItemRect(row, col, LVIR_BOUNDS, cell))
        return;
    if (col == 0)
        cell.right = cell.left + CListCtrl::GetColumnWidth(0);
    // A cell still open elsewhere is written first.
    EndAnyEdit();
    const CString text = GetItemText(row, col);
    if (type == kColumnEdit) {
        if (!m_pEdit)
            return;
        m_nEditRow = row;
        m_nEditColumn = col;
        m_editing = Editing::EditBox;
        m_pEdit->MoveWindow(&cell);
        m_pEdit->SetWindowText(text);
        m_pEdit->ShowWindow(SW_SHOW);
        m_pEdit->SetSel(0, -1);
        m_pEdit->SetFocus();
        if (m_pCombo)
            m_pCombo->ShowWindow(SW_HIDE);
        return;
    }
    if (!m_pCombo)
        return;
    FillChoices(m_ColumnInfos[static_cast<size_t>(col)].strText);
    // The first choice after item 0 that starts with the text, case-insensitive, wrapping.
    const int found = m_pCombo->FindString(0, text);
    if (found >= 0)
        m_pCombo->SetCurSel(found);
    else
        m_pCombo->SetWindowText(text);
    m_nEditRow = row;
    m_nEditColumn = col;
    m_pCombo->ShowWindow(SW_SHOW);
    m_pCombo->MoveWindow(cell.left, cell.top, cell.Width(), cell.Height() + kComboDropHeight);
    m_editing = Editing::Combo;
    m_pCombo->SetFocus();
}

void CThemeListCtrl::FillChoices(const CString& choices)
{
    if (!m_pCombo)
        return;
    m_pCombo->ResetContent();
    CString rest = choices;
    while (!rest.IsEmpty()) {
        const int separator = rest.Find(L'\n');
        CString choice;
        if (separator >= 1) {
            choice = rest.Left(separator);
            rest = rest.Mid(separator + 1);
        } else {
            choice = rest;
            rest.Empty();
        }
        choice.Trim();
        m_pCombo->AddString(choice);
    }
}

void CThemeListCtrl::EndEditBox()
{
    if (m_editing != Editing::EditBox || !m_pEdit)
        return;
    m_editing = Editing::None;
    CString text;
    m_pEdit->GetWindowText(text);
    const int row = m_nEditRow;
    const int col = m_nEditColumn;
    SetItemText(row, col, text);
    const bool focused = ::GetFocus() == m_pEdit->GetSafeHwnd();
    m_pEdit->ShowWindow(SW_HIDE);
    if (focused)
        SetFocus();
    NotifyParent(LVN_ITEMCHANGED, row, col);
}

void CThemeListCtrl::EndCombo()
{
    if (m_editing != Editing::Combo || !m_pCombo)
        return;
    m_editing = Editing::None;
    CString text;
    const int selected = m_pCombo->GetCurSel();
    if (selected >= 0)
        m_pCombo->GetLBText(selected, text);
    else
        m_pCombo->GetWindowText(text);
    const int row = m_nEditRow;
    const int col = m_nEditColumn;
    SetItemText(row, col, text);
    const bool focused = ::GetFocus() == m_pCombo->GetSafeHwnd() || ::IsChild(m_pCombo->GetSafeHwnd(), ::GetFocus());
    m_pCombo->ShowWindow(SW_HIDE);
    m_nEditRow = m_nEditColumn = -1;
    if (focused)
        SetFocus();
    NotifyParent(LVN_ITEMCHANGED, row, col);
}

void CThemeListCtrl::EndAnyEdit()
{
    if (m_editing == Editing::EditBox)
        EndEditBox();
    else if (m_editing == Editing::Combo)
        EndCombo();
}
