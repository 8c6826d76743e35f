// The item list behind list boxes and combo boxes: strings, item data, selection. No window,
// no painting; the message handlers translate LB_ and CB_ messages onto it.
#pragma once

#include "core/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace morvel {

class ListModel {
public:
    static constexpr int kError = -1;

    struct Item {
        std::wstring text;
        ULONG_PTR data { 0 };
        bool selected { false };
    };

    explicit ListModel(bool sorted = false, bool multipleSelection = false)
        : m_sorted(sorted), m_multiple(multipleSelection) { }

    int Count() const { return static_cast<int>(m_items.size()); }
    const Item* At(int index) const;

    // Index of the new item: at its sorted place (after equal ones) or at the end.
    int Add(std::wstring text);
    // At index, or at the end for -1; kError past the end.
    int Insert(int index, std::wstring text);
    // Items left, or kError for a bad index.
    int Delete(int index);
    void Reset();

    bool SetData(int index, ULONG_PTR data);
    // kError (as item data) for a bad index, which is what the controls answer.
    ULONG_PTR Data(int index) const;

    // Single selection: the selected index or -1.
    int CurrentSelection() const { return m_current; }
    // -1 or an index out of range clears the selection and fails.
    bool SetCurrentSelection(int index);

    // Multiple selection.
    bool SetSelected(int index, bool selected); // -1: every item
    bool IsSelected(int index) const;
    int SelectedCount() const;
    std::vector<int> SelectedItems() const;

    int TopIndex() const { return m_top; }
    bool SetTopIndex(int index);

    // Case-insensitive search from the item after `after` (-1: from the start), wrapping
    // around once; a prefix match unless exact. kError when nothing matches.
    int Find(int after, std::wstring_view text, bool exact) const;

private:
    int SortedPosition(std::wstring_view text) const;

    std::vector<Item> m_items;
    int m_current { -1 };
    int m_top { 0 };
    bool m_sorted { false };
    bool m_multiple { false };
};

} // namespace morvel
