// Base64 as SASL messages use it: padding, every byte value, NULs inside.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/AfxBase64.h"

namespace {

TEST(Base64Test, EncodesWithPadding) {
    struct Case {
        std::string bytes;
        const char* encoded;
    };
    // One leftover byte encodes to two characters and "==", two leftover bytes to three and "=".
    // Inputs that contain a NUL give their length, since a literal alone would end there.
    const Case cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("alice\0alice\0s3cret", 18), "YWxpY2UAYWxpY2UAczNjcmV0"},
        {std::string("\xff\xfe\xfd\x00\x80", 5), "//79AIA="},
        {"\xfb\xff", "+/8="},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AfxBase64Encode(c.bytes), c.encoded) << c.encoded;
    }
}

TEST(Base64Test, EveryByteValueUsesTheWholeAlphabet) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    const CString strEncoded = AfxBase64Encode(bytes);
    // 256 bytes make 85 groups of three and one byte over: 86 groups of four characters, 344 in
    // all. That last byte, 255, is the "/w==" at the end.
    EXPECT_EQ(strEncoded.GetLength(), 344);
    EXPECT_EQ(strEncoded.Left(8), "AAECAwQF");
    EXPECT_EQ(strEncoded.Right(8), "/P3+/w==");
}

}  // namespace
