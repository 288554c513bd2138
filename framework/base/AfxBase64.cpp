#include "framework/base/AfxBase64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

CString AfxBase64Encode(std::string_view bytes) {
    CString strEncoded;
    const int nLength = static_cast<int>((bytes.size() + 2) / 3 * 4);
    char* pOut = strEncoded.GetBuffer(nLength);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned n = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        *pOut++ = kAlphabet[n >> 18];
        *pOut++ = kAlphabet[n >> 12 & 63];
        *pOut++ = kAlphabet[n >> 6 & 63];
        *pOut++ = kAlphabet[n & 63];
    }
    const size_t nRest = bytes.size() - i;
    if (nRest > 0) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (nRest == 2) {
            n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        *pOut++ = kAlphabet[n >> 18];
        *pOut++ = kAlphabet[n >> 12 & 63];
        *pOut++ = nRest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        *pOut++ = '=';
    }
    strEncoded.ReleaseBuffer(nLength);
    return strEncoded;
}
