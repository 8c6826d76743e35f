// Replays the settings files fuzzer's seeds and regression inputs through info.ini's and the map
// service's readers: each reads without fault or a value that breaks their rules, and every
// seed changes some value from its default.
#include "SettingsFileDriver.h"
#include "testing/FuzzCorpus.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsFileCorpus, EveryFileReadsAndEverySeedChangesAValue)
{
    const auto inputs = morvel::testing::ReadCorpus(SETTINGS_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << SETTINGS_FUZZ_CORPUS;
    morvel::testing::ScratchFolder folder;
    for (const auto& input : inputs) {
        const int changed = DriveSettingsFiles(input.data(), input.size(), folder.Folder());
        if (!input.regression) {
            EXPECT_GT(changed, 0) << input.path;
        }
    }
}

} // namespace
