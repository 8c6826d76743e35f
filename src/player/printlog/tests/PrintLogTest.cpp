// The log writer: file names and line prefixes from the local time, UTF-16LE lines appended to
// today's file, nested measurements closed newest first.
#include "PrintLog.h"

#include "testing/PlatformTest.h"
#include "testing/TempFile.h"

#include <fstream>
#include <iterator>

namespace morvel::testing {
namespace {

// Each test gets its own temporary folder and a writer aimed at it, then checks what that writer
// put on disk by reading the file back.
class PrintLogTest : public PlatformTest {
protected:
    // Today's log as UTF-16 code units.
    std::u16string ReadLog() const
    {
        SYSTEMTIME now {};
        GetLocalTime(&now);
        // The name is worked out again from the clock at reading time. A file that was never
        // created reads as no bytes, so the result is an empty string.
        std::ifstream in(m_folder.folder() / morvel::WideToUtf8(CPrintLog::LogFileName(now).GetString()),
            std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::u16string units;
        // The low byte comes first: the bytes 41 00 become 0x0041. The bound i + 1 leaves out an
        // odd last byte.
        for (size_t i = 0; i + 1 < bytes.size(); i += 2)
            units.push_back(char16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        return units;
    }
    // The messages of the log's lines, without their time prefixes.
    std::vector<std::u16string> Messages() const
    {
        std::vector<std::u16string> messages;
        const std::u16string log = ReadLog();
        for (size_t start = 0; start < log.size();) {
            const size_t end = log.find(u"\r\n", start);
            const std::u16string line = log.substr(start, end - start);
            // The first " : " ends the time prefix, which holds no earlier one, so a message
            // containing " : " itself comes through whole.
            messages.push_back(line.substr(line.find(u" : ") + 3));
            // Without a closing CR LF, end is npos: substr has then taken the rest of the log, and
            // moving start to the size ends the loop.
            start = end == std::u16string::npos ? log.size() : end + 2;
        }
        return messages;
    }

    TempFile m_folder;
    // Must stay declared after m_folder, since its initialiser reads the folder and members are
    // built in declaration order.
    CPrintLog m_log { CString(m_folder.folder().wstring().c_str()) };
};

TEST(PrintLogNames, FileNameAndPrefixComeFromTheLocalTime)
{
    // SYSTEMTIME puts the day of the week before the day of the month: 5 is Friday and 1 is the
    // day, hence 20240301.
    const SYSTEMTIME time { 2024, 3, 5, 1, 9, 5, 7, 42 };
    EXPECT_EQ(CPrintLog::LogFileName(time), CString(L"log20240301.log"));
    EXPECT_EQ(CPrintLog::LinePrefix(time), CString(L"2024-03-01 09:0507.042 : ")); // no colon before the seconds
}

TEST(PrintLogNames, ElapsedTimesReadAsSecondsMillisecondsMicroseconds)
{
    // 2345678 microseconds split into 2 s, 345 ms and 678 us. The next case, 5, shows that both
    // fractional groups are padded to three digits.
    EXPECT_EQ(CPrintLog::PerformanceLine(2345678, L"A", L"X"),
        CString(L"PERFORMANCE elapse: 2.345 678 sec(s), START MSG = A, STOP MSG = X"));
    EXPECT_EQ(CPrintLog::PerformanceLine(5, L"", L""),
        CString(L"PERFORMANCE elapse: 0.000 005 sec(s), START MSG = , STOP MSG = "));
}

TEST_F(PrintLogTest, LinesAppendAsUtf16WithoutByteOrderMark)
{
    m_log.Write(L"first %d", 1);
    // The car lies above U+FFFF, so the file must hold it as the surrogate pair D83D DE97, which
    // is what the u"" literal expects.
    m_log.Write(L"%s", L"영상 \U0001F697");
    const std::u16string log = ReadLog();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0], u'\xFEFF');
    EXPECT_EQ(log.substr(4, 1), u"-"); // "yyyy-" starts the first line
    EXPECT_EQ(Messages(), (std::vector<std::u16string> { u"first 1", u"영상 \U0001F697" }));
    EXPECT_EQ(log.substr(log.size() - 2), u"\r\n");
}

TEST_F(PrintLogTest, MeasurementsNestAndEachStopClosesTheNewestStart)
{
    // Neither a stop with nothing open nor an unknown kind may log a line or disturb the open
    // starts. The count of two messages below checks both.
    m_log.Performance(1, L"stop without a start");
    m_log.Performance(0, L"A");
    m_log.Performance(0, L"B");
    m_log.Performance(2, L"no such kind");
    m_log.Performance(1, L"X");
    // A null text is accepted and logged as an empty stop message; this stop closes A, as B is
    // already gone.
    m_log.Performance(1, nullptr);
    m_log.Performance(1, L"nothing left open");
    const std::vector<std::u16string> messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find(u"START MSG = B, STOP MSG = X"), std::u16string::npos);
    // "START MSG = A, STOP MSG = " is 26 characters long, so this compares the very end of the
    // line.
    EXPECT_EQ(messages[1].substr(messages[1].size() - 26), u"START MSG = A, STOP MSG = ");
    EXPECT_EQ(messages[0].rfind(u"PERFORMANCE elapse: ", 0), 0u);
}

TEST_F(PrintLogTest, ALongMessageIsCutToItsBuffer)
{
    m_log.Write(L"%s", std::wstring(5000, L'x').c_str());
    const std::vector<std::u16string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    // 1024 less CR, LF and one more place leaves 1021. The time prefix is not counted against that
    // limit.
    EXPECT_EQ(messages[0], std::u16string(1021, u'x'));
}

TEST_F(PrintLogTest, WithTheClockFixedEveryByteIsKnown)
{
    const SYSTEMTIME fixed { 2024, 3, 5, 1, 9, 5, 7, 42 };
    morvel::SetLocalTimeOverride(fixed);
    morvel::SetPerformanceCounterOverride(1'000'000'000);
    m_log.Performance(0, L"A");
    // The counter advances by 2'345'678'000 and the line must read 2.345 678 seconds, so the
    // overridden counter runs at a thousand million ticks per second.
    morvel::SetPerformanceCounterOverride(3'345'678'000);
    m_log.Performance(1, L"X");
    m_log.Write(L"done");
    morvel::SetPerformanceCounterOverride(std::nullopt);
    std::ifstream in(m_folder.folder() / "log20240301.log", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    morvel::SetLocalTimeOverride(std::nullopt);
    const std::u16string expected = u"2024-03-01 09:0507.042 : PERFORMANCE elapse: 2.345 678 sec(s), START MSG = A, STOP MSG = X\r\n"
                                    u"2024-03-01 09:0507.042 : done\r\n";
    // Splitting each unit by hand, low byte first, keeps the expected bytes independent of the
    // host's byte order.
    std::string utf16le;
    for (char16_t unit : expected) {
        utf16le.push_back(static_cast<char>(unit & 0xFF));
        utf16le.push_back(static_cast<char>(unit >> 8));
    }
    EXPECT_EQ(bytes, utf16le);
}

TEST(PrintLogFolder, AFolderThatCannotBeWrittenLosesTheLineQuietly)
{
    CPrintLog log(CString(L"/nonexistent/morvel-log"));
    log.Write(L"lost");
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/morvel-log"));
}

TEST(PrintLogFolder, TheDefaultFolderIsTheProgramsOwn)
{
    wchar_t program[MAX_PATH] {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring path(program);
    EXPECT_EQ(std::wstring(CPrintLog().GetLogFolder().GetString()), path.substr(0, path.rfind(L'/')));
}

} // namespace
} // namespace morvel::testing
