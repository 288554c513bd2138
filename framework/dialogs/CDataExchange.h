// The context of one data exchange between a dialog's fields and its members. In save mode
// the first failed exchange or check marks the exchange failed; every later step of the same
// exchange then does nothing, so the first failure is the only one reported.
#pragma once

#include "framework/ui/CWnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // Names the control that the following checks are about; its window, or null.
    CWnd* PrepareCtrl(int nIDC);
    CWnd* PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed: the last prepared control gets the focus and, when it is
    // an edit field, its whole text is selected.
    void Fail();
    BOOL HasFailed() const { return m_bFailed; }

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;

private:
    BOOL m_bFailed = FALSE;
};
