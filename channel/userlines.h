// User text on its way into command lines: no CR, LF or NUL may reach a line from it.
#pragma once

#include <vector>

#include "framework/base/CString.h"

// The text with every CR, LF and NUL removed (names typed into one-line fields).
CString StripLineBreaks(const CString& strText);

// The non-empty lines of a text, each without its line end or any NUL; a text with no
// non-empty line gives one empty line, so that it still goes out once.
std::vector<CString> SplitUserLines(const CString& strText);
