// Wiping secrets: the bytes are overwritten with zeros in a way the compiler keeps even when
// the memory is never read again, so a password does not linger in freed memory.
#pragma once

#include <cstddef>

#include "framework/base/CString.h"

void AfxWipeMemory(void* pMemory, size_t nBytes);
// Zeros every byte the string holds, then empties it.
void AfxWipeString(CString& str);
