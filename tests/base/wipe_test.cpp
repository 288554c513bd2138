// Wiping a secret leaves zeros where its bytes were, in the string's own storage.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/AfxWipe.h"

namespace {

TEST(WipeTest, AStringsBytesBecomeZerosAndTheStringEmpty) {
    for (const char* psz : {"short", "a password long enough to live outside the string"}) {
        SCOPED_TRACE(psz);
        CString strSecret = psz;
        const int nLength = strSecret.GetLength();
        const char* pBytes = strSecret.GetBuffer(0);
        AfxWipeString(strSecret);
        EXPECT_TRUE(strSecret.IsEmpty());
        // Emptying keeps the storage: the bytes that were there can still be looked at.
        EXPECT_EQ(strSecret.GetBuffer(0), pBytes);
        EXPECT_EQ(std::string(pBytes, static_cast<size_t>(nLength)),
                  std::string(static_cast<size_t>(nLength), '\0'));
    }
}

TEST(WipeTest, MemoryOfAnyLength) {
    char bytes[] = "secret";
    AfxWipeMemory(bytes, 3);
    EXPECT_EQ(std::string(bytes, 6), std::string("\0\0\0ret", 6));
    AfxWipeMemory(nullptr, 0);
    AfxWipeMemory(bytes, 0);
}

}  // namespace
