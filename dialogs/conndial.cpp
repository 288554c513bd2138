/*
 * Moves the four connection values between the dialog's fields and its members, in either
 * direction as pDX says, and checks each against its limit.
 */
#include "dialogs/conndial.h"

#include "framework/dialogs/DDX.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CConnectDlg, CDialog)
END_MESSAGE_MAP()

CConnectDlg::CConnectDlg(CWnd* pParent) : CDialog(IDD_CONNECT, pParent), m_nPort(0) {}

CConnectDlg::~CConnectDlg() = default;

void CConnectDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NICKNAME, m_strNickname);
    DDV_MaxChars(pDX, m_strNickname, 15);
    DDX_Text(pDX, IDC_PORT, m_nPort);
    // Ports 1 to 32766 pass; the 0 set by the constructor does not.
    DDV_MinMaxInt(pDX, m_nPort, 1, 32766);
    DDX_Text(pDX, IDC_SERVER, m_strServer);
    DDV_MaxChars(pDX, m_strServer, 255);
    DDX_Text(pDX, IDC_CHANNEL, m_strChannel);
    DDV_MaxChars(pDX, m_strChannel, 35);
}

BOOL CConnectDlg::OnInitDialog() {
    // The base call comes first, as it fills the fields from the members.
    CDialog::OnInitDialog();
    if (CWnd* field = GetDlgItem(IDC_SERVER)) {
        field->SetFocus();
    }
    return FALSE;  // the focus stays where it was put
}
