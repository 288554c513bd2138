// Log In: the password for the account named in the Server field. The password is wiped when
// the dialog goes; its caller takes it over before that.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDialog.h"

class CLoginDlg : public CDialog {
public:
    explicit CLoginDlg(CWnd* pParent = nullptr);
    ~CLoginDlg() override;

    CString m_strAccount;  // shown in the prompt
    CString m_strHost;     // shown in the prompt
    CString m_strPassword;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
