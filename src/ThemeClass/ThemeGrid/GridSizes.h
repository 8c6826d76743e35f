// The heights of the rows or the widths of the columns, with running sums: the offset of any
// row or column and the one at any offset are found in O(log n), one size changes in O(log n).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GridSizes {
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    int Get(int index) const { return m_sizes[static_cast<size_t>(index)]; }
    void Set(int index, int size);
    // Every entry gets `size`; the count changes to `count`.
    void Assign(int count, int size);
    void Resize(int count, int size);
    void Insert(int index, int size);
    void Erase(int index);
    void Clear() { Assign(0, 0); }
    // The sizes of [0, end).
    int64_t Sum(int end) const;
    int64_t Total() const { return Sum(Count()); }
    int64_t Sum(int first, int end) const { return Sum(end) - Sum(first); }
    // The first index at or after `first` whose end lies beyond `offset` measured from the
    // start of `first`; Count() when the sizes end before.
    int IndexAt(int first, int64_t offset) const;
    // Moves the entries as `order` says: entry i takes the old entry order[i].
    void Permute(const std::vector<int>& order, int first);

private:
    void Rebuild();

    std::vector<int> m_sizes;
    // A Fenwick tree over m_sizes: m_tree[i] holds the sum of (i - lowbit(i), i].
    std::vector<int64_t> m_tree { 0 };
};
