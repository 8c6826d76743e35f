#include "GridSizes.h"

#include <algorithm>

namespace {

constexpr size_t LowBit(size_t i) { return i & (~i + 1); }

} // namespace

void GridSizes::Rebuild()
{
    m_tree.assign(m_sizes.size() + 1, 0);
    for (size_t i = 1; i < m_tree.size(); ++i) {
        m_tree[i] += m_sizes[i - 1];
        const size_t parent = i + LowBit(i);
        if (parent < m_tree.size())
            m_tree[parent] += m_tree[i];
    }
}

void GridSizes::Set(int index, int size)
{
    const int64_t delta = static_cast<int64_t>(size) - m_sizes[static_cast<size_t>(index)];
    m_sizes[static_cast<size_t>(index)] = size;
    if (delta == 0)
        return;
    for (size_t i = static_cast<size_t>(index) + 1; i < m_tree.size(); i += LowBit(i))
        m_tree[i] += delta;
}

void GridSizes::Assign(int count, int size)
{
    m_sizes.assign(static_cast<size_t>(std::max(count, 0)), size);
    Rebuild();
}

void GridSizes::Resize(int count, int size)
{
    const size_t old = m_sizes.size();
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    if (wanted < old) {
        // The tree's first entries cover only the entries before them: cutting is free.
        m_sizes.resize(wanted);
        m_tree.resize(wanted + 1);
        return;
    }
    m_sizes.resize(wanted, size);
    m_tree.resize(wanted + 1, 0);
    for (size_t i = old + 1; i <= wanted; ++i) {
        // Node i covers (i - lowbit(i), i]: its sum is the entry plus the nodes under it.
        int64_t sum = m_sizes[i - 1];
        for (size_t child = i - 1, stop = i - LowBit(i); child > stop; child -= LowBit(child))
            sum += m_tree[child];
        m_tree[i] = sum;
    }
}

void GridSizes::Insert(int index, int size)
{
    m_sizes.insert(m_sizes.begin() + index, size);
    Rebuild();
}

void GridSizes::Erase(int index)
{
    if (index == Count() - 1) {
        Resize(index, 0);
        return;
    }
    m_sizes.erase(m_sizes.begin() + index);
    Rebuild();
}

int64_t GridSizes::Sum(int end) const
{
    int64_t sum = 0;
    for (size_t i = static_cast<size_t>(std::clamp(end, 0, Count())); i > 0; i -= LowBit(i))
        sum += m_tree[i];
    return sum;
}

int GridSizes::IndexAt(int first, int64_t offset) const
{
    // Descend the tree for the largest prefix whose sum stays at or below the target.
    const int64_t target = Sum(first) + offset;
    if (target < 0)
        return first;
    size_t position = 0;
    int64_t sum = 0;
    size_t step = 1;
    while (step * 2 < m_tree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        const size_t next = position + step;
        if (next < m_tree.size() && sum + m_tree[next] <= target) {
            position = next;
            sum += m_tree[next];
        }
    }
    // `position` entries end at or before the target; the next one reaches past it.
    return std::max(first, static_cast<int>(position));
}

void GridSizes::Permute(const std::vector<int>& order, int first)
{
    std::vector<int> moved(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        moved[i] = m_sizes[static_cast<size_t>(order[i])];
    std::copy(moved.begin(), moved.end(), m_sizes.begin() + first);
    Rebuild();
}
