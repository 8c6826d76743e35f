/*
 * Holds the table of recording file name layouts as data. A row joins a scanf-style format with
 * the fields its conversions fill, and with the rules and display format for the category, shown
 * text and group. Supporting another layout means adding a row here, unless it needs a new rule.
 */
#include "FileNamePatterns.h"

namespace {

using enum NameField;

// The row for names with an undashed clock after a dashed date also uses this dashed form.
constexpr const wchar_t* kDashedClock = L"%02dh-%02dm-%02ds";
constexpr const wchar_t* kCompactClock = L"%02dh%02dm%02ds";

} // namespace

// The number after the format counts its conversions, and the field list names them in the same
// order, so all three must change together. Row order matters to a first-match search: a name
// ending in "s_c1_x.avi" fits the "_c%01c_%s" row but also the later, looser "_%s" row. The
// closing number is given only in rows with GroupRule::Lead or LeadIfChannel. The array size is
// fixed at 11: a surplus row does not compile, while a missing one leaves an empty entry.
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
