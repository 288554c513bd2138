/*
 * Keeps a table of dialog templates by id, which registrar objects fill and AfxFindDialogTemplate
 * reads.
 */
#include "framework/ui/DialogResource.h"

#include <map>

namespace {

std::map<UINT, const AFX_DLGTEMPLATE*>& Templates() {
    // Built on first use, so registrars may run during static initialization in any order.
    static std::map<UINT, const AFX_DLGTEMPLATE*> templates;
    return templates;
}

}  // namespace

const AFX_DLGTEMPLATE* AfxFindDialogTemplate(UINT nID) {
    const auto it = Templates().find(nID);
    return it == Templates().end() ? nullptr : it->second;
}

AfxDialogRegistrar::AfxDialogRegistrar(const AFX_DLGTEMPLATE& dialogTemplate) {
    // Only the address is kept, so the template must outlive its lookups; a repeated id replaces
    // the earlier entry.
    Templates()[dialogTemplate.nID] = &dialogTemplate;
}
