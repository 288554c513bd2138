// Framework-internal widget of CEditView: a plain-text edit with the text semantics of the
// platform edit control (units of AfxEditUnits, a text limit). Character keys go through the
// owning view's message map as WM_CHAR; pastes and typing respect the limit.
#pragma once

#include <QPlainTextEdit>

class CEditView;

class AfxEditWidget : public QPlainTextEdit {
public:
    explicit AfxEditWidget(QWidget* parent);

    // The view attached to this widget, or null once it has gone.
    CEditView* Owner() const;

    void SetLimit(int nMax) { m_nLimit = nMax; }
    int Limit() const { return m_nLimit; }
    int TextLength() const;

    void SelectUnits(int nStart, int nEnd, bool bScroll);
    void SelectionUnits(int& rStart, int& rEnd) const;
    // Replaces the selection, as the program does. An append at the end of a full pane drops
    // the oldest lines to make room; elsewhere the text is cut to what fits.
    void ReplaceSelection(const QString& text, bool bCanUndo);
    // Replaces the whole text; what does not fit the limit is cut off.
    void SetAllText(const QString& text);

    // Appends at the end are coalesced: the selection put at the end and the texts appended
    // there wait, and go in as one insertion a moment later (about one frame), when anything
    // else reads or changes the control (callers run Flush first), or when much has gathered.
    void SelectEndDeferred();
    bool IsEndSelectionPending() const { return m_bEndSelectionPending; }
    void AppendDeferred(const QString& text);
    int PendingUnits() const { return m_nPendingUnits; }
    void Flush();
    // The default handling of a character message: what a user's key does in the control.
    void TypeChar(uint nChar);

protected:
    // The user's input, focus or showing first brings the waiting appends in.
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Inserts text at the selection as the user's own edit, cut to what fits.
    void InsertTyped(const QString& text);
    int SelectedUnits(const QTextCursor& cursor) const;
    // Removes whole lines from the start until at least nUnits are free.
    void DropOldestLines(int nUnits);
    void InsertAt(QTextCursor& cursor, const QString& text, bool bCanUndo);

    void ScheduleFlush();

    int m_nLimit;
    QString m_strPending;
    int m_nPendingUnits = 0;
    bool m_bEndSelectionPending = false;
    bool m_bFlushScheduled = false;
};
