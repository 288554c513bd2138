// Framework-internal conversions between the application's byte strings and the toolkit's
// text. Bytes show as UTF-8; a text that is not valid UTF-8 shows as Latin-1, so no byte is
// ever lost or fatal.
#pragma once

#include <QString>
#include <string_view>

#include "framework/base/CString.h"

QString AfxToQString(std::string_view bytes);
inline QString AfxToQString(const CString& text) {
    return AfxToQString(text.view());
}
CString AfxFromQString(const QString& text);
