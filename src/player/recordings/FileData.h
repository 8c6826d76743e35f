// ST_FILE_DATA: one recording of the recording list, and at the same time one node of it.
#pragma once

#include "core/CString.h"

struct ST_FILE_DATA {
    CString strPath;      // full path as the folder scan or the drop gave it
    CString strCategory;  // "NORMAL", "EVENT", ..., "ETC", or an upper-case name prefix
    CString strDate;      // "yyyy.mm.dd", empty for "ETC"
    CString strDispName;  // what the play list shows
    CString strSortKey;   // the lower-case file name
    CString strChannel;   // "f", "r", "1" to "4", or whatever the name carried
    int nValue { 0 };
    CString strGroupKey;  // shared by the channel files of one moment
    ST_FILE_DATA* pPrev { nullptr };
    ST_FILE_DATA* pNext { nullptr };

    ST_FILE_DATA() = default;
    // Copies carry the data fields only; a node's links belong to its list.
    ST_FILE_DATA(const ST_FILE_DATA& other);
    ST_FILE_DATA(ST_FILE_DATA&& other) noexcept;
    ST_FILE_DATA& operator=(const ST_FILE_DATA& other);
    ST_FILE_DATA& operator=(ST_FILE_DATA&& other) noexcept;

    void SwapFileData(ST_FILE_DATA& other);
};

// Comparators for CFileManage::Sort: UTF-16 code-unit order, case-sensitive. Records equal in
// the date or the display name are ordered by the file name, then by the path.
bool IsDateGreater(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond);
bool IsDateLess(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond);
bool IsDispNameGreater(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond);
bool IsDispNameLess(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond);
