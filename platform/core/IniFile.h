// The contents of one ini file, with the lookup rules of the private-profile functions:
// section and key names compare without case, the first match wins, names and values lose
// their surrounding blanks, and a value loses one pair of surrounding quotes. Editing touches
// only the lines concerned, so comments, blank lines and unknown lines survive a write.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace morvel {

class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::wstring_view text);

    std::wstring text() const;

    std::optional<std::wstring> value(std::wstring_view section, std::wstring_view key) const;
    std::vector<std::wstring> sectionNames() const;
    // Empty when the section is missing.
    std::vector<std::wstring> keyNames(std::wstring_view section) const;
    bool hasSection(std::wstring_view section) const;

    void setValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    // Each returns whether anything changed.
    bool removeKey(std::wstring_view section, std::wstring_view key);
    bool removeSection(std::wstring_view section);

private:
    enum class Kind { Section, Entry, Other };
    struct Line {
        std::wstring raw;
        Kind kind { Kind::Other };
        std::wstring name; // section or key name, trimmed
    };
    struct SectionIndex {
        size_t header;
        size_t end; // one past the section's last line
        std::unordered_map<std::wstring, size_t> keys; // lower-cased name -> first line
    };

    static Line Parse(std::wstring raw);
    void reindex();
    const SectionIndex* find(std::wstring_view section) const;

    std::vector<Line> m_lines;
    std::wstring m_newline { L"\r\n" };
    bool m_finalNewline { true };
    std::vector<SectionIndex> m_sections; // in file order
    std::unordered_map<std::wstring, size_t> m_sectionByName; // lower-cased name -> first section
};

} // namespace morvel
