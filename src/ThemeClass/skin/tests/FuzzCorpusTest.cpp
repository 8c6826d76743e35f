// Replays the skin fuzzer's seeds and regression inputs through the readers: each must read
// without fault, and the seeds, being real skins, must yield keys.
#include "FixtureSkin.h"
#include "SkinIniDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(SkinIniCorpus, EveryInputReadsAndEverySeedHasKeys)
{
    const fs::path corpus = SKIN_FUZZ_CORPUS;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    skin::testing::ScratchFolder folder;
    int inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        ++inputs;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const int keys = DriveSkinReaders(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), folder.Folder());
        if (entry.path().parent_path().filename() != "regressions") {
            EXPECT_GT(keys, 0) << entry.path();
        }
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
