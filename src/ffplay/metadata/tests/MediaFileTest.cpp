/*
 * Checks that MediaFile::ReadEach hands out the right bytes for lists of extents, however they are
 * spaced, ordered or sized. Each case writes the same patterned file, records the indices visited
 * and compares the bytes received with the pattern in memory.
 */
#include "MediaFile.h"

#include "testing/TempFile.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using morvel::testing::TempFile;

namespace {

constexpr uint64_t kFileSize = 3 * MediaFile::kRunBytes;

std::vector<uint8_t> Pattern()
{
    std::vector<uint8_t> bytes(kFileSize);
    // 7 * i alone repeats every 256 bytes; the slow second term shifts it, so byte 0 is 0 and byte
    // 256 is 1, and a read that is off by 256 is noticed.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

struct ReadEachCase {
    const char* name;
    std::vector<MediaFile::Extent> extents;
    std::vector<size_t> outside; // extents that must not be visited
};

class ReadEachCases : public testing::TestWithParam<ReadEachCase> { };

// Whatever runs the extents fall into, each extent inside the file reads its own bytes, once and
// in order, and an extent reaching past the end is never handed out.
TEST_P(ReadEachCases, EachExtentInsideTheFileReadsItsBytes)
{
    const std::vector<uint8_t> bytes = Pattern();
    const TempFile temp(bytes);
    MediaFile file;
    ASSERT_TRUE(file.Open(temp.wpath()));

    const auto& extents = GetParam().extents;
    std::vector<size_t> visited;
    file.ReadEach(extents, [&](size_t i, std::span<const uint8_t> got) {
        visited.push_back(i);
        const MediaFile::Extent& e = extents[i];
        // A failed ASSERT leaves only this lambda, but it keeps the comparison below from running
        // on a wrong length.
        ASSERT_EQ(got.size(), e.size) << "extent " << i;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), bytes.begin() + ptrdiff_t(e.offset))) << "extent " << i;
    });
    std::vector<size_t> expected;
    for (size_t i = 0; i < extents.size(); ++i)
        if (std::find(GetParam().outside.begin(), GetParam().outside.end(), i) == GetParam().outside.end())
            expected.push_back(i);
    EXPECT_EQ(visited, expected);
}

std::vector<MediaFile::Extent> Adjacent(uint64_t from, size_t count, size_t size, uint64_t gap)
{
    std::vector<MediaFile::Extent> extents;
    for (size_t i = 0; i < count; ++i)
        extents.push_back({ from + i * (size + gap), size });
    return extents;
}

// The lists with nothing outside must end within the file; the longest reaches 3 + 3999 * 717 +
// 517 = 2867803. In "pastTheEnd", extent 1 ends exactly at the end and the empty extent 3 starts
// there, and both count as inside. Extent 5 would wrap: its offset plus 10 is 5 in 64 bits, so a
// plain sum would accept it.
INSTANTIATE_TEST_SUITE_P(Layouts, ReadEachCases, testing::Values(
    ReadEachCase { "adjacent", Adjacent(10, 2000, 517, 0), {} },
    ReadEachCase { "interleaved", Adjacent(0, 500, 90, 700), {} },
    ReadEachCase { "gapsWiderThanARun", Adjacent(5, 20, 100, MediaFile::kRunGap + 1), {} },
    ReadEachCase { "spanningSeveralRuns", Adjacent(3, 4000, 517, 200), {} },
    ReadEachCase { "backwardsAndOverlapping", { { 5000, 100 }, { 4000, 100 }, { 4050, 100 }, { 4050, 30 }, { 0, 0 } }, {} },
    ReadEachCase { "largerThanARun", { { 0, 10 }, { 20, size_t(MediaFile::kRunBytes) + 5 }, { 30, 10 } }, {} },
    ReadEachCase { "pastTheEnd", { { kFileSize - 200, 100 }, { kFileSize - 100, 100 }, { kFileSize - 50, 100 },
        { kFileSize, 0 }, { kFileSize + 10, 10 }, { ~uint64_t { 0 } - 4, 10 } }, { 2, 4, 5 } },
    ReadEachCase { "none", {}, {} }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
