/*
 * Finds a registered dialog template by id in the resource table.
 */
#include "framework/dialogs/DialogResource.h"

const AFX_DLGTEMPLATE* AfxFindDialogTemplate(UINT nID) {
    return AfxResourceTable<AFX_DLGTEMPLATE>::Find(nID);
}
