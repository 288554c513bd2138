/*
 * Clears memory with explicit_bzero; a string's length is read and its bytes zeroed before Empty
 * resets it.
 */
#include "framework/base/AfxWipe.h"

#include <string.h>

void AfxWipeMemory(void* pMemory, size_t nBytes) {
    if (pMemory != nullptr && nBytes > 0) {
        explicit_bzero(pMemory, nBytes);
    }
}

void AfxWipeString(CString& str) {
    const int nLength = str.GetLength();
    AfxWipeMemory(str.GetBuffer(0), static_cast<size_t>(nLength));
    str.Empty();
}
