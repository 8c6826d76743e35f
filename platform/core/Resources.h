// Program resources by type and name, as FindResource/LoadResource/LockResource see them.
// Resources are compiled-in data registered by explicit calls before their first use:
//     morvel::RegisterResource(L"BIN", 2000, std::as_bytes(std::span(kBytes)));
// The data is not copied and must outlive the program's use of it. Types and names are
// integer ids or strings (compared without case; "#123" means id 123). Every module handle,
// null included, names the program itself.
#pragma once

#include "core/WinTypes.h"

#include <cstddef>
#include <span>
#include <variant>
#include <string>

inline const LPCWSTR RT_CURSOR = MAKEINTRESOURCE(1);
inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCE(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCE(3);
inline const LPCWSTR RT_MENU = MAKEINTRESOURCE(4);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCE(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCE(6);
inline const LPCWSTR RT_ACCELERATOR = MAKEINTRESOURCE(9);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCE(10);
inline const LPCWSTR RT_GROUP_CURSOR = MAKEINTRESOURCE(12);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCE(14);
inline const LPCWSTR RT_VERSION = MAKEINTRESOURCE(16);
inline const LPCWSTR RT_HTML = MAKEINTRESOURCE(23);

// String-table entries, registered with morvel::StringRegistration. A size of 0 stores a
// pointer to the read-only text in *buffer (as LPWSTR*) and returns its length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
inline int LoadString(HINSTANCE instance, UINT id, LPWSTR buffer, int size) { return LoadStringW(instance, id, buffer, size); }

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
inline HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) { return FindResourceW(module, name, type); }
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
inline BOOL FreeResource(HGLOBAL) { return FALSE; }

namespace morvel {

// A resource type or name: an integer id or a string.
class ResourceId {
public:
    ResourceId(int id) : m_id(static_cast<WORD>(id)) { }
    ResourceId(LPCWSTR name);

    bool operator==(const ResourceId&) const = default;
    const std::variant<WORD, std::wstring>& value() const { return m_id; }

private:
    std::variant<WORD, std::wstring> m_id;
};

void RegisterResource(ResourceId type, ResourceId name, std::span<const std::byte> data);
// The registered bytes, or an empty span when there is no such resource.
std::span<const std::byte> FindResourceData(ResourceId type, ResourceId name);

// Registers a resource when a test's own unit initialises, or on the first call of the function
// that holds it as a local static.
struct ResourceRegistration {
    ResourceRegistration(ResourceId type, ResourceId name, const void* data, size_t size)
    {
        RegisterResource(std::move(type), std::move(name), { static_cast<const std::byte*>(data), size });
    }
};

void RegisterString(UINT id, const wchar_t* text);
// The registered text, or null.
const wchar_t* FindString(UINT id);

struct StringRegistration {
    StringRegistration(UINT id, const wchar_t* text) { RegisterString(id, text); }
};

} // namespace morvel
