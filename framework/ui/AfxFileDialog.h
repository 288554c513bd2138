// The framework's Save As dialog.
#pragma once

#include "framework/base/CString.h"

// Asks for a file name to save under, starting from rName. strFilter (such as "Text Files
// (*.txt)") comes before the all-files filter and strExt (".txt") is the default extension;
// an empty one gives none. A name without a folder is proposed in the user's documents folder,
// or the home folder when there is none. FALSE when the user cancels.
BOOL AfxPromptSaveFileName(CString& rName, const CString& strFilter, const CString& strExt);
