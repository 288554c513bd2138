/*
 * Makes documents and frames from the run-time classes given to the template, and keeps the list
 * of documents that belong to it. The link runs both ways: AddDocument and RemoveDocument change
 * the list and the document's back pointer together, and whichever object is destroyed first
 * clears the other's side. SaveAllModified and CloseAllDocuments walk that list, which can shrink
 * while they run.
 */
#include "framework/ui/CDocTemplate.h"

#include <algorithm>

#include "framework/base/StringTable.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    m_strDocStrings.LoadString(nIDResource);
}

CDocTemplate::~CDocTemplate() {
    // The documents are not deleted here. Clearing the pointer keeps their destructors from
    // calling RemoveDocument on a template that is gone.
    for (CDocument* pDoc : m_docList) {
        pDoc->m_pDocTemplate = nullptr;
    }
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
    rString.Empty();
    int start = 0;
    // Each pass skips one newline-ended field. For "A\nB\nC" and index 2, start goes 0, 2, 4 and
    // the result is "C".
    for (int field = 0; field < index; ++field) {
        const int next = m_strDocStrings.Find('\n', start);
        if (next < 0) {
            return FALSE;
        }
        start = next + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    rString = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    // A field that is present but empty gives FALSE, just like a missing one.
    return rString.IsEmpty() ? FALSE : TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    auto* pDoc = static_cast<CDocument*>(AfxCreateObject(m_pDocClass, RUNTIME_CLASS(CDocument)));
    if (pDoc == nullptr) {
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    auto* pFrame =
        static_cast<CFrameWnd*>(AfxCreateObject(m_pFrameClass, RUNTIME_CLASS(CFrameWnd)));
    if (pFrame == nullptr) {
        return nullptr;
    }
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                           &context)) {
        return nullptr;  // a frame that fails to load has deleted itself
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    const auto it = std::find(m_docList.begin(), m_docList.end(), pDoc);
    if (it != m_docList.end()) {
        m_docList.erase(it);
    }
    pDoc->m_pDocTemplate = nullptr;
}

BOOL CDocTemplate::SaveAllModified() {
    // The loop walks a copy because a document may leave m_docList meanwhile. The find comes
    // before the call so that a pointer no longer listed is not dereferenced.
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs) {
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end() &&
            !pDoc->SaveModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // OnCloseDocument can delete the document, whose destructor erases it from m_docList;
    // iterating over the list itself would then break.
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs) {
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) != m_docList.end()) {
            pDoc->OnCloseDocument();
        }
    }
}
