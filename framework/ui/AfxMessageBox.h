// Modal message boxes captioned with the application title.
#pragma once

#include "framework/base/Types.h"

// Shows the text with the buttons and icon of nType and returns the button pressed (IDOK ...).
// The box is modal: the thread's messages, socket events included, go on being dispatched.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
