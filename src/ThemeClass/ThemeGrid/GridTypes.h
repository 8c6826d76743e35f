// The grid's value types: cell ids and blocks, one cell, the item record in which a cell's
// properties travel as a whole, the per-column information and the column groups, and the
// numbers the grid speaks in (cell states, item masks, mouse modes, notification records).
#pragma once

#include "Afx.h"

#include <memory>
#include <vector>

// Cell state bits.
constexpr UINT GRID_CELL_FOCUSED = 0x01;
constexpr UINT GRID_CELL_SELECTED = 0x02;
constexpr UINT GRID_CELL_DROPHILITED = 0x04;
constexpr UINT GRID_CELL_READONLY = 0x08;
constexpr UINT GRID_CELL_MODIFIED = 0x20;

// Directions of CThemeGrid::GetNextCell, beside the state bits.
constexpr UINT GRID_NEXT_ABOVE = 0x100;
constexpr UINT GRID_NEXT_BELOW = 0x200;
constexpr UINT GRID_NEXT_TOLEFT = 0x400;
constexpr UINT GRID_NEXT_TORIGHT = 0x800;

// ST_GRID_ITEM mask bits.
constexpr UINT GRID_ITEM_TEXT = 0x01;
constexpr UINT GRID_ITEM_IMAGE = 0x02;
constexpr UINT GRID_ITEM_DATA = 0x04;
constexpr UINT GRID_ITEM_STATE = 0x08;
constexpr UINT GRID_ITEM_BACK = 0x10;
constexpr UINT GRID_ITEM_TEXTCOLOR = 0x20;
constexpr UINT GRID_ITEM_FORMAT = 0x40;
constexpr UINT GRID_ITEM_FONT = 0x80;

enum GRID_MOUSE_MODE {
    GRID_MOUSE_IDLE = 0,
    GRID_MOUSE_SELECT_ALL = 1,
    GRID_MOUSE_SELECT_COLS = 2,
    GRID_MOUSE_SELECT_ROWS = 3,
    GRID_MOUSE_SELECT_CELLS = 4,
    GRID_MOUSE_OVER_ROW_EDGE = 6,
    GRID_MOUSE_SIZING_ROW = 7,
    GRID_MOUSE_OVER_COL_EDGE = 8,
    GRID_MOUSE_SIZING_COL = 9,
    GRID_MOUSE_PREPARE_EDIT = 10,
    GRID_MOUSE_PREPARE_DRAG = 11,
    GRID_MOUSE_DRAGGING = 12,
};

// Notification codes of the grid beside the list-view ones (LVN_*, NM_*).
constexpr UINT GRID_NOTIFY_LBUTTONUP = 0x201;
constexpr UINT GRID_NOTIFY_LBUTTONDBLCLK = 0x203;
constexpr UINT GRID_NOTIFY_RBUTTONDOWN = 0x204;
constexpr UINT LVN_GRID_BEGINDRAG = static_cast<UINT>(-109);
constexpr UINT LVN_GRID_BEGINLABELEDIT = static_cast<UINT>(-175);
constexpr UINT LVN_GRID_ENDLABELEDIT = static_cast<UINT>(-176);

constexpr UINT_PTR TIMER_GRID_AUTOSCROLL = 0x201;
constexpr COLORREF GRID_CLR_DEFAULT = 0xFF000000;

struct CCellID {
    int row { -1 };
    int col { -1 };

    CCellID() = default;
    CCellID(int nRow, int nCol) : row(nRow), col(nCol) { }
    bool operator==(const CCellID&) const = default;
};

struct CCellBlock {
    int minRow { -1 };
    int minCol { -1 };
    int maxRow { -1 };
    int maxCol { -1 };

    CCellBlock() = default;
    CCellBlock(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol) : minRow(nMinRow), minCol(nMinCol), maxRow(nMaxRow), maxCol(nMaxCol) { }
    void Set(int nMinRow, int nMinCol, int nMaxRow, int nMaxCol) { *this = CCellBlock(nMinRow, nMinCol, nMaxRow, nMaxCol); }
    void SetMinRow(int n) { minRow = n; }
    void SetMinCol(int n) { minCol = n; }
    void SetMaxRow(int n) { maxRow = n; }
    void SetMaxCol(int n) { maxCol = n; }
    int GetMaxCol() const { return maxCol; }
    // Counted in 64 bits: a block of the largest grid overflows an int.
    long long Count() const { return static_cast<long long>(maxRow - minRow + 1) * (maxCol - minCol + 1); }
    CCellBlock Intersect(const CCellBlock& other) const;
    bool Contains(int row, int col) const { return row >= minRow && row <= maxRow && col >= minCol && col <= maxCol; }
    bool operator==(const CCellBlock&) const = default;
};

// One cell. Its font is the grid's LOGFONT until the cell is given one of its own.
class CGridCell : public CObject {
    DECLARE_DYNAMIC(CGridCell)

public:
    UINT state { 0 };
    UINT format { 0 };
    CString text;
    int image { -1 };
    COLORREF backColor { GRID_CLR_DEFAULT };
    COLORREF textColor { GRID_CLR_DEFAULT };
    std::unique_ptr<LOGFONTW> font;
    LPARAM data { 0 };
};

struct ST_GRID_ITEM {
    int row { 0 };
    int col { 0 };
    UINT mask { 0 };
    UINT state { 0 };
    UINT format { 0 };
    CString text;
    int image { 0 };
    COLORREF backColor { 0 };
    COLORREF textColor { 0 };
    LPARAM data { 0 };
    LOGFONTW font {};
};

// The end of an in-place edit, as the editors report it.
struct ST_GRID_DISPINFO {
    NMHDR hdr;
    ST_GRID_ITEM item;
};

// What the grid sends its owner with WM_NOTIFY.
struct ST_GRID_NOTIFY {
    NMHDR hdr;
    int row;
    int col;
};

// Per-column information: a choice column (count > 0) is edited with a list of its choices.
class CColInfoObject : public CObject {
public:
    int count { 0 };
    CStringArray choices;
};

// A named group of columns, captioned across their header cells.
class CColGroupObject : public CObject {
public:
    int count { 0 };
    CUIntArray columns;
    CString name;
};

// The back colour callback: asked, on the owner window, for each normal cell's back colour.
using GRID_BACK_CALLBACK = void (*)(CWnd* owner, int row, int col, COLORREF* back);
// The compare function of the data sorts: negative, zero or positive.
using GRID_COMPARE_FUNC = int (*)(LPARAM data1, LPARAM data2, LPARAM sortData);
