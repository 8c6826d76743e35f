/*
 * Runs an owner-drawn list view in report mode and keeps column types, check marks and row and
 * cell colours beside the control's own items, keyed by index. Because of those keys, inserting or
 * deleting columns and reordering rows must move this data along with the items. WM_CREATE leads
 * to OnCreateList, which makes the fonts, two hidden editors and the subclassed header; WM_DESTROY
 * leads to OnDestroyList, which lets go of them. Mouse, command and reflected parent messages
 * enter through WindowProc, OnCommand and OnChildNotify, which start or end cell edits.
 * NotifyParent reports events to the parent as WM_NOTIFY records.
 */
#include "ThemeListCtrl.h"

#include "ThemeDraw.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CThemeListCtrl, CListCtrl)

namespace {

// The old font is deleted first because a CFont can hold one handle. A window that was using it
// must be given the font again afterwards, as SetFontSize and SetItemHeight do. The positive
// height asks for a cell height, not a character height.
void MakeNanumFont(CFont& font, int height)
{
    font.DeleteObject();
    font.CreateFont(height, 0, 0, 0, FW_THIN, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
        DEFAULT_QUALITY, DEFAULT_PITCH, L"나눔 고딕");
}

} // namespace

CThemeListCtrl::CThemeListCtrl() { ResetSkin(); }

// A colour setter can make the brush without a window ever existing, so it is freed here too.
// OnDestroyList nulls the handle, which keeps it from being deleted twice.
CThemeListCtrl::~CThemeListCtrl()
{
    if (m_hEditorBrush)
        ::DeleteObject(m_hEditorBrush);
}

void CThemeListCtrl::ResetSkin()
{
    m_nItemHeight = 17;
    m_nFontSize = 12;
    m_crSelectBack = 0xCC9933;
    m_crSelectFont = 0x000000;
    m_crNormal1Back = 0xFFFFFF;
    m_crNormal2Back = 0xFFE6D2;
    m_crNormal1Font = 0x000000;
    m_crNormal2Font = 0x000000;
    m_crBack = 0xDBD5CA;
    m_crFrame = 0x000000;
    m_rcSkinPos.SetRect(-1, -1, -1, -1);
    m_bmpCheck.DeleteObject();
    m_bCheckLoaded = FALSE;
}

BOOL CThemeListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

BOOL CThemeListCtrl::CreateList(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

BOOL CThemeListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Both ways of creating the window pass through here. The fixed owner-draw style makes the
    // list view ask its parent for one row height with WM_MEASUREITEM, which OnChildNotify
    // answers.
    cs.style |= LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

bool CThemeListCtrl::InReportView() const
{
    return GetSafeHwnd() && (GetStyle() & LVS_TYPEMASK) == LVS_REPORT;
}

// Subclasses the list view's header on first need and returns at once when that is done, so the
// header methods can call it freely. It fails before the window exists or outside report view, and
// the callers then skip their header work.
bool CThemeListCtrl::AttachHeader()
{
    if (m_Header.GetSafeHwnd())
        return true;
    if (!InReportView())
        return false;
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    if (!header || !m_Header.SubclassWindow(header))
        return false;
    m_Header.SetListCtrl(this);
    return true;
}

// ---- Columns -----------------------------------------------------------------------------------

int CThemeListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem)
{
    // The index the control returns is used from here on, not the one asked for, since the column
    // may have landed elsewhere.
    const int index = CListCtrl::InsertColumn(col, heading, format, width, subItem);
    if (index < 0)
        return index;
    if (AttachHeader()) {
        // The header's cells move with the columns, as the column types do.
        m_Header.InsertColumnCells(index);
        m_Header.SetCellText(0, index, heading);
    }
    // Clamped because inserting past the end of a vector is undefined; the new entry stays at its
    // defaults until SetColumnInfo fills it.
    const size_t at = std::min(static_cast<size_t>(index), m_ColumnInfos.size());
    m_ColumnInfos.insert(m_ColumnInfos.begin() + static_cast<std::ptrdiff_t>(at), ST_COLUMN_INFO {});
    // The head check box is set up when the first column arrives, which is how a SetHeadCheckBoxOn
    // call made before there were columns takes effect.
    if (m_Header.GetSafeHwnd() && m_Header.GetItemCount() == 1 && m_bHeadCheckBoxOn)
        SetupHeadCheckBox();
    return index;
}

BOOL CThemeListCtrl::DeleteColumn(int col)
{
    if (AttachHeader())
        m_Header.DeleteColumnCells(col);
    if (col >= 0 && col < static_cast<int>(m_ColumnInfos.size()))
        m_ColumnInfos.erase(m_ColumnInfos.begin() + col);
    return CListCtrl::DeleteColumn(col);
}

void CThemeListCtrl::SetColumnInfo(int col, int type, CString text)
{
    if (col < 0 || col >= static_cast<int>(m_ColumnInfos.size()))
        return;
    m_ColumnInfos[static_cast<size_t>(col)] = { type, text };
}

// A column out of range counts as plain, so callers need no check of their own.
int CThemeListCtrl::GetColumnType(int col) const
{
    return col >= 0 && col < static_cast<int>(m_ColumnInfos.size()) ? m_ColumnInfos[static_cast<size_t>(col)].nType : kColumnPlain;
}

CString CThemeListCtrl::GetColumnText(int col) const
{
    return col >= 0 && col < static_cast<int>(m_ColumnInfos.size()) ? m_ColumnInfos[static_cast<size_t>(col)].strText : CString();
}

int CThemeListCtrl::GetColumnCount() const
{
    // No header counts as no columns: GetColumnWidth then gives -1, OnHeadClick finds no column
    // and MoveRows falls back to one column.
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

int CThemeListCtrl::GetColumnWidth(int col) const
{
    if (col < 0 || col >= GetColumnCount())
        return -1;
    return CListCtrl::GetColumnWidth(col);
}

int CThemeListCtrl::GetSelectedItem() const { return GetNextItem(-1, LVNI_SELECTED); }

// ---- Colours and checks ------------------------------------------------------------------------

void CThemeListCtrl::RedrawRow(int row)
{
    if (!GetSafeHwnd() || row < 0 || row >= GetItemCount())
        return;
    CRect bounds;
    if (GetItemRect(row, &bounds, LVIR_BOUNDS)) {
        CRect client;
        GetClientRect(&client);
        // The item's bounds end at the last column, so they are widened to the client's edges to
        // repaint the space beside the columns as well.
        bounds.left = client.left;
        bounds.right = client.right;
        InvalidateRect(&bounds, FALSE);
    }
}

// Searches linearly and returns a pointer into the vector, or null. The pointer is good until the
// next push_back or clear, so use it at once and do not store it.
const CThemeListCtrl::ST_CELL_COLOR* CThemeListCtrl::FindCellColor(int row, int col) const
{
    for (const ST_CELL_COLOR& color : m_CellColors)
        if (color.nRow == row && color.nColumn == col)
            return &color;
    return nullptr;
}

const CThemeListCtrl::ST_ROW_COLOR* CThemeListCtrl::FindRowColor(int row) const
{
    for (const ST_ROW_COLOR& color : m_RowColors)
        if (color.nRow == row)
            return &color;
    return nullptr;
}

void CThemeListCtrl::SetCellColor(int row, int col, COLORREF text, COLORREF back)
{
    if (row < 0 || row >= GetItemCount() || col < 0 || col >= static_cast<int>(m_ColumnInfos.size()))
        return;
    // An existing entry is changed in place, which keeps one entry per cell; a second one would
    // never be found, as the search stops at the first match.
    if (auto* found = const_cast<ST_CELL_COLOR*>(FindCellColor(row, col))) {
        found->crText = text;
        found->crBack = back;
    } else {
        m_CellColors.push_back({ row, col, text, back });
    }
    RedrawRow(row);
}

void CThemeListCtrl::SetRowColor(int row, COLORREF color)
{
    if (row < 0 || row >= GetItemCount())
        return;
    if (auto* found = const_cast<ST_ROW_COLOR*>(FindRowColor(row)))
        found->crColor = color;
    else
        m_RowColors.push_back({ row, color });
    RedrawRow(row);
}

BOOL CThemeListCtrl::IsRowChecked(int row) const { return m_CheckedRows.count(row) != 0; }

BOOL CThemeListCtrl::SetRowCheck(int row, BOOL checked)
{
    if (row < 0 || row >= GetItemCount())
        return FALSE;
    // Checking a row twice or clearing an unchecked one changes nothing in the set. The selection
    // is left alone here, unlike in CheckAllRows.
    if (checked)
        m_CheckedRows.insert(row);
    else
        m_CheckedRows.erase(row);
    RedrawRow(row);
    return TRUE;
}

void CThemeListCtrl::CheckAllRows(BOOL checked)
{
    m_CheckedRows.clear();
    const int count = GetItemCount();
    if (checked)
        for (int row = 0; row < count; ++row)
            m_CheckedRows.insert(m_CheckedRows.end(), row);
    Invalidate(FALSE);
    // Index -1 addresses all items at once, so the selection follows the marks: everything
    // selected, or nothing.
    SetItemState(-1, checked ? LVIS_SELECTED : 0, LVIS_SELECTED);
}

// Puts old row order[s] at place s. With order {2, 0, 1}, old row 2 comes first and position
// becomes {1, 2, 0}, the way back from an old row to its new place, so a check mark on row 2 moves
// to row 0. An order of the wrong length is ignored.
void CThemeListCtrl::MoveRows(const std::vector<int>& order)
{
    const int count = GetItemCount();
    if (static_cast<int>(order.size()) != count)
        return;
    struct Row {
        std::vector<CString> texts;
        LVITEM item {};
    };
    const int columns = std::max(GetColumnCount(), 1);
    std::vector<Row> rows(static_cast<size_t>(count));
    // Every row is copied before any is written, because writing one place overwrites a row that a
    // later place may still need.
    for (int r = 0; r < count; ++r) {
        Row& row = rows[static_cast<size_t>(r)];
        for (int c = 0; c < columns; ++c)
            row.texts.push_back(GetItemText(r, c));
        row.item.mask = LVIF_PARAM | LVIF_STATE | LVIF_IMAGE;
        row.item.iItem = r;
        // The mask takes in the selected and focused states, so they travel with the row.
        row.item.stateMask = 0xFFFF;
        GetItem(&row.item);
    }
    // -1 marks an old row that has no place yet, which exposes duplicates. The whole order is
    // checked before the first write, so a bad one leaves the list as it was.
    std::vector<int> position(static_cast<size_t>(count), -1);
    for (int s = 0; s < count; ++s) {
        const int from = order[static_cast<size_t>(s)];
        if (from < 0 || from >= count || position[static_cast<size_t>(from)] != -1)
            return; // not a permutation: nothing moves
        position[static_cast<size_t>(from)] = s;
    }
    for (int s = 0; s < count; ++s) {
        const int from = order[static_cast<size_t>(s)];
        if (from == s)
            continue;
        Row& row = rows[static_cast<size_t>(from)];
        for (int c = 0; c < columns; ++c)
            SetItemText(s, c, row.texts[static_cast<size_t>(c)]);
        row.item.iItem = s;
        row.item.iSubItem = 0;
        SetItem(&row.item);
    }
    // A new set is built because translating in place could make a moved row collide with one not
    // yet translated. Marks on rows that no longer exist are dropped.
    std::set<int> checked;
    for (int row : m_CheckedRows)
        if (row >= 0 && row < count)
            checked.insert(position[static_cast<size_t>(row)]);
    m_CheckedRows = std::move(checked);
    // Colours can be translated in place: two rows never share a new position, so entries cannot
    // merge.
    for (ST_ROW_COLOR& color : m_RowColors)
        if (color.nRow >= 0 && color.nRow < count)
            color.nRow = position[static_cast<size_t>(color.nRow)];
    for (ST_CELL_COLOR& color : m_CellColors)
        if (color.nRow >= 0 && color.nRow < count)
            color.nRow = position[static_cast<size_t>(color.nRow)];
    Invalidate(FALSE);
}

// ---- Header ------------------------------------------------------------------------------------

void CThemeListCtrl::SetupHeadCheckBox()
{
    m_Header.SetCheckBoxLeft(5);
    m_Header.SetCheckBoxOn(m_bHeadCheckBoxOn);
    // An image loaded later reaches the header through SetCheckImage instead.
    if (m_bCheckLoaded)
        m_Header.SetCheckBoxImage(&m_bmpCheck);
}

void CThemeListCtrl::SetHeadCheckBoxOn(int on)
{
    m_bHeadCheckBoxOn = on;
    if (m_Header.GetSafeHwnd() && m_Header.GetItemCount() > 0) {
        SetupHeadCheckBox();
        m_Header.Invalidate(TRUE);
    }
}

void CThemeListCtrl::SetHeadRowCount(int rows)
{
    // The row count must be set before the layout below, which asks the header for its height.
    if (!AttachHeader() || !m_Header.SetRowCount(rows, GetFont()))
        return;
    // The list lays its header out again, now as many rows high.
    CRect window;
    GetWindowRect(&window);
    WINDOWPOS pos { m_hWnd, nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER };
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    m_Header.Invalidate(TRUE);
    Invalidate(TRUE);
}

void CThemeListCtrl::SetHeadCellText(int row, int col, CString text)
{
    if (AttachHeader() && m_Header.SetCellText(row, col, text))
        m_Header.Invalidate(FALSE);
}

void CThemeListCtrl::MergeHeadCells(int firstRow, int firstCol, int lastRow, int lastCol)
{
    if (AttachHeader() && m_Header.MergeCells(firstRow, firstCol, lastRow, lastCol))
        m_Header.Invalidate(FALSE);
}

void CThemeListCtrl::SetHeadColors(COLORREF frame, COLORREF back, COLORREF text)
{
    // Colours are passed on to an attached header and are not remembered here, so call this once
    // the list exists.
    if (m_Header.GetSafeHwnd())
        m_Header.SetColors(frame, back, text);
}

BOOL CThemeListCtrl::SetCheckImage(CString file)
{
    // The old image goes before the new one is loaded, so a failed load leaves no image and
    // returns FALSE.
    m_bmpCheck.DeleteObject();
    m_bCheckLoaded = gf_LoadPictureFile(file, &m_bmpCheck);
    if (m_bCheckLoaded && m_Header.GetSafeHwnd())
        m_Header.SetCheckBoxImage(&m_bmpCheck);
    return m_bCheckLoaded;
}

BOOL CThemeListCtrl::SetCheckImage(UINT bitmapId)
{
    m_bmpCheck.DeleteObject();
    m_bCheckLoaded = m_bmpCheck.LoadBitmap(bitmapId);
    if (m_bCheckLoaded && m_Header.GetSafeHwnd())
        m_Header.SetCheckBoxImage(&m_bmpCheck);
    return m_bCheckLoaded;
}

void CThemeListCtrl::OnHeadClick(int x)
{
    int column = -1;
    int sum = 0;
    for (int col = 0; x >= 0 && col < GetColumnCount(); ++col) {
        // The running sum is each column's right edge, which belongs to the next column. With
        // widths 50 and 80, x = 49 is column 0 and x = 50 is column 1; a negative x or one from
        // 130 on reports -1.
        sum += CListCtrl::GetColumnWidth(col);
        if (x < sum) {
            column = col;
            break;
        }
    }
    NotifyParent(NM_LIST_HEAD_CLICK, -1, column);
}

// ---- Fonts and skin setters --------------------------------------------------------------------

void CThemeListCtrl::MakeEditorFont(int height) { MakeNanumFont(m_EditorFont, height); }

void CThemeListCtrl::MakeListFont(int height) { MakeNanumFont(m_ListFont, height); }

void CThemeListCtrl::SetNormalBackColor(COLORREF color)
{
    m_crNormal1Back = m_crNormal2Back = color;
    // Called for the editors' brush, which must follow the first row colour.
    SetNormal1BackColor(color);
}

void CThemeListCtrl::SetNormal1BackColor(COLORREF color)
{
    m_crNormal1Back = color;
    // The old brush is deleted first, or each colour change would leak a GDI object.
    if (m_hEditorBrush)
        ::DeleteObject(m_hEditorBrush);
    m_hEditorBrush = ::CreateSolidBrush(m_crNormal1Back);
}

void CThemeListCtrl::SetFontSize(int size)
{
    m_nFontSize = size;
    m_Header.SetFontSize(size);
    MakeEditorFont(size);
    MakeNanumFont(m_CellFont, size);
    // Making the editor font deleted the handle the editors were using, so both are given the new
    // one. The list's own font is left alone, since it follows the row height.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->SetFont(&m_EditorFont, TRUE);
    if (m_pCombo && m_pCombo->GetSafeHwnd())
        m_pCombo->SetFont(&m_EditorFont, TRUE);
}

void CThemeListCtrl::SetItemHeight(int height)
{
    // A row less than a pixel high would divide the hit tests by zero: refused.
    if (height < 1)
        return;
    m_nItemHeight = height;
    // The list font carries the row height, not the text size: SetFont sends WM_SETFONT, whose
    // handler makes the list view measure again, and OnChildNotify answers with this font's
    // height. Before the window exists the height is just stored for OnCreateList.
    MakeListFont(height);
    if (GetSafeHwnd())
        SetFont(&m_ListFont, TRUE);
}

void CThemeListCtrl::SetToolTipText(CString text)
{
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.ReplaceTipText(text);
    else if (GetSafeHwnd())
        m_ToolTip.SetTipText(this, reinterpret_cast<UINT_PTR>(m_hWnd), text);
}

void CThemeListCtrl::RemoveToolTip()
{
    if (m_ToolTip.GetSafeHwnd())
        m_ToolTip.OnOwnerDestroy();
}

void CThemeListCtrl::NotifyParent(UINT code, int row, int col)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The record starts with the NMHDR, so the parent can cast lParam to either type. It may live
    // on the stack because SendMessage returns after the parent has handled it.
    NM_LIST_RECORD record { { m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), code }, row, col };
    parent->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

// ---- Creation, destruction and messages --------------------------------------------------------

void CThemeListCtrl::OnCreateList()
{
    MakeListFont(m_nItemHeight);
    SetFont(&m_ListFont, TRUE);
    MakeEditorFont(m_nFontSize);
    MakeNanumFont(m_CellFont, m_nFontSize);
    const CRect small(0, 0, 10, 10);
    // An editor is kept once its window was made, and hidden until an edit needs it. After a
    // failure the pointer stays null, so code that uses an editor must test it first.
    if (!m_pEdit) {
        auto edit = std::make_unique<CEdit>();
        if (edit->CreateEx(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_CENTER, small, this, IDC_LIST_EDIT)) {
            edit->SetFont(&m_EditorFont);
            edit->ShowWindow(SW_HIDE);
            m_pEdit = std::move(edit);
        }
    }
    if (!m_pCombo) {
        auto combo = std::make_unique<CComboBox>();
        if (combo->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, small, this, IDC_LIST_COMBO)) {
            combo->SetFont(&m_EditorFont);
            combo->ShowWindow(SW_HIDE);
            m_pCombo = std::move(combo);
        }
    }
    AttachHeader();
}

void CThemeListCtrl::OnDestroyList()
{
    RemoveToolTip();
    m_CellColors.clear();
    m_RowColors.clear();
    // The header's window outlives this call, as child windows are destroyed after their parent's
    // WM_DESTROY, so its original procedure is put back now.
    if (m_Header.GetSafeHwnd())
        m_Header.UnsubclassWindow();
    m_CheckedRows.clear();
    if (m_bCheckLoaded) {
        m_bmpCheck.DeleteObject();
        m_bCheckLoaded = FALSE;
    }
    m_editing = Editing::None;
    // The editors' windows go with the list's, after this; their objects let go of them now,
    // so that each window's own procedure still sees its end.
    if (m_pEdit && m_pEdit->GetSafeHwnd())
        m_pEdit->UnsubclassWindow();
    m_pEdit.reset();
    if (m_pCombo && m_pCombo->GetSafeHwnd())
        m_pCombo->UnsubclassWindow();
    m_pCombo.reset();
    m_ColumnInfos.clear();
    if (m_hEditorBrush) {
        ::DeleteObject(m_hEditorBrush);
        m_hEditorBrush = nullptr;
    }
}

// MFC offers a child's messages to its parents too, so Enter typed in an editor arrives here and
// ends the edit. The key is swallowed even when no edit is open.
BOOL CThemeListCtrl::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        EndAnyEdit();
        return TRUE;
    }
    return CListCtrl::PreTranslateMessage(msg);
}

BOOL CThemeListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_MEASUREITEM && lParam) {
        // The height is read back from the list font, without its sign because LOGFONT heights can
        // be negative: an item height of 17 gives 17-pixel rows. Until that font is made, the
        // stored height serves, and the result is kept to at least 1.
        LOGFONTW font {};
        const int height = m_ListFont.GetSafeHandle() && m_ListFont.GetLogFont(&font) ? std::abs(font.lfHeight) : m_nItemHeight;
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->itemHeight = static_cast<UINT>(std::max(height, 1));
        if (pResult)
            *pResult = TRUE;
        return TRUE;
    }
    // This is the list's own click, reflected back by the parent. Returning TRUE ends its
    // handling, so an MFC parent's message map does not get it.
    if (message == WM_NOTIFY && lParam && reinterpret_cast<NMHDR*>(lParam)->code == NM_CLICK) {
        OnClick(reinterpret_cast<NMITEMACTIVATE*>(lParam));
        if (pResult)
            *pResult = 0;
        return TRUE;
    }
    return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CThemeListCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The editors are children of the list, so their notifications arrive here. Losing the focus
    // ends an edit.
    if (id == IDC_LIST_EDIT && code == EN_KILLFOCUS) {
        EndEditBox();
        return TRUE;
    }
    // One combo edit can end by a choice and again by the loss of focus that follows, so EndCombo
    // has to bear a second call.
    if (id == IDC_LIST_COMBO && (code == CBN_SELCHANGE || code == CBN_KILLFOCUS)) {
        EndCombo();
        return TRUE;
    }
    return CListCtrl::OnCommand(wParam, lParam);
}

LRESULT CThemeListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
        if (message == WM_MOUSEMOVE)
            OnMouseMove(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_LBUTTONDOWN:
        m_ToolTip.RelayOwnerMessage(this, message, wParam, lParam);
        OnLButtonDown(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        // The press is not handed to the list view from here; OnLButtonDown decides what it does.
        return 0;
    case WM_LBUTTONDBLCLK:
        if (m_bEditDblClk)
            StartEditAt(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        break;
    case WM_CREATE: {
        // The list view must set itself up first, since OnCreateList sends it a font and asks for
        // its header. A result of -1 means creation failed.
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        if (result != -1)
            OnCreateList();
        return result;
    }
    case WM_DESTROY: {
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        OnDestroyList();
        return result;
    }
    case WM_SETFONT: {
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        // The list view measures its rows again when it is placed.
        CRect window;
        GetWindowRect(&window);
        WINDOWPOS pos { m_hWnd, nullptr, 0, 0, window.Width(), window.Height(),
            SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER };
        SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
        return result;
    }
    case WM_ERASEBKGND: {
        CRect client;
        GetClientRect(&client);
        CBrush back(m_crBack);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, back);
        // TRUE tells Windows the background is done, so the list view does not erase it again in
        // its own colour.
        return TRUE;
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
        if (CWnd* parent = GetParent())
            parent->SendMessage(message, LOWORD(wParam), 0);
        break;
    case WM_SIZE: {
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        if (m_ToolTip.GetSafeHwnd() && LOWORD(lParam) > 7 && HIWORD(lParam) > 7)
            m_ToolTip.ReplaceTipText(m_ToolTip.GetTipText());
        return result;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
        LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        const HWND from = reinterpret_cast<HWND>(lParam);
        // The default handling has run by now; its colours are replaced for the two editors alone,
        // which then match the first row colour.
        const bool editor = (m_pEdit && from == m_pEdit->GetSafeHwnd()) || (m_pCombo && from == m_pCombo->GetSafeHwnd());
        if (!editor)
            return result;
        ::SetTextColor(reinterpret_cast<HDC>(wParam), m_crNormal1Font);
        ::SetBkColor(reinterpret_cast<HDC>(wParam), m_crNormal1Back);
        // Made here when no colour setter has run yet. Windows does not free a brush returned from
        // this message, so it stays in the member for reuse.
        if (!m_hEditorBrush)
            m_hEditorBrush = ::CreateSolidBrush(m_crNormal1Back);
        return reinterpret_cast<LRESULT>(m_hEditorBrush);
    }
    default:
        break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}
