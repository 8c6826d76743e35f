/*
 * Checks the size limit of FtpReplyReader, which is fed one line at a time and reports when a
 * reply is complete. A reply that grows past the limit leaves the reader overflowed and empty, and
 * it takes no more lines until DropPartial is called.
 */
#include "net/FtpReply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morvel::net::FtpReplyReader;

constexpr size_t kMax = FtpReplyReader::kMaxReplyBytes;

// Feeds the lines; the count of replies that completed.
int Feed(FtpReplyReader& reader, const std::vector<std::string>& lines)
{
    int complete = 0;
    for (const std::string& line : lines)
        complete += reader.Add(line) ? 1 : 0;
    return complete;
}

TEST(FtpReplyReader, ARepliesSizeIsBoundedWithItsLinesJoined)
{
    // Sized so that the two-line cases land exactly on the limit or one byte above it. Line ends
    // are not counted: "200 " and kMax - 4 more bytes fill the limit although CR and LF follow.
    const std::string filler(kMax - 8, 'x');
    const struct {
        const char* name;
        std::vector<std::string> lines;
        bool fits;
    } cases[] = {
        { "one line at the limit", { "200 " + std::string(kMax - 4, 'x') + "\r\n" }, true },
        { "one line a byte over", { "200 " + std::string(kMax - 3, 'x') + "\r\n" }, false },
        // Joined by "\n", "214-" and the rest of the filler (kMax - 7 bytes) and "214 ok" make kMax.
        { "two lines at the limit", { "214-" + filler.substr(3) + "\r\n", "214 ok\r\n" }, true },
        { "two lines a byte over", { "214-" + filler.substr(2) + "\r\n", "214 ok\r\n" }, false },
        // Lines outside a reply are not kept, whatever their length.
        { "a long line outside a reply", { std::string(2 * kMax, 'x') + "\r\n", "200 ok\r\n" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FtpReplyReader reader;
        EXPECT_EQ(Feed(reader, c.lines), c.fits ? 1 : 0);
        EXPECT_EQ(reader.Overflowed(), !c.fits);
        if (c.fits)
            EXPECT_LE(reader.Last().size(), kMax);
        else
            EXPECT_EQ(reader.Last(), "");
    }
}

TEST(FtpReplyReader, AnOverflowRefusesEveryLineUntilANewStart)
{
    FtpReplyReader reader;
    ASSERT_TRUE(reader.Add("230 logged in\r\n"));
    // Each line adds 54 bytes and a joining line feed, so 2000 rounds offer about 110,000 bytes.
    // The bound lets the test fail, not hang, if the reader never overflows.
    for (int i = 0; i < 2000 && !reader.Overflowed(); ++i)
        reader.Add("214-more help, line after line, and never the last one\r\n");
    ASSERT_TRUE(reader.Overflowed());
    EXPECT_EQ(reader.Last(), "") << "no stale reply stands for the broken one";
    // This line would normally complete the 214 reply; after an overflow it must not.
    EXPECT_FALSE(reader.Add("214 end\r\n"));
    reader.DropPartial();
    EXPECT_FALSE(reader.Overflowed());
    EXPECT_TRUE(reader.Add("200 ok\r\n"));
    EXPECT_EQ(reader.Last(), "200 ok");
}

} // namespace
