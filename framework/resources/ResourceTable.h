// The registry of one kind of resource: the application's resource files register each
// resource under its id at static-initialisation time, and the framework finds it by id.
#pragma once

#include <map>

#include "framework/base/Types.h"

template <typename Resource>
class AfxResourceTable {
public:
    // The resource registered under nID, or null.
    static const Resource* Find(UINT nID) {
        const auto it = Table().find(nID);
        return it == Table().end() ? nullptr : &it->second;
    }
    // Registers the resource under its nID; a later one with the same id replaces it.
    static void Register(const Resource& resource) { Table()[resource.nID] = resource; }

private:
    // Built on first use, so that registrations from any file's static initialisation find it.
    static std::map<UINT, Resource>& Table() {
        static std::map<UINT, Resource> table;
        return table;
    }
};
