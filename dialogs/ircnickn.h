// Change Nickname: the new nickname.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDialog.h"

class CNicknameDlg : public CDialog {
public:
    explicit CNicknameDlg(CWnd* pParent = nullptr);
    ~CNicknameDlg() override;

    // Set before DoModal, it is shown in the field; after IDOK it holds what the user entered.
    CString m_strNickname;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
