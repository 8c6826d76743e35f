// Replays the picture fuzzer's seeds and regression inputs through the loading, as the
// fuzzer does it: each must load without fault, and every GIF seed must yield frames.
#include "PictureDriver.h"
#include "testing/FuzzCorpus.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class PictureCorpus : public morvel::PlatformTest { };

TEST_F(PictureCorpus, EveryInputLoadsAndEveryGifSeedHasFrames)
{
    const auto inputs = morvel::testing::ReadCorpus(PICTURE_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << PICTURE_FUZZ_CORPUS;
    for (const auto& input : inputs) {
        const int frames = DrivePictureLoading(input.data(), input.size());
        if (input.path.extension() == ".gif" && !input.regression) {
            EXPECT_GT(frames, 0) << input.path;
        }
    }
}

} // namespace
