// Send Private Message: a recipient and a message text, which may have several lines.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDialog.h"

class CPrivateMessageDlg : public CDialog {
public:
    explicit CPrivateMessageDlg(CWnd* pParent = nullptr);
    ~CPrivateMessageDlg() override;

    CString m_strMessage;
    CString m_strRecipient;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
