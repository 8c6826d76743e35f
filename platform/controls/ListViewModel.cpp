/*
 * Holds rows and columns in two vectors and hands back each state change as old and new bits, so
 * that the caller can notify about it. Texts belong to columns by position only, and a row stores
 * no more of them than were written, so reading beyond them gives an empty string. Row and column
 * pointers last only until the next insertion or deletion. Select is built on SetState, and its
 * list keeps the order in which the changes were made.
 */
#include "controls/ListViewModel.h"

#include "controls/ListViewDefs.h"

#include <algorithm>
#include <utility>

namespace morvel {

const ListViewModel::Column* ListViewModel::ColumnAt(int index) const
{
    return index >= 0 && index < ColumnCount() ? &m_columns[static_cast<size_t>(index)] : nullptr;
}

ListViewModel::Column* ListViewModel::ColumnAt(int index)
{
    return index >= 0 && index < ColumnCount() ? &m_columns[static_cast<size_t>(index)] : nullptr;
}

int ListViewModel::InsertColumn(int index, Column column)
{
    if (index < 0)
        return -1;
    // An index past the end appends, so the position returned can be smaller than the one asked
    // for.
    index = std::min(index, ColumnCount());
    m_columns.insert(m_columns.begin() + index, std::move(column));
    return index;
}

bool ListViewModel::DeleteColumn(int index)
{
    if (!ColumnAt(index))
        return false;
    m_columns.erase(m_columns.begin() + index);
    // Later texts move down to stay under their columns: A, B, C without column 1 becomes A, C.
    // Rows too short to reach the column need no change.
    for (Row& row : m_rows)
        if (static_cast<int>(row.texts.size()) > index)
            row.texts.erase(row.texts.begin() + index);
    return true;
}

const ListViewModel::Row* ListViewModel::RowAt(int index) const
{
    return index >= 0 && index < RowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

ListViewModel::Row* ListViewModel::RowAt(int index)
{
    return index >= 0 && index < RowCount() ? &m_rows[static_cast<size_t>(index)] : nullptr;
}

int ListViewModel::InsertRow(int index, std::wstring text, LPARAM param)
{
    // Out-of-range positions are moved to the nearest end: with 5 rows, 99 becomes 5 and -1
    // becomes 0.
    index = std::clamp(index, 0, RowCount());
    Row row;
    row.texts.push_back(std::move(text));
    row.param = param;
    m_rows.insert(m_rows.begin() + index, std::move(row));
    return index;
}

bool ListViewModel::DeleteRow(int index)
{
    if (!RowAt(index))
        return false;
    m_rows.erase(m_rows.begin() + index);
    return true;
}

const std::wstring& ListViewModel::Text(int row, int subItem) const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::wstring empty;
    const Row* r = RowAt(row);
    if (!r || subItem < 0 || subItem >= static_cast<int>(r->texts.size()))
        return empty;
    return r->texts[static_cast<size_t>(subItem)];
}

bool ListViewModel::SetText(int row, int subItem, std::wstring text)
{
    Row* r = RowAt(row);
    if (!r || subItem < 0)
        return false;
    // Writing sub-item 3 of a row with one text grows it to four; 1 and 2 stay empty. The number
    // of columns is not consulted.
    if (subItem >= static_cast<int>(r->texts.size()))
        r->texts.resize(static_cast<size_t>(subItem) + 1);
    r->texts[static_cast<size_t>(subItem)] = std::move(text);
    return true;
}

std::vector<ListViewModel::StateChange> ListViewModel::SetState(int row, UINT state, UINT mask)
{
    std::vector<StateChange> changes;
    int first = row == -1 ? 0 : row;
    // In an empty list -1 gives last = -1, so the loop does not run. Any other bad index is
    // dropped by the null check below.
    int last = row == -1 ? RowCount() - 1 : row;
    for (int i = first; i <= last; ++i) {
        Row* r = RowAt(i);
        if (!r)
            continue;
        // Bits outside mask survive: a focused row (0x1) given state 0x2 with mask 0x2 ends as
        // 0x3.
        UINT updated = (r->state & ~mask) | (state & mask);
        // Rows whose bits stay the same are not reported. The exchange stores the new state and
        // yields the old one in one step.
        if (updated != r->state)
            changes.push_back({ i, std::exchange(r->state, updated), updated });
    }
    return changes;
}

std::vector<ListViewModel::StateChange> ListViewModel::Select(int row, bool single)
{
    std::vector<StateChange> changes;
    // The other rows are cleared first, so their changes precede the new selection. The row itself
    // is left out, or it would be reported as cleared and then set again.
    if (single)
        for (int i = 0; i < RowCount(); ++i)
            if (i != row)
                for (const StateChange& change : SetState(i, 0, LVIS_SELECTED | LVIS_FOCUSED))
                    changes.push_back(change);
    for (const StateChange& change : SetState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
        changes.push_back(change);
    return changes;
}

int ListViewModel::NextItem(int start, UINT flags) const
{
    // A row must have all the wanted bits; with none wanted, the test below passes for every row.
    UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
    for (int i = std::max(start + 1, 0); i < RowCount(); ++i)
        if ((m_rows[static_cast<size_t>(i)].state & wanted) == wanted)
            return i;
    return -1;
}

int ListViewModel::SelectedCount() const
{
    return static_cast<int>(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; }));
}

} // namespace morvel
