// Framework-internal widget of an editable CEditView: a plain-text edit with the text
// semantics of the platform edit control (units of AfxEditUnits, a text limit). Character
// keys go through the owning view's message map as WM_CHAR; pastes and typing respect the
// limit. An append at the end of a full pane drops the oldest lines to make room.
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "framework/text/AfxEditControl.h"

class AfxEditHost;

class AfxEditWidget : public QPlainTextEdit, public AfxEditControl {
public:
    // Holds at most nLimit units; keys and focus go to the host.
    AfxEditWidget(QWidget* parent, int nLimit, AfxEditHost* pHost);

    void SetLimit(int nMax) override { m_nLimit = nMax; }
    int Limit() const override { return m_nLimit; }
    int TextLength() const override;
    void SelectUnits(int nStart, int nEnd, bool bScroll) override;
    void SelectionUnits(int& rStart, int& rEnd) const override;
    // Replaces the selection, as the program does. An append at the end of a full pane drops
    // the oldest lines to make room; elsewhere the text is cut to what fits.
    bool ReplaceSelection(std::string_view bytes, bool bCanUndo) override;
    // Replaces the whole text; what does not fit the limit is cut off.
    void SetAllText(std::string_view bytes) override;
    // Keeps the bytes when they fit whole.
    void TakeAllText(std::string_view bytes) override;
    // The bytes taken while the text is as they set it, else the text as UTF-8 with CR LF
    // line ends.
    std::string AllText() const override;
    int LineCount() const override;
    int LineFromUnit(int nUnit) const override;
    int LineStartUnits(int nLine) const override;
    void Append(std::string_view bytes, bool bHighlight) override;
    void TypeChar(unsigned int nChar) override;
    void Undo() override { undo(); }
    void Cut() override { cut(); }
    void Copy() override { copy(); }
    void Paste() override { paste(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Inserts text at the selection as the user's own edit, cut to what fits.
    void InsertTyped(const QString& text);
    int SelectedUnits(const QTextCursor& cursor) const;
    // Over the limit, removes the oldest lines as a full pane does.
    void DropOldestLines();
    void InsertAt(QTextCursor& cursor, const QString& text, bool bCanUndo);

    AfxEditHost* m_pHost;
    int m_nLimit;
    mutable int m_nTextLength = -1;  // the document's length, -1 until measured again
    // The bytes of the last TakeAllText that kept them whole, until the text changes.
    std::string m_givenBytes;
    bool m_bGivenBytes = false;
};
