/*
 * Exchanges the new nickname with its field and starts with the focus there.
 */
#include "dialogs/ircnickn.h"

#include "framework/dialogs/DDX.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CNicknameDlg, CDialog)
END_MESSAGE_MAP()

CNicknameDlg::CNicknameDlg(CWnd* pParent) : CDialog(IDD_NICKNAME, pParent) {}

CNicknameDlg::~CNicknameDlg() = default;

void CNicknameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NEW_NICKNAME, m_strNickname);
    // The same limit as CTypedLine::kMaxNickname for "/nick"; the two must change together.
    DDV_MaxChars(pDX, m_strNickname, 9);
}

BOOL CNicknameDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* field = GetDlgItem(IDC_NEW_NICKNAME)) {
        field->SetFocus();
    }
    return FALSE;  // the focus stays where it was put
}
