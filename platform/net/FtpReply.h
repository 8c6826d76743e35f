// The FTP server's replies, assembled from the lines libcurl hands over: a reply is one line
// "ddd text", or the lines from "ddd-text" up to the line "ddd text" that ends it with the same
// code ddd.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvel::net {

class FtpReplyReader {
public:
    // The most one reply may hold, its lines joined: far more than the longest answer a server
    // gives to the commands we send (a HELP or FEAT of some dozens of lines), and a bound on what
    // a broken or hostile server that never ends its reply can make us keep.
    static constexpr size_t kMaxReplyBytes = 64 * 1024;

    // One line, with or without its line break. A line that starts no reply (libcurl's own
    // header lines) is skipped. True when the line ended a reply, which Last() then holds.
    // A reply that would grow past kMaxReplyBytes is dropped and the reader overflows.
    bool Add(std::string_view line);
    // True once a reply grew too long: every line is then refused until DropPartial().
    bool Overflowed() const { return m_overflowed; }
    // Forgets a reply received in part (and an overflow), as when a new transfer starts.
    void DropPartial()
    {
        m_partial.clear();
        m_overflowed = false;
    }
    void ClearLast() { m_last.clear(); }
    // The latest complete reply, every line of it joined by "\n", without the final line end;
    // empty after an overflow.
    const std::string& Last() const { return m_last; }

private:
    std::string m_partial;
    std::string m_last;
    bool m_overflowed { false };
};

// A reply of the positive kinds: 1xx, 2xx and 3xx.
bool IsPositiveReply(std::string_view reply);

} // namespace morvel::net
