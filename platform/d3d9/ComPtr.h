// An owning reference to a reference-counted Direct3D object.
#pragma once

#include <utility>

namespace morvel::d3d9 {

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) { }
    // Takes over a reference the caller already owns (what the Create calls hand out).
    static ComPtr adopt(T* object)
    {
        ComPtr pointer;
        pointer.m_object = object;
        return pointer;
    }
    ComPtr(const ComPtr& other) : m_object(other.m_object)
    {
        if (m_object)
            m_object->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) { }
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset()
    {
        if (auto* object = std::exchange(m_object, nullptr))
            object->Release();
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // The slot a Create call writes its new reference into; whatever was held is released first.
    T** put()
    {
        reset();
        return &m_object;
    }

private:
    T* m_object { nullptr };
};

} // namespace morvel::d3d9
