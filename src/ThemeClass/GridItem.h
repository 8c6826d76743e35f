// The record in which a grid cell's properties are read and written as a whole, and in which
// the in-place editors report the end of an edit (LVN_ENDLABELEDIT with an ST_GRID_DISPINFO:
// mask GRID_ITEM_TEXT | GRID_ITEM_DATA, the key that ended the edit in lParam).
#pragma once

#include "Afx.h"

inline constexpr UINT GRID_ITEM_TEXT = 0x01;
inline constexpr UINT GRID_ITEM_IMAGE = 0x02;
inline constexpr UINT GRID_ITEM_DATA = 0x04;
inline constexpr UINT GRID_ITEM_STATE = 0x08;
inline constexpr UINT GRID_ITEM_BACK = 0x10;
inline constexpr UINT GRID_ITEM_TEXTCOLOR = 0x20;
inline constexpr UINT GRID_ITEM_FORMAT = 0x40;
inline constexpr UINT GRID_ITEM_FONT = 0x80;

struct ST_GRID_ITEM {
    int row { 0 };
    int col { 0 };
    UINT mask { 0 };
    UINT nState { 0 };
    UINT nFormat { 0 };
    CString strText;
    int iImage { 0 };
    COLORREF crBkClr { 0 };
    COLORREF crFgClr { 0 };
    LPARAM lParam { 0 };
    LOGFONTW lfFont {};
};

struct ST_GRID_DISPINFO {
    NMHDR hdr {};
    ST_GRID_ITEM item;
};
