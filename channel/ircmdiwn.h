// The channel child frame: a static splitter with the read-only output pane above the input
// pane, both channel views on the window's document.
#pragma once

#include "framework/ui/CMDIChildWnd.h"

class CSplitterWnd;
class CTolmavenView;

class CIRCMDIWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CIRCMDIWnd)

public:
    CIRCMDIWnd();
    ~CIRCMDIWnd() override;  // deletes the splitter object

    // Members, in declared order.
    CTolmavenView* m_pOutputView;  // row 0, read-only
    CTolmavenView* m_pInputView;   // row 1, the active view
    CSplitterWnd* m_pSplitter;     // owned

protected:
    BOOL OnCreateClient(CREATESTRUCT* lpcs, CCreateContext* pContext) override;

    DECLARE_MESSAGE_MAP()
};
