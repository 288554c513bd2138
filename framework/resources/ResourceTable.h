// The registry of one kind of resource: the application's resource files register each
// resource under its id at static-initialisation time, and the framework finds it by id.
#pragma once

#include <cstddef>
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

// A resource that is an id's table of entries: accelerators, menu entries, icon images.
template <typename Entry>
struct AFX_RESOURCE {
    UINT nID;
    const Entry* pEntries;
    size_t nCount;
};

// Registers one resource at static-initialisation time, whole (a dialog template) or as an id
// with its array of entries:
//     const AfxResourceRegistrar kMainFrame(IDR_MAINFRAME, kMainFrameMenu);
template <typename Resource>
class AfxResourceRegistrar {
public:
    explicit AfxResourceRegistrar(const Resource& resource) {
        AfxResourceTable<Resource>::Register(resource);
    }
    template <typename Entry, size_t N>
    AfxResourceRegistrar(UINT nID, const Entry (&entries)[N])
        : AfxResourceRegistrar(Resource{nID, entries, N}) {}
};

template <typename Entry, size_t N>
AfxResourceRegistrar(UINT, const Entry (&)[N]) -> AfxResourceRegistrar<AFX_RESOURCE<Entry>>;
