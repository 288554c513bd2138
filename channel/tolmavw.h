// The channel view: both panes of a channel window. The output pane shows the channel's
// traffic; Enter in the input pane sends the typed text to the channel and empties the pane.
#pragma once

#include "framework/ui/CEditView.h"

class CTolmavenApp;
class CTolmavenDoc;

class CTolmavenView : public CEditView {
    DECLARE_DYNCREATE(CTolmavenView)

protected:
    CTolmavenView();  // made by the splitter only

public:
    ~CTolmavenView() override;

    CTolmavenDoc* GetDocument() const;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    void OnDraw(CDC* pDC) override;

    CTolmavenApp* m_pApp;

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

private:
    // The input pane's lines, each as channel text or a '/' command (CTypedLine); the pane
    // empties. More than kAskAbove lines ask first; an empty pane sends nothing. Not connected:
    // a message box, and the text stays.
    void SendTypedText();

    static constexpr int kAskAbove = 5;

    DECLARE_MESSAGE_MAP()
};
