// The framework's Save As dialog.
#pragma once

#include "framework/base/CString.h"

class CDocTemplate;

// Asks for a file name to save under, starting from rName; the filters and the default
// extension come from the template's strings. A name without a folder is proposed in the
// user's documents folder, or the home folder when there is none. FALSE when the user cancels.
BOOL AfxPromptSaveFileName(CString& rName, const CDocTemplate* pTemplate);
