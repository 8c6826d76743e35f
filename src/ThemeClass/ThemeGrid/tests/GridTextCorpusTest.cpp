// Replays the grid text fuzzer's seeds and regression inputs through the grid's loader: each
// must load or be refused without fault, and every seed loads rows.
#include "GridTextDriver.h"
#include "testing/FuzzCorpus.h"
#include "testing/PlatformTest.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

class GridTextCorpus : public morvel::PlatformTest { };

TEST_F(GridTextCorpus, EveryFileLoadsAndEverySeedHasRows)
{
    const auto inputs = morvel::testing::ReadCorpus(GRID_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << GRID_FUZZ_CORPUS;
    morvel::testing::ScratchFolder folder;
    GridTextHost host;
    for (const auto& input : inputs) {
        const int rows = DriveGridTextFile(input.data(), input.size(), folder.Folder(), host);
        if (!input.regression) {
            EXPECT_GT(rows, 0) << input.path;
        }
    }
}

} // namespace
