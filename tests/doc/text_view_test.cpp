// The read-only edit view: positions and lengths in the units of the shown text, whole oldest
// lines dropped from a full pane, Copy and Select All of the shown text, keyboard and mouse
// selection, scrolling that follows the end and waits while the pane is hidden, arriving text
// that keeps the selection and the view, formatting codes drawn, and what a screen reader gets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGlyphRun>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRawFont>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/AfxRes.h"
#include "framework/text/AfxLineFormat.h"
#include "framework/text/AfxTextView.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/WndHandle.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ViewFixture.h"

namespace {

class TextViewTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        m_pView = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(m_pView->SetReadOnly(TRUE));
        AfxWidget(m_pView)->setGeometry(0, 0, 400, 300);
        AfxWidget(m_host.get())->show();
    }

    AfxTextView* View() const { return dynamic_cast<AfxTextView*>(AfxWidget(m_pView)); }
    void Append(const CString& text) {
        const int length = m_pView->GetWindowTextLength();
        m_pView->SetSel(length, length);
        m_pView->ReplaceSel(text);
    }
    std::pair<int, int> Sel() const {
        int start = -1;
        int end = -1;
        m_pView->GetSel(start, end);
        return {start, end};
    }
    CString Text() const {
        CString text;
        m_pView->GetWindowText(text);
        return text;
    }
    // The shown lines' units with a CR LF after each but the last: what the length must be.
    int ShownUnits() const {
        int units = 0;
        for (int i = 0; i < View()->LineCount(); ++i) {
            units += static_cast<int>(View()->ShownLine(i).size()) + (i > 0 ? 2 : 0);
        }
        return units;
    }
    // Waits until the scroll bars and the picture have followed the text.
    bool Settled() const {
        QScrollBar* bar = View()->verticalScrollBar();
        return ModalDriver::WaitFor([&] {
            const int rows = View()->viewport()->height() / View()->fontMetrics().lineSpacing();
            return bar->maximum() >= View()->LineCount() - rows - 1;
        });
    }

    CEditView* m_pView = nullptr;
};

TEST_F(TextViewTest, PositionsCountTheShownCharacters) {
    // A control character, UTF-8 with a character of two units, Latin-1 with lone CRs.
    m_pView->SetWindowText(
        "a\x01"
        "b\r\ncaf\xc3\xa9 \xf0\x9f\x98\x80\r\n\xe9t\xe9\r\rx\r\n");
    const std::vector<QString> shown = {QString::fromUtf16(u"a\u2401b"),
                                        QString::fromUtf16(u"caf\u00e9 \U0001F600"),
                                        QString::fromUtf16(u"\u00e9t\u00e9\u240D\u240Dx"), ""};
    ASSERT_EQ(m_pView->GetLineCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(View()->ShownLine(i), shown[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(m_pView->GetWindowTextLength(), 22);
    EXPECT_EQ(m_pView->GetWindowTextLength(), ShownUnits());
    const int starts[] = {0, 5, 14, 22};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m_pView->LineIndex(i), starts[i]) << i;
    }
    EXPECT_EQ(m_pView->LineIndex(4), -1);
    struct Case {
        int position, line, selected;  // the line it is on, where a selection there lands
    };
    const Case cases[] = {
        {0, 0, 0},   {3, 0, 3},   {4, 0, 3},    // inside a CR LF: the end of the line
        {5, 1, 5},   {10, 1, 10}, {11, 1, 12},  // inside the two units of one character
        {12, 1, 12}, {14, 2, 14}, {19, 2, 19}, {22, 3, 22}, {99, 3, 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_pView->LineFromChar(c.position), c.line) << c.position;
        m_pView->SetSel(c.position, c.position);
        EXPECT_EQ(Sel(), std::make_pair(c.selected, c.selected)) << c.position;
        EXPECT_EQ(m_pView->LineFromChar(), c.line) << c.position;
        EXPECT_EQ(m_pView->LineIndex(), starts[c.line]) << c.position;
    }
}

// A byte order mark at the start of a line is a character of that line like any other, so
// positions after it count it and an insertion after it lands after its bytes.
TEST_F(TextViewTest, AByteOrderMarkIsOneCharacterOfItsLine) {
    m_pView->SetWindowText("\xef\xbb\xbfhi\r\nx");
    EXPECT_EQ(View()->ShownLine(0), QChar(0xFEFF) + QString("hi"));
    EXPECT_EQ(m_pView->GetWindowTextLength(), ShownUnits());
    EXPECT_EQ(m_pView->LineIndex(1), 5);
    m_pView->SetSel(1, 1);
    m_pView->ReplaceSel("o");
    EXPECT_EQ(Text(), CString("\xef\xbb\xbfohi\r\nx"));
}

// Only a CR LF ends a line, also one split over two appends; a lone LF is a control character.
TEST_F(TextViewTest, OnlyCrLfEndsALine) {
    Append("a\r");
    EXPECT_EQ(View()->ShownLine(0), QString::fromUtf16(u"a\u240D"));
    Append("\nb\nc\r\r\n");
    EXPECT_EQ(Text(), CString("a\r\nb\nc\r\r\n"));
    ASSERT_EQ(m_pView->GetLineCount(), 3);
    EXPECT_EQ(View()->ShownLine(0), QString("a"));
    EXPECT_EQ(View()->ShownLine(1), QString::fromUtf16(u"b\u240Ac\u240D"));
    EXPECT_EQ(View()->ShownLine(2), QString());
    EXPECT_EQ(m_pView->GetWindowTextLength(), 9);
}

TEST_F(TextViewTest, FullPaneDropsWholeOldestLinesAndPositionsFollow) {
    m_pView->SetLimitText(1000);
    std::string all;
    for (int i = 0; i < 400; ++i) {
        CString line;
        line.Format(
            "n%03d \x02"
            "bold\x02 caf\xc3\xa9 \xe2\x80\xa8\r\n",
            i);
        Append(line);
        all += line.str();
        ASSERT_LE(m_pView->GetWindowTextLength(), 1000) << i;
        ASSERT_EQ(m_pView->GetWindowTextLength(), ShownUnits()) << i;
    }
    const std::string text = Text().str();
    EXPECT_EQ(all.substr(all.size() - text.size()), text);
    EXPECT_EQ(text.substr(0, 1), "n");  // whole lines only
    EXPECT_GE(m_pView->GetWindowTextLength(), 1000 - 1000 / 64 - 22);
    EXPECT_EQ(View()->ShownLine(m_pView->GetLineCount() - 2),
              QString::fromUtf16(u"n399 \u200bbold\u200b caf\u00e9 \u2424"));
    const int last = m_pView->GetLineCount() - 1;
    EXPECT_EQ(m_pView->LineIndex(last), m_pView->GetWindowTextLength());
    EXPECT_EQ(m_pView->LineFromChar(m_pView->GetWindowTextLength()), last);
    EXPECT_EQ(Sel(),
              std::make_pair(m_pView->GetWindowTextLength(), m_pView->GetWindowTextLength()));
    // A text larger than the whole pane keeps its end.
    Append(CString('z', 1500));
    EXPECT_EQ(Text(), CString('z', 1000));
}

TEST_F(TextViewTest, CopyAndSelectAllGiveTheShownText) {
    m_pView->SetWindowText("one\x01\r\ntw\xc3\xb6\r\nthree\rx");
    m_pView->SetSel(2, 8);
    m_pView->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf16(u"e\u2401\ntw"));
    QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Sel(), std::make_pair(0, m_pView->GetWindowTextLength()));
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromUtf16(u"one\u2401\ntw\u00f6\nthree\u240Dx"));
    // Cut, Paste and Undo change nothing in a read-only pane.
    for (const UINT id : {ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_UNDO}) {
        m_pView->SendMessage(WM_COMMAND, id);
    }
    EXPECT_EQ(Text(), CString("one\x01\r\ntw\xc3\xb6\r\nthree\rx"));
}

TEST_F(TextViewTest, KeysMoveTheCaretAndShiftExtendsTheSelection) {
    m_pView->SetWindowText("abc\r\nde\r\nfghij");  // lines start at 0, 5, 9
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int start, end;
    };
    const Case cases[] = {
        {Qt::Key_End, Qt::NoModifier, 3, 3},
        {Qt::Key_Right, Qt::NoModifier, 5, 5},  // over the line end
        {Qt::Key_Right, Qt::ShiftModifier, 5, 6},
        {Qt::Key_Down, Qt::ShiftModifier, 5, 10},
        {Qt::Key_End, Qt::ShiftModifier, 5, 14},
        {Qt::Key_Left, Qt::NoModifier, 13, 13},
        {Qt::Key_Up, Qt::NoModifier, 7, 7},  // the column cut to the shorter line
        {Qt::Key_Home, Qt::NoModifier, 5, 5},
        {Qt::Key_Left, Qt::NoModifier, 3, 3},
        {Qt::Key_End, Qt::ControlModifier, 14, 14},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0, 14},
        {Qt::Key_PageDown, Qt::NoModifier, 9, 9},
    };
    m_pView->SetSel(0, 0);
    for (const Case& c : cases) {
        QTest::keyClick(View(), c.key, c.mods);
        EXPECT_EQ(Sel(), std::make_pair(c.start, c.end)) << c.key << " " << c.start;
    }
    EXPECT_EQ(Text(), CString("abc\r\nde\r\nfghij"));
}

TEST_F(TextViewTest, MouseDragSelectsAndDoubleClickTakesAWord) {
    m_pView->SetWindowText("hello world\r\nsecond line");
    ASSERT_TRUE(Settled());
    QWidget* viewport = View()->viewport();
    const int height = View()->fontMetrics().lineSpacing();
    const QPoint start(4, 4 + height / 2);  // before 'h'
    const QPoint end(4 + View()->fontMetrics().horizontalAdvance("sec"), 4 + height * 3 / 2);
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent move(QEvent::MouseMove, end, viewport->mapToGlobal(end), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, viewport->mapToGlobal(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    EXPECT_EQ(Sel(), std::make_pair(0, 16));
    const QPoint word(4 + View()->fontMetrics().horizontalAdvance("hello wo"), start.y());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, word);
    EXPECT_EQ(Sel(), std::make_pair(6, 11));
    EXPECT_EQ(View()->SelectedText(), QString("world"));
}

TEST_F(TextViewTest, AppendsScrollToTheEndAndAHiddenPaneCatchesUpWhenShown) {
    for (int i = 0; i < 300; ++i) {
        Append("line\r\n");
    }
    ASSERT_TRUE(Settled());
    QScrollBar* bar = View()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 250);
    EXPECT_EQ(bar->value(), bar->maximum());
    // The wheel scrolls up by lines without moving the caret.
    const int bottom = bar->value();
    const QPointF inside(50, 50);
    QWheelEvent wheel(inside, View()->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(View()->viewport(), &wheel);
    EXPECT_EQ(bar->value(), bottom - QApplication::wheelScrollLines());
    EXPECT_EQ(View()->TopLine(), bar->value());
    EXPECT_EQ(Sel(),
              std::make_pair(m_pView->GetWindowTextLength(), m_pView->GetWindowTextLength()));
    QTest::keyClick(View(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(View(), Qt::Key_PageDown);
    EXPECT_GT(View()->TopLine(), 0);
    // A hidden pane takes its appends and follows them only once it is shown again.
    AfxWidget(m_host.get())->hide();
    const int maximum = bar->maximum();
    for (int i = 0; i < 300; ++i) {
        Append("more\r\n");
    }
    QCoreApplication::processEvents();  // what is already queued runs
    EXPECT_FALSE(View()->IsRefreshScheduled());
    EXPECT_EQ(bar->maximum(), maximum);
    AfxWidget(m_host.get())->show();
    ASSERT_TRUE(Settled());
    EXPECT_GT(bar->maximum(), maximum + 250);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(TextViewTest, SelectionIsPaintedWithoutFocus) {
    m_pView->SetWindowText("selected text");
    m_pView->SetSel(0, 8);
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(View()->hasFocus());
    const QColor highlight = View()->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(View()->palette().color(QPalette::Inactive, QPalette::Highlight), highlight);
    const QImage image = View()->viewport()->grab().toImage();
    const int y = 5;  // the top of the first line, above the letters
    int painted = 0;
    for (int x = 0; x < image.width(); ++x) {
        painted += image.pixelColor(x, y) == highlight ? 1 : 0;
    }
    EXPECT_GT(painted, View()->fontMetrics().horizontalAdvance("sel"));
    EXPECT_EQ(View()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(View()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Every symbol a pane shows for a control character or a line separator has a glyph of its own
// in the pane's font or a fallback font, so a reader can tell them apart (none is drawn as the
// missing-glyph box).
TEST_F(TextViewTest, EverySymbolForAControlCharacterHasAGlyph) {
    std::string bytes;
    for (char ch = 1; ch < 0x20; ++ch) {
        if (ch != '\t' && ch != '\n') {
            bytes += ch;
        }
    }
    bytes += "\x7f\xc2\x85\xe2\x80\xa8\xe2\x80\xa9\xc2\x80";  // DEL, NEL, LS, PS, a C1 control
    m_pView->SetWindowText(CString(bytes.data(), static_cast<int>(bytes.size())));
    const QString shown = View()->ShownLine(0);
    ASSERT_EQ(shown.size(), 34);
    QTextLayout layout(shown, View()->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 index : run.glyphIndexes()) {
            EXPECT_NE(index, 0u) << run.rawFont().familyName().toStdString();
            ++glyphs;
        }
    }
    EXPECT_EQ(glyphs, shown.size());
}

TEST_F(TextViewTest, PaneMadeEditableAgainKeepsItsTextNameAndId) {
    AfxWidget(m_pView)->setAccessibleName("Output");
    m_pView->SetWindowText("kept\r\ntext");
    m_pView->SetSel(2, 3);
    ASSERT_TRUE(m_pView->SetReadOnly(FALSE));
    EXPECT_FALSE(m_pView->IsReadOnly());
    auto* edit = qobject_cast<QPlainTextEdit*>(AfxWidget(m_pView));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->accessibleName(), QString("Output"));
    EXPECT_EQ(Text(), CString("kept\r\ntext"));
    EXPECT_EQ(Sel(), std::make_pair(2, 3));
    EXPECT_EQ(m_pView->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(CWnd::FromHandle(m_pView->m_hWnd), m_pView);
    ASSERT_TRUE(m_pView->SetReadOnly(TRUE));
    EXPECT_TRUE(m_pView->IsReadOnly());
    EXPECT_EQ(AfxWidget(m_pView)->accessibleName(), QString("Output"));
    EXPECT_EQ(Text(), CString("kept\r\ntext"));
}

}  // namespace

// Text that arrives while the user reads back: the view and the selection stay, Copy copies the
// selection, and once the user scrolls back to the end the view follows the end again.
TEST_F(TextViewTest, ReadingBackDuringAFloodKeepsTheViewAndTheSelection) {
    for (int i = 0; i < 300; ++i) {
        m_pView->AppendText(CString("line ") + std::to_string(i).c_str() + "\r\n");
    }
    ASSERT_TRUE(Settled());
    QScrollBar* bar = View()->verticalScrollBar();
    ASSERT_EQ(bar->value(), bar->maximum());
    bar->setValue(100);
    const int start = m_pView->LineIndex(105) + 2;
    const int end = m_pView->LineIndex(107) + 4;
    m_pView->SetSel(start, end, TRUE);
    for (int i = 0; i < 300; ++i) {
        m_pView->AppendText("flood\r\n");
    }
    ASSERT_TRUE(Settled());
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(View()->TopLine(), 100);
    EXPECT_EQ(Sel(), std::make_pair(start, end));
    m_pView->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("ne 105\nline 106\nline"));
    // Back at the end, the view follows again.
    bar->setValue(bar->maximum());
    for (int i = 0; i < 300; ++i) {
        m_pView->AppendText("more\r\n");
    }
    ASSERT_TRUE(Settled());
    EXPECT_GT(bar->maximum(), 800);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(Sel(), std::make_pair(start, end));
}

// An empty selection at the end stays at the end; one elsewhere stays on its text.
TEST_F(TextViewTest, AnEmptySelectionAtTheEndFollowsTheEnd) {
    m_pView->AppendText("one\r\n");
    EXPECT_EQ(Sel(), std::make_pair(5, 5));
    m_pView->SetSel(1, 1);
    m_pView->AppendText("two\r\n");
    EXPECT_EQ(Sel(), std::make_pair(1, 1));
    EXPECT_EQ(Text(), CString("one\r\ntwo\r\n"));
}

// A full pane drops its oldest lines under the view and the selection: both stay on the text
// they showed, and what was dropped leaves the selection shorter.
TEST_F(TextViewTest, FullPaneDroppingLinesUnderTheSelectionKeepsItsText) {
    m_pView->SetLimitText(6400);
    for (int i = 0; i < 500; ++i) {
        CString line;
        line.Format("%04d\r\n", i);  // 6 units a line
        m_pView->AppendText(line);
    }
    ASSERT_TRUE(Settled());
    const int first = std::stoi(View()->ShownLine(0).toStdString());
    QScrollBar* bar = View()->verticalScrollBar();
    bar->setValue(50);
    const QString top = View()->ShownLine(View()->TopLine());
    // From the second line into a line further on.
    m_pView->SetSel(m_pView->LineIndex(1) + 1, m_pView->LineIndex(60) + 2, TRUE);
    const QString selected = View()->SelectedText();
    const QString kept = selected.mid(selected.indexOf('\n') + 1);
    int dropped = 0;
    for (int i = 500; dropped == 0; ++i) {
        CString line;
        line.Format("%04d\r\n", i);
        m_pView->AppendText(line);
        dropped = std::stoi(View()->ShownLine(0).toStdString()) - first;
    }
    ASSERT_GE(dropped, 2);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(View()->ShownLine(View()->TopLine()), top);
    EXPECT_EQ(bar->value(), 50 - dropped);
    EXPECT_TRUE(kept.endsWith(View()->SelectedText())) << View()->SelectedText().toStdString();
    EXPECT_TRUE(View()->SelectedText().endsWith("00"));
    int start = -1;
    int end = -1;
    m_pView->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, m_pView->LineIndex(60 - dropped) + 2);
}

// Each formatting code and some combinations: what is drawn (the laid-out formats at a column),
// what Copy and the screen reader get, and that positions and the saved bytes count every
// byte.
struct FormatCase {
    const char* bytes;
    const char* visible;
    int column;  // where the check looks, in the line's units
    std::function<bool(const QTextCharFormat&, const QPalette&)> drawn;
};

std::vector<FormatCase> FormatCases() {
    const auto fg = [](QRgb rgb) {
        return [rgb](const QTextCharFormat& f, const QPalette&) {
            return f.foreground().color() == QColor(rgb);
        };
    };
    const auto bg = [](QRgb rgb) {
        return [rgb](const QTextCharFormat& f, const QPalette&) {
            return f.background().color() == QColor(rgb);
        };
    };
    const auto plain = [](const QTextCharFormat& f, const QPalette&) {
        return f.fontWeight() != QFont::Bold && !f.hasProperty(QTextFormat::ForegroundBrush) &&
               !f.hasProperty(QTextFormat::BackgroundBrush) && !f.fontItalic();
    };
    return {
        {"\x02"
         "bold\x02 x",
         "bold x", 1,
         [](const QTextCharFormat& f, const QPalette&) { return f.fontWeight() == QFont::Bold; }},
        {"\x02"
         "bold\x02 x",
         "bold x", 7, plain},
        {"\x1d"
         "it",
         "it", 1, [](const QTextCharFormat& f, const QPalette&) { return f.fontItalic(); }},
        {"\x1f"
         "un",
         "un", 1, [](const QTextCharFormat& f, const QPalette&) { return f.fontUnderline(); }},
        {"\x1e"
         "st",
         "st", 1, [](const QTextCharFormat& f, const QPalette&) { return f.fontStrikeOut(); }},
        {"\x11"
         "mono",
         "mono", 1,
         [](const QTextCharFormat& f, const QPalette&) { return !f.fontFamilies().isNull(); }},
        {"\x03"
         "04red",
         "red", 3, fg(0xff0000)},
        {"\x03"
         "4,2rb",
         "rb", 4, bg(0x00007f)},
        {"\x03"
         "04,02rb",
         "rb", 6, fg(0xff0000)},
        {"\x03"
         "52x",
         "x", 3, fg(0xff0000)},
        {"\x03"
         "97x",
         "x", 3, fg(0xe2e2e2)},
        {"\x03"
         "04a\x03"
         "99b",
         "ab", 6, plain},
        {"\x03"
         "04a\x03"
         "b",
         "ab", 5, plain},
        {"\x03"
         "12345",
         "345", 3, fg(0x0000fc)},
        {"\x03"
         ",05x",
         ",05x", 1, plain},
        {"\x04"
         "ff8800orange",
         "orange", 7, fg(0xff8800)},
        {"\x04"
         "FF8800,0000FFx",
         "x", 14, bg(0x0000ff)},
        {"\x04"
         "GGGGGG",
         "GGGGGG", 1, plain},
        {"\x16"
         "rev",
         "rev", 1,
         [](const QTextCharFormat& f, const QPalette& p) {
             return f.foreground().color() == p.color(QPalette::Base) &&
                    f.background().color() == p.color(QPalette::Text);
         }},
        {"\x02\x1d"
         "bi\x0f"
         "pl",
         "bipl", 5, plain},
        // Colour on the same background: drawn in the pane's text colour.
        {"\x03"
         "01,01same",
         "same", 6,
         [](const QTextCharFormat& f, const QPalette& p) {
             return !f.hasProperty(QTextFormat::ForegroundBrush) ||
                    f.foreground().color() == p.color(QPalette::Text);
         }},
        {"\x03"
         "00on base",
         "on base", 4,
         [](const QTextCharFormat& f, const QPalette& p) {
             return p.color(QPalette::Base) != QColor(0xffffff) ||
                    !f.hasProperty(QTextFormat::ForegroundBrush) ||
                    f.foreground().color() == p.color(QPalette::Text);
         }},
    };
}

TEST_F(TextViewTest, FormattingCodesAreDrawnAndTakeNoRoom) {
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(View());
    ASSERT_NE(reader, nullptr);
    QAccessibleTextInterface* text = reader->textInterface();
    ASSERT_NE(text, nullptr);
    for (const FormatCase& c : FormatCases()) {
        SCOPED_TRACE(c.bytes);
        const std::string bytes = std::string(c.bytes) + "\r\nnext";
        m_pView->SetWindowText(bytes.c_str());
        const int units = static_cast<int>(std::strlen(c.bytes));
        EXPECT_EQ(m_pView->LineIndex(1), units + 2);
        EXPECT_EQ(View()->ShownLine(0).size(), units);
        EXPECT_EQ(Text(), CString(bytes.c_str()));
        QTextCharFormat at;
        for (const QTextLayout::FormatRange& range : View()->LineFormats(0)) {
            if (c.column >= range.start && c.column < range.start + range.length) {
                at = range.format;
            }
        }
        EXPECT_TRUE(c.drawn(at, View()->palette()));
        // Formatting ends at the end of the line.
        EXPECT_TRUE(View()->LineFormats(1).isEmpty());
        m_pView->SetSel(0, -1);
        m_pView->SendMessage(WM_COMMAND, ID_EDIT_COPY);
        const QString visible = QString(c.visible) + "\nnext";
        EXPECT_EQ(QApplication::clipboard()->text(), visible);
        const QString read = QString(c.visible) + "\r\nnext";
        EXPECT_EQ(text->characterCount(), read.size());
        EXPECT_EQ(text->text(0, text->characterCount()), read);
        int start = -1;
        int end = -1;
        text->selection(0, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, static_cast<int>(read.size())));
        // The reader's offsets count what it reads: "next" starts after the visible text.
        text->setSelection(0, read.size() - 4, read.size() - 2);
        EXPECT_EQ(Sel(), std::make_pair(units + 2, units + 4));
    }
    // Codes are drawn in zero width: the coded line is as wide as its visible text.
    m_pView->SetWindowText(
        "\x03"
        "04,02ab\x0f"
        "cd\r\nabcd");
    const QList<QTextLayout::FormatRange> none;
    QTextLayout plain(QString("abcd"), View()->font());
    plain.beginLayout();
    plain.createLine();
    plain.endLayout();
    QTextLayout coded(View()->ShownLine(0), View()->font());
    coded.setFormats(View()->LineFormats(0));
    coded.beginLayout();
    coded.createLine();
    coded.endLayout();
    EXPECT_DOUBLE_EQ(coded.lineAt(0).naturalTextWidth(), plain.lineAt(0).naturalTextWidth());
}

// The reader reports the formatting and the highlight as text attributes.
TEST_F(TextViewTest, TheReaderGetsTheFormattingAsTextAttributes) {
    m_pView->SetWindowText(
        "a\x02"
        "b\x1d"
        "c\x03"
        "04,01d\x0f"
        "e");
    m_pView->AppendText("\r\nnamed\r\n", TRUE);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(View())->textInterface();
    ASSERT_EQ(text->text(0, 5), QString("abcde"));
    struct Case {
        int offset;
        const char* has;
        int start, end;
    };
    const Case cases[] = {
        {0, "font-weight:400;", 0, 1},
        {1, "font-weight:700;font-style:normal;", 1, 2},
        {2, "font-weight:700;font-style:italic;", 2, 3},
        {3, "color:rgb(255,0,0);background-color:rgb(0,0,0);", 3, 4},
        {4, "font-weight:400;font-style:normal;", 4, 5},
        {7, "font-weight:700;", 7, 12},
    };
    for (const Case& c : cases) {
        int start = -1;
        int end = -1;
        const QString attributes = text->attributes(c.offset, &start, &end);
        EXPECT_TRUE(attributes.contains(c.has)) << c.offset << " " << attributes.toStdString();
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.start, c.end)) << c.offset;
    }
    EXPECT_TRUE(View()->IsHighlighted(1));
    EXPECT_FALSE(View()->IsHighlighted(0));
    EXPECT_FALSE(View()->IsHighlighted(2));
    const QList<QTextLayout::FormatRange> formats = View()->LineFormats(1);
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].format.fontWeight(), QFont::Bold);
    EXPECT_EQ(formats[0].format.background().color(),
              AfxLineFormat::LightHighlight(View()->palette()));
}
