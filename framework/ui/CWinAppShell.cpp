// The application's registration with the desktop (CWinApp::EnableShellOpen and
// RegisterShellFileTypes).
#include <string>
#include <string_view>

#include <QGuiApplication>

#include "framework/base/AfxRes.h"
#include "framework/base/DesktopEntry.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CWinApp.h"

namespace {

// The program the desktop starts for this application, found once shell opening is enabled.
std::string g_strShellOpenProgram;

// Field nIndex (0-based) of a template string whose fields are separated by "\n".
std::string DocStringField(UINT nIDResource, int nIndex) {
    CString text;
    if (!text.LoadString(nIDResource)) {
        return {};
    }
    std::string_view rest = text.view();
    for (int i = 0; i < nIndex; ++i) {
        const size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) {
            return {};
        }
        rest.remove_prefix(nl + 1);
    }
    return std::string(rest.substr(0, rest.find('\n')));
}

}  // namespace

// There is no document-open channel to set up on the desktop: opening the application from the
// desktop starts the program itself, so this records which program that is. The windows are
// tied to the desktop entry by its name, so that the desktop shows the entry's icon for them.
void CWinApp::EnableShellOpen() {
    g_strShellOpenProgram = AfxRunningExecutable();
    CString title = m_strAppName;
    if (title.IsEmpty()) {
        title.LoadString(AFX_IDS_APP_TITLE);
    }
    title.MakeLower();
    if (!title.IsEmpty() && QGuiApplication::instance() != nullptr) {
        QGuiApplication::setDesktopFileName(QString::fromUtf8(title.str()));
    }
}

// Writes the application's desktop entry for the user when none is installed. The document type
// is recorded by its id and readable name only: saved documents are plain text files, a type the
// desktop already gives to a text editor, so no file type is claimed.
void CWinApp::RegisterShellFileTypes(BOOL) {
    CString title = m_strAppName;
    if (title.IsEmpty()) {
        title.LoadString(AFX_IDS_APP_TITLE);
    }
    if (title.IsEmpty()) {
        return;
    }
    CString baseName = title;
    baseName.MakeLower();

    AFX_DESKTOP_ENTRY entry;
    entry.strFileName = baseName.str() + ".desktop";
    entry.strName = title.str();
    entry.strIcon = baseName.str();
    entry.strExecutable =
        g_strShellOpenProgram.empty() ? AfxRunningExecutable() : g_strShellOpenProgram;
    if (!m_templateList.empty() && m_templateList.front() != nullptr) {
        const UINT nID = m_templateList.front()->GetResourceId();
        entry.strTypeId = DocStringField(nID, CDocTemplate::regFileTypeId);
        entry.strTypeName = DocStringField(nID, CDocTemplate::regFileTypeName);
    }
    // A convenience: failures change nothing and show nothing.
    AfxRemoveStaleDesktopEntry(entry.strFileName);
    AfxWriteDesktopEntry(entry);
}
