// The FTP server's replies, assembled from the lines libcurl hands over: a reply is one line
// "ddd text", or the lines from "ddd-text" up to the line "ddd text" that ends it with the same
// code ddd.
#pragma once

#include <string>
#include <string_view>

namespace morvel::net {

class FtpReplyReader {
public:
    // One line, with or without its line break. A line that starts no reply (libcurl's own
    // header lines) is skipped. True when the line ended a reply, which Last() then holds.
    bool Add(std::string_view line);
    // Forgets a reply received in part, as when a new transfer starts.
    void DropPartial() { m_partial.clear(); }
    void ClearLast() { m_last.clear(); }
    // The latest complete reply, every line of it joined by "\n", without the final line end.
    const std::string& Last() const { return m_last; }

private:
    std::string m_partial;
    std::string m_last;
};

// A reply of the positive kinds: 1xx, 2xx and 3xx.
bool IsPositiveReply(std::string_view reply);

} // namespace morvel::net
