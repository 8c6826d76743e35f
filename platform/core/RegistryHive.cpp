/*
 * Turns registry text into a map of keys and back, and answers lookups on that map. Parse cuts the
 * text into lines, opens a key at each good header and stores the values that follow under it;
 * Serialize walks the same map and writes it with escapes that Parse undoes. The maps are indexed
 * by folded text while the entries hold the spelling to write out, so a lookup folds its path and
 * name before searching. Nothing here locks, so threads that share a hive must do so themselves.
 */
#include "core/RegistryHive.h"

#include "core/Registry.h"
#include "core/TextCase.h"
#include "core/Utf.h"

#include <cstdio>
#include <cwchar>

namespace morvel {

namespace {

// Line breaks are escaped because Parse splits at newlines and Trim drops a trailing carriage
// return. Working on single UTF-8 bytes is enough: the bytes of a multi-byte character never equal
// these ASCII ones.
std::string Quote(std::wstring_view text)
{
    std::string out = "\"";
    for (char c : WideToUtf8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    out += '"';
    return out;
}

// Reads a quoted string at `pos`, leaving `pos` after its closing quote.
std::optional<std::wstring> Unquote(std::string_view line, size_t& pos)
{
    if (pos >= line.size() || line[pos] != '"')
        return std::nullopt;
    std::string out;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '"') {
            ++pos;
            return Utf8ToWide(out);
        }
        if (c == '\\') {
            // A backslash at the very end escapes nothing, so the string counts as unterminated.
            if (++pos == line.size())
                return std::nullopt;
            // Only n and r change meaning; another escaped character, such as a quote or a
            // backslash, stands for itself.
            c = line[pos] == 'n' ? '\n' : line[pos] == 'r' ? '\r' : line[pos];
        }
        out += c;
    }
    return std::nullopt;
}

std::optional<DWORD> ParseDword(std::string_view text)
{
    // Eight hex digits fill a DWORD, so this limit keeps the sum below from overflowing. "2a"
    // gives 2 * 16 + 10 = 42.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    DWORD value = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<DWORD>(digit);
    }
    return value;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

} // namespace

std::wstring RegistryHive::Fold(std::wstring_view text)
{
    std::wstring folded(text);
    for (wchar_t& c : folded)
        c = ToLower(c);
    return folded;
}

std::wstring RegistryHive::NormalizePath(std::wstring_view path)
{
    std::wstring out;
    size_t start = 0;
    // An empty part has end == start and adds nothing, so "\a\\b\" becomes "a\b". The last part
    // sets start to one past the size, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring_view::npos)
            end = path.size();
        if (end > start) {
            if (!out.empty())
                out += L'\\';
            out.append(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return out;
}

RegistryHive RegistryHive::Parse(std::string_view utf8)
{
    RegistryHive hive;
    Key* current = nullptr;
    while (!utf8.empty()) {
        size_t end = utf8.find('\n');
        std::string_view line = Trim(utf8.substr(0, end));
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // The old key is closed before the header is checked, so values under a damaged header
            // are dropped instead of landing in the previous key.
            current = nullptr;
            // A lone "[" fails here as well, so at least two characters remain when the brackets
            // are cut off.
            if (line.back() != ']' || !IsValidUtf8(line))
                continue;
            std::wstring path = NormalizePath(Utf8ToWide(line.substr(1, line.size() - 2)));
            hive.AddKey(path);
            // Elements of a std::map do not move, so this pointer stays good while later headers
            // add keys.
            current = &hive.m_keys[Fold(path)];
            continue;
        }
        if (!current || !IsValidUtf8(line))
            continue;
        size_t pos = 0;
        std::optional<std::wstring> name;
        if (line.front() == '@') {
            name = std::wstring();
            pos = 1;
        } else {
            name = Unquote(line, pos);
        }
        if (!name || pos >= line.size() || line[pos] != '=')
            continue;
        std::string_view data = line.substr(pos + 1);
        RegistryValue value;
        if (data.starts_with("dword:")) {
            auto number = ParseDword(data.substr(6));
            if (!number)
                continue;
            value = { REG_DWORD, {}, *number };
        } else {
            size_t at = 0;
            auto text = Unquote(data, at);
            // Text after the closing quote rejects the line.
            if (!text || at != data.size())
                continue;
            value = { REG_SZ, std::move(*text), 0 };
        }
        // The slot is found before the name is moved away. A repeated name replaces both the
        // earlier value and its spelling.
        NamedValue& slot = current->values[Fold(*name)];
        slot = { std::move(*name), std::move(value) };
    }
    return hive;
}

std::string RegistryHive::Serialize() const
{
    std::string out;
    for (const auto& [folded, key] : m_keys) {
        // The root entry is written only when it holds values; its header is then "[]", which
        // Parse reads back as the root.
        if (key.path.empty() && key.values.empty())
            continue;
        out += '[';
        out += WideToUtf8(key.path);
        out += "]\n";
        for (const auto& [foldedName, named] : key.values) {
            out += named.name.empty() ? std::string("@") : Quote(named.name);
            if (named.value.type == REG_DWORD) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "%08x", named.value.number);
                out += "=dword:";
                out += hex;
            } else {
                out += '=';
                out += Quote(named.value.text);
            }
            out += '\n';
        }
        out += "\n";
    }
    return out;
}

bool RegistryHive::HasKey(std::wstring_view path) const
{
    std::wstring folded = Fold(NormalizePath(path));
    if (folded.empty())
        return true;
    // Paths sharing the prefix sit together from lower_bound on, but the first need not be a
    // match. For "a", the key "a b" sorts before "a\c" because a space is less than a backslash,
    // so the loop must go past it.
    for (auto it = m_keys.lower_bound(folded); it != m_keys.end() && it->first.starts_with(folded); ++it) {
        if (it->first.size() == folded.size() || it->first[folded.size()] == L'\\')
            return true;
    }
    return false;
}

void RegistryHive::AddKey(std::wstring_view path)
{
    std::wstring normal = NormalizePath(path);
    Key& key = m_keys[Fold(normal)];
    // The first spelling of a path wins; adding it again in another case changes nothing.
    if (key.path.empty())
        key.path = normal;
}

// The result points into the hive, so a later SetValue of the same name changes what it refers to.
// A key that exists only through its subkeys has no entry and gives null.
const RegistryValue* RegistryHive::FindValue(std::wstring_view path, std::wstring_view name) const
{
    auto key = m_keys.find(Fold(NormalizePath(path)));
    if (key == m_keys.end())
        return nullptr;
    auto value = key->second.values.find(Fold(name));
    return value == key->second.values.end() ? nullptr : &value->second.value;
}

void RegistryHive::SetValue(std::wstring_view path, std::wstring_view name, RegistryValue value)
{
    // AddKey must run first to record the path: indexing the map alone would create a key with an
    // empty path, which Serialize would write as the root.
    AddKey(path);
    Key& key = m_keys[Fold(NormalizePath(path))];
    key.values[Fold(name)] = { std::wstring(name), std::move(value) };
}

} // namespace morvel
