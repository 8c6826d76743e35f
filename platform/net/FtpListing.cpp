/*
 * Turns the text of a directory listing into entries. The reply is cut at line feeds, and the
 * first character of each line picks the parser: a digit means the DOS style, anything else is
 * tried as Unix. Both parsers split off the leading columns, check them and take the name from the
 * raw line, so blanks inside a name survive. A line that fails a check is dropped without ending
 * the listing.
 */
#include "net/FtpListing.h"

#include <array>
#include <cctype>

namespace morvel::net {

namespace {

constexpr std::array<std::string_view, 12> kMonths { "Jan", "Feb", "Mar", "Apr", "May", "Jun",
    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };

struct Token {
    // A view into the line that was split, valid only as long as that text.
    std::string_view text;
    size_t end; // offset just past the token in the line
};

std::vector<Token> SplitTokens(std::string_view line, size_t count)
{
    std::vector<Token> tokens;
    size_t pos = 0;
    while (tokens.size() < count) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos >= line.size())
            break;
        const size_t start = pos;
        while (pos < line.size() && line[pos] != ' ')
            ++pos;
        tokens.push_back({ line.substr(start, pos - start), pos });
    }
    return tokens;
}

// At most 19 digits are taken: the largest such number, 10^19 - 1, fits into 64 bits, so the sum
// cannot overflow. Signs and blanks are refused as well.
std::optional<uint64_t> ParseNumber(std::string_view text)
{
    if (text.empty() || text.size() > 19)
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// Gives 1 to 12, or 0 for text that is no month. Case is ignored; only the first letter of the
// table entry needs lowering, the other two are lower case already.
int MonthOf(std::string_view text)
{
    for (size_t i = 0; i < kMonths.size(); ++i) {
        if (text.size() == 3 && std::tolower(static_cast<unsigned char>(text[0])) == std::tolower(static_cast<unsigned char>(kMonths[i][0]))
            && std::tolower(static_cast<unsigned char>(text[1])) == kMonths[i][1]
            && std::tolower(static_cast<unsigned char>(text[2])) == kMonths[i][2])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// "HH:MM" into hour and minute.
bool ParseClock(std::string_view text, int& hour, int& minute)
{
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    auto h = ParseNumber(text.substr(0, colon));
    // At most two characters are read after the colon, so "09:30:15" still gives 9 and 30.
    auto m = ParseNumber(text.substr(colon + 1, 2));
    if (!h || !m || *h > 23 || *m > 59)
        return false;
    hour = static_cast<int>(*h);
    minute = static_cast<int>(*m);
    return true;
}

// The name starts one blank after the date; servers pad the columns before it, not after.
std::string_view NameAfter(std::string_view line, size_t end)
{
    // Only one blank is skipped, so a name that itself begins with blanks keeps the rest of them.
    if (end < line.size() && line[end] == ' ')
        ++end;
    return line.substr(std::min(end, line.size()));
}

// The line must not be empty, as its first character is read unchecked; ParseListLine sees to
// that.
std::optional<FtpEntry> ParseUnixLine(std::string_view line, const SYSTEMTIME& today)
{
    const char type = line[0];
    if (type != '-' && type != 'd' && type != 'l')
        return std::nullopt;
    // permissions links owner [group] size month day time-or-year name
    const std::vector<Token> tokens = SplitTokens(line, 9);
    // The group column may be absent, so the month is searched for: it is at index 5 in
    // "-rw-r--r-- 1 ftp ftp 4096 Jan 17 2024 a" and at 4 without the group. Asking for a number on
    // both sides keeps an owner or group called "may" from passing as the month.
    for (size_t i = 3; i + 2 < tokens.size(); ++i) {
        const int month = MonthOf(tokens[i].text);
        const auto size = ParseNumber(tokens[i - 1].text);
        const auto day = ParseNumber(tokens[i + 1].text);
        if (!month || !size || !day || *day < 1 || *day > 31)
            continue;
        FtpEntry entry;
        entry.size = *size;
        entry.folder = type == 'd';
        SYSTEMTIME& t = entry.modified;
        t.wMonth = static_cast<WORD>(month);
        t.wDay = static_cast<WORD>(*day);
        int hour = 0, minute = 0;
        if (ParseClock(tokens[i + 2].text, hour, minute)) {
            t.wHour = static_cast<WORD>(hour);
            t.wMinute = static_cast<WORD>(minute);
            // With today at 17 January, "Dec 30 21:15" falls into last year and "Jan 17 23:00"
            // into this one, because the time of day is not compared.
            const bool future = month > today.wMonth || (month == today.wMonth && *day > today.wDay);
            t.wYear = static_cast<WORD>(future ? today.wYear - 1 : today.wYear);
        } else if (auto year = ParseNumber(tokens[i + 2].text); year && *year >= 1601 && *year <= 30827) {
            t.wYear = static_cast<WORD>(*year);
        } else {
            continue;
        }
        std::string_view name = NameAfter(line, tokens[i + 2].end);
        if (type == 'l') {
            // Only symbolic links are cut, so a plain file with " -> " in its name keeps it whole.
            if (size_t arrow = name.find(" -> "); arrow != std::string_view::npos)
                name = name.substr(0, arrow);
        }
        entry.name = std::string(name);
        return entry;
    }
    return std::nullopt;
}

// "01-17-24  09:30PM       <DIR>          name" or "01-17-2024  09:30PM  12345 name"
std::optional<FtpEntry> ParseDosLine(std::string_view line)
{
    const std::vector<Token> tokens = SplitTokens(line, 3);
    if (tokens.size() < 3)
        return std::nullopt;
    const std::string_view date = tokens[0].text;
    if (date.size() < 8 || date[2] != '-' || date[5] != '-')
        return std::nullopt;
    const auto month = ParseNumber(date.substr(0, 2));
    const auto day = ParseNumber(date.substr(3, 2));
    auto year = ParseNumber(date.substr(6));
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    // Eight characters mean a two-digit year: 24 becomes 2024 and 98 becomes 1998, with the turn
    // at 70.
    if (date.size() == 8)
        *year += *year < 70 ? 2000 : 1900;
    std::string_view clock = tokens[1].text;
    int hour = 0, minute = 0;
    if (clock.size() < 5 || !ParseClock(clock.substr(0, 5), hour, minute))
        return std::nullopt;
    // Twelve-hour clocks need both cases: 09:30PM becomes 21:30 and 12:15AM becomes 0:15, while
    // 12:15PM stays. Without a suffix the hour is taken as it stands.
    const std::string_view suffix = clock.substr(5);
    if (suffix == "PM" && hour < 12)
        hour += 12;
    else if (suffix == "AM" && hour == 12)
        hour = 0;

    FtpEntry entry;
    if (tokens[2].text == "<DIR>") {
        entry.folder = true;
    } else if (auto size = ParseNumber(tokens[2].text)) {
        entry.size = *size;
    } else {
        return std::nullopt;
    }
    // Here the whole run of blanks is skipped, unlike in the Unix style, so leading blanks of a
    // name are lost.
    size_t start = tokens[2].end;
    while (start < line.size() && line[start] == ' ')
        ++start;
    entry.name = std::string(line.substr(start));
    entry.modified.wYear = static_cast<WORD>(*year);
    entry.modified.wMonth = static_cast<WORD>(*month);
    entry.modified.wDay = static_cast<WORD>(*day);
    entry.modified.wHour = static_cast<WORD>(hour);
    entry.modified.wMinute = static_cast<WORD>(minute);
    return entry;
}

} // namespace

std::optional<FtpEntry> ParseListLine(std::string_view line, const SYSTEMTIME& today)
{
    // ParseListing cuts at the line feed only, which leaves the carriage return of a CR LF pair to
    // be removed here.
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.empty())
        return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(line[0])))
        return ParseDosLine(line);
    return ParseUnixLine(line, today);
}

std::vector<FtpEntry> ParseListing(std::string_view reply, const SYSTEMTIME& today)
{
    std::vector<FtpEntry> entries;
    while (!reply.empty()) {
        const size_t end = reply.find('\n');
        // Without a further line feed end is npos, and substr then takes all that remains, so an
        // unterminated last line is parsed too.
        const std::string_view line = reply.substr(0, end);
        if (auto entry = ParseListLine(line, today))
            entries.push_back(std::move(*entry));
        if (end == std::string_view::npos)
            break;
        reply.remove_prefix(end + 1);
    }
    return entries;
}

} // namespace morvel::net
