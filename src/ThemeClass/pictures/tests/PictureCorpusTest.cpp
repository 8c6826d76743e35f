// Replays the picture fuzzer's seeds and regression inputs through the loading, as the
// fuzzer does it: each must load without fault, and every GIF seed must yield frames.
#include "PictureDriver.h"
#include "testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class PictureCorpus : public morvel::PlatformTest { };

TEST_F(PictureCorpus, EveryInputLoadsAndEveryGifSeedHasFrames)
{
    const fs::path corpus = PICTURE_FUZZ_CORPUS;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    int inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        ++inputs;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const int frames = DrivePictureLoading(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        if (entry.path().extension() == ".gif" && entry.path().parent_path().filename() != "regressions") {
            EXPECT_GT(frames, 0) << entry.path();
        }
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
