/*
 * Answers what class an object has by following the base links of the class records.
 */
#include "afx/CObject.h"

const CRuntimeClass CObject::classCObject = { "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr };

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* baseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself; CObject's
    // null base ends it.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == baseClass)
            return TRUE;
    return FALSE;
}
