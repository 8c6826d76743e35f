// CObject and run-time class information: DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give a class its
// CRuntimeClass (name, size, base), DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE add a factory.
#pragma once

#include "core/WinTypes.h"

// Gives classes a run-time identity through static records, each linked to the record of its base.
// An object's virtual GetRuntimeClass returns the record of its most derived declared class, and
// IsKindOf walks the links from there. A declare macro goes inside the class, and the matching
// implement macro goes in one source file with the direct base.
class CObject;

// The macros fill this by position, so the order of the fields must match their initialisers.
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // Null for classes without DECLARE_DYNCREATE.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* baseClass) const;
};

class CObject {
public:
    static const CRuntimeClass classCObject;

    // Virtual, so that an object made by a factory can be deleted through the CObject pointer it
    // came as.
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* runtimeClass) const;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Pastes names together: RUNTIME_CLASS(CWnd) becomes &CWnd::classCWnd. The name must therefore be
// given without a namespace.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// Leaves the access at public for whatever follows it in the class.
#define DECLARE_DYNAMIC(class_name)                      \
public:                                                  \
    static const CRuntimeClass class##class_name;        \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// Only the address of the base's record is taken, so the order in which source files initialise
// their statics does not matter.
#define IMPLEMENT_RUNTIMECLASS_MORVEL(class_name, base_class_name, factory)                              \
    const CRuntimeClass class_name::class##class_name = { #class_name, static_cast<int>(sizeof(class_name)), \
        0xFFFF, factory, RUNTIME_CLASS(base_class_name) };                                                \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS_MORVEL(class_name, base_class_name, nullptr)

// The class needs a default constructor; the caller owns the new object.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                 \
    CObject* class_name::CreateObject() { return new class_name; }       \
    IMPLEMENT_RUNTIMECLASS_MORVEL(class_name, base_class_name, &class_name::CreateObject)

// Null gives null. The object expression is evaluated up to three times, so it should have no side
// effects.
#define DYNAMIC_DOWNCAST(class_name, object) \
    ((object) && (object)->IsKindOf(RUNTIME_CLASS(class_name)) ? static_cast<class_name*>(object) : nullptr)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

// Debug checks. They vanish from release builds, as the program's own asserts always did.
#ifndef ASSERT
#ifdef NDEBUG
#define ASSERT(condition) ((void)0)
#else
#include <cassert>
#define ASSERT(condition) assert(condition)
#endif
#endif
#ifndef VERIFY
// The expression still runs in release builds, unlike ASSERT's, and its result is dropped.
#define VERIFY(expression) ((void)(expression))
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(object) ASSERT((object) != nullptr)
#endif
