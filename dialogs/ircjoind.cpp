/*
 * Exchanges one channel name with its field and starts with the focus there.
 */
#include "dialogs/ircjoind.h"

#include "framework/dialogs/DDX.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CJoinChannelDlg, CDialog)
END_MESSAGE_MAP()

CJoinChannelDlg::CJoinChannelDlg(CWnd* pParent) : CDialog(IDD_JOIN_CHANNEL, pParent) {}

CJoinChannelDlg::~CJoinChannelDlg() = default;

void CJoinChannelDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_JOIN_CHANNEL, m_strChannel);
    // The same limit as CTypedLine::kMaxChannel, which checks "/join"; change both together, or
    // the two ways to join will differ.
    DDV_MaxChars(pDX, m_strChannel, 15);
}

BOOL CJoinChannelDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* field = GetDlgItem(IDC_JOIN_CHANNEL)) {
        field->SetFocus();
    }
    return FALSE;  // the focus stays where it was put
}
