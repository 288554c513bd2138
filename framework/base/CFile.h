// A file on disk, read or written as raw bytes. Errors are results, never exceptions.
//
// A file opened with modeCreate | modeWrite is a safe save: the bytes go to a temporary file
// beside the target, and Close renames it over the target only when every write succeeded. A
// failed save therefore leaves the old file as it was. A target that exists but is not a regular
// file (a device, a pipe) is written in place, since renaming over it would replace the node.
// With modeNoReplace the file only ever appears where none exists: whole, or not at all.
#pragma once

#include "framework/base/CString.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        modeNoReplace = 0x2000,  // a save that fails with EEXIST rather than replace a file
    };

    CFile() = default;
    ~CFile();  // an uncommitted save is abandoned
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure; the errno value then goes to *pError and GetError.
    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, int* pError = nullptr);
    // Bytes read, 0 at the end or on an error.
    UINT Read(void* lpBuf, UINT nCount);
    BOOL Write(const void* lpBuf, UINT nCount);
    // The permission bits of the file being written (by default those of the file it replaces,
    // or those of a new file).
    BOOL SetPermissions(UINT nMode);
    // Finishes the file; for a safe save this commits it over the target. FALSE on failure.
    BOOL Close();
    // Closes without committing: the target keeps its old content.
    void Abort();

    int GetError() const { return m_nError; }  // the first errno met, 0 when none

    // The framework's text id for a failed save with errno nError.
    static UINT SaveErrorPrompt(int nError);

private:
    BOOL Fail(int nError);
    BOOL OpenForSave(UINT nOpenFlags);
    BOOL CommitSave();
    bool PublishTemp();
    void DiscardTemp();

    int m_fd = -1;
    int m_nError = 0;
    CString m_strPath;  // the target
    CString m_strTemp;  // the temporary file of a safe save, empty otherwise
    bool m_bNoReplace = false;
};
