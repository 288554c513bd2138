/*
 * Saves and loads real files through CFile and CArchive and checks the results with Qt's own file
 * classes, so a fault in CFile cannot hide itself. New content takes its place under the target
 * name only when CFile::Close succeeds; until then, or if the file object is destroyed first, the
 * old file stays. Failures travel as errno values, which SaveErrorPrompt turns into prompt ids.
 * Most tests work in a temporary directory of their own and list it, hidden files included, to
 * catch leftovers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "framework/base/AfxRes.h"
#include "framework/base/CArchive.h"
#include "framework/base/CFile.h"

namespace {

// A file that cannot be opened reads as "<missing>", so it is not mistaken for an empty one.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT here marks the test as failed but returns only from this helper; the calling
// test runs on.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Saves bytes through an archive; returns the errno of the first failure, 0 on success.
int Save(const QString& path, const QByteArray& bytes) {
    CFile file;
    int error = 0;
    if (!file.Open(path.toUtf8().constData(), CFile::modeCreate | CFile::modeWrite, &error)) {
        return error;
    }
    CArchive ar(&file, CArchive::store);
    ar.Write(bytes.constData(), static_cast<UINT>(bytes.size()));
    // The archive is closed first so that the bytes it still buffers reach the file before the
    // file is committed. Its Write and Close are not checked here; a failed write has to show in
    // the result of file.Close.
    ar.Close();
    return file.Close() ? 0 : file.GetError();
}

TEST(CFileTest, SaveReplacesTheFileByteForByteAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("chat.TXT");
    WriteAll(path, "old content that is longer than the new one\r\n");
    // The count of 22 keeps the NUL and the two bytes after the last line end, so text conversion
    // or a stop at NUL would show up in the comparison.
    QByteArray bytes("line one\r\nline\0two\r\n\xff\xfe", 22);
    bytes += QByteArray(200000, 'x');  // more than the archive's buffer
    ASSERT_EQ(Save(path, bytes), 0);
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"chat.TXT"});
}

TEST(CFileTest, AbandonedSaveKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.txt");
    WriteAll(path, "precious");
    {
        // The inner block ends the file's life before the checks, so they see what the destructor
        // left behind.
        CFile file;
        ASSERT_TRUE(file.Open(path.toUtf8().constData(), CFile::modeCreate | CFile::modeWrite));
        ASSERT_TRUE(file.Write("garbage", 7));
        // destroyed without Close: nothing is committed
    }
    EXPECT_EQ(ReadAll(path), QByteArray("precious"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.txt"});
}

TEST(CFileTest, SaveKeepsPermissionsAndSymbolicLinks) {
    QTemporaryDir dir;
    const QString real = dir.filePath("real.txt");
    const QString link = dir.filePath("link.txt");
    WriteAll(real, "old");
    ASSERT_EQ(chmod(real.toUtf8().constData(), 0640), 0);
    ASSERT_EQ(symlink(real.toUtf8().constData(), link.toUtf8().constData()), 0);
    // The save goes through the link. If it replaced the link instead of the file behind it,
    // real.txt would still say "old" and link.txt would no longer be a symbolic link.
    ASSERT_EQ(Save(link, "new"), 0);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(stat(real.toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

struct FailureCase {
    const char* name;
    QString path;
    UINT expectedPrompt;
};

TEST(CFileTest, SaveWithoutReplacingAppearsWholeOnlyWhereNoFileIs) {
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.desktop");
    // With modeNoReplace an existing name is refused twice over: at Open if the file is already
    // there, and at Close if it appeared in between. Both report EEXIST.
    const UINT flags = CFile::modeCreate | CFile::modeWrite | CFile::modeNoReplace;
    {
        CFile file;
        ASSERT_TRUE(file.Open(fresh.toUtf8().constData(), flags));
        ASSERT_TRUE(file.SetPermissions(0640));
        ASSERT_TRUE(file.Write("entry", 5));
        EXPECT_FALSE(QFile::exists(fresh));  // nothing shows before Close
        ASSERT_TRUE(file.Close());
    }
    EXPECT_EQ(ReadAll(fresh), QByteArray("entry"));
    struct stat st {};
    ASSERT_EQ(stat(fresh.toUtf8().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A file that is there already, or one that appears while the new one is written, stays.
    int error = 0;
    CFile existing;
    EXPECT_FALSE(existing.Open(fresh.toUtf8().constData(), flags, &error));
    EXPECT_EQ(error, EEXIST);
    const QString raced = dir.filePath("raced.desktop");
    CFile late;
    ASSERT_TRUE(late.Open(raced.toUtf8().constData(), flags));
    ASSERT_TRUE(late.Write("mine", 4));
    // The name was free when late was opened, so only the check made at Close can notice this
    // file. The listing below also shows that the refused save left no temporary file.
    WriteAll(raced, "theirs");
    EXPECT_FALSE(late.Close());
    EXPECT_EQ(late.GetError(), EEXIST);
    EXPECT_EQ(ReadAll(raced), QByteArray("theirs"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"fresh.desktop", "raced.desktop"}));
}

TEST(CFileTest, FailedSavesGiveTheMatchingPromptAndTouchNothing) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder");
    QDir().mkdir(folder);
    // The cases fail at different stages. A bad name already fails at Open, while /dev/full is a
    // Linux device that opens normally and fails each write with ENOSPC, so that error comes back
    // through Close.
    const FailureCase cases[] = {
        {"missing folder", dir.filePath("no/such/folder/x.txt"), AFX_IDP_INVALID_FILENAME},
        {"empty name", QString(), AFX_IDP_INVALID_FILENAME},
        {"a folder", folder, AFX_IDP_INVALID_FILENAME},
        {"read-only file system", "/sys/tolmaven-test.txt", AFX_IDP_FAILED_ACCESS_WRITE},
        {"disk full", "/dev/full", AFX_IDP_FAILED_DISK_FULL},
    };
    for (const FailureCase& c : cases) {
        const int error = Save(c.path, QByteArray(100000, 'y'));
        EXPECT_NE(error, 0) << c.name;
        EXPECT_EQ(CFile::SaveErrorPrompt(error), c.expectedPrompt) << c.name;
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // The filter lists files only, so the folder made above does not count and the list must be
    // empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(CFileTest, UnlistedErrorsAreUnexpectedWriteErrors) {
    EXPECT_EQ(CFile::SaveErrorPrompt(EIO), AFX_IDP_FAILED_IO_ERROR_WRITE);
    // Zero means that no errno is known, and it gets the general failed-to-save prompt instead of
    // the write error that EIO gets.
    EXPECT_EQ(CFile::SaveErrorPrompt(0), AFX_IDP_FAILED_TO_SAVE_DOC);
}

TEST(CArchiveTest, LoadingReadsWhatStoringWrote) {
    QTemporaryDir dir;
    const QString path = dir.filePath("round.txt");
    const QByteArray bytes = QByteArray(70000, 'a') + "tail";
    ASSERT_EQ(Save(path, bytes), 0);
    CFile file;
    ASSERT_TRUE(file.Open(path.toUtf8().constData(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    EXPECT_TRUE(ar.IsLoading());
    QByteArray back(80000, '\0');
    // Read is asked for 80000 bytes but the file holds 70004, so it returns the shorter count.
    // Cutting the buffer to that count removes the unused NULs before the comparison.
    const UINT n = ar.Read(back.data(), static_cast<UINT>(back.size()));
    back.truncate(static_cast<int>(n));
    EXPECT_EQ(back, bytes);
    // A loading archive writes nothing.
    ar.Write("x", 1);
    EXPECT_EQ(ReadAll(path), bytes);
}

}  // namespace
