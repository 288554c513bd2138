// Send Command: a raw protocol line typed by the user.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDialog.h"

class CSendCommandDlg : public CDialog {
public:
    explicit CSendCommandDlg(CWnd* pParent = nullptr);
    ~CSendCommandDlg() override;

    CString m_strCommand;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
