/*
 * Holds ini text as a list of raw lines, plus an index from folded section and key names to line
 * positions. Construction splits and classifies the lines, then reindex() builds the index that
 * lookups go through. Edits change the line list and rebuild the index whenever positions shift,
 * and text() joins the lines again. Pointers from find() refer into the index, so they must not be
 * used after reindex().
 */
#include "core/IniFile.h"

#include "core/TextCase.h"

#include <algorithm>

namespace morvel {

namespace {

std::wstring_view Trim(std::wstring_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Both the stored names and the names asked for pass through here, which is what makes lookups
// ignore case and outer blanks.
std::wstring Folded(std::wstring_view s)
{
    std::wstring folded(Trim(s));
    std::transform(folded.begin(), folded.end(), folded.begin(), ToLower);
    return folded;
}

} // namespace

IniFile::IniFile(std::wstring_view text)
{
    size_t crlf = text.find(L"\r\n"), lf = text.find(L'\n');
    m_newline = lf != std::wstring_view::npos && crlf != lf - 1 ? L"\n" : L"\r\n";
    m_finalNewline = text.empty() || text.back() == L'\n';
    // A closing newline adds no empty last line: "a\nb\n" yields two lines, because start then
    // equals the text's size. m_finalNewline remembers the difference.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L'\n', start);
        size_t next = end == std::wstring_view::npos ? text.size() : end + 1;
        std::wstring_view line = text.substr(start, (end == std::wstring_view::npos ? text.size() : end) - start);
        if (line.ends_with(L'\r'))
            line.remove_suffix(1);
        m_lines.push_back(Parse(std::wstring(line)));
        start = next;
    }
    reindex();
}

IniFile::Line IniFile::Parse(std::wstring raw)
{
    Line line;
    line.raw = std::move(raw);
    // The view must be taken after the move, so that it points into the string the line keeps.
    std::wstring_view content = Trim(line.raw);
    if (content.starts_with(L'[')) {
        size_t close = content.find(L']');
        line.kind = Kind::Section;
        // Text after the bracket is ignored, so "[ Fonts ] x" is named "Fonts". Without a closing
        // bracket the name runs to the end of the line.
        line.name = Trim(content.substr(1, close == std::wstring_view::npos ? std::wstring_view::npos : close - 1));
    } else if (!content.empty() && content.front() != L';') {
        line.kind = Kind::Entry;
        // A line without an equals sign is still an entry, with the whole line as its name. Only a
        // semicolon marks a comment.
        line.name = Trim(content.substr(0, content.find(L'=')));
    }
    return line;
}

void IniFile::reindex()
{
    m_sections.clear();
    m_sectionByName.clear();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == Kind::Section) {
            if (!m_sections.empty())
                m_sections.back().end = i;
            m_sections.push_back({ i, m_lines.size(), {} });
            // try_emplace leaves an existing name alone, so the first of several equal sections
            // wins; the same holds for keys below. Entries ahead of the first header are not
            // indexed.
            m_sectionByName.try_emplace(Folded(line.name), m_sections.size() - 1);
        } else if (line.kind == Kind::Entry && !m_sections.empty()) {
            m_sections.back().keys.try_emplace(Folded(line.name), i);
        }
    }
}

const IniFile::SectionIndex* IniFile::find(std::wstring_view section) const
{
    auto it = m_sectionByName.find(Folded(section));
    return it == m_sectionByName.end() ? nullptr : &m_sections[it->second];
}

std::wstring IniFile::text() const
{
    std::wstring out;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        out += m_lines[i].raw;
        // One newline style is used throughout, so a file with mixed line endings comes out
        // uniform.
        if (i + 1 < m_lines.size() || m_finalNewline)
            out += m_newline;
    }
    return out;
}

std::optional<std::wstring> IniFile::value(std::wstring_view section, std::wstring_view key) const
{
    const SectionIndex* index = find(section);
    if (!index)
        return std::nullopt;
    auto it = index->keys.find(Folded(key));
    if (it == index->keys.end())
        return std::nullopt;
    std::wstring_view raw = m_lines[it->second].raw;
    size_t equals = raw.find(L'=');
    // Splits at the first equals sign, so "a=b=c" has the value "b=c". A key without one yields an
    // empty string, not nullopt.
    std::wstring_view v = equals == std::wstring_view::npos ? std::wstring_view() : Trim(raw.substr(equals + 1));
    // The length check keeps a lone quote character from serving as both ends of a pair.
    if (v.size() >= 2 && (v.front() == L'"' || v.front() == L'\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::wstring(v);
}

std::vector<std::wstring> IniFile::sectionNames() const
{
    std::vector<std::wstring> names;
    for (const SectionIndex& section : m_sections)
        names.push_back(m_lines[section.header].name);
    return names;
}

std::vector<std::wstring> IniFile::keyNames(std::wstring_view section) const
{
    std::vector<std::wstring> names;
    if (const SectionIndex* index = find(section)) {
        // Walks the lines rather than the key map, which gives file order, the stored spelling and
        // repeated keys as well.
        for (size_t i = index->header + 1; i < index->end; ++i) {
            if (m_lines[i].kind == Kind::Entry)
                names.push_back(m_lines[i].name);
        }
    }
    return names;
}

bool IniFile::hasSection(std::wstring_view section) const
{
    return find(section) != nullptr;
}

void IniFile::setValue(std::wstring_view section, std::wstring_view key, std::wstring_view value)
{
    const SectionIndex* index = find(section);
    if (!index) {
        // New lines go through Parse so that they carry the same kind and name as lines read from
        // a file.
        m_lines.push_back(Parse(L"[" + std::wstring(section) + L"]"));
        m_lines.push_back(Parse(std::wstring(key) + L"=" + std::wstring(value)));
        m_finalNewline = true;
        reindex();
        return;
    }
    auto it = index->keys.find(Folded(key));
    if (it != index->keys.end()) {
        // Keep the stored spelling of the key.
        Line& line = m_lines[it->second];
        // Name and position stay as they were, so the index remains valid without a rebuild.
        line.raw = line.name + L"=" + std::wstring(value);
        return;
    }
    // A new key goes after the section's last entry, ahead of any blank lines that follow it.
    size_t at = index->end;
    // With the header at 4, an entry at 5, blanks at 6 and 7 and the end at 8, this stops at 6.
    // The bound keeps the insertion below the header when the section holds nothing but blanks.
    while (at > index->header + 1 && m_lines[at - 1].kind == Kind::Other && Trim(m_lines[at - 1].raw).empty())
        --at;
    m_lines.insert(m_lines.begin() + static_cast<ptrdiff_t>(at), Parse(std::wstring(key) + L"=" + std::wstring(value)));
    if (at == m_lines.size() - 1)
        m_finalNewline = true;
    reindex();
}

bool IniFile::removeKey(std::wstring_view section, std::wstring_view key)
{
    const SectionIndex* index = find(section);
    if (!index)
        return false;
    auto it = index->keys.find(Folded(key));
    if (it == index->keys.end())
        return false;
    // Removes just the first match; after the rebuild, a later duplicate of the key becomes the
    // one found.
    m_lines.erase(m_lines.begin() + static_cast<ptrdiff_t>(it->second));
    reindex();
    return true;
}

bool IniFile::removeSection(std::wstring_view section)
{
    const SectionIndex* index = find(section);
    if (!index)
        return false;
    // Takes the header and everything up to the next one, comments included. A later section of
    // the same name then becomes visible.
    m_lines.erase(m_lines.begin() + static_cast<ptrdiff_t>(index->header), m_lines.begin() + static_cast<ptrdiff_t>(index->end));
    reindex();
    return true;
}

} // namespace morvel
