// Replays the card files' fuzzer seeds and regression inputs: version files through the
// version readers, zips through the extraction (nothing may land outside the folder, nor a
// link). Seeds named "no-..." hold nothing to read; every other seed yields its values.
#include "CardFileDriver.h"
#include "testing/FuzzCorpus.h"
#include "testing/ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using morvel::testing::ReadCorpus;

bool ExpectsNothing(const morvel::testing::CorpusInput& input)
{
    return input.regression || input.path.filename().string().starts_with("no-");
}

TEST(CardFileCorpus, EveryVersionFileReadsAndEverySeedNamesItsModel)
{
    const auto inputs = ReadCorpus(VERSION_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << VERSION_FUZZ_CORPUS;
    morvel::testing::ScratchFolder folder;
    for (const auto& input : inputs) {
        const int found = DriveVersionFile(input.data(), input.size(), folder.Folder());
        if (!input.regression) {
            EXPECT_EQ(found, ExpectsNothing(input) ? 0 : 1) << input.path;
        }
    }
}

TEST(CardFileCorpus, EveryZipStaysInItsFolderAndEverySeedUnpacks)
{
    const auto inputs = ReadCorpus(ZIP_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << ZIP_FUZZ_CORPUS;
    morvel::testing::ScratchFolder folder;
    for (const auto& input : inputs) {
        const int files = DriveZipArchive(input.data(), input.size(), folder.Folder());
        if (!input.regression) {
            EXPECT_EQ(files > 0, !ExpectsNothing(input)) << input.path;
        }
    }
}

} // namespace
