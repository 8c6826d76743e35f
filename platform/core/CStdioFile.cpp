/*
 * Adds buffered, decoded text lines to CFile. FillBuffer reads chunks into m_readAhead, ReadString
 * cuts lines from it at m_next, and the buffer overload hands out a decoded line in pieces through
 * m_pending. The descriptor therefore usually stands past the reader, and Read, Write, Seek and
 * GetPosition must each allow for the unread bytes.
 */
#include "core/CStdioFile.h"

#include "core/LastError.h"
#include "core/Utf.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kReadChunk = 64 * 1024;
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

} // namespace

BOOL CStdioFile::Open(LPCWSTR fileName, UINT openFlags, CFileException* error)
{
    Close();
    if (!CFile::Open(fileName, openFlags, error))
        return FALSE;
    // Set after CFile::Open has succeeded; Close leaves this mode alone.
    m_text = !(openFlags & typeBinary);
    return TRUE;
}

void CStdioFile::Close()
{
    CFile::Close();
    m_readAhead.clear();
    m_next = 0;
    m_pending.clear();
    m_atStart = true;
    m_encoding = morvel::TextEncoding::Utf8;
}

bool CStdioFile::FillBuffer()
{
    // Consumed bytes are dropped and unread ones move to the front, so the new chunk follows them
    // directly.
    m_readAhead.erase(0, m_next);
    m_next = 0;
    size_t kept = m_readAhead.size();
    m_readAhead.resize(kept + kReadChunk);
    UINT got = CFile::Read(m_readAhead.data() + kept, static_cast<UINT>(kReadChunk));
    m_readAhead.resize(kept + got);
    // CFile::Read fills the whole chunk unless the file ends or fails, so the mark cannot be split
    // by a short read.
    if (m_atStart && std::string_view(m_readAhead).starts_with(kUtf8Bom))
        m_next = kUtf8Bom.size();
    m_atStart = false;
    return got > 0;
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    if (!IsOpen())
        return FALSE;
    std::string bytes;
    bool any = false;
    // A line longer than one chunk gathers in bytes over several rounds. An empty line still sets
    // any, which separates it from the end of the file.
    for (;;) {
        if (m_next >= m_readAhead.size()) {
            FillBuffer();
            if (m_next >= m_readAhead.size())
                break;
        }
        const char* begin = m_readAhead.data() + m_next;
        size_t available = m_readAhead.size() - m_next;
        const void* newline = std::memchr(begin, '\n', available);
        size_t take = newline ? static_cast<size_t>(static_cast<const char*>(newline) - begin) : available;
        bytes.append(begin, take);
        any = true;
        m_next += take;
        if (newline) {
            ++m_next;
            if (m_text && !bytes.empty() && bytes.back() == '\r')
                bytes.pop_back();
            line = CString(morvel::DecodeTextLine(bytes, m_encoding));
            m_lineEnded = true;
            return TRUE;
        }
    }
    // After a read error the partial line is withheld rather than passed off as a last line.
    if (!any || ReadFailed())
        return FALSE;
    line = CString(morvel::DecodeTextLine(bytes, m_encoding));
    m_lineEnded = false;
    return TRUE;
}

LPWSTR CStdioFile::ReadString(LPWSTR buffer, UINT maxChars)
{
    if (!buffer || maxChars == 0)
        return nullptr;
    if (m_pending.empty()) {
        CString line;
        if (!ReadString(line))
            return nullptr;
        m_pending = line.str();
        if (m_lineEnded)
            m_pending += L'\n';
    }
    // One place is kept for the terminator: "hello\n" with maxChars 4 comes out as "hel", then
    // "lo\n".
    size_t count = std::min<size_t>(m_pending.size(), maxChars - 1);
    std::copy_n(m_pending.data(), count, buffer);
    buffer[count] = L'\0';
    m_pending.erase(0, count);
    return buffer;
}

BOOL CStdioFile::WriteString(LPCWSTR text)
{
    if (!text)
        return morvel::FailWith(ERROR_INVALID_PARAMETER);
    std::string bytes = morvel::WideToUtf8(text);
    if (m_text) {
        size_t newlines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (newlines) {
            std::string crlf;
            crlf.reserve(bytes.size() + newlines);
            for (char c : bytes) {
                if (c == '\n')
                    crlf += '\r';
                crlf += c;
            }
            bytes.swap(crlf);
        }
    }
    return Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    if (!buffer)
        return 0;
    auto* out = static_cast<char*>(buffer);
    // Read-ahead bytes come first, and only the remainder is asked of the descriptor.
    size_t fromAhead = std::min<size_t>(count, m_readAhead.size() - m_next);
    std::memcpy(out, m_readAhead.data() + m_next, fromAhead);
    m_next += fromAhead;
    m_pending.clear();
    return static_cast<UINT>(fromAhead) + CFile::Read(out + fromAhead, count - static_cast<UINT>(fromAhead));
}

BOOL CStdioFile::Write(const void* buffer, UINT count)
{
    // Without this the bytes would land after the read-ahead, not where the reader stands.
    DropReadAhead();
    m_atStart = false;
    return CFile::Write(buffer, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    // A relative seek is made absolute, as the descriptor's own position is too far on.
    if (from == current) {
        offset += static_cast<LONGLONG>(GetPosition());
        from = begin;
    }
    m_readAhead.clear();
    m_next = 0;
    m_pending.clear();
    ULONGLONG at = CFile::Seek(offset, from);
    // Back at zero, the next fill must skip the byte-order mark again.
    m_atStart = at == 0;
    return at;
}

ULONGLONG CStdioFile::GetPosition() const
{
    // With 10 bytes fetched and 4 consumed, 10 - (10 - 4) gives 4.
    return CFile::GetPosition() - (m_readAhead.size() - m_next);
}

void CStdioFile::DropReadAhead()
{
    // If everything was consumed, the descriptor already stands at the reader and no seek is
    // needed.
    if (m_next < m_readAhead.size())
        Seek(0, current);
    m_readAhead.clear();
    m_next = 0;
    m_pending.clear();
}
