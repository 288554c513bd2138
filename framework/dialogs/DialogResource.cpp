#include "framework/dialogs/DialogResource.h"

#include "framework/resources/ResourceTable.h"

const AFX_DLGTEMPLATE* AfxFindDialogTemplate(UINT nID) {
    return AfxResourceTable<AFX_DLGTEMPLATE>::Find(nID);
}

AfxDialogRegistrar::AfxDialogRegistrar(const AFX_DLGTEMPLATE& dialogTemplate) {
    AfxResourceTable<AFX_DLGTEMPLATE>::Register(dialogTemplate);
}
