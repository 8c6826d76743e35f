#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace enhance {

// A pixel's three channels in the 16-bit lanes of one 64-bit word, so that one multiply
// and one add serve all three. As long as each lane's final value lies in [0, 65535],
// no lane carries into the next, and arithmetic modulo 2^64 lands on the exact lanes even
// when single terms are negative. The fourth lane belongs to the next pixel: it is read
// as junk, whose carries only go upward, and the next pixel's store overwrites it.
static_assert(std::endian::native == std::endian::little);

inline std::uint64_t loadLanes(const std::uint16_t* pixel)
{
    std::uint64_t word;
    std::memcpy(&word, pixel, sizeof word);
    return word;
}

inline void storeLanes(std::uint16_t* pixel, std::uint64_t word)
{
    std::memcpy(pixel, &word, sizeof word);
}

// `value` in each of the three channel lanes.
constexpr std::uint64_t inChannelLanes(int value)
{
    return std::uint64_t(value) * 0x0000'0001'0001'0001u;
}

// A signed weight as the word factor that scales every lane by it.
constexpr std::uint64_t laneFactor(int weight)
{
    return std::uint64_t(std::int64_t(weight));
}

}
