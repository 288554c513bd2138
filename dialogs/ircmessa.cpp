/*
 * Exchanges the message and its recipient, and starts with the focus on the recipient.
 */
#include "dialogs/ircmessa.h"

#include "framework/dialogs/DDX.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CPrivateMessageDlg, CDialog)
END_MESSAGE_MAP()

CPrivateMessageDlg::CPrivateMessageDlg(CWnd* pParent) : CDialog(IDD_PRIVATE_MESSAGE, pParent) {}

CPrivateMessageDlg::~CPrivateMessageDlg() = default;

void CPrivateMessageDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
    DDX_Text(pDX, IDC_RECIPIENT, m_strRecipient);
    // Only the recipient has a limit here; CTolmavenDoc has the message made into lines by
    // CUserText::PrivmsgLines after the dialog closes.
    DDV_MaxChars(pDX, m_strRecipient, 200);
}

BOOL CPrivateMessageDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* field = GetDlgItem(IDC_RECIPIENT)) {
        field->SetFocus();
    }
    return FALSE;  // the focus stays where it was put
}
