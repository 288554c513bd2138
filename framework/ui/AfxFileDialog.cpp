/*
 * Runs a modal Save As dialog built from the caller's name, filter and extension, and hands the
 * chosen path back through the name parameter. The helpers turn the arguments into what
 * QFileDialog expects and pick a starting folder. The caller's name is left unchanged unless a
 * file was accepted.
 */
#include "framework/ui/AfxFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include "framework/base/AfxRes.h"
#include "framework/toolkit/QtText.h"

namespace {

QStringList Filters(const CString& strFilter) {
    QStringList filters;
    if (!strFilter.IsEmpty()) {
        filters << AfxToQString(strFilter);
    }
    CString text;
    text.LoadString(AFX_IDS_ALLFILTER);
    filters << AfxToQString(text);
    return filters;
}

QString DefaultSuffix(const CString& strExt) {
    QString suffix = AfxToQString(strExt);
    // Drops one leading dot: ".txt" and "txt" both give "txt".
    return suffix.startsWith(QLatin1Char('.')) ? suffix.mid(1) : suffix;
}

// The user's documents folder (XDG), else the home folder: never the folder the program
// happened to start in.
QString ProposedFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

}  // namespace

BOOL AfxPromptSaveFileName(CString& rName, const CString& strFilter, const CString& strExt) {
    CString title;
    title.LoadString(AFX_IDS_SAVEFILE);
    // Watched: the parent window may go while the dialog is open, taking the dialog along.
    QPointer<QFileDialog> dialog =
        new QFileDialog(QApplication::activeWindow(), AfxToQString(title));
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(Filters(strFilter));
    dialog->setDefaultSuffix(DefaultSuffix(strExt));
    const QString name = AfxToQString(rName);
    // An absolute name brings its own folder, through selectFile below; an empty or relative one
    // starts in the proposed folder.
    if (name.isEmpty() || QFileInfo(name).isRelative()) {
        dialog->setDirectory(ProposedFolder());
    }
    if (!name.isEmpty()) {
        dialog->selectFile(name);
    }
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // Must come before any further use of the dialog, which may have been deleted while exec ran
    // its event loop.
    if (dialog.isNull()) {
        return FALSE;
    }
    // Read before the delete, as the list comes from the dialog.
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    if (!accepted || files.isEmpty()) {
        return FALSE;
    }
    rName = AfxFromQString(files.first());
    return TRUE;
}
