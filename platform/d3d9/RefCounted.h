// Reference counting shared by the device's objects.
#pragma once

#include <atomic>

#include "core/WinTypes.h"

namespace morvel::d3d9 {

// An object starts with one reference, held by its creator. Release tests the value its own atomic
// decrement returned, so only the call that reaches zero deletes the object.
template <typename Interface>
class RefCounted : public Interface {
public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override
    {
        ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~RefCounted() override = default;

private:
    std::atomic<ULONG> m_references { 1 };
};

} // namespace morvel::d3d9
