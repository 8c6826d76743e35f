#include "ExchangeSortOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace {

// The list's exchange sort as it reads, on positions: carry the record of lowest rank to
// the front, exchange it with the last position, and shrink the range.
std::vector<int> ReferenceOrder(const std::vector<int>& rank)
{
    std::vector<int> order(rank.size());
    std::iota(order.begin(), order.end(), 0);
    for (size_t last = order.size(); last-- > 1;) {
        for (size_t c = 1; c <= last; ++c) {
            if (rank[static_cast<size_t>(order[0])] > rank[static_cast<size_t>(order[c])])
                std::swap(order[0], order[c]);
        }
        std::swap(order[0], order[last]);
    }
    return order;
}

// Dense ranks 0..distinct-1 from arbitrary keys.
std::vector<int> Ranks(std::vector<int> keys)
{
    std::vector<int> sorted = keys;
    std::ranges::sort(sorted);
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (int& key : keys)
        key = static_cast<int>(std::ranges::lower_bound(sorted, key) - sorted.begin());
    return keys;
}

TEST(ExchangeSortOrder, SmallCasesEndAsTheProcedureLeavesThem)
{
    EXPECT_TRUE(ExchangeSortOrder({}).empty());
    EXPECT_EQ(ExchangeSortOrder(std::vector { 0 }), std::vector { 0 });
    // All equal: the first position ends last, the others keep their order before it.
    EXPECT_EQ(ExchangeSortOrder(std::vector { 0, 0, 0, 0 }), (std::vector { 1, 2, 3, 0 }));
    // Highest rank first.
    EXPECT_EQ(ExchangeSortOrder(std::vector { 0, 2, 1 }), (std::vector { 1, 2, 0 }));
    EXPECT_EQ(ExchangeSortOrder(std::vector { 1, 1, 0 }), (std::vector { 1, 0, 2 }));
}

TEST(ExchangeSortOrder, MatchesTheProcedureOnRandomRanksWithTies)
{
    std::mt19937 random(20190102);
    for (int trial = 0; trial < 4000; ++trial) {
        int size = std::uniform_int_distribution(0, 40)(random);
        int distinct = std::uniform_int_distribution(1, trial % 5 == 0 ? 60 : 6)(random);
        std::vector<int> keys(static_cast<size_t>(size));
        for (int& key : keys)
            key = std::uniform_int_distribution(0, distinct - 1)(random);
        switch (trial % 4) {
        case 1: std::ranges::sort(keys); break;
        case 2: std::ranges::sort(keys, std::greater()); break;
        default: break;
        }
        std::vector<int> rank = Ranks(keys);
        ASSERT_EQ(ExchangeSortOrder(rank), ReferenceOrder(rank)) << "trial " << trial;
    }
}

TEST(ExchangeSortOrder, MatchesTheProcedureOnLargeLists)
{
    std::mt19937 random(7);
    for (int distinct : { 1, 2, 30, 400, 3000 }) {
        std::vector<int> keys(3000);
        for (int& key : keys)
            key = std::uniform_int_distribution(0, distinct - 1)(random);
        std::vector<int> rank = Ranks(keys);
        EXPECT_EQ(ExchangeSortOrder(rank), ReferenceOrder(rank)) << distinct << " distinct keys";
    }
}

} // namespace
