/*
 * Finds and runs handlers through static message maps, searching from the object's most derived
 * map down the chain of base maps. Asking whether a command is handled and running it both rest on
 * FindEntry, so the two answers agree.
 */
#include "framework/ui/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
    // The null base pointer here is what ends the walk in FindEntry.
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT nMessage, UINT nID) const {
    // The first match wins, so an entry in a derived class hides one in its base with the same
    // message and id.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage == nMessage && e->nID == nID) {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::HasMapEntry(UINT nMessage, UINT nID) const {
    return FindEntry(nMessage, nID) != nullptr;
}

BOOL CCmdTarget::DispatchMapMessage(UINT nMessage, UINT nID, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult) {
    const AFX_MSGMAP_ENTRY* entry = FindEntry(nMessage, nID);
    if (entry == nullptr) {
        return FALSE;
    }
    const LRESULT result = entry->pfn(this, wParam, lParam);
    if (pResult != nullptr) {
        *pResult = result;
    }
    return TRUE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, BOOL bExecute) {
    if (!HasMapEntry(WM_COMMAND, nID)) {
        return FALSE;
    }
    if (bExecute) {
        DispatchMapMessage(WM_COMMAND, nID, 0, 0, nullptr);
    }
    return TRUE;
}
