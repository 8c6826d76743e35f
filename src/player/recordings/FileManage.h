// CFileManage: the recording list. Records are the list's nodes, linked both ways between a
// head and a tail sentinel; the play list keeps record pointers as item data, so a record
// stays where it is in memory until it is deleted, whatever the order of the list.
#pragma once

#include "FileData.h"

#include "core/CString.h"
#include "core/WinTypes.h"

#include <array>
#include <map>
#include <unordered_map>

class CFileManage {
public:
    using PFN_COMPARE = bool (*)(const ST_FILE_DATA*, const ST_FILE_DATA*);

    CFileManage() = default;
    ~CFileManage();
    CFileManage(const CFileManage&) = delete;
    CFileManage& operator=(const CFileManage&) = delete;

    // Creates the sentinels; every other operation is inert until then.
    void InitList();
    int GetCount() const { return m_nCount; }
    void RemoveAll();

    // Adds a copy of the record, placed by descending sort key; 0 when its path is listed.
    int AddFileData(ST_FILE_DATA fileData);
    ST_FILE_DATA* GetFileDataNode(const CString& strPath) const;
    ST_FILE_DATA* FindNodeByCategory(const CString& strCategory) const;
    // Pointers that are not records of this list are ignored.
    void DeleteNode(ST_FILE_DATA* pNode);
    void DelFileDataNode(const CString& strPath);

    // bByDate: sort by strDate, else by strDispName. False on an empty list.
    bool SortByGreaterTest(BOOL bByDate);
    bool SortByLessTest(BOOL bByDate);
    // Orders pFirst..pLast by m_pfnCompare ("greater" leaves them descending); records keep
    // their addresses.
    void Sort(ST_FILE_DATA* pFirst, ST_FILE_DATA* pLast);

    // The paths of the channel files of the clicked record's moment (its group key and
    // category): front and rear, or channels 1 to 4, when all of them are listed, else the
    // clicked file alone; nCount says how many. The clicked path is always among them when it
    // is listed under that group key and category.
    std::array<CString, 4> GetChannelFiles(const CString& strGroupKey, const CString& strClickedPath, const CString& strCategory,
        int& nCount) const;
    CString GetGroupKey(const CString& strName) const;
    int CountChannelFiles(const CString& strName) const;

    // Extracts every entry of a zip archive into the archive's own folder: 1 when all were.
    static int ExtractZipFile(const CString& strZipPath);

    // Records lie between the sentinels; the head's pPrev and the tail's pNext point to
    // themselves. Both are null until InitList.
    ST_FILE_DATA* m_pHead { nullptr };
    ST_FILE_DATA* m_pTail { nullptr };
    BOOL m_bDateDescending { FALSE };
    BOOL m_bNameDescending { FALSE };
    PFN_COMPARE m_pfnCompare { nullptr };

private:
    void InsertSorted(ST_FILE_DATA* pFileData);
    ST_FILE_DATA* FindInsertionPoint(const CString& strSortKey);
    void AddKeyMinima(ST_FILE_DATA* pFirst, const ST_FILE_DATA* pEnd, const ST_FILE_DATA* pLowest);
    bool Contains(const ST_FILE_DATA* pNode) const;
    void DelSrtNode(ST_FILE_DATA* pNode);
    bool SortWith(PFN_COMPARE pfnCompare);

    ST_FILE_DATA m_head;
    ST_FILE_DATA m_tail;
    int m_nCount { 0 };
    std::unordered_map<CString, ST_FILE_DATA*> m_byPath;
    struct SortKeyLess {
        bool operator()(const CString& a, const CString& b) const;
    };
    // The records whose sort key is lower than every key before them, by key. The first
    // record with a key not greater than a new one is always among them, so a new record
    // finds its place without walking the list, whatever order a sort left.
    std::map<CString, ST_FILE_DATA*, SortKeyLess> m_keyMinima;
    // A sort leaves them to be found again by the next addition, not by every sort.
    bool m_bKeyMinimaStale { false };
};
