/*
 * Ties a document to its views and its template, and carries it through titles, saving and
 * closing. AddView and RemoveView end in OnChangedViewList, which renumbers the frames or, when an
 * auto-delete document has lost its last view, closes it. Saves pass through DoSave, which settles
 * the file name, to OnSaveDocument, which writes through Serialize. OnCloseDocument may delete the
 * object, so a caller must not touch the document after it.
 */
#include "framework/ui/CDocument.h"

#include <algorithm>

#include "framework/base/AfxRes.h"
#include "framework/base/CArchive.h"
#include "framework/base/CFile.h"
#include "framework/ui/AfxFileDialog.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CView.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
ON_COMMAND(ID_FILE_SAVE, OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

CDocument::~CDocument() {
    // Views still attached are only detached. Going through RemoveView instead could reach
    // OnCloseDocument and delete the document a second time.
    for (CView* pView : m_viewList) {
        pView->m_pDocument = nullptr;
    }
    if (m_pDocTemplate != nullptr) {
        m_pDocTemplate->RemoveDocument(this);
    }
}

void CDocument::SetTitle(LPCTSTR lpszTitle) {
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL) {
    m_strPathName = lpszPathName != nullptr ? lpszPathName : "";
    // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole name; "/home/a.txt" gives
    // the title "a.txt".
    const int slash = m_strPathName.ReverseFind('/');
    SetTitle(m_strPathName.Mid(slash + 1));
}

void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    const auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) {
        return;
    }
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// A position is the index of the next view plus one; null ends the walk.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(std::uintptr_t{1});
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    const auto index = reinterpret_cast<std::uintptr_t>(rPosition) - 1;
    if (rPosition == nullptr || index >= m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    // With two views the positions run 1, 2, null: position 1 returns view 0 and moves on to 2,
    // and position 2 returns view 1 and ends the walk.
    rPosition = index + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_viewList[index];
}

void CDocument::UpdateFrameCounts() {
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        // Several views can share one frame, so each frame is collected once and the numbering
        // counts windows, not views.
        if (pFrame != nullptr && std::find(frames.begin(), frames.end(), pFrame) == frames.end()) {
            frames.push_back(pFrame);
        }
    }
    int number = 1;
    for (CFrameWnd* pFrame : frames) {
        // A lone frame gets 0; two frames get 1 and 2, in the order their first views stand in the
        // list.
        pFrame->m_nWindow = frames.size() > 1 ? number++ : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnChangedViewList() {
    if (m_viewList.empty() && m_bAutoDelete) {
        // The document may be deleted by this call, so no member is used after it, here or in
        // RemoveView.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::OnCloseDocument() {
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // destroying the frames must not delete the document midway
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr) {
            pFrame->DestroyWindow();
        }
        // Destroying the frame may already have removed and freed pView, so the pointer is
        // compared with the front of the list before it is used. If the view's own DestroyWindow
        // fails, RemoveView still shortens the list, and the loop can end.
        if (!m_viewList.empty() && m_viewList.front() == pView && !pView->DestroyWindow()) {
            RemoveView(pView);  // a view without a window: only leave it
        }
    }
    // The flag goes back only once the list is empty. A document that had it FALSE survives the
    // close with its contents deleted.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete) {
        delete this;
    }
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    // Only the last frame on the document leads to the save prompt. With views in two frames,
    // closing either one returns TRUE at once.
    for (CView* pView : m_viewList) {
        if (pView->GetParentFrame() != pFrame) {
            return TRUE;  // another window stays open on the document
        }
    }
    return SaveModified();
}

BOOL CDocument::SaveModified() {
    if (!IsModified()) {
        return TRUE;
    }
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, m_strTitle);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
            // A save that fails or is cancelled gives FALSE, which stops the close just as Cancel
            // does.
            return DoFileSave();
        case IDNO:
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CDocument::DoFileSave() {
    // A document without a path passes null, which makes DoSave ask for a name.
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<LPCTSTR>(m_strPathName));
}

CString CDocument::DefaultSaveName() const {
    CString name = m_strTitle;
    // The title is cut at the first character from this set: "Report #2" stops at the space and
    // leaves "Report", to which the template's extension is added.
    for (int i = 0; i < name.GetLength(); ++i) {
        if (CString(" #%;/\\").Find(name[i]) >= 0) {
            name = name.Left(i);
            break;
        }
    }
    CString ext;
    if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
        !ext.IsEmpty()) {
        name += ext;
    }
    return name;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName != nullptr ? lpszPathName : "";
    if (newName.IsEmpty()) {
        // The current path, if there is one, is what the prompt starts from, so Save As suggests
        // the existing name.
        newName = m_strPathName.IsEmpty() ? DefaultSaveName() : m_strPathName;
        CString filter;
        CString ext;
        if (m_pDocTemplate != nullptr) {
            m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
            m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
        }
        if (!AfxPromptSaveFileName(newName, filter, ext)) {
            return FALSE;
        }
    }
    if (!OnSaveDocument(newName)) {
        return FALSE;
    }
    // The path and title change only after a successful write; without bReplace they stay as they
    // were.
    if (bReplace) {
        SetPathName(newName);
    }
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName) {
    CFile file;
    int error = 0;
    if (!file.Open(lpszPathName, CFile::modeCreate | CFile::modeWrite, &error)) {
        ReportSaveError(lpszPathName, error);
        return FALSE;
    }
    CArchive ar(&file, CArchive::store);
    Serialize(ar);
    // The archive is closed before the file because it may still hold buffered data to write out.
    const BOOL written = ar.Close();
    // file.Close() stands first in the condition so that it runs even when the archive reported a
    // failure.
    if (!file.Close() || !written) {
        ReportSaveError(lpszPathName, file.GetError());
        return FALSE;
    }
    // Reached only when both closes succeeded, so a failed save leaves the modified flag as it
    // was.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveError(LPCTSTR lpszPathName, int nError) const {
    CString prompt;
    AfxFormatString1(prompt, CFile::SaveErrorPrompt(nError), lpszPathName);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
}

BOOL CDocument::OnCmdMsg(UINT nID, BOOL bExecute) {
    // The document's own map goes first, so the template is offered only commands the document
    // does not handle.
    if (CCmdTarget::OnCmdMsg(nID, bExecute)) {
        return TRUE;
    }
    return m_pDocTemplate != nullptr ? m_pDocTemplate->OnCmdMsg(nID, bExecute) : FALSE;
}

void CDocument::OnFileClose() {
    if (!SaveModified()) {
        return;
    }
    OnCloseDocument();
}

void CDocument::OnFileSave() {
    DoFileSave();
}

void CDocument::OnFileSaveAs() {
    DoSave(nullptr);
}
