/*
 * Appends time-stamped lines to a log file named by the local date, and measures the time between
 * paired start and stop calls. At a start, Performance pushes a counter and a text on two parallel
 * arrays; a stop takes the newest pair, so measurements can nest, and logs the elapsed time.
 * WriteMessage opens and closes the file for each message, so a new day moves to a new file by
 * itself.
 */
#include "PrintLog.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr size_t kMessageCharacters = 1024; // with CR LF and the terminating zero

CString ProgramFolder()
{
    wchar_t path[MAX_PATH] {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring_view program(path);
    const size_t separator = morvel::LastSeparator(program);
    // Without a separator the length is 0 and the folder is empty; "/opt/app/player" gives
    // "/opt/app".
    return CString(std::wstring(program.substr(0, separator == std::wstring_view::npos ? 0 : separator)).c_str());
}

// Appends the text's UTF-16 code units, without a terminating zero.
void AppendUtf16(std::FILE* file, std::wstring_view text)
{
    const std::u16string units = morvel::WideToUtf16(text);
    std::string bytes;
    bytes.reserve(units.size() * 2);
    // Low byte first, whatever the machine's own order: the letter A, 0x0041, is written as 41 00.
    for (char16_t unit : units) {
        bytes.push_back(char(unit & 0xFF));
        bytes.push_back(char(unit >> 8));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
}

} // namespace

CPrintLog::CPrintLog() : CPrintLog(ProgramFolder()) { }

CPrintLog::CPrintLog(const CString& folder) : m_strLogFolder(folder)
{
    TRACE(L"%s\n", m_strLogFolder.GetString());
}

CPrintLog::~CPrintLog()
{
    m_arrStartCounter.RemoveAll();
    m_arrStartMsg.RemoveAll();
    m_strLogFolder.Empty();
}

CString CPrintLog::LogFileName(const SYSTEMTIME& time)
{
    CString name;
    name.Format(L"log%04d%02d%02d.log", time.wYear, time.wMonth, time.wDay);
    return name;
}

CString CPrintLog::LinePrefix(const SYSTEMTIME& time)
{
    CString prefix;
    prefix.Format(L"%04d-%02d-%02d %02d:%02d%02d.%03d : ", time.wYear, time.wMonth, time.wDay, time.wHour,
        time.wMinute, time.wSecond, time.wMilliseconds);
    return prefix;
}

CString CPrintLog::PerformanceLine(int64_t microseconds, const wchar_t* start, const wchar_t* stop)
{
    CString line;
    // For 1234567 microseconds the parts are 1, 234 and 567, printed as "1.234 567 sec(s)".
    line.Format(L"PERFORMANCE elapse: %d.%03d %03d sec(s), START MSG = %s, STOP MSG = %s",
        int(microseconds / 1000000), int(microseconds % 1000000 / 1000), int(microseconds % 1000), start, stop);
    return line;
}

void CPrintLog::WriteMessage(const std::wstring& message)
{
    SYSTEMTIME now {};
    GetLocalTime(&now);
    const std::wstring path = morvel::JoinPath(m_strLogFolder.GetString(), LogFileName(now).GetString());

    // Three places are kept back for CR, LF and the zero, so at most 1021 characters of the
    // message are written; the prefix is not counted.
    std::wstring line = message.substr(0, kMessageCharacters - 3);
    line += L"\r\n";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(morvel::NativePath(path).c_str(), "ab"), std::fclose);
    // When the file cannot be opened the message is dropped and the caller is not told.
    if (!file)
        return;
    AppendUtf16(file.get(), LinePrefix(now).GetString());
    AppendUtf16(file.get(), line);
}

void CPrintLog::Performance(int kind, const wchar_t* text)
{
    const wchar_t* message = text ? text : L"";
    if (kind == 0) {
        LARGE_INTEGER start {};
        QueryPerformanceCounter(&start);
        m_arrStartCounter.Add(start);
        m_arrStartMsg.Add(CString(message));
        return;
    }
    // Other kinds, and a stop with no start waiting, log nothing.
    if (kind != 1 || m_arrStartCounter.GetSize() == 0)
        return;
    const INT_PTR newest = m_arrStartCounter.GetUpperBound();
    LARGE_INTEGER now {};
    LARGE_INTEGER frequency {};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    const int64_t elapsed = now.QuadPart - m_arrStartCounter[newest].QuadPart;
    // 128 bits: with a nanosecond counter the 64-bit product overflows after two and a half hours.
    const int64_t microseconds
        = frequency.QuadPart > 0 ? int64_t(__int128(elapsed) * 1000000 / frequency.QuadPart) : 0;
    // Passed as an argument so that a percent sign in either text is not taken as a format. The
    // pair is removed only afterwards, as this line still reads the start text.
    Write(L"%s", PerformanceLine(microseconds, m_arrStartMsg[newest].GetString(), message).GetString());
    m_arrStartCounter.RemoveAt(newest);
    m_arrStartMsg.RemoveAt(newest);
}
