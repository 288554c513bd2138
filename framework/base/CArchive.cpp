/*
 * Gathers small writes in a buffer and passes them to the CFile when the next write would overflow
 * it, or on Flush, Close or destruction. Reads bypass the buffer. The CFile must stay alive until
 * Close detaches it or the archive is destroyed.
 */
#include "framework/base/CArchive.h"

CArchive::CArchive(CFile* pFile, UINT nMode) : m_pFile(pFile), m_nMode(nMode) {}

CArchive::~CArchive() {
    Flush();
}

void CArchive::Write(const void* lpBuf, UINT nCount) {
    if (!IsStoring() || !IsOk()) {
        return;
    }
    const char* bytes = static_cast<const char*>(lpBuf);
    // With 65,000 bytes held, 1,000 more would exceed 65,536, so the held bytes go out first,
    // which keeps the order.
    if (m_buffer.size() + nCount > kBufferSize) {
        Flush();
        if (nCount >= kBufferSize) {
            m_pFile->Write(bytes, nCount);
            return;
        }
    }
    m_buffer.append(bytes, nCount);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!IsLoading() || m_pFile == nullptr) {
        return 0;
    }
    char* out = static_cast<char*>(lpBuf);
    UINT total = 0;
    while (total < nMax) {
        const UINT n = m_pFile->Read(out + total, nMax - total);
        if (n == 0) {
            break;
        }
        total += n;
    }
    return total;
}

BOOL CArchive::Flush() {
    if (m_pFile == nullptr) {
        return FALSE;
    }
    if (!m_buffer.empty()) {
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.clear();
    }
    return IsOk();
}

BOOL CArchive::Close() {
    const BOOL ok = Flush();
    m_pFile = nullptr;
    return ok;
}
