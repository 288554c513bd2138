// A modal dialog built from a dialog template.
//
// DoModal builds the dialog's window, calls OnInitDialog (whose base loads the members into
// the fields with UpdateData(FALSE); returning TRUE gives the focus to the first tab stop,
// FALSE keeps the focus that OnInitDialog set), and runs a modal loop that goes on
// dispatching every other event, socket events included. OK runs UpdateData(TRUE) and ends
// the dialog with IDOK only when every exchange and check passed; Cancel, Escape and the
// close box end it with IDCANCEL and exchange nothing. The window exists only while DoModal
// runs; the object itself belongs to its caller.
#pragma once

#include <functional>

#include "framework/ui/CWnd.h"

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)

public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog cannot be made.
    virtual int DoModal();
    void EndDialog(int nResult);
    // Fields to members (TRUE, with validation) or members to fields (FALSE). FALSE when an
    // exchange or check failed; the user has been told and the field focused.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    // A check that OK runs after the exchange: when it gives FALSE (having told the user why)
    // the dialog stays open with what was typed.
    void SetConfirmCheck(std::function<BOOL()> check) { m_confirmCheck = std::move(check); }

    UINT m_nIDHelp;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();

    CWnd* m_pParentWnd;

private:
    std::function<BOOL()> m_confirmCheck;
    int m_nModalResult = -1;
    BOOL m_bEnded = FALSE;

    DECLARE_MESSAGE_MAP()
};
