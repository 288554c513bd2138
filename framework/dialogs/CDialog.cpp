#include "framework/dialogs/CDialog.h"

#include "framework/dialogs/CDataExchange.h"
#include "framework/dialogs/DialogWidget.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"

namespace {

// The window a dialog belongs to: its parent, else the visible main window.
QWidget* OwnerOf(CWnd* pParentWnd) {
    if (QWidget* parent = AfxWidget(pParentWnd)) {
        return parent->window();
    }
    CWinApp* app = AfxGetApp();
    QWidget* main = app != nullptr ? AfxWidget(app->m_pMainWnd) : nullptr;
    return main != nullptr && main->isVisible() ? main : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() = default;

int CDialog::DoModal() {
    const AFX_DLGTEMPLATE* dialogTemplate = AfxFindDialogTemplate(m_nIDHelp);
    if (dialogTemplate == nullptr || m_hWnd != nullptr) {
        return -1;
    }
    auto* widget = new AfxDialogWidget(*dialogTemplate, OwnerOf(m_pParentWnd));
    widget->setModal(true);
    AttachHandle(AfxHandle(widget));
    m_nModalResult = -1;
    m_bEnded = FALSE;
    if (OnInitDialog()) {
        widget->FocusFirstTabStop();
    }
    if (!m_bEnded) {
        widget->exec();
    }
    const int result = m_nModalResult;
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int nResult) {
    m_nModalResult = nResult;
    m_bEnded = TRUE;
    if (auto* widget = static_cast<QDialog*>(AfxWidget(m_hWnd))) {
        widget->done(nResult);
    }
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.HasFailed();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) {
        return;  // the dialog stays open with the failing field focused
    }
    if (m_confirmCheck && !m_confirmCheck()) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}
