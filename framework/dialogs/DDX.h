// Dialog data exchange and validation. Each DDX_ call moves one field's text to its member
// (save mode) or the member to the field (load mode); each DDV_ call checks the member just
// exchanged, in save mode only. A failure tells the user with the framework's prompt and
// fails the exchange (CDataExchange::Fail).
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDataExchange.h"

// The text whole, blanks included.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A decimal integer with an optional sign; blanks and tabs around it are allowed. Only the
// first 31 characters of the field count. Else "Please enter an integer.".
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);

// "Please enter no more than %1 characters." when value is longer than nChars.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
// "Please enter an integer between %1 and %2." when value lies outside minVal..maxVal.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

// Parses text as DDX_Text for int does; FALSE when it is no integer. Values beyond the range
// of int are held at its nearest end.
BOOL AfxParseInt(const CString& text, int& rValue);
