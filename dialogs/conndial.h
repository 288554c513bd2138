// Connect To Server: the server, port, nickname and first channel of a session.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDialog.h"

class CConnectDlg : public CDialog {
public:
    explicit CConnectDlg(CWnd* pParent = nullptr);
    ~CConnectDlg() override;

    CString m_strNickname;
    int m_nPort;
    CString m_strServer;
    CString m_strChannel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
