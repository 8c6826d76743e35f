// Replays the user-data fuzzer's seeds and regression inputs through the scan and the record
// parser: each must pass without fault, and each seed but the "no-record" ones yields records.
#include "SeiDriver.h"
#include "testing/FuzzCorpus.h"

#include <gtest/gtest.h>

namespace {

TEST(SeiCorpus, EveryPacketScansAndEverySeedHoldsRecords)
{
    const auto inputs = morvel::testing::ReadCorpus(SEI_FUZZ_CORPUS);
    ASSERT_FALSE(inputs.empty()) << SEI_FUZZ_CORPUS;
    for (const auto& input : inputs) {
        const int records = DriveSeiPacket(input.data(), input.size());
        if (!input.regression && !input.path.filename().string().starts_with("no-record")) {
            EXPECT_GT(records, 0) << input.path;
        }
    }
}

} // namespace
