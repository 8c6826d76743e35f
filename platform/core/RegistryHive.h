// One file's worth of registry keys: parsed from and written back to a text file of the
// form
//
//     [Software\Vendor\Program]
//     "Name"="text with \" and \\ escaped"
//     "Count"=dword:0000002a
//     @="the key's default value"
//
// Key and value names compare without regard to case and keep the case they were made with.
#pragma once

#include "core/WinTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace morvel {

struct RegistryValue {
    DWORD type { 0 }; // REG_SZ or REG_DWORD
    std::wstring text;
    DWORD number { 0 };
};

class RegistryHive {
public:
    // Lines that do not parse are skipped, so a damaged file loses only what is damaged.
    static RegistryHive Parse(std::string_view utf8);
    std::string Serialize() const;

    // A key exists when it was made or when one of its subkeys was; the root always exists.
    bool HasKey(std::wstring_view path) const;
    void AddKey(std::wstring_view path);
    const RegistryValue* FindValue(std::wstring_view path, std::wstring_view name) const;
    void SetValue(std::wstring_view path, std::wstring_view name, RegistryValue value);

    // "a\\b\" and "A\b" name the same key: empty parts go, the case is kept.
    static std::wstring NormalizePath(std::wstring_view path);

private:
    struct NamedValue {
        std::wstring name;
        RegistryValue value;
    };
    struct Key {
        std::wstring path;
        std::map<std::wstring, NamedValue> values; // by folded name
    };
    static std::wstring Fold(std::wstring_view text);

    std::map<std::wstring, Key> m_keys; // by folded path
};

} // namespace morvel
