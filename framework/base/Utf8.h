// The one rule for UTF-8 text in the framework and the application: well-formed UTF-8 as the
// Internet standard defines it (no overlong form, no surrogate, nothing above U+10FFFF, no
// sequence cut short). Text that breaks the rule is shown as Latin-1 instead.
#pragma once

#include <string_view>

// True when bytes are well-formed UTF-8 (an empty text is).
bool AfxIsUtf8(std::string_view bytes);
// True when no byte has its top bit set: the text reads the same as UTF-8 and as Latin-1.
bool AfxIsAscii(std::string_view bytes);
// The longest length up to nMax at which bytes can be cut without splitting a UTF-8 sequence:
// the length of bytes when it fits, else nMax moved back to the start of the character that
// the cut would split. A byte that starts no sequence (Latin-1 text) is a character of its own.
int AfxUtf8CutLength(std::string_view bytes, int nMax);
// The length of the sequence that a lead byte starts in well-formed UTF-8 (1 to 4).
int AfxUtf8LeadLength(unsigned char lead);
