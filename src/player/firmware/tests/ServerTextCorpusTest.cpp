// Replays the server text fuzzers' seeds and regression inputs: FTP listings, FTP replies and
// firmware pages, each through its reader without fault. Every listing seed yields entries,
// every reply seed replies, and every page seed but the "no-..." ones the marker's line.
#include "ServerTextDriver.h"
#include "testing/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace {

using morvel::testing::ReadCorpus;

TEST(ServerTextCorpus, EveryInputReadsAndEverySeedYields)
{
    struct Target {
        const char* folder;
        int (*drive)(const uint8_t*, size_t);
    } targets[] = {
        { LISTING_FUZZ_CORPUS, DriveFtpListing },
        { REPLY_FUZZ_CORPUS, DriveFtpReplies },
        { PAGE_FUZZ_CORPUS, DriveFirmwarePage },
    };
    for (const Target& target : targets) {
        const auto inputs = ReadCorpus(target.folder);
        ASSERT_FALSE(inputs.empty()) << target.folder;
        for (const auto& input : inputs) {
            const int yielded = target.drive(input.data(), input.size());
            if (!input.regression) {
                EXPECT_EQ(yielded > 0, !input.path.filename().string().starts_with("no-")) << input.path;
            }
        }
    }
}

} // namespace
