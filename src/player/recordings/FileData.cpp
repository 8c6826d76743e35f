/*
 * Recording records are copied, moved, exchanged and compared here, with the list links left out
 * throughout. Construction gives a record null links; assignment, and so SwapFileData too, changes
 * a node's content and leaves the node at its place. The comparators share CompareRecords and
 * differ in leading field and direction.
 */
#include "FileData.h"

#include "Utf16Order.h"

#include <utility>

// pPrev and pNext are not initialized here, so their null defaults apply. A new data field has to
// be added here and in the three functions below, or copies and moves drop it silently.
ST_FILE_DATA::ST_FILE_DATA(const ST_FILE_DATA& other)
    : strPath(other.strPath)
    , strCategory(other.strCategory)
    , strDate(other.strDate)
    , strDispName(other.strDispName)
    , strSortKey(other.strSortKey)
    , strChannel(other.strChannel)
    , nValue(other.nValue)
    , strGroupKey(other.strGroupKey)
{
}

ST_FILE_DATA::ST_FILE_DATA(ST_FILE_DATA&& other) noexcept
    : strPath(std::move(other.strPath))
    , strCategory(std::move(other.strCategory))
    , strDate(std::move(other.strDate))
    , strDispName(std::move(other.strDispName))
    , strSortKey(std::move(other.strSortKey))
    , strChannel(std::move(other.strChannel))
    , nValue(other.nValue)
    , strGroupKey(std::move(other.strGroupKey))
{
}

ST_FILE_DATA& ST_FILE_DATA::operator=(const ST_FILE_DATA& other)
{
    strPath = other.strPath;
    strCategory = other.strCategory;
    strDate = other.strDate;
    strDispName = other.strDispName;
    strSortKey = other.strSortKey;
    strChannel = other.strChannel;
    nValue = other.nValue;
    strGroupKey = other.strGroupKey;
    return *this;
}

ST_FILE_DATA& ST_FILE_DATA::operator=(ST_FILE_DATA&& other) noexcept
{
    strPath = std::move(other.strPath);
    strCategory = std::move(other.strCategory);
    strDate = std::move(other.strDate);
    strDispName = std::move(other.strDispName);
    strSortKey = std::move(other.strSortKey);
    strChannel = std::move(other.strChannel);
    nValue = other.nValue;
    strGroupKey = std::move(other.strGroupKey);
    return *this;
}

// Trades content through a temporary, so a pointer to either node then reads the other record. An
// index from path to node, such as CFileManage::m_byPath, does not follow the exchange.
void ST_FILE_DATA::SwapFileData(ST_FILE_DATA& other)
{
    ST_FILE_DATA temporary(*this);
    *this = other;
    other = temporary;
}

namespace {

// Orders by the field, then by the file name, so that a moment's files stay together in time
// order, then by the path, which no two records of a list share: no two records tie, and the
// "less" order is the exact reverse of the "greater" one.
int CompareRecords(CString ST_FILE_DATA::*field, const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    // The first differing key decides: with equal dates, "a_f.mp4" is below "a_r.mp4" and the path
    // is not read.
    for (CString ST_FILE_DATA::*key : { field, &ST_FILE_DATA::strSortKey, &ST_FILE_DATA::strPath }) {
        if (int order = CompareUtf16((pFirst->*key).view(), (pSecond->*key).view()))
            return order;
    }
    return 0;
}

} // namespace

// Strict, as std::ranges::sort requires: a record is not greater than itself. "2024.02.01" goes
// ahead of "2024.01.31", since padded digits make text order date order.
bool IsDateGreater(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareRecords(&ST_FILE_DATA::strDate, pFirst, pSecond) > 0;
}

bool IsDateLess(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareRecords(&ST_FILE_DATA::strDate, pFirst, pSecond) < 0;
}

bool IsDispNameGreater(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareRecords(&ST_FILE_DATA::strDispName, pFirst, pSecond) > 0;
}

bool IsDispNameLess(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareRecords(&ST_FILE_DATA::strDispName, pFirst, pSecond) < 0;
}
