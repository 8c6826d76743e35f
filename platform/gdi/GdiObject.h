// The objects behind GDI handles: a handle is the address of a live object in the handle table.
// Device contexts hold shared references to what they have selected, so deleting a selected
// object only drops the handle; the object lives until the context lets it go.
#pragma once

#include "core/WinTypes.h"

#include <memory>

namespace morvel::gdi {

enum class ObjectKind { Pen, Brush, Font, Bitmap, Region };

class GdiObject {
public:
    explicit GdiObject(ObjectKind kind) : m_kind(kind) { }
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    ObjectKind kind() const { return m_kind; }
    bool isStock() const { return m_stock; }
    void markStock() { m_stock = true; }

private:
    ObjectKind m_kind;
    bool m_stock { false };
};

// Enters the object in the handle table; its address becomes its handle.
HGDIOBJ RegisterObject(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> LookupObject(HGDIOBJ handle);
// Drops the handle; false for unknown handles and stock objects.
bool UnregisterObject(HGDIOBJ handle);

template <typename T>
std::shared_ptr<T> Lookup(HGDIOBJ handle)
{
    auto object = LookupObject(handle);
    if (!object || object->kind() != T::Kind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}

template <typename Handle, typename T>
Handle HandleOf(const std::shared_ptr<T>& object)
{
    return reinterpret_cast<Handle>(static_cast<GdiObject*>(object.get()));
}

} // namespace morvel::gdi
