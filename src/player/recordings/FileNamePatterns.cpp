/*
 * Holds the table that turns a recording's file name into fields, and the small lookups its rules
 * refer to. A row pairs a scan format with the fields its conversions fill, in the same order, and
 * with the rules for category, display text and group key. CategoryWords serves the word rules,
 * EventLetterCategory the event-letter rule, and NamesChannel the group rule that depends on a
 * channel code. Everything here is constant data with static lifetime, so the spans and pointers
 * handed out stay valid.
 */
#include "FileNamePatterns.h"

#include <algorithm>

namespace {

using enum NameField;

// The 'd' ends a conversion, so the h, m and s after it are literal letters: 9, 5 and 7 come out
// as "09h-05m-07s".
constexpr const wchar_t* kDashedClock = L"%02dh-%02dm-%02ds";
constexpr const wchar_t* kCompactClock = L"%02dh%02dm%02ds";

} // namespace

// Row order matters, since a general format also accepts names meant for a stricter one:
// "2024-01-02-10h-20m-30s_f_event" fits the first row, but would also fit the "_%s" row near the
// end with "f_event" as its text. In each row nMinimum equals the number of conversions, so a name
// that stops matching early is no match. The group lengths count characters of the time stamp: 22
// for "2024-01-02-10h-20m-30s", 20 when the clock has no dashes, and 19 for "20240102-10h20m30s_"
// with its underscore.
const std::array<FileNamePattern, 11> g_FileNamePatterns { {
    { L"%04d-%02d-%02d-%02dh-%02dm-%02ds_%c_%s", 8,
        { Year, Month, Day, Hour, Minute, Second, Code, Text },
        CategoryRule::WordsA, DisplayRule::CodeAndLast, kDashedClock, GroupRule::LeadIfChannel, 22 },
    { L"%04d-%02d-%02d-%02dh%02dm%02ds_%s", 7,
        { Year, Month, Day, Hour, Minute, Second, Text },
        CategoryRule::WordsB, DisplayRule::CodeIfAny, kDashedClock, GroupRule::Lead, 20 },
    { L"%4c_%04d_%04d%02d%02d_%02d%02d_%2c", 8,
        { Text, Number, Year, Month, Day, Hour, Minute, Code },
        CategoryRule::NamePrefix, DisplayRule::NumberClock, L"%04d_%02d%02d_%s", GroupRule::BeforeCode },
    { L"%4c%04d_%04d%02d%02d_%02d%02d_%2c", 8,
        { Text, Number, Year, Month, Day, Hour, Minute, Code },
        CategoryRule::NamePrefix, DisplayRule::NumberClock, L"%04d%02d%02d_%s", GroupRule::BeforeCode },
    { L"%04d%02d%02d-%02dh%02dm%02ds_%c_%s", 8,
        { Year, Month, Day, Hour, Minute, Second, Code, Text },
        CategoryRule::WordsC, DisplayRule::CodeAndLast, kCompactClock, GroupRule::LeadIfChannel, 19 },
    { L"ch%01d_%04d_%04d%02d%02d_%02d%02d%02d_%d_%d_%c", 11,
        { ChannelDigit, Number, Year, Month, Day, Hour, Minute, Second, Unused, Unused, Text },
        CategoryRule::EventLetter, DisplayRule::NumberChannels, L"%04d_%02d%02d_%s", GroupRule::WithoutExtension },
    { L"%4c%04d_%04d%02d%02d_%02d%02d%02d_%2c", 9,
        { Text, Number, Year, Month, Day, Hour, Minute, Second, Code },
        CategoryRule::NamePrefix, DisplayRule::ClockNumber, L"%02d:%02d:%02d_%04d_%s", GroupRule::BeforeCode },
    { L"%04d-%02d-%02d-%02dh-%02dm-%02ds_c%01c_%s", 8,
        { Year, Month, Day, Hour, Minute, Second, Code, Text },
        CategoryRule::WordsB, DisplayRule::CameraCode, kDashedClock, GroupRule::WholeName },
    { L"%04d-%02d-%02d-%02dh-%02dm-%02ds_c%01c-%s", 8,
        { Year, Month, Day, Hour, Minute, Second, Code, Text },
        CategoryRule::WordsB, DisplayRule::CameraCode, kDashedClock, GroupRule::WholeName },
    { L"%04d-%02d-%02d-%02dh-%02dm-%02ds_%s", 7,
        { Year, Month, Day, Hour, Minute, Second, Text },
        CategoryRule::WordsD, DisplayRule::LastIfAny, kDashedClock, GroupRule::WholeName },
    { L"%04d%02d%02d-%02dh%02dm%02ds_%s", 7,
        { Year, Month, Day, Hour, Minute, Second, Text },
        CategoryRule::WordsC, DisplayRule::LastIfAny, kCompactClock, GroupRule::WholeName },
} };

namespace {

// First word found wins; the search is case-sensitive, so words in the rest of the name
// only count in the case the camera writes them.
constexpr CategoryWord kWordsA[] = {
    { WordPlace::LowerName, L"my", L"MYFOLDER" },
    { WordPlace::Rest, L"normal", L"NORMAL" },
    { WordPlace::LowerName, L"normal_to_event", L"NORMAL" },
    { WordPlace::Rest, L"motion", L"MOTION" },
    { WordPlace::Rest, L"parking", L"PARKING" },
    { WordPlace::Rest, L"manual", L"MANUAL" },
    { WordPlace::Rest, L"event", L"EVENT" },
};

// Here all words are looked up in the lower-case name, so case does not matter. "NORMAL_TO_EVENT"
// holds two of them and gives NORMAL, because that entry stands before "event".
constexpr CategoryWord kWordsB[] = {
    { WordPlace::LowerName, L"my", L"MYFOLDER" },
    { WordPlace::LowerName, L"normal", L"NORMAL" },
    { WordPlace::LowerName, L"motion", L"MOTION" },
    { WordPlace::LowerName, L"parking", L"PARKING" },
    { WordPlace::LowerName, L"manual", L"MANUAL" },
    { WordPlace::LowerName, L"event", L"EVENT" },
};

// The capitals are looked up as written, so the lower-case h, m and s of the clock cannot pass for
// a category: "20240102-10h20m30s_E" gives EVENT.
constexpr CategoryWord kWordsC[] = {
    { WordPlace::LowerName, L"my", L"MYFOLDER" },
    { WordPlace::Rest, L"N", L"NORMAL" },
    { WordPlace::Rest, L"M", L"MOTION" },
    { WordPlace::Rest, L"P", L"PARKING" },
    { WordPlace::Rest, L"C", L"MANUAL" },
    { WordPlace::Rest, L"E", L"EVENT" },
};

constexpr CategoryWord kWordsD[] = {
    { WordPlace::LowerName, L"my", L"MYFOLDER" },
    { WordPlace::Rest, L"normal", L"NORMAL" },
    { WordPlace::Rest, L"motion", L"MOTION" },
    { WordPlace::Rest, L"parking", L"PARKING" },
    { WordPlace::Rest, L"manual", L"MANUAL" },
    { WordPlace::Rest, L"event", L"EVENT" },
};

struct EventLetter {
    wchar_t letter;
    const wchar_t* pszCategory;
};

constexpr EventLetter kEventLetters[] = {
    { L'E', L"EVENT" },
    { L'A', L"MANUAL" },
    { L'P', L"PARKING" },
    { L'M', L"MOTION" },
};

constexpr const wchar_t* kChannelCodes[] = { L"f", L"r", L"1", L"2", L"3", L"4" };

} // namespace

std::span<const CategoryWord> CategoryWords(CategoryRule rule)
{
    switch (rule) {
    case CategoryRule::WordsA: return kWordsA;
    case CategoryRule::WordsB: return kWordsB;
    case CategoryRule::WordsC: return kWordsC;
    case CategoryRule::WordsD: return kWordsD;
    default: return {};
    }
}

// A letter outside the table, a lower-case 'e' included, falls back to NORMAL instead of failing.
const wchar_t* EventLetterCategory(wchar_t letter)
{
    auto found = std::ranges::find(kEventLetters, letter, &EventLetter::letter);
    return found != std::end(kEventLetters) ? found->pszCategory : L"NORMAL";
}

// Compares text, not pointers, because one side is a string view. The whole code must match, so
// "fr" and an empty code name no channel.
bool NamesChannel(std::wstring_view code)
{
    return std::ranges::find(kChannelCodes, code) != std::end(kChannelCodes);
}
