/*
 * Keeps one process-wide table of resources and strings, and serves the Win32 resource calls from
 * it. Registration adds entries under a mutex, and lookups take the same mutex. An HRSRC is the
 * address of a table entry and an HGLOBAL is the address of its bytes, so the usual chain of
 * FindResourceW, LoadResource and LockResource copies nothing and leaves nothing to free.
 */
#include "core/Resources.h"

#include "core/LastError.h"
#include "core/TextCase.h"

#include <algorithm>
#include <cwchar>
#include <deque>
#include <map>
#include <mutex>

namespace morvel {

namespace {

struct Resource {
    ResourceId type;
    ResourceId name;
    std::span<const std::byte> data;
};

struct Registry {
    std::mutex mutex;
    std::map<UINT, const wchar_t*> strings;
    // A deque keeps entries in place, so an HRSRC (the entry's address) stays valid.
    std::deque<Resource> resources;
};

// Built on the first call, so static initialisers in other units can register entries whatever
// order they run in.
Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Searches in order of registration, so the first of two equal entries is the one found. The
// pointer is used after the lock is released, which works because entries are not removed or
// changed once added.
const Resource* Find(const ResourceId& type, const ResourceId& name)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (const Resource& r : registry.resources) {
        if (r.type == type && r.name == name)
            return &r;
    }
    return nullptr;
}

} // namespace

ResourceId::ResourceId(LPCWSTR name)
{
    // This test must come first: a small integer id is packed into the pointer itself, and reading
    // it as text would access an invalid address.
    if (IS_INTRESOURCE(name)) {
        m_id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(name));
        return;
    }
    std::wstring text(name);
    // A "#" alone or with other characters after it, such as "#12a", stays a string.
    if (text.size() > 1 && text[0] == L'#' && std::all_of(text.begin() + 1, text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        m_id = static_cast<WORD>(std::stoul(text.substr(1)));
        return;
    }
    // Folding case here lets the defaulted operator== compare names without regard to case.
    std::transform(text.begin(), text.end(), text.begin(), ToUpper);
    m_id = std::move(text);
}

void RegisterResource(ResourceId type, ResourceId name, std::span<const std::byte> data)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.resources.push_back({ std::move(type), std::move(name), data });
}

void RegisterString(UINT id, const wchar_t* text)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Registering an id again replaces its text, unlike resources. Only the pointer is kept, so
    // the text must outlive its use.
    registry.strings[id] = text;
}

const wchar_t* FindString(UINT id)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto it = registry.strings.find(id);
    return it == registry.strings.end() ? nullptr : it->second;
}

std::span<const std::byte> FindResourceData(ResourceId type, ResourceId name)
{
    const Resource* r = Find(type, name);
    return r ? r->data : std::span<const std::byte>();
}

} // namespace morvel

using namespace morvel;

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size)
{
    const wchar_t* text = FindString(id);
    if (!buffer || size < 0)
        return 0;
    // Here buffer is really the address of a pointer. It receives null for an unknown id, and the
    // last error is left alone.
    if (size == 0) {
        *reinterpret_cast<const wchar_t**>(buffer) = text;
        return text ? static_cast<int>(std::wcslen(text)) : 0;
    }
    // One place is kept for the terminator: with size 5, "abcdefg" is cut to 4 characters.
    size_t length = text ? std::min(std::wcslen(text), static_cast<size_t>(size - 1)) : 0;
    std::wmemcpy(buffer, text ? text : L"", length);
    buffer[length] = L'\0';
    // An empty registered string also returns 0, so only the last error tells the two cases apart.
    if (!text)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return static_cast<int>(length);
}

HRSRC FindResourceW(HMODULE, LPCWSTR name, LPCWSTR type)
{
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const Resource* r = Find(ResourceId(type), ResourceId(name));
    if (!r) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<Resource*>(r));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    if (!resource)
        return nullptr;
    return const_cast<std::byte*>(reinterpret_cast<const Resource*>(resource)->data.data());
}

LPVOID LockResource(HGLOBAL data)
{
    return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource ? static_cast<DWORD>(reinterpret_cast<const Resource*>(resource)->data.size()) : 0;
}
