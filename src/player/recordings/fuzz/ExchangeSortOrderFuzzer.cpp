// Checks the fast exchange-sort order against the procedure itself: each input byte is one
// record, its low bits the record's key, so ties are the rule rather than the exception.
#include "ExchangeSortOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096)
        return 0;
    std::vector<int> keys(data, data + size);
    for (int& key : keys)
        key &= 7;
    std::vector<int> distinct = keys;
    std::ranges::sort(distinct);
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<int> rank(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        rank[i] = static_cast<int>(std::ranges::lower_bound(distinct, keys[i]) - distinct.begin());

    std::vector<int> expected(rank.size());
    std::iota(expected.begin(), expected.end(), 0);
    for (size_t last = expected.size(); last-- > 1;) {
        for (size_t c = 1; c <= last; ++c) {
            if (rank[static_cast<size_t>(expected[0])] > rank[static_cast<size_t>(expected[c])])
                std::swap(expected[0], expected[c]);
        }
        std::swap(expected[0], expected[last]);
    }
    if (ExchangeSortOrder(rank) != expected)
        __builtin_trap();
    return 0;
}
