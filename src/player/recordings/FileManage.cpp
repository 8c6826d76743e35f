#include "FileManage.h"

#include "Utf16Order.h"
#include "ZipExtractor.h"

#include "core/Trace.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct ChannelCode {
    const wchar_t* pszCode;
    int nMode;  // 2: front and rear, 4: four channels
    int nSlot;
};

// Null for a code that names no channel.
const ChannelCode* FindChannelCode(const CString& strChannel)
{
    static constexpr ChannelCode kCodes[] = {
        { L"F", 2, 0 }, { L"f", 2, 0 }, { L"R", 2, 1 }, { L"r", 2, 1 },
        { L"1", 4, 0 }, { L"2", 4, 1 }, { L"3", 4, 2 }, { L"4", 4, 3 },
    };
    auto code = std::ranges::find_if(kCodes, [&](const ChannelCode& c) { return strChannel == c.pszCode; });
    return code == std::end(kCodes) ? nullptr : code;
}

// The slots of the older lookup, which matches records by name and stops at the first code
// that names no channel.
class ChannelSlots {
public:
    explicit ChannelSlots(const CString& strClicked) : m_strClicked(strClicked) { }

    // False when the record ends the walk: a code that names no channel.
    bool Take(const CString& strChannel, const ST_FILE_DATA& record)
    {
        const ChannelCode* code = FindChannelCode(strChannel);
        if (!code) {
            m_nMode = 1;
            if (record.strSortKey == m_strClicked)
                m_paths[0] = record.strPath;
            m_names[0] = record.strSortKey;
            m_nCounter = 1;
            return false;
        }
        if (m_nMode == -1)
            m_nMode = code->nMode;
        m_paths[code->nSlot] = record.strPath;
        m_names[code->nSlot] = record.strSortKey;
        ++m_nCounter;
        return true;
    }

    int Mode() const { return m_nMode; }
    int Counter() const { return m_nCounter; }
    int FilledPaths() const
    {
        return static_cast<int>(std::ranges::count_if(m_paths, [](const CString& path) { return !path.IsEmpty(); }));
    }
    bool ClickedMet() const { return std::ranges::find(m_names, m_strClicked) != std::end(m_names); }

private:
    CString m_strClicked;
    CString m_paths[4];
    CString m_names[4];
    int m_nMode { -1 };
    int m_nCounter { 0 };
};

// The channel files of the moment of one clicked record. Codes f, r and 1 to 4 fill their
// slots; any other code makes the moment one of single files. The clicked record is kept
// apart from the slots, so a moment that is not complete, or whose slots were overwritten by a
// same-named file, still answers with the clicked file itself.
class MomentFiles {
public:
    explicit MomentFiles(const CString& strClickedPath) : m_strClickedPath(strClickedPath) { }

    void Take(const ST_FILE_DATA& record)
    {
        if (record.strPath == m_strClickedPath)
            m_bClickedMet = true;
        const ChannelCode* code = FindChannelCode(record.strChannel);
        if (!code) {
            m_nMode = 1;
            return;
        }
        if (m_nMode == -1)
            m_nMode = code->nMode;
        m_paths[code->nSlot] = record.strPath;
        ++m_nCounter;
    }

    // The listed paths of a complete moment when the clicked file is among them, else the
    // clicked file alone; nothing when the clicked file was not met.
    std::array<CString, 4> Result(int& nCount) const
    {
        std::array<CString, 4> result;
        nCount = 0;
        if (!m_bClickedMet)
            return result;
        if ((m_nMode == 2 || m_nMode == 4) && m_nCounter == m_nMode) {
            for (int slot = 0; slot < m_nMode; ++slot) {
                if (!m_paths[slot].IsEmpty())
                    result[static_cast<size_t>(nCount++)] = m_paths[slot];
            }
            if (std::find(result.begin(), result.begin() + nCount, m_strClickedPath) != result.begin() + nCount)
                return result;
        }
        result = { m_strClickedPath };
        nCount = 1;
        return result;
    }

private:
    CString m_strClickedPath;
    CString m_paths[4];
    bool m_bClickedMet { false };
    int m_nMode { -1 };
    int m_nCounter { 0 };
};

} // namespace

bool CFileManage::SortKeyLess::operator()(const CString& a, const CString& b) const
{
    return CompareUtf16(a.view(), b.view()) < 0;
}

CFileManage::~CFileManage()
{
    RemoveAll();
}

void CFileManage::InitList()
{
    if (m_pHead)
        return;
    m_pHead = &m_head;
    m_pTail = &m_tail;
    m_head.pPrev = m_pHead;
    m_head.pNext = m_pTail;
    m_tail.pPrev = m_pHead;
    m_tail.pNext = m_pTail;
}

void CFileManage::RemoveAll()
{
    if (!m_pHead)
        return;
    for (ST_FILE_DATA* node = m_pHead->pNext; node != m_pTail;) {
        std::unique_ptr<ST_FILE_DATA> owned(node);
        node = node->pNext;
    }
    m_pHead->pNext = m_pTail;
    m_pTail->pPrev = m_pHead;
    m_nCount = 0;
    m_byPath.clear();
    m_keyMinima.clear();
    m_bKeyMinimaStale = false;
}

int CFileManage::AddFileData(ST_FILE_DATA fileData)
{
    if (!m_pHead || m_byPath.contains(fileData.strPath))
        return 0;
    InsertSorted(&fileData);
    return 1;
}

// Takes the record's data; the caller's record is left empty.
void CFileManage::InsertSorted(ST_FILE_DATA* pFileData)
{
    auto node = std::make_unique<ST_FILE_DATA>(std::move(*pFileData));
    ST_FILE_DATA* next = FindInsertionPoint(node->strSortKey);
    node->pPrev = next->pPrev;
    node->pNext = next;
    next->pPrev->pNext = node.get();
    next->pPrev = node.get();

    m_byPath.emplace(node->strPath, node.get());
    // Every record before it has a greater key; a record after it with the same key, if it
    // was a minimum, is one no longer.
    m_keyMinima.insert_or_assign(node->strSortKey, node.get());
    ++m_nCount;
    node.release();
}

// The first record whose key is not greater than the new one (ties: the new record goes
// in front of its equals), or the tail. Key minima decrease along the list, so that record is
// the minimum with the greatest key not above the new one.
ST_FILE_DATA* CFileManage::FindInsertionPoint(const CString& strSortKey)
{
    if (m_bKeyMinimaStale) {
        m_keyMinima.clear();
        AddKeyMinima(m_pHead->pNext, m_pTail, nullptr);
        m_bKeyMinimaStale = false;
    }
    auto greater = m_keyMinima.upper_bound(strSortKey);
    return greater == m_keyMinima.begin() ? m_pTail : std::prev(greater)->second;
}

// Enters the records from pFirst up to pEnd that are lower than every key before them;
// pLowest is the lowest record before pFirst, null when there is none.
void CFileManage::AddKeyMinima(ST_FILE_DATA* pFirst, const ST_FILE_DATA* pEnd, const ST_FILE_DATA* pLowest)
{
    const ST_FILE_DATA* lowest = pLowest;
    for (ST_FILE_DATA* node = pFirst; node != pEnd; node = node->pNext) {
        if (!lowest || CompareUtf16(node->strSortKey.view(), lowest->strSortKey.view()) < 0) {
            m_keyMinima.insert_or_assign(node->strSortKey, node);
            lowest = node;
        }
    }
}

ST_FILE_DATA* CFileManage::GetFileDataNode(const CString& strPath) const
{
    auto found = m_byPath.find(strPath);
    return found != m_byPath.end() ? found->second : nullptr;
}

ST_FILE_DATA* CFileManage::FindNodeByCategory(const CString& strCategory) const
{
    if (!m_pHead)
        return nullptr;
    for (ST_FILE_DATA* node = m_pHead->pNext; node != m_pTail; node = node->pNext) {
        if (node->strCategory == strCategory)
            return node;
    }
    return nullptr;
}

bool CFileManage::Contains(const ST_FILE_DATA* pNode) const
{
    if (!m_pHead || !pNode)
        return false;
    for (const ST_FILE_DATA* node = m_pHead->pNext; node != m_pTail; node = node->pNext) {
        if (node == pNode)
            return true;
    }
    return false;
}

void CFileManage::DeleteNode(ST_FILE_DATA* pNode)
{
    if (Contains(pNode))
        DelSrtNode(pNode);
}

void CFileManage::DelSrtNode(ST_FILE_DATA* pNode)
{
    std::unique_ptr<ST_FILE_DATA> owned(pNode);
    pNode->pPrev->pNext = pNode->pNext;
    pNode->pNext->pPrev = pNode->pPrev;
    --m_nCount;

    m_byPath.erase(pNode->strPath);
    auto minimum = m_bKeyMinimaStale ? m_keyMinima.end() : m_keyMinima.find(pNode->strSortKey);
    if (minimum != m_keyMinima.end() && minimum->second == pNode) {
        // Minima decrease along the list: the one before this record has the next greater key,
        // the one after it the next lower. Records between those two may now be minima.
        auto above = m_keyMinima.erase(minimum);
        const ST_FILE_DATA* previous = above == m_keyMinima.end() ? nullptr : above->second;
        const ST_FILE_DATA* next = above == m_keyMinima.begin() ? m_pTail : std::prev(above)->second;
        AddKeyMinima(pNode->pNext, next, previous);
    }
    TRACE_AT("CFileManage::DelSrtNode", L"delete node: %s\n", pNode->strPath);
}

void CFileManage::DelFileDataNode(const CString& strPath)
{
    if (ST_FILE_DATA* node = GetFileDataNode(strPath))
        DelSrtNode(node);
    else
        TRACE_ERR_AT("CFileManage::DelFileDataNode", L"GetFileDataNode failed: '%s'\n", strPath);
}

bool CFileManage::SortByGreaterTest(BOOL bByDate)
{
    return SortWith(bByDate ? IsDateGreater : IsDispNameGreater);
}

bool CFileManage::SortByLessTest(BOOL bByDate)
{
    return SortWith(bByDate ? IsDateLess : IsDispNameLess);
}

bool CFileManage::SortWith(PFN_COMPARE pfnCompare)
{
    if (m_nCount == 0)
        return false;
    m_pfnCompare = pfnCompare;
    Sort(m_pHead->pNext, m_pTail->pPrev);
    return true;
}

void CFileManage::Sort(ST_FILE_DATA* pFirst, ST_FILE_DATA* pLast)
{
    if (!m_pfnCompare || !Contains(pFirst))
        return;
    std::vector<ST_FILE_DATA*> nodes;
    for (ST_FILE_DATA* node = pFirst;; node = node->pNext) {
        if (node == m_pTail)
            return;  // pLast does not follow pFirst
        nodes.push_back(node);
        if (node == pLast)
            break;
    }
    if (nodes.size() < 2)
        return;

    // No two records of a list tie under the comparators (their paths differ), so each
    // direction has one order, the other's exact reverse.
    std::ranges::sort(nodes, m_pfnCompare);

    ST_FILE_DATA* previous = pFirst->pPrev;
    ST_FILE_DATA* after = pLast->pNext;
    for (ST_FILE_DATA* node : nodes) {
        previous->pNext = node;
        node->pPrev = previous;
        previous = node;
    }
    previous->pNext = after;
    after->pPrev = previous;

    m_bKeyMinimaStale = true;
}

std::array<CString, 4> CFileManage::GetChannelFiles(const CString& strGroupKey, const CString& strClickedPath, const CString& strCategory,
    int& nCount) const
{
    MomentFiles moment(strClickedPath);
    for (const ST_FILE_DATA* node = m_pHead ? m_pHead->pNext : nullptr; node && node != m_pTail; node = node->pNext) {
        if (node->strGroupKey == strGroupKey && node->strCategory == strCategory)
            moment.Take(*node);
    }
    return moment.Result(nCount);
}

CString CFileManage::GetGroupKey(const CString& strName) const
{
    for (const ST_FILE_DATA* node = m_pHead ? m_pHead->pNext : nullptr; node && node != m_pTail; node = node->pNext) {
        CString strKey = node->strSortKey;
        if (strKey.MakeLower() == strName)
            return node->strGroupKey;
    }
    return {};
}

// An older lookup that takes the channel from the letter after the name's last underscore
// and ignores the category.
int CFileManage::CountChannelFiles(const CString& strName) const
{
    CString strGroupKey = GetGroupKey(strName);
    ChannelSlots slots(strName);
    for (const ST_FILE_DATA* node = m_pHead ? m_pHead->pNext : nullptr; node && node != m_pTail; node = node->pNext) {
        if (node->strGroupKey != strGroupKey)
            continue;
        CString strLower = node->strSortKey;
        strLower.MakeLower();
        if (!slots.Take(strLower.Mid(strLower.ReverseFind(L'_') + 1, 1), *node))
            break;
    }
    if ((slots.Mode() != 2 && slots.Mode() != 4) || slots.Counter() == slots.Mode())
        return std::min(slots.FilledPaths(), slots.Counter());
    return slots.ClickedMet() ? 1 : 0;
}

int CFileManage::ExtractZipFile(const CString& strZipPath)
{
    return ExtractZipArchive(strZipPath.view()) ? 1 : 0;
}
