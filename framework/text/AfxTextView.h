// Framework-internal widget of a read-only CEditView. The text lives in an AfxTextModel as
// the bytes the pane was given; the widget lays out and paints only the lines in sight, so
// what it keeps besides the bytes does not grow with the text. Appends go straight into the
// model; the scroll bars and the picture follow about one frame later, and only while the
// widget is shown. Selection by mouse and keyboard, Copy (of the shown text) and Select All
// work as in a read-only edit control; the selection stays visible without the focus.
//
// Text that arrives (Append) keeps the user's selection and view: the view follows the end
// only while the last line is in sight, and when the full pane drops its oldest lines, the view
// and the selection stay on their text or shrink where it went. Formatting codes are drawn
// (AfxLineFormat); Copy and the screen reader get the text without them, and the reader's
// offsets count what it gets. A screen reader is told of the text inserted and dropped.
#pragma once

#include <QAbstractScrollArea>
#include <QTextCharFormat>
#include <QTextLayout>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>

#include "framework/text/AfxEditControl.h"
#include "framework/text/AfxLineMarks.h"
#include "framework/text/AfxTextModel.h"

class AfxEditHost;

class AfxTextView : public QAbstractScrollArea, public AfxEditControl {
public:
    // Holds at most nLimit units; keys and focus go to the host.
    AfxTextView(QWidget* parent, int nLimit, AfxEditHost* pHost);
    ~AfxTextView() override;

    void SetLimit(int nMax) override { m_model.SetLimit(nMax); }
    int Limit() const override { return m_model.Limit(); }
    int TextLength() const override { return m_model.Length(); }
    void SelectUnits(int nStart, int nEnd, bool bScroll) override;
    void SelectionUnits(int& rStart, int& rEnd) const override;
    bool ReplaceSelection(std::string_view bytes, bool bCanUndo) override;
    void SetAllText(std::string_view bytes) override;
    void TakeAllText(std::string_view bytes) override { SetAllText(bytes); }
    std::string AllText() const override { return m_model.Bytes(); }
    int LineCount() const override { return m_model.LineCount(); }
    int LineFromUnit(int nUnit) const override { return m_model.LineFromUnit(nUnit); }
    int LineStartUnits(int nLine) const override;
    void Append(std::string_view bytes, bool bHighlight) override;
    void TypeChar(unsigned int) override {}
    void Undo() override {}
    void Cut() override {}
    void Copy() override;
    void Paste() override {}

    void SelectAll();
    // A line as the pane shows it.
    QString ShownLine(int nLine) const;
    // The first line in sight.
    int TopLine() const;
    // Whether a change waits for the refresh that brings the scroll bars and the picture to it;
    // a hidden pane schedules none until it is shown.
    bool IsRefreshScheduled() const { return m_bRefreshDue; }
    // The shown text between two positions, lines joined by lineBreak.
    QString ShownText(int nStart, int nEnd, QStringView lineBreak) const;
    // The text of the selection as shown, lines joined by LF.
    QString SelectedText() const;
    bool IsHighlighted(int nLine) const;
    // The formats a line is laid out with.
    QList<QTextLayout::FormatRange> LineFormats(int nLine) const;
    // The screen reader's text: the shown text without formatting codes, CR LF between lines.
    int ReaderLength() const { return m_model.Length() - m_marks.HiddenTotal(); }
    int ReaderOffset(int nPosition) const;
    int PositionOfReader(int nOffset) const;
    // The style of the text at a position and the positions where it starts and ends.
    struct Look {
        QTextCharFormat format;
        int nStart;
        int nEnd;
    };
    Look LookAt(int nPosition) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<QTextLayout> NewLayout(int nLine) const;
    void ForgetLayoutsFrom(std::uint64_t nLine);
    std::uint64_t Number(int nLine) const;
    // Marks the codes and the highlight of the lines from nFirst (a line number) to the end.
    void MarkFrom(std::uint64_t nFirst, bool bHighlight);
    void MarkAll();
    // The shown text that an append of bytes would drop, when a reader listens.
    int DropEndFor(std::string_view bytes) const;
    void TellReader(const QString& dropped, int nInsertedAt);
    // The line laid out; lines in sight keep their layout until they change or leave.
    const QTextLayout& LaidOut(int nLine) const;
    void KeepLayoutsOf(int nFirst, int nEnd);
    int LineHeight() const;
    int FullRows() const;
    int PositionAt(QPoint point) const;
    double CaretX(int nPosition) const;
    bool MoveByKey(const QKeyEvent* event);
    void SetCaret(int nPosition, bool bSelect);
    void SelectWordAt(int nPosition);
    void ScheduleRefresh();
    // Brings the scroll bars to the text, keeps the caret in sight when asked, repaints.
    void Refresh();
    int TopForCaret(int nTop) const;
    int LeftForCaret(int nLeft) const;
    void PaintSelectionEnd(QPainter& painter, int nLine, double x, int y) const;

    AfxEditHost* m_pHost;
    AfxTextModel m_model;
    int m_nAnchor = 0;
    int m_nCaret = 0;
    std::uint64_t m_nTopLine = 0;  // counted from the first line the model ever held
    int m_nWidestPx = 0;
    bool m_bScrollToCaret = false;
    bool m_bSettingBars = false;
    bool m_bSelecting = false;
    bool m_bFollow = true;  // the view follows the end
    AfxLineMarks m_marks;
    QTimer m_refresh;
    bool m_bRefreshDue = false;          // m_refresh runs: asked once per append, kept here
    std::uint64_t m_nRefreshedAtMs = 0;  // when the last refresh ran, on the one clock
    // Keyed by line number counted as m_nTopLine is.
    mutable std::map<std::uint64_t, std::unique_ptr<QTextLayout>> m_layouts;
};
