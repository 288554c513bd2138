/*
 * Answers type questions and creates objects by following CRuntimeClass records, which link each
 * class to its base and end at CObject. Records are compared by address, not by name.
 * AfxCreateObject checks the base before it creates anything.
 */
#include "framework/base/CObject.h"

#include <cstdio>

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const {
    return &classCObject;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Dump(CDumpContext& dc) const {
    dc << "a " << GetRuntimeClass()->m_lpszClassName << " at "
       << "\n";
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

CObject* AfxCreateObject(const CRuntimeClass* pClass, const CRuntimeClass* pBaseClass) {
    if (pClass == nullptr || !pClass->IsDerivedFrom(pBaseClass)) {
        return nullptr;
    }
    return pClass->CreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // Starting at this class makes it count as derived from itself; a null pBaseClass never
    // matches.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass) {
            return TRUE;
        }
    }
    return FALSE;
}

CDumpContext& CDumpContext::operator<<(const char* text) {
    std::fputs(text, stderr);
    return *this;
}

CDumpContext& CDumpContext::operator<<(int value) {
    std::fprintf(stderr, "%d", value);
    return *this;
}
