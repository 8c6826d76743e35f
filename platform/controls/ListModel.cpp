/*
 * Holds the rows of a list box with their text, data and selected flags, apart from any window or
 * painting. Callers address rows by index, and methods that take one check it through At or their
 * own range test. Insert and Delete shift the current row along with its item, and Delete also
 * keeps the top row on an existing item. Repainting and scroll bars are left to the caller.
 */
#include "controls/ListModel.h"

#include "core/TextCase.h"

#include <algorithm>

namespace morvel {

const ListModel::Item* ListModel::At(int index) const
{
    return index >= 0 && index < Count() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

int ListModel::SortedPosition(std::wstring_view text) const
{
    // Finds the first row greater than the text by binary search, so it relies on the rows being
    // in this case-blind order. Equal texts go after those already there and keep the order they
    // were added in.
    auto it = std::upper_bound(m_items.begin(), m_items.end(), text,
        [](std::wstring_view value, const Item& item) { return CompareNoCase(value, item.text) < 0; });
    return static_cast<int>(it - m_items.begin());
}

int ListModel::Add(std::wstring text)
{
    int index = m_sorted ? SortedPosition(text) : Count();
    return Insert(index, std::move(text));
}

int ListModel::Insert(int index, std::wstring text)
{
    if (index == -1)
        index = Count();
    if (index < 0 || index > Count())
        return kError;
    m_items.insert(m_items.begin() + index, Item { std::move(text) });
    // A row inserted at or before the current one pushes it down: current 3 becomes 4 after an
    // insert at 3.
    if (m_current >= index)
        ++m_current;
    return index;
}

int ListModel::Delete(int index)
{
    if (!At(index))
        return kError;
    m_items.erase(m_items.begin() + index);
    // Deleting the current row leaves none current; deleting an earlier one moves the index down
    // with its item.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
    m_top = std::clamp(m_top, 0, std::max(Count() - 1, 0));
    return Count();
}

void ListModel::Reset()
{
    m_items.clear();
    m_current = -1;
    m_top = 0;
}

bool ListModel::SetData(int index, ULONG_PTR data)
{
    if (!At(index))
        return false;
    m_items[static_cast<size_t>(index)].data = data;
    return true;
}

ULONG_PTR ListModel::Data(int index) const
{
    const Item* item = At(index);
    return item ? item->data : static_cast<ULONG_PTR>(kError);
}

bool ListModel::SetCurrentSelection(int index)
{
    // In a single-selection list the flags follow the current row, and they are cleared even when
    // the index turns out to be bad. In a multiple one only m_current moves and the flags stay as
    // SetSelected left them.
    if (!m_multiple)
        for (Item& item : m_items)
            item.selected = false;
    if (!At(index)) {
        m_current = -1;
        return false;
    }
    m_current = index;
    if (!m_multiple)
        m_items[static_cast<size_t>(index)].selected = true;
    return true;
}

bool ListModel::SetSelected(int index, bool selected)
{
    if (index == -1) {
        for (Item& item : m_items)
            item.selected = selected;
        return true;
    }
    if (!At(index))
        return false;
    m_items[static_cast<size_t>(index)].selected = selected;
    return true;
}

bool ListModel::IsSelected(int index) const
{
    const Item* item = At(index);
    return item && item->selected;
}

int ListModel::SelectedCount() const
{
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(), [](const Item& item) { return item.selected; }));
}

std::vector<int> ListModel::SelectedItems() const
{
    std::vector<int> indexes;
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<size_t>(i)].selected)
            indexes.push_back(i);
    return indexes;
}

bool ListModel::SetTopIndex(int index)
{
    if (!At(index))
        return false;
    m_top = index;
    return true;
}

int ListModel::Find(int after, std::wstring_view text, bool exact) const
{
    int count = Count();
    if (count == 0)
        return kError;
    // The search starts after the given row and wraps round, testing that row last: with 5 rows
    // and after 3 the order is 4, 0, 1, 2, 3. An index outside the list starts at 0.
    int start = after >= 0 && after < count ? after + 1 : 0;
    for (int n = 0; n < count; ++n) {
        int i = (start + n) % count;
        std::wstring_view candidate = m_items[static_cast<size_t>(i)].text;
        // The length is checked first so that a shorter row cannot match a longer prefix.
        bool match = exact ? EqualsNoCase(candidate, text)
                           : candidate.size() >= text.size() && EqualsNoCase(candidate.substr(0, text.size()), text);
        if (match)
            return i;
    }
    return kError;
}

} // namespace morvel
