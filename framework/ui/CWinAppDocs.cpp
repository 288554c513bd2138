// The application object's document functions: templates, File > New, and the exit path's save
// questions and closing of every document.
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CWinApp.h"

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate != nullptr) {
        m_templateList.push_back(pTemplate);
    }
}

void CWinApp::DeleteDocTemplates() {
    for (CDocTemplate* pTemplate : m_templateList) {
        delete pTemplate;
    }
    m_templateList.clear();
}

void CWinApp::OnFileNew() {
    if (!m_templateList.empty()) {
        m_templateList.front()->OpenDocumentFile(nullptr);
    }
}

BOOL CWinApp::SaveAllModified() {
    for (CDocTemplate* pTemplate : m_templateList) {
        if (!pTemplate->SaveAllModified()) {
            return FALSE;
        }
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* pTemplate : m_templateList) {
        pTemplate->CloseAllDocuments(bEndSession);
    }
}
