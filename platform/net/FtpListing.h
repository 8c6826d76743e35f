// Parsing of FTP LIST replies. Servers answer in the Unix "ls -l" style or the DOS "dir" style;
// a line of neither kind (a "total" line, a malformed entry) yields nothing.
#pragma once

#include "core/Time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvel::net {

struct FtpEntry {
    std::string name; // the bytes the server sent, without a link's " -> target"
    uint64_t size { 0 };
    bool folder { false };
    SYSTEMTIME modified {}; // zero when the line carries no usable date
};

// `today` decides the year of Unix-style dates that give a time instead of a year: such a
// date lies within the last year, so one after today belongs to the year before.
std::optional<FtpEntry> ParseListLine(std::string_view line, const SYSTEMTIME& today);
// Every entry of a reply; lines end with CR LF or LF.
std::vector<FtpEntry> ParseListing(std::string_view reply, const SYSTEMTIME& today);

} // namespace morvel::net
