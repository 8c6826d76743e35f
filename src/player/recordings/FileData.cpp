#include "FileData.h"

#include "Utf16Order.h"

#include <utility>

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

void ST_FILE_DATA::SwapFileData(ST_FILE_DATA& other)
{
    ST_FILE_DATA temporary(*this);
    *this = other;
    other = temporary;
}

bool IsDateGreater(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareUtf16(pFirst->strDate.view(), pSecond->strDate.view()) > 0;
}

bool IsDateLess(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareUtf16(pFirst->strDate.view(), pSecond->strDate.view()) < 0;
}

bool IsDispNameGreater(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareUtf16(pFirst->strDispName.view(), pSecond->strDispName.view()) > 0;
}

bool IsDispNameLess(const ST_FILE_DATA* pFirst, const ST_FILE_DATA* pSecond)
{
    return CompareUtf16(pFirst->strDispName.view(), pSecond->strDispName.view()) < 0;
}
