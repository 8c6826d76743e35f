// The header's sort: one key per row computed once, then the exchange procedure over them.
// The comparison is not transitive when numbers and texts mix ("10" < "9a" < "9" < "10"), so
// no library sort may be given it; the exchange order is the contract, ties included.
#include "HeadCtrl.h"

#include "ThemeListCtrl.h"

#include <climits>
#include <cwctype>
#include <utility>

namespace {

// On a platform with 16-bit wchar_t the units pass through unchanged; with 32-bit wchar_t, code
// points above 0xFFFF become surrogate pairs, so the text order is the same on both. For example
// 0x1F600 becomes 0xD83D, 0xDE00.
std::u16string Utf16Of(const wchar_t* text, size_t length)
{
    std::u16string units;
    units.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        auto ch = static_cast<char32_t>(text[i]);
        if (ch >= 0x10000 && ch <= 0x10FFFF) {
            ch -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (ch >> 10));
            units += static_cast<char16_t>(0xDC00 + (ch & 0x3FF));
        } else {
            units += static_cast<char16_t>(ch);
        }
    }
    return units;
}

// Whether the text is exactly what "%d" writes for some 32-bit int, and that int.
bool ExactInt(const std::u16string& text, int& value)
{
    size_t i = text.size() > 0 && text[0] == u'-' ? 1 : 0;
    // Refuses an empty text, a lone "-", leading zeros such as "007", and "-0"; a plain "0"
    // passes.
    if (i == text.size() || (text[i] == u'0' && text.size() > i + 1) || (i == 1 && text == u"-0"))
        return false;
    long long magnitude = 0;
    for (size_t k = i; k < text.size(); ++k) {
        if (text[k] < u'0' || text[k] > u'9')
            return false;
        magnitude = magnitude * 10 + (text[k] - u'0');
        // The limit is one above INT_MAX so that "-2147483648" gets through; the check after the
        // loop then refuses "2147483648" without the sign. Stopping here also keeps magnitude from
        // overflowing on long digit strings.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    long long signedValue = i ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

} // namespace

HeadSortKey HeadSortKey::Of(const CString& text)
{
    const wchar_t* begin = text.GetString();
    const wchar_t* end = begin + text.GetLength();
    while (begin < end && std::iswspace(static_cast<wint_t>(*begin)))
        ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(end[-1])))
        --end;
    HeadSortKey key;
    key.text = Utf16Of(begin, static_cast<size_t>(end - begin));
    key.isNumber = ExactInt(key.text, key.value);
    return key;
}

BOOL CHeadCtrl::CompareKeys(const HeadSortKey& a, const HeadSortKey& b, int sortType)
{
    // One text among the two is enough to compare both as text, so "10" sorts before "9" only when
    // at least one key is not a number.
    const bool less = a.isNumber && b.isNumber ? a.value < b.value : a.text < b.text;
    switch (sortType) {
    case 2:
    case 4:
        return less;
    case 1:
    case 3:
        // Equal keys give TRUE here, so ascending sorts exchange ties while descending ones leave
        // them.
        return !less;
    default:
        // With an unknown type, 0 included, nothing is exchanged and SortOrder returns the rows in
        // their present order.
        return FALSE;
    }
}

BOOL CHeadCtrl::CompareItems(CString a, CString b, int sortType)
{
    return CompareKeys(HeadSortKey::Of(a), HeadSortKey::Of(b), sortType);
}

// Three equal keys under type 1 go 0,1,2 to 1,0,2 to 2,0,1 to 2,1,0, so ties come out reversed.
std::vector<int> CHeadCtrl::SortOrder(const std::vector<HeadSortKey>& keys, int sortType)
{
    const int count = static_cast<int>(keys.size());
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    for (int i = 0; i + 1 < count; ++i) {
        // A reference to the slot, not a copy: after a swap the next comparison uses the row that
        // has just moved in.
        int& held = order[static_cast<size_t>(i)];
        for (int j = i + 1; j < count; ++j) {
            int& other = order[static_cast<size_t>(j)];
            if (CompareKeys(keys[static_cast<size_t>(held)], keys[static_cast<size_t>(other)], sortType))
                std::swap(held, other);
        }
    }
    return order;
}

void CHeadCtrl::SortByColumn(int col)
{
    if (!m_pList || col < 0 || col >= GetItemCount())
        return;
    // An open edit writes its cell before the rows move.
    m_pList->EndAnyEdit();
    // Types 3 and 4 alternate on repeated sorts of one column and restart at 3 on another; types 1
    // and 2 keep their fixed direction.
    if (m_nSortType == 3 || m_nSortType == 4) {
        if (col == m_nSortColumn) {
            m_nSortType = m_nSortType == 3 ? 4 : 3;
        } else {
            m_nSortType = 3;
            m_nSortColumn = col;
        }
    }
    const int count = m_pList->GetItemCount();
    std::vector<HeadSortKey> keys;
    keys.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        keys.push_back(HeadSortKey::Of(m_pList->GetItemText(row, col)));
    m_pList->MoveRows(SortOrder(keys, m_nSortType));
}
