// Row sorts: a stable bottom-up merge sort of the row order, O(n log n) with a constant stack
// whatever the keys or the compare function say. Rows move whole (cells and heights); the
// selection and the focus follow the cells they name.
#include "ThemeGrid.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Orders two texts by their UTF-16 code units, as the system's ordinal comparison does: a
// character beyond U+FFFF sorts by its lead surrogate.
int CompareOrdinal(std::wstring_view a, std::wstring_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned>(a[i]);
        const auto y = static_cast<unsigned>(b[i]);
        if (x == y)
            continue;
        auto firstUnit = [](unsigned c) { return c >= 0x10000 ? 0xD800 + ((c - 0x10000) >> 10) : c; };
        const unsigned ux = firstUnit(x), uy = firstUnit(y);
        if (ux != uy)
            return ux < uy ? -1 : 1;
        return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The first four UTF-16 code units of a text in one number, zero-padded: two texts whose
// numbers differ are ordered by them; equal numbers leave the order to the whole texts.
uint64_t OrdinalPrefix(std::wstring_view text)
{
    uint64_t prefix = 0;
    int units = 0;
    for (size_t i = 0; i < text.size() && units < 4; ++i) {
        const auto c = static_cast<unsigned>(text[i]);
        const unsigned sequence[2] = { c >= 0x10000 ? 0xD800 + ((c - 0x10000) >> 10) : c, 0xDC00 + ((c - 0x10000) & 0x3FF) };
        for (int k = 0; k < (c >= 0x10000 ? 2 : 1) && units < 4; ++k, ++units)
            prefix |= static_cast<uint64_t>(sequence[k] & 0xFFFF) << (48 - 16 * units);
    }
    return prefix;
}

struct TextKey {
    uint64_t prefix;
    std::wstring_view text;
    int row;
};

// Sorts `order` stably: `before(a, b)` says a must come before b. Any answer of `before` gives
// a permutation of `order`.
template <typename Item, typename Before>
void MergeSort(std::vector<Item>& order, Before before)
{
    const size_t n = order.size();
    std::vector<Item> buffer(n);
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t mid = std::min(low + width, n), high = std::min(low + 2 * width, n);
            size_t i = low, j = mid, out = low;
            while (i < mid && j < high)
                buffer[out++] = before(order[j], order[i]) ? order[j++] : order[i++];
            while (i < mid)
                buffer[out++] = order[i++];
            while (j < high)
                buffer[out++] = order[j++];
        }
        order.swap(buffer);
    }
}

} // namespace

BOOL CThemeGrid::SortRows(int low, int high, const std::vector<int>& order)
{
    // order[i] is the old row that lands at low + i.
    std::vector<int> newRowOf(order.size());
    bool moved = false;
    for (size_t i = 0; i < order.size(); ++i) {
        newRowOf[static_cast<size_t>(order[i] - low)] = low + static_cast<int>(i);
        moved = moved || order[i] != low + static_cast<int>(i);
    }
    if (!moved)
        return TRUE;
    std::vector<std::vector<std::unique_ptr<CGridCell>>> rows(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        rows[i] = std::move(m_Rows[static_cast<size_t>(order[i])]);
    std::move(rows.begin(), rows.end(), m_Rows.begin() + low);
    m_RowHeights.Permute(order, low);

    auto follow = [&](CCellID& cell) {
        if (cell.row >= low && cell.row <= high)
            cell.row = newRowOf[static_cast<size_t>(cell.row - low)];
    };
    decltype(m_SelectedCells) selected;
    selected.reserve(m_SelectedCells.size());
    for (auto [key, cell] : m_SelectedCells) {
        follow(cell);
        selected.emplace(CellKey(cell.row, cell.col), cell);
    }
    m_SelectedCells.swap(selected);
    for (CCellID& cell : m_PrevSelectedCells)
        follow(cell);
    follow(m_idCurrentCell);
    follow(m_SelectionStartCell);
    follow(m_LeftClickDownCell);
    return TRUE;
}

BOOL CThemeGrid::SortByColumn(int col, BOOL ascending)
{
    if (col < 0 || col >= m_nCols)
        return FALSE;
    ClearSelectionAndFocus();
    if (m_nRows - m_nFixedRows >= 2)
        SortTextItems(col, ascending, m_nFixedRows, -1);
    return TRUE;
}

BOOL CThemeGrid::SortTextItems(int col, BOOL ascending, int low, int high)
{
    if (col < 0 || col >= m_nCols)
        return FALSE;
    if (high == -1)
        high = m_nRows - 1;
    if (low < m_nFixedRows || high >= m_nRows || low >= high)
        return FALSE;
    std::vector<TextKey> keys(static_cast<size_t>(high - low + 1));
    for (int row = low; row <= high; ++row) {
        const CGridCell* cell = CellAt(row, col);
        const std::wstring_view text = cell ? cell->text.view() : std::wstring_view();
        keys[static_cast<size_t>(row - low)] = { OrdinalPrefix(text), text, row };
    }
    auto compare = [](const TextKey& a, const TextKey& b) {
        return a.prefix != b.prefix ? (a.prefix < b.prefix ? -1 : 1) : CompareOrdinal(a.text, b.text);
    };
    if (ascending)
        MergeSort(keys, [&](const TextKey& a, const TextKey& b) { return compare(a, b) < 0; });
    else
        MergeSort(keys, [&](const TextKey& a, const TextKey& b) { return compare(a, b) > 0; });
    std::vector<int> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        order[i] = keys[i].row;
    return SortRows(low, high, order);
}

BOOL CThemeGrid::SortByColumnWith(GRID_COMPARE_FUNC compare, int col, BOOL ascending, LPARAM sortData)
{
    if (!compare || col < 0 || col >= m_nCols)
        return FALSE;
    ClearSelectionAndFocus();
    if (m_nRows - m_nFixedRows >= 2)
        SortItemsByData(compare, col, ascending, sortData, m_nFixedRows, -1);
    return TRUE;
}

BOOL CThemeGrid::SortItemsByData(GRID_COMPARE_FUNC compare, int col, BOOL ascending, LPARAM sortData, int low, int high)
{
    if (!compare || col < 0 || col >= m_nCols)
        return FALSE;
    if (high == -1)
        high = m_nRows - 1;
    if (low < m_nFixedRows || high >= m_nRows || low >= high)
        return FALSE;
    std::vector<int> order(static_cast<size_t>(high - low + 1));
    for (int row = low; row <= high; ++row)
        order[static_cast<size_t>(row - low)] = row;
    MergeSort(order, [&](int a, int b) {
        const int result = compare(GetCellData(a, col), GetCellData(b, col), sortData);
        return ascending ? result < 0 : result > 0;
    });
    return SortRows(low, high, order);
}
