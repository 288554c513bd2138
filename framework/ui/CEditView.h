// A view that is a multi-line plain-text edit control: no word wrap, both scroll bars, a
// selection that stays visible without focus, and a text limit (1048575 by default).
//
// Text semantics follow the platform edit control: line ends read back as CR LF, and
// positions and lengths count characters of the shown text with a line break counting 2.
// GetWindowTextLength takes constant time, and appending at the end costs amortised constant
// time whatever the text length. Bytes show as UTF-8, or as Latin-1 when they are not UTF-8.
//
// One rule for a full pane, in both engines (AfxTextModel::OverflowOf): text appended at the
// end drops the oldest whole lines to make room, so a log pane never goes silent; text put
// anywhere else, typed or pasted by the user or replaced by the program, is cut to the room
// left and keeps its start, and the text already there stays.
//
// A read-only pane keeps its text as the bytes it was given: only CR LF ends a line there,
// formatting codes (bold, colours and the like) are drawn as formatting and take no room but
// still count as characters, every other control character shows as a visible symbol on its
// line, and GetWindowText and SerializeRaw give back those bytes unchanged. Copy and screen
// readers get the text without the codes. Switching a pane to editable and back keeps its
// bytes while it was not edited in between.
//
// The two engines differ on purpose where the editable pane holds the user's own text:
// - a lone CR, a lone LF and U+2028/U+2029 break the line there (2 units, reading back as
//   CR LF once the text is edited); a read-only pane shows them as symbols on their line;
// - control characters and formatting codes show as the toolkit draws them, not as symbols
//   or formatting;
// - each text given is read on its own (line by line, UTF-8 or Latin-1), so a UTF-8 character
//   split between two appends shows as two Latin-1 characters; a read-only pane reads the
//   line's bytes together;
// - an edited editable pane gives its text back as UTF-8; a read-only pane never re-encodes;
// - only the editable pane takes typing, Cut, Paste and Undo.
//
// Character keys reach the message map as WM_CHAR (the character, repeat count | flags << 16);
// OnChar is the default handling, which lets the control insert the character. When the pane
// with the first pane id (AFX_IDW_PANE_FIRST) changes, its document is marked modified.
#pragma once

#include <string_view>

#include "framework/ui/CView.h"

class CArchive;
class AfxEditControl;

class CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)

public:
    CEditView();
    ~CEditView() override;

    static constexpr int kDefaultLimit = 1048575;

    // nStart -1 removes the selection; nEnd -1 means the end of the text.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    // Appends text that arrived at the end, keeping the user's selection and view: the view
    // follows the end only while the last line is in sight, and an empty selection at the end
    // stays at the end. A highlighted text is drawn bold on a light highlight colour.
    void AppendText(LPCTSTR lpszText, BOOL bHighlight = FALSE);
    void AppendText(const CString& strText, BOOL bHighlight = FALSE);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL IsReadOnly() const;
    void SetLimitText(int nMax);  // 0 gives the default limit
    int GetLimitText() const;
    // The line that holds a position (-1: the start of the selection).
    int LineFromChar(int nIndex = -1) const;
    // The position where a line starts (-1: the caret's line), -1 past the last line.
    int LineIndex(int nLine = -1) const;
    int GetLineCount() const;

    void SetWindowText(LPCTSTR lpszString) override;
    void GetWindowText(CString& rString) const override;
    int GetWindowTextLength() const override;

    // Storing writes the text as raw bytes with CR LF line ends, nothing else; loading
    // replaces the text with the file's bytes.
    void SerializeRaw(CArchive& ar);

    void OnDraw(CDC* pDC) override;

protected:
    HWND CreateNativeWidget(CWnd* pParent) override;
    // The default handling of a character: the edit control inserts it (13 and 10 break the
    // line, 8 deletes backwards); a read-only control changes nothing.
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The control's text changed: the output pane marks its document modified.
    void OnEditChange();

    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();

private:
    // The control behind the widget: found once for each widget the view is attached to, not
    // looked up by type on every call (a pane's appends ask for it three times a line).
    AfxEditControl* Control() const;
    void AppendBytes(std::string_view text, BOOL bHighlight);
    // Moves the text, limit and selection onto a new widget that takes this view's place.
    void SwapControl(HWND hWnd);

    mutable HWND m_hControlWnd = nullptr;  // the widget m_pControl was found for
    mutable AfxEditControl* m_pControl = nullptr;

    DECLARE_MESSAGE_MAP()
};
