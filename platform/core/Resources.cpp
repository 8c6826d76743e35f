#include "core/Resources.h"

#include "core/LastError.h"
#include "core/TextCase.h"

#include <algorithm>
#include <deque>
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
    // A deque keeps entries in place, so an HRSRC (the entry's address) stays valid.
    std::deque<Resource> resources;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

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
    if (IS_INTRESOURCE(name)) {
        m_id = static_cast<WORD>(reinterpret_cast<UINT_PTR>(name));
        return;
    }
    std::wstring text(name);
    if (text.size() > 1 && text[0] == L'#' && std::all_of(text.begin() + 1, text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        m_id = static_cast<WORD>(std::stoul(text.substr(1)));
        return;
    }
    std::transform(text.begin(), text.end(), text.begin(), ToUpper);
    m_id = std::move(text);
}

void RegisterResource(ResourceId type, ResourceId name, std::span<const std::byte> data)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.resources.push_back({ std::move(type), std::move(name), data });
}

std::span<const std::byte> FindResourceData(ResourceId type, ResourceId name)
{
    const Resource* r = Find(type, name);
    return r ? r->data : std::span<const std::byte>();
}

} // namespace morvel

using namespace morvel;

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
