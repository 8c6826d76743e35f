#include "gdi/GdiObject.h"

#include <mutex>
#include <unordered_map>

namespace morvel::gdi {

namespace {

// Worker threads (picture animation, video overlays) draw into their own memory DCs.
struct HandleTable {
    std::mutex mutex;
    std::unordered_map<HGDIOBJ, std::shared_ptr<GdiObject>> objects;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable; // outlives static destructors that release handles
    return *table;
}

} // namespace

HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object)
{
    if (!object)
        return nullptr;
    HGDIOBJ handle = object.get();
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    table.objects.emplace(handle, std::move(object));
    return handle;
}

std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle)
{
    if (!handle)
        return nullptr;
    auto& table = Table();
    std::lock_guard lock(table.mutex);
    auto it = table.objects.find(handle);
    return it == table.objects.end() ? nullptr : it->second;
}

bool UnregisterObject(HGDIOBJ handle)
{
    auto& table = Table();
    std::shared_ptr<GdiObject> doomed;
    {
        std::lock_guard lock(table.mutex);
        auto it = table.objects.find(handle);
        if (it == table.objects.end() || it->second->isStock())
            return false;
        doomed = std::move(it->second);
        table.objects.erase(it);
    }
    return true; // the object itself may live on in a device context that selected it
}

} // namespace morvel::gdi
