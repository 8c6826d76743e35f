// The recording-name patterns, tried in order: how each scans a file name and how its fields
// become the category, display name and group key of a recording. "The rest" of a name is
// its scanned text without the last four characters (the extension).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// Where a pattern's conversions are stored, in the order they appear in its format.
enum class NameField : uint8_t {
    None,
    Year,
    Month,
    Day,
    Hour,
    Minute,
    Second,
    Number,
    ChannelDigit,
    Unused,
    Code,  // the code buffer (channel letters)
    Text,  // the text buffer (category word or name prefix)
};

enum class CategoryRule : uint8_t {
    WordsA,       // folder and category words, mostly in the rest of the name
    WordsB,       // category words anywhere in the lower-case name
    WordsC,       // category letters in the rest of the name
    WordsD,       // category words in the rest of the name
    NamePrefix,   // the scanned four-character prefix, upper-cased
    EventLetter,  // the first letter of the scanned text
};

enum class DisplayRule : uint8_t {
    CodeAndLast,     // clock, channel code and the last letter of the rest when it has "_"
    CodeIfAny,       // clock and the channel code when there is one
    LastIfAny,       // clock and the last letter of the rest when it has "_"
    CameraCode,      // clock and "c" with the camera code
    NumberClock,     // number, hour, minute and the short code, as pszDisplay lays them out
    ClockNumber,     // hour, minute, second, number and the short code
    NumberChannels,  // number, hour, minute and "fr" or "f" from the channel digit
};

enum class GroupRule : uint8_t {
    LeadIfChannel,     // the first nGroupLength characters when the code names a channel
    Lead,              // the first nGroupLength characters
    BeforeCode,        // the name before the separator that precedes the code letter's last occurrence
    WithoutExtension,  // the name without its last four characters
    WholeName,
};

struct FileNamePattern {
    const wchar_t* pszFormat;
    int nMinimum;  // fields that must convert for the pattern to match
    std::array<NameField, 12> fields;
    CategoryRule category;
    DisplayRule display;
    const wchar_t* pszDisplay;  // the clock for h/m/s rules, the whole layout for the others
    GroupRule group;
    int nGroupLength { 0 };
};

extern const std::array<FileNamePattern, 11> g_FileNamePatterns;

enum class WordPlace : uint8_t { LowerName, Rest };

struct CategoryWord {
    WordPlace place;
    const wchar_t* pszWord;
    const wchar_t* pszCategory;
};

// The words of a word rule in the order they are looked for; empty for the other rules.
std::span<const CategoryWord> CategoryWords(CategoryRule rule);
const wchar_t* EventLetterCategory(wchar_t letter);
// True for the codes that name a camera channel: "f", "r", "1" to "4".
bool NamesChannel(std::wstring_view code);

// The shared scan buffers, in wide characters.
constexpr int kCodeBufferLength = 16;
constexpr int kTextBufferLength = 64;
