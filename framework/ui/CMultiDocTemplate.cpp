/*
 * Makes a new untitled document in a fixed order: document, hidden frame with its views, title,
 * OnNewDocument, then the first update and show. A non-null path returns null without a message.
 */
#include "framework/base/AfxRes.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                     const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

CMultiDocTemplate::~CMultiDocTemplate() = default;

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) {
    if (lpszPathName != nullptr) {
        return nullptr;
    }
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // While the first frame is built, losing a view must not delete the document.
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    // Restored before OnNewDocument runs, because the failure path there relies on the document
    // deleting itself with its last view.
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // Without a frame there is no view whose removal would close the document, so it is
        // deleted here.
        delete pDoc;
        return nullptr;
    }
    SetDefaultTitle(pDoc);
    if (!bMakeVisible) {
        pDoc->m_bEmbedded = TRUE;
    }
    if (!pDoc->OnNewDocument()) {
        // Destroying the unseen frame removes the last view, which closes the document.
        pFrame->DestroyWindow();
        return nullptr;
    }
    ++m_nUntitledCount;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    CString title;
    if (!GetDocString(title, docName)) {
        title = "Untitled";
    }
    CString number;
    // With a count of 2 the number is 3. The count rises only after OnNewDocument succeeds, so a
    // failed attempt leaves its number for the next document.
    number.Format("%u", m_nUntitledCount + 1);
    pDocument->SetTitle(title + number);
}
