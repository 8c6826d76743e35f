// The order the recording list's sort leaves, computed in O(n log^2 n).
//
// The sort is defined by an exchange procedure: a pass over the range exchanges the contents
// of the first node and of each later node for which compare(first, node) holds, then those
// of the first and the last node; the range loses its last node and the next pass begins. Records of equal rank end in an order that depends on every exchange, and the
// play list shows that order, so it is reproduced here exactly, without the n passes.
#pragma once

#include <span>
#include <vector>

// rank[i]: extraction rank of the record at position i (0 leaves the range first and ends
// last; equal ranks are ties). Returns the original positions in their final order.
std::vector<int> ExchangeSortOrder(std::span<const int> rank);
