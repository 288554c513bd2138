// Framework-internal shown form of one line of a read-only pane: its bytes as UTF-8, or as
// Latin-1 when they are not UTF-8, with every character that would otherwise break the line
// or show as nothing (C0 controls but TAB, DEL, C1 controls, the line and paragraph
// separators) replaced by one visible symbol, and every formatting code (AfxLineFormat) with
// its parameters replaced by characters that take no room. The replacement keeps one character
// for one, so the line's units are the same either way.
#pragma once

#include <string_view>

class QString;

// Units of the shown line, in the UTF-16 characters it shows as.
int AfxShownUnits(std::string_view bytes);
QString AfxShownLine(std::string_view bytes);
