/*
 * Assembles server replies line by line: text gathers in m_partial and moves to m_last once the
 * closing line arrives. Lines that do not begin with a digit count only while a reply is open.
 */
#include "net/FtpReply.h"

#include <cctype>

namespace morvel::net {

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool IsReplyEnd(std::string_view line)
{
    return line.size() >= 3 && IsDigit(line[0]) && IsDigit(line[1]) && IsDigit(line[2]) && (line.size() == 3 || line[3] == ' ');
}

} // namespace

bool FtpReplyReader::Add(std::string_view line)
{
    if (m_overflowed)
        return false;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const bool replyLine = line.size() >= 3 && IsDigit(line[0]);
    if (m_partial.empty() && !replyLine)
        return false;
    const size_t joined = m_partial.empty() ? line.size() : m_partial.size() + 1 + line.size();
    if (joined > kMaxReplyBytes) {
        m_overflowed = true;
        // The swap frees the buffer, where clear() could keep its capacity.
        std::string().swap(m_partial);
        m_last.clear();
        return false;
    }
    if (!m_partial.empty())
        m_partial += '\n';
    m_partial.append(line);
    // After "211-Features" only a line such as "211 End" closes the reply; "220 x" is kept as
    // text. Equal sizes mean that this line is the whole reply.
    if (!IsReplyEnd(line) || (m_partial.size() != line.size() && m_partial.compare(0, 3, line.substr(0, 3)) != 0))
        return false;
    m_last = std::move(m_partial);
    m_partial.clear();
    return true;
}

bool IsPositiveReply(std::string_view reply)
{
    return !reply.empty() && reply[0] >= '1' && reply[0] <= '3';
}

} // namespace morvel::net
