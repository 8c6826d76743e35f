#include "ExchangeSortOrder.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

// How the procedure is followed without running it.
//
// Number the positions 0..L. In a pass, the first node acts as a hand: walking the range, it
// is traded for each record of lower rank than the one it holds, so the records of that chain
// of running minima each move one link on and the hand ends with the pass's first record of
// lowest rank; the exchange with the last node then outputs it and makes the last position
// the next hand. So step t takes its hand from position 0, then L, L-1, ..., 1 (position
// L-t+1), walks positions 1 .. L-t, and outputs the t-th record in extraction order, which
// the finished list holds at position L-t. Only the order among equal ranks is in question.
//
// For one rank K, call positions low (rank below K), equal or high. The set of low positions
// evolves on its own: a step whose hand is low loses the hand's position; any other step
// loses the lowest low position f, which receives a record of rank >= K (the hand, or the
// chain record walked before it). Equal records move only then, and only into f: the hand
// itself when it is equal, else the first equal record when it stands before f and the hand
// is high. Taking the equal records in position order, those before f form a queue B: a high
// hand rotates B by one, an equal hand (the last equal record) joins B's back, and when f
// moves on, the equal records it passes join B's back. Once no low record is left, B followed
// by the other equal records is consumed from the back when the step's hand position held a
// rank <= K at the start, and from the front otherwise.
//
// Each rank thus needs only its own records' events (O(log^2 n) each, counting low positions
// in a Fenwick tree) and the number of rotations between events, a count of high positions
// among a range of hand positions.

namespace {

class Fenwick {
public:
    explicit Fenwick(int size) : m_tree(static_cast<size_t>(size) + 1, 0) { }

    void Add(int index, int delta)
    {
        for (size_t i = static_cast<size_t>(index) + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += delta;
    }

    // Sum over [0, count).
    int Prefix(int count) const
    {
        int sum = 0;
        for (size_t i = static_cast<size_t>(count); i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

    // Sum over [first, last]; 0 for an empty range.
    int Range(int first, int last) const { return first > last ? 0 : Prefix(last + 1) - Prefix(first); }

    // Index of the present element with `rank` present elements before it.
    int Select(int rank) const
    {
        size_t position = 0;
        size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step; step /= 2) {
            if (position + step < m_tree.size() && m_tree[position + step] <= rank) {
                position += step;
                rank -= m_tree[position];
            }
        }
        return static_cast<int>(position);
    }

private:
    std::vector<int> m_tree;
};

struct QueueOp {
    enum Kind : uint8_t { Rotate, Push } kind;
    int value;  // rotation count, or the position pushed
};

// Replays rotations and pushes on a queue that starts as `initial`, backwards over a Fenwick
// tree of final places, so that every rotation costs O(log n) whatever its length.
std::vector<int> ReplayQueue(const std::vector<int>& initial, const std::vector<QueueOp>& ops, int finalSize)
{
    std::vector<int> final(static_cast<size_t>(finalSize));
    Fenwick present(finalSize);
    for (int i = 0; i < finalSize; ++i)
        present.Add(i, 1);

    // `start` is the rank, among the places still present, of the queue's front.
    int size = finalSize;
    int start = 0;
    for (auto op = ops.rbegin(); op != ops.rend(); ++op) {
        if (op->kind == QueueOp::Rotate) {
            if (size)
                start = ((start - op->value % size) % size + size) % size;
            continue;
        }
        int place = present.Select(start ? start - 1 : size - 1);
        final[static_cast<size_t>(place)] = op->value;
        present.Add(place, -1);
        --size;
        if (start)
            --start;
    }
    for (int i = 0; i < size; ++i)
        final[static_cast<size_t>(present.Select((start + i) % size))] = initial[static_cast<size_t>(i)];
    return final;
}

} // namespace

std::vector<int> ExchangeSortOrder(std::span<const int> rank)
{
    const int n = static_cast<int>(rank.size());
    std::vector<int> order(rank.size());
    if (n <= 1) {
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    const int last = n - 1;

    int ranks = *std::ranges::max_element(rank) + 1;
    std::vector<std::vector<int>> members(static_cast<size_t>(ranks));
    for (int i = 0; i < n; ++i)
        members[static_cast<size_t>(rank[static_cast<size_t>(i)])].push_back(i);

    // Positions of every rank processed so far: below K while K's events are found, then up
    // to and including K while its rotations are counted.
    Fenwick low(n);
    int lowCount = 0;
    // Steps in [0, tau) that took the low set's lowest position (the rest took their hand).
    auto bottomSteps = [&](int tau) { return tau == 0 ? 0 : tau - low.Range(last - tau + 2, last); };

    for (int k = 0; k < ranks; ++k) {
        const std::vector<int>& equal = members[static_cast<size_t>(k)];
        if (equal.empty())
            continue;
        const int steps = lowCount;

        struct Event {
            int step;
            bool isHand;  // the record was the hand of that step
            int position;
        };
        std::vector<int> queue;
        std::vector<int> rest;
        std::vector<Event> events;
        for (int position : equal) {
            int lowBefore = low.Prefix(position);
            if (lowBefore == 0) {
                queue.push_back(position);
                continue;
            }
            // The step after which the lowest low position has moved past this record.
            int first = 1, end = steps + 1;
            while (first < end) {
                int middle = (first + end) / 2;
                if (bottomSteps(middle) >= lowBefore)
                    end = middle;
                else
                    first = middle + 1;
            }
            int passed = first <= steps ? first - 1 : -1;
            int handStep = last - position + 1;
            if (handStep < steps && (passed < 0 || passed >= handStep))
                events.push_back({ handStep, true, position });
            else if (passed >= 0)
                events.push_back({ passed, false, position });
            else
                rest.push_back(position);
        }
        std::ranges::sort(events, [](const Event& a, const Event& b) {
            if (a.step != b.step)
                return a.step < b.step;
            if (a.isHand != b.isHand)
                return a.isHand;
            return a.position < b.position;
        });

        for (int position : equal)
            low.Add(position, 1);
        lowCount += static_cast<int>(equal.size());

        // Steps in [from, to) whose hand is high rotate a non-empty queue; step 0 always does.
        int queueSize = static_cast<int>(queue.size());
        auto rotations = [&](int from, int to) {
            if (queueSize == 0 || from >= to)
                return 0;
            int count = from == 0 ? 1 : 0;
            from = std::max(from, 1);
            int hands = to - from;
            return count + hands - low.Range(last - to + 2, last - from + 1);
        };

        std::vector<QueueOp> ops;
        int step = 0;
        auto rotate = [&](int to) {
            if (int count = rotations(step, to))
                ops.push_back({ QueueOp::Rotate, count });
            step = std::max(step, to);
        };
        for (const Event& event : events) {
            rotate(event.isHand ? event.step : event.step + 1);
            step = std::max(step, event.step + 1);
            ops.push_back({ QueueOp::Push, event.position });
            ++queueSize;
        }
        rotate(steps);

        std::vector<int> sequence = ReplayQueue(queue, ops, queueSize);
        sequence.insert(sequence.end(), rest.begin(), rest.end());

        size_t front = 0;
        size_t back = sequence.size();
        for (int t = steps; t < steps + static_cast<int>(equal.size()); ++t) {
            bool fromBack = t > 0 && rank[static_cast<size_t>(last - t + 1)] <= k;
            order[static_cast<size_t>(last - t)] = fromBack ? sequence[--back] : sequence[front++];
        }
    }
    return order;
}
