/*
 * Turns a path into a complete record by matching its file name against a table of scan patterns.
 * ParseFileName tries the patterns in table order on one set of buffers; the first match fixes the
 * rules by which category, display name and group key are then built from those buffers. A name
 * that matches nothing, or whose category stays empty, becomes an "ETC" record shown under its
 * lower-case name. AddFile hands the result to the recording list.
 */
#include "FileListLoader.h"

#include "FileManage.h"
#include "FileNamePatterns.h"
#include "NameLayout.h"
#include "WideScan.h"

#include "core/Path.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace {

CString Lower(CString text)
{
    text.MakeLower();
    return text;
}

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

// The targets every pattern scans into. They are cleared once per name, not per pattern, so
// characters a failed pattern stored stay for the next one.
struct ScanBuffers {
    // Indexed by the NameField value and sized by Text, so a field numbered above Text would not
    // fit. A field that no pattern stored reads as 0.
    int numbers[static_cast<int>(NameField::Text) + 1] {};
    wchar_t code[kCodeBufferLength] {};
    wchar_t text[kTextBufferLength] {};

    int Get(NameField field) const { return numbers[static_cast<int>(field)]; }
    static CString BufferText(std::span<const wchar_t> buffer)
    {
        // Without a terminator the search ends at the buffer's end, so the whole buffer is taken
        // and nothing beyond it is read.
        return CString(std::wstring_view(buffer.data(), std::ranges::find(buffer, L'\0') - buffer.begin()));
    }
    CString Code() const { return BufferText(code); }
    CString Text() const { return BufferText(text); }

    // Targets are passed in the order of pattern.fields, which therefore has to agree with the
    // conversions in pszFormat.
    bool Scan(const CString& strName, const FileNamePattern& pattern)
    {
        ScanTarget targets[std::tuple_size_v<decltype(pattern.fields)>];
        size_t count = 0;
        for (NameField field : pattern.fields) {
            if (field == NameField::None)
                break;
            if (field == NameField::Code)
                targets[count++] = std::span<wchar_t>(code);
            else if (field == NameField::Text)
                targets[count++] = std::span<wchar_t>(text);
            else
                targets[count++] = &numbers[static_cast<int>(field)];
        }
        // The result is held against the pattern's own nMinimum, not against the number of
        // targets.
        return WideScan(strName.view(), pattern.pszFormat, std::span(targets, count)) >= pattern.nMinimum;
    }
};

// What a matched name offers the category, display and group rules.
struct NameParts {
    // Both references point to data owned elsewhere, so the parts must not outlive the ScanBuffers
    // they were built from.
    const FileNamePattern& pattern;
    const ScanBuffers& scan;
    CString strLowerName;
    CString strExtension;  // last three characters of the lower-case name
    CString strChannel;    // the code buffer, lower-cased
    CString strRest;       // the text buffer without its last four characters
    CString strLast;       // the last character of the rest

    int Field(NameField field) const { return scan.Get(field); }
    bool RestHasUnderscore() const { return strRest.Find(L'_') >= 0; }

    CString Clock() const
    {
        return Layout(pattern.pszDisplay, { Field(NameField::Hour), Field(NameField::Minute), Field(NameField::Second) });
    }

    // Patterns with two code letters show only the first unless the second is a rear "r".
    CString ShortCode() const
    {
        // Reads the code as scanned, not the lower-cased strChannel: "fr" stays "fr", but "FR"
        // gives "F".
        CString code = scan.Code();
        return code.GetAt(1) == L'r' ? code : code.Left(1);
    }
};

// Empty when no word of the rule is found.
CString CategoryOf(const NameParts& parts)
{
    switch (parts.pattern.category) {
    case CategoryRule::NamePrefix:
        return Upper(parts.scan.Text());
    case CategoryRule::EventLetter:
        return EventLetterCategory(parts.scan.text[0]);
    default:
        // Words are tried in table order and the first hit wins, so their order is their priority.
        // The rest keeps the case of the name, unlike strLowerName.
        for (const CategoryWord& word : CategoryWords(parts.pattern.category)) {
            const CString& where = word.place == WordPlace::LowerName ? parts.strLowerName : parts.strRest;
            if (where.Find(word.pszWord) >= 0)
                return word.pszCategory;
        }
        return {};
    }
}

// For CodeAndLast, channel "f", text "ev_n.mp4" and extension "mp4" give the clock followed by
// "_f_n.mp4"; with text "evn.mp4" the rest has no underscore and the result ends in "_f.mp4".
CString DisplayNameOf(const NameParts& parts)
{
    using enum NameField;
    CString name;
    switch (parts.pattern.display) {
    case DisplayRule::CodeAndLast:
        name = parts.Clock() + L"_" + parts.strChannel;
        if (parts.RestHasUnderscore())
            name += L"_" + parts.strLast;
        return name + L"." + parts.strExtension;
    case DisplayRule::CodeIfAny:
        name = parts.Clock();
        if (!parts.strChannel.IsEmpty())
            name += L"_" + parts.strChannel;
        return name + L"." + parts.strExtension;
    case DisplayRule::LastIfAny:
        name = parts.Clock();
        if (parts.RestHasUnderscore())
            name += L"_" + parts.strLast;
        return name + L"." + parts.strExtension;
    case DisplayRule::CameraCode:
        return parts.Clock() + L"_c" + parts.strChannel + L"." + parts.strExtension;
    case DisplayRule::NumberClock:
        return Layout(parts.pattern.pszDisplay,
            { parts.Field(Number), parts.Field(Hour), parts.Field(Minute), parts.ShortCode().view() });
    case DisplayRule::ClockNumber:
        return Layout(parts.pattern.pszDisplay,
            { parts.Field(Hour), parts.Field(Minute), parts.Field(Second), parts.Field(Number), parts.ShortCode().view() });
    case DisplayRule::NumberChannels:
        return Layout(parts.pattern.pszDisplay,
            { parts.Field(Number), parts.Field(Hour), parts.Field(Minute), parts.Field(ChannelDigit) == 2 ? L"fr" : L"f" });
    }
    return {};
}

CString GroupKeyOf(const NameParts& parts)
{
    const CString& lname = parts.strLowerName;
    switch (parts.pattern.group) {
    case GroupRule::LeadIfChannel:
        // A code that names no channel keeps the whole name as key, so the file is not grouped
        // with others by a shared lead.
        return NamesChannel(parts.strChannel.view()) ? lname.Left(parts.pattern.nGroupLength) : lname;
    case GroupRule::Lead:
        return lname.Left(parts.pattern.nGroupLength);
    case GroupRule::BeforeCode: {
        // The code letter is looked for as scanned, so an upper-case letter is never found
        // in the lower-case name.
        int position = lname.ReverseFind(parts.scan.code[0]);
        // Cuts off the character before the code letter as well: in "rec_0007_f.avi" the "f" is at
        // 9, and Left(8) gives "rec_0007". A letter not found, or found at 0, gives an empty key.
        return position > 0 ? lname.Left(position - 1) : CString();
    }
    case GroupRule::WithoutExtension:
        return lname.Left(lname.GetLength() - 4);
    case GroupRule::WholeName:
        return lname;
    }
    return lname;
}

} // namespace

void CFileListLoader::AddFile(CString strPath)
{
    // The result is not passed on: a path already listed, or a list before InitList, adds nothing
    // and the caller is not told.
    m_FileManage.AddFileData(ParseFileName(strPath));
}

ST_FILE_DATA CFileListLoader::ParseFileName(const CString& strPath)
{
    // Folder scans here give "/" separators; stored and dropped names may carry "\".
    size_t separator = morvel::LastSeparator(strPath.view());
    CString strName = separator == std::wstring_view::npos ? strPath : strPath.Mid(static_cast<int>(separator) + 1);
    CString lname = Lower(strName);

    ScanBuffers scan;
    // The search stops at the first match, so the buffers still hold that pattern's values
    // afterwards. Moving a loose pattern ahead of a stricter one changes which rules a name gets.
    auto matched = std::ranges::find_if(g_FileNamePatterns,
        [&](const FileNamePattern& pattern) { return scan.Scan(strName, pattern); });

    ST_FILE_DATA record;
    record.strPath = strPath;
    // Set before the match is tested, so an "ETC" record can also carry a code, left by a pattern
    // that failed.
    record.strChannel = Lower(scan.Code());
    record.strSortKey = lname;
    if (matched == g_FileNamePatterns.end()) {
        record.strCategory = L"ETC";
        record.strDispName = lname;
        record.strGroupKey = lname.Left(lname.GetLength() - 4);
        return record;
    }

    CString strText = scan.Text();
    // The scanned text still ends in the extension; "ev_n.mp4" leaves "ev_n", whose last character
    // "n" becomes strLast.
    CString strRest = strText.Left(strText.GetLength() - 4);
    const NameParts parts { *matched, scan, lname, lname.Right(3), record.strChannel, strRest, strRest.Right(1) };

    record.strCategory = CategoryOf(parts);
    record.strDate = Layout(L"%04d.%02d.%02d", { scan.Get(NameField::Year), scan.Get(NameField::Month), scan.Get(NameField::Day) });
    record.strDispName = DisplayNameOf(parts);
    record.strGroupKey = GroupKeyOf(parts);
    // The pattern matched but its rule found no category. Date and display name are taken back,
    // while the channel and group key from the match stay.
    if (record.strCategory.IsEmpty()) {
        record.strCategory = L"ETC";
        record.strDate.Empty();
        record.strDispName = lname;
    }
    // Has to follow the fallback above, because it tests the final category.
    if (matched->group == GroupRule::LeadIfChannel && NamesChannel(record.strChannel.view()) && record.strCategory != L"ETC")
        record.strSortKey = RejoinExtension(lname);
    return record;
}

// With a three-letter extension the parts meet at the dot and the name is unchanged: "a_f.mp4" is
// "a_f" plus ".mp4". Without a dot only the last four characters remain.
CString CFileListLoader::RejoinExtension(CString strName)
{
    int dot = strName.ReverseFind(L'.');
    CString strTail = strName.Right(4);
    return dot < 0 ? strTail : strName.Left(dot) + strTail;
}
