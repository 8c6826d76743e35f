// Replays the fuzzers' seed and regression inputs through every parser: each must load
// without fault, and the seeds, being real layouts, must be understood.
#include "KGPSData.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(FuzzCorpus, EveryInputLoadsAndEverySeedIsUnderstood)
{
    const fs::path corpus = METADATA_FUZZ_CORPUS;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    size_t inputs = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        ++inputs;
        for (unsigned kind = 0; kind < 4; ++kind) {
            const auto parser = CreateSimpleParser(kind);
            parser->Parse(entry.path().wstring().c_str());
        }
        KGPSData2 data;
        const int active = data.Load(CString(entry.path().wstring()));
        if (entry.path().parent_path().filename() != "regressions") {
            EXPECT_GE(active, 0) << entry.path();
        }
    }
    EXPECT_GT(inputs, 0u);
}
