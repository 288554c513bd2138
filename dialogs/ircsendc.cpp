#include "dialogs/ircsendc.h"

#include "app/linesplitter.h"
#include "app/usertext.h"
#include "framework/dialogs/DDX.h"
#include "framework/ui/AfxMessageBox.h"
#include "res/resource.h"

BEGIN_MESSAGE_MAP(CSendCommandDlg, CDialog)
END_MESSAGE_MAP()

CSendCommandDlg::CSendCommandDlg(CWnd* pParent) : CDialog(IDD_SEND_COMMAND, pParent) {}

CSendCommandDlg::~CSendCommandDlg() = default;

void CSendCommandDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_COMMAND, m_strCommand);
    // A command line is never split: one that no server accepts is refused, and stays.
    if (pDX->m_bSaveAndValidate && !pDX->HasFailed() &&
        CUserText::FirstLine(m_strCommand).GetLength() > CLineSplitter::kMaxLine) {
        AfxMessageBox("The command is longer than the 510 bytes a server accepts.",
                      MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

BOOL CSendCommandDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* field = GetDlgItem(IDC_COMMAND)) {
        field->SetFocus();
    }
    return FALSE;  // the focus stays where it was put
}
