// A byte stream over a CFile, in one direction: storing writes bytes, loading reads them.
// The first failure is kept; later writes are skipped, and Close reports it.
#pragma once

#include <string>

#include "framework/base/CFile.h"

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    CArchive(CFile* pFile, UINT nMode);
    ~CArchive();  // flushes what is buffered
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }

    void Write(const void* lpBuf, UINT nCount);
    UINT Read(void* lpBuf, UINT nMax);  // bytes read; fewer than nMax at the end of the file
    BOOL Flush();
    // Flushes and detaches from the file (which stays open); FALSE when anything failed.
    BOOL Close();
    BOOL IsOk() const { return m_pFile != nullptr && m_pFile->GetError() == 0; }

private:
    static constexpr size_t kBufferSize = 64 * 1024;

    CFile* m_pFile;
    UINT m_nMode;
    std::string m_buffer;
};
