// Framework-internal: which static text of a dialog template labels a field, for the field's
// accessible name. A label stands to the left of its field on the same row or, failing that,
// above it; the nearest one wins.
#pragma once

#include "framework/dialogs/DialogResource.h"

// The label of item nItem of the template, an edit field, or null when it has none. Buttons and
// static texts carry their own text.
const AFX_DLGITEM* AfxFindDialogLabel(const AFX_DLGTEMPLATE& dialogTemplate, size_t nItem);
