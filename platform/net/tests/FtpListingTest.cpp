/*
 * Checks the reading of FTP LIST output, first line by line in the Unix and DOS layouts, then as a
 * whole reply. Each call is given a fixed current date, because Unix lines often leave out the
 * year and the result would otherwise change with the clock.
 */
#include "net/FtpListing.h"

#include <gtest/gtest.h>

namespace {

using morvel::net::ParseListLine;
using morvel::net::ParseListing;

// 15 June 2026, 12:00. Jun 02 therefore falls in 2026, while Dec 24 would lie ahead and becomes
// 2025.
const SYSTEMTIME kToday { 2026, 6, 0, 15, 12, 0, 0, 0 };

TEST(FtpListing, UnixAndDosLines)
{
    struct Case {
        const char* line;
        const char* name;
        uint64_t size;
        bool folder;
        int year, month, day, hour, minute;
    };
    const Case cases[] = {
        { "-rw-r--r--   1 owner    group      300000 Jun 02 08:27 a.zip", "a.zip", 300000, false, 2026, 6, 2, 8, 27 },
        { "drwxr-xr-x   2 owner    group        4096 Jan 01  2020 fw", "fw", 4096, true, 2020, 1, 1, 0, 0 },
        // A date after today without a year is last year's.
        { "-rw-r--r--   1 owner    group           5 Dec 24 23:59 late.bin", "late.bin", 5, false, 2025, 12, 24, 23, 59 },
        // No group column; a name with blanks keeps them.
        { "-rw-r--r-- 1 owner 12 Mar 3 10:00 two  words.txt", "two  words.txt", 12, false, 2026, 3, 3, 10, 0 },
        { "lrwxrwxrwx   1 owner    group          11 Jun 01 10:00 latest -> fw/a.zip", "latest", 11, false, 2026, 6, 1, 10, 0 },
        { "-rw-r--r--   1 owner    group  5000000000 Jun 01 10:00 big.bin\r", "big.bin", 5000000000ull, false, 2026, 6, 1, 10, 0 },
        { "01-17-24  09:30PM       <DIR>          Firmware Files", "Firmware Files", 0, true, 2024, 1, 17, 21, 30 },
        { "12-31-1999  12:05AM              123456 old.zip", "old.zip", 123456, false, 1999, 12, 31, 0, 5 },
        { "-rw-r--r--   1 owner    group          7 Jun 01 10:00 \xED\x95\x9C.bin", "\xED\x95\x9C.bin", 7, false, 2026, 6, 1, 10, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto entry = ParseListLine(c.line, kToday);
        // Has to end the test on failure, since the checks below dereference the entry.
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->size, c.size);
        EXPECT_EQ(entry->folder, c.folder);
        EXPECT_EQ(entry->modified.wYear, c.year);
        EXPECT_EQ(entry->modified.wMonth, c.month);
        EXPECT_EQ(entry->modified.wDay, c.day);
        EXPECT_EQ(entry->modified.wHour, c.hour);
        EXPECT_EQ(entry->modified.wMinute, c.minute);
    }
}

TEST(FtpListing, MalformedLinesYieldNothing)
{
    // Most of these are one field away from a valid line: a size of xyz, month Foo, day 99, month
    // 13 or hour xx. One bad field rejects the line instead of yielding a partly filled entry.
    for (const char* line : { "", "total 12", "-rw-r--r-- 1 owner group xyz Jun 01 10:00 a", "garbage line here",
             "-rw-r--r-- 1 owner group 5 Foo 01 10:00 a", "-rw-r--r-- 1 owner group 5 Jun 99 10:00 a",
             "13-45-24  09:30PM  12 a", "01-17-24  xx:30PM  12 a", "drwx" }) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ParseListLine(line, kToday).has_value());
    }
}

TEST(FtpListing, WholeReplySkipsWhatItCannotRead)
{
    // The last line has no line end and must still be read; the total and the nonsense line are
    // skipped without ending the parse.
    const auto entries = ParseListing("total 2\r\n"
                                      "-rw-r--r-- 1 o g 1 Jun 01 10:00 one\r\n"
                                      "nonsense\r\n"
                                      "-rw-r--r-- 1 o g 2 Jun 01 10:00 two",
        kToday);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "one");
    EXPECT_EQ(entries[1].size, 2u);
}

} // namespace
