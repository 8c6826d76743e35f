// The order in which the list's exchange sort leaves its records, computed in O(n log² n).
//
// The sort (CFileManage::Sort) runs passes over a shrinking range: each pass carries the
// record that comes first in extraction order into the range's first node by exchanges, then
// exchanges first and last node, and the range loses its last node. Records of equal rank
// end in an order that depends on every exchange, so it is reproduced here exactly without
// running the n passes.
#pragma once

#include <span>
#include <vector>

// rank[i]: extraction rank of the record at position i (0 leaves the range first and ends
// last; equal ranks are ties). Returns the original positions in their final order.
std::vector<int> ExchangeSortOrder(std::span<const int> rank);
