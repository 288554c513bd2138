/*
 * Reads and writes raw files, and keeps a save out of sight until it is complete. For writing,
 * Open goes through OpenForSave, which for a regular or new target creates a temporary file; Write
 * fills it, and Close has CommitSave sync and publish it. Fail keeps the first errno, and
 * CommitSave discards the save once one is set. A non-empty m_strTemp marks a pending save, and
 * Close and Abort branch on it.
 */
#include "framework/base/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "framework/base/AfxRes.h"

namespace {

struct ErrorPrompt {
    int nError;
    UINT nIDPrompt;
};

const ErrorPrompt kSaveErrorPrompts[] = {
    {ENOENT, AFX_IDP_INVALID_FILENAME},       {ENOTDIR, AFX_IDP_INVALID_FILENAME},
    {ENAMETOOLONG, AFX_IDP_INVALID_FILENAME}, {EISDIR, AFX_IDP_INVALID_FILENAME},
    {EINVAL, AFX_IDP_INVALID_FILENAME},       {ELOOP, AFX_IDP_INVALID_FILENAME},
    {ENOSPC, AFX_IDP_FAILED_DISK_FULL},       {EDQUOT, AFX_IDP_FAILED_DISK_FULL},
    {EFBIG, AFX_IDP_FAILED_DISK_FULL},        {EACCES, AFX_IDP_FAILED_ACCESS_WRITE},
    {EPERM, AFX_IDP_FAILED_ACCESS_WRITE},     {EROFS, AFX_IDP_FAILED_ACCESS_WRITE},
    {ETXTBSY, AFX_IDP_FAILED_ACCESS_WRITE},   {EBUSY, AFX_IDP_FAILED_ACCESS_WRITE},
};

// The real file behind a symbolic link, so that a save replaces the file and keeps the link.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    char resolved[PATH_MAX];
    // When realpath fails, as it does for a dangling link, the path is used as given.
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Permissions for the new file: those of the file it replaces, else the default for new files.
mode_t ModeFor(const std::string& target) {
    struct stat st {};
    if (stat(target.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    // The mask can only be read by setting it, so it is set to 0 and put back at once. A mask of
    // 022 gives 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CFile::~CFile() {
    Abort();
}

// ENOSPC, for example, finds the disk-full text in the table. An errno not listed there gets the
// general write error, and 0, a failure without an errno, the general save text.
UINT CFile::SaveErrorPrompt(int nError) {
    for (const ErrorPrompt& e : kSaveErrorPrompts) {
        if (e.nError == nError) {
            return e.nIDPrompt;
        }
    }
    return nError != 0 ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_TO_SAVE_DOC;
}

BOOL CFile::Fail(int nError) {
    if (m_nError == 0) {
        m_nError = nError;
    }
    return FALSE;
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, int* pError) {
    // A reused object first drops its earlier file and any uncommitted save, before the new state
    // is set.
    Abort();
    m_nError = 0;
    m_bNoReplace = (nOpenFlags & modeNoReplace) != 0;
    m_strPath = AfxTextOrEmpty(lpszFileName);
    BOOL ok = FALSE;
    if (m_strPath.IsEmpty()) {
        ok = Fail(ENOENT);
    } else if ((nOpenFlags & modeWrite) != 0) {
        ok = OpenForSave(nOpenFlags);
    } else {
        m_fd = ::open(m_strPath, O_RDONLY | O_CLOEXEC);
        ok = m_fd >= 0 ? TRUE : Fail(errno);
    }
    if (!ok && pError != nullptr) {
        *pError = m_nError;
    }
    return ok;
}

BOOL CFile::OpenForSave(UINT nOpenFlags) {
    const std::string target = ResolveTarget(m_strPath.str());
    struct stat st {};
    const bool exists = stat(target.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        return Fail(EISDIR);
    }
    if (exists && m_bNoReplace) {
        return Fail(EEXIST);
    }
    if (exists && !S_ISREG(st.st_mode)) {
        const int truncate = (nOpenFlags & modeCreate) != 0 ? O_TRUNC : 0;
        m_fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | truncate);
        return m_fd >= 0 ? TRUE : Fail(errno);
    }
    // The temporary file shares the target's folder because rename and link cannot cross file
    // systems. "/home/u/a.txt" gives "/home/u/.a.txt.XXXXXX", and mkstemp replaces the X's in
    // place, so temp then holds the real name.
    std::string temp = FolderOf(target) + "/." + BaseNameOf(target) + ".XXXXXX";
    m_fd = mkstemp(temp.data());
    if (m_fd < 0) {
        // Nothing can be made beside a file that exists: to the user it cannot be written.
        const bool noFolder = errno == ENOENT || errno == ENOTDIR;
        return Fail(exists && noFolder ? EACCES : errno);
    }
    // From here on the save counts as pending and DiscardTemp can remove its file. m_strPath now
    // names the resolved target, which is what PublishTemp replaces.
    m_strTemp = CString(temp);
    m_strPath = CString(target);
    // mkstemp creates the file readable and writable by its owner alone, so the intended
    // permissions must be set explicitly.
    if (fchmod(m_fd, ModeFor(target)) != 0) {
        // Kept first, because the close and unlink in DiscardTemp may change errno.
        const int error = errno;
        DiscardTemp();
        return Fail(error);
    }
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_fd < 0) {
        return 0;
    }
    for (;;) {
        const ssize_t n = ::read(m_fd, lpBuf, nCount);
        if (n >= 0) {
            return static_cast<UINT>(n);
        }
        if (errno != EINTR) {
            Fail(errno);
            return 0;
        }
    }
}

BOOL CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    const char* p = static_cast<const char*>(lpBuf);
    size_t left = nCount;
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, left);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write that accepts nothing while bytes remain counts as EIO; otherwise the loop might
        // never end.
        if (n <= 0) {
            return Fail(n < 0 ? errno : EIO);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return TRUE;
}

BOOL CFile::SetPermissions(UINT nMode) {
    if (m_fd < 0) {
        return Fail(EBADF);
    }
    return fchmod(m_fd, static_cast<mode_t>(nMode & 07777)) == 0 ? TRUE : Fail(errno);
}

BOOL CFile::Close() {
    if (m_fd < 0) {
        return m_nError == 0;
    }
    if (m_strTemp.IsEmpty()) {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0 && m_nError == 0 ? TRUE : Fail(rc != 0 ? errno : m_nError);
    }
    return CommitSave();
}

BOOL CFile::CommitSave() {
    if (m_nError != 0) {
        DiscardTemp();
        return FALSE;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content. EINVAL is let through because it means that the file does not support
    // syncing.
    if (fsync(m_fd) != 0 && errno != EINVAL) {
        const int error = errno;
        DiscardTemp();
        return Fail(error);
    }
    const int rc = ::close(m_fd);
    m_fd = -1;
    // A delayed write error may show up only at close, so a failed close also prevents publishing.
    // m_fd is already -1, which keeps DiscardTemp from closing the descriptor twice.
    if (rc != 0 || !PublishTemp()) {
        const int error = errno;
        DiscardTemp();
        return Fail(error);
    }
    m_strTemp.Empty();
    return TRUE;
}

// Puts the temporary file in place of the target. Without replacing, it is linked in place, which
// fails when a file appeared there meanwhile, and its temporary name goes.
bool CFile::PublishTemp() {
    if (!m_bNoReplace) {
        return rename(m_strTemp, m_strPath) == 0;
    }
    if (link(m_strTemp, m_strPath) != 0) {
        return false;
    }
    unlink(m_strTemp);
    return true;
}

void CFile::DiscardTemp() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemp.IsEmpty()) {
        unlink(m_strTemp);
        m_strTemp.Empty();
    }
}

void CFile::Abort() {
    if (!m_strTemp.IsEmpty()) {
        DiscardTemp();
    } else if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
