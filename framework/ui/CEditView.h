// A view that is a multi-line plain-text edit control: no word wrap, both scroll bars, a
// selection that stays visible without focus, and a text limit.
//
// Text semantics follow the platform edit control: line ends read back as CR LF and lengths
// count them. Appending at the end costs amortised constant time, whatever the text length.
#pragma once

#include "framework/ui/CView.h"

class CArchive;

class CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)

public:
    CEditView();
    ~CEditView() override;

    static constexpr int kDefaultLimit = 1048575;

    CEditView& GetEditCtrl() { return *this; }

    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL IsReadOnly() const;
    void SetLimitText(int nMax);
    int GetLimitText() const;

    void SetWindowText(LPCTSTR lpszString) override;
    void GetWindowText(CString& rString) const override;
    int GetWindowTextLength() const override;

    // Writes the text to (or reads it from) the archive as raw bytes, CR LF line ends.
    void SerializeRaw(CArchive& ar);

    void OnDraw(CDC* pDC) override;

protected:
    HWND CreateNativeWidget(CWnd* pParent) override;
    // The default handling of a character: the edit control inserts it.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();

    DECLARE_MESSAGE_MAP()
};
