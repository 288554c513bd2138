// Join Channel: the name of a channel to join or to change to.
#pragma once

#include "framework/base/CString.h"
#include "framework/dialogs/CDialog.h"

class CJoinChannelDlg : public CDialog {
public:
    explicit CJoinChannelDlg(CWnd* pParent = nullptr);
    ~CJoinChannelDlg() override;

    CString m_strChannel;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()
};
