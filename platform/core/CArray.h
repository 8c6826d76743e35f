// The MFC array classes over std::vector. Indexes out of range end the program with a clear
// message (std::out_of_range) instead of reaching memory the array does not own.
#pragma once

#include "core/CString.h"
#include "core/WinTypes.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }
    void SetSize(INT_PTR size, INT_PTR = -1) { m_items.resize(static_cast<size_t>(std::max<INT_PTR>(size, 0))); }
    void RemoveAll() { m_items.clear(); }
    void FreeExtra() { m_items.shrink_to_fit(); }

    const TYPE& GetAt(INT_PTR index) const { return m_items.at(static_cast<size_t>(index)); }
    TYPE& ElementAt(INT_PTR index) { return m_items.at(static_cast<size_t>(index)); }
    void SetAt(INT_PTR index, ARG_TYPE item) { ElementAt(index) = item; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
    TYPE* GetData() { return m_items.data(); }
    const TYPE* GetData() const { return m_items.data(); }

    // Grows the array with default items when index lies past the end.
    void SetAtGrow(INT_PTR index, ARG_TYPE item)
    {
        if (index >= GetSize())
            SetSize(index + 1);
        SetAt(index, item);
    }
    INT_PTR Add(ARG_TYPE item)
    {
        m_items.push_back(item);
        return GetUpperBound();
    }
    // Returns the index of the first appended item.
    INT_PTR Append(const CArray& other)
    {
        INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CArray& other) { m_items = other.m_items; }
    // Inserting past the end grows the array up to the index first.
    void InsertAt(INT_PTR index, ARG_TYPE item, INT_PTR count = 1)
    {
        if (index < 0 || count <= 0)
            return;
        if (index > GetSize())
            SetSize(index);
        std::vector<TYPE> added(static_cast<size_t>(count), item);
        m_items.insert(m_items.begin() + index, std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || count <= 0 || index + count > GetSize())
            throw std::out_of_range("CArray::RemoveAt");
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

    auto begin() { return m_items.begin(); }
    auto end() { return m_items.end(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<TYPE> m_items;
};

class CStringArray : public CArray<CString, const CString&> { };
class CUIntArray : public CArray<UINT, UINT> { };
class CDWordArray : public CArray<DWORD, DWORD> { };
class CWordArray : public CArray<WORD, WORD> { };
class CByteArray : public CArray<BYTE, BYTE> { };
class CPtrArray : public CArray<void*, void*> { };
