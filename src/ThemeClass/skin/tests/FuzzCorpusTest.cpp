// Replays the skin fuzzer's seeds and regression inputs through the readers: each must read
// without fault, and the seeds, being real skins, must yield keys.
#include "FixtureSkin.h"
#include "SkinIniDriver.h"
#include "testing/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace {

TEST(SkinIniCorpus, EveryInputReadsAndEverySeedHasKeys)
{
    const auto inputs = morvel::testing::ReadCorpus(SKIN_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << SKIN_FUZZ_CORPUS;
    skin::testing::ScratchFolder folder;
    for (const auto& input : inputs) {
        const int keys = DriveSkinReaders(input.data(), input.size(), folder.Folder());
        if (!input.regression) {
            EXPECT_GT(keys, 0) << input.path;
        }
    }
}

} // namespace
