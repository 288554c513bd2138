/*
 * Asks for one account's password; the caller sets the account and host first, because the prompt
 * is built from them once, as the dialog opens.
 */
#include "dialogs/logindlg.h"

#include "framework/base/AfxWipe.h"
#include "framework/dialogs/DDX.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CLoginDlg, CDialog)
END_MESSAGE_MAP()

CLoginDlg::CLoginDlg(CWnd* pParent) : CDialog(IDD_LOGIN, pParent) {}

CLoginDlg::~CLoginDlg() {
    AfxWipeString(m_strPassword);
}

void CLoginDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // Carries the password between the edit field and the member, in the direction that pDX gives.
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
}

BOOL CLoginDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* prompt = GetDlgItem(IDC_LOGIN_PROMPT)) {
        prompt->SetWindowText("Password for " + m_strAccount + " on " + m_strHost + ":");
    }
    if (CWnd* field = GetDlgItem(IDC_PASSWORD)) {
        field->SetFocus();
    }
    return FALSE;  // the focus stays where it was put
}
