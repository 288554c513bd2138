// Framework-internal accessibility of a read-only pane: screen readers see it as a read-only,
// multi-line editable text whose characters, line breaks (CR LF) and selection are those the
// pane reports without its formatting codes; offsets count that text, and the formatting and
// the highlight show as text attributes.
#pragma once

#include <QAccessibleWidget>

class AfxTextView;

class AfxTextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AfxTextViewAccessible(AfxTextView* view);

    // Makes the toolkit use this interface for every read-only pane; safe to call again.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;

    void selection(int nSelection, int* pStart, int* pEnd) const override;
    int selectionCount() const override;
    void addSelection(int nStart, int nEnd) override;
    void removeSelection(int nSelection) override;
    void setSelection(int nSelection, int nStart, int nEnd) override;
    int cursorPosition() const override;
    void setCursorPosition(int nPosition) override;
    QString text(int nStart, int nEnd) const override;
    int characterCount() const override;
    QRect characterRect(int nOffset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int nStart, int nEnd) override;
    QString attributes(int nOffset, int* pStart, int* pEnd) const override;

private:
    AfxTextView* View() const;
};
