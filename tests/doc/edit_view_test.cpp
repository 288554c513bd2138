#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "framework/base/AfxRes.h"
#include "framework/text/AfxEditControl.h"
#include "framework/toolkit/QtText.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/WndHandle.h"
#include "tests/support/ViewFixture.h"

namespace {

// An edit view that records the character messages it gets and lets the base insert them.
class RecordingView : public CEditView {
public:
    std::vector<UINT> chars;
    std::vector<UINT> repeats;

    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
        chars.push_back(nChar);
        repeats.push_back(nRepCnt);
        CEditView::OnChar(nChar, nRepCnt, nFlags);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingView, CEditView)
ON_WM_CHAR()
END_MESSAGE_MAP()

class EditViewTest : public ViewFixture {
protected:
    // The text edit of an editable pane; a read-only pane has a text view instead.
    static QPlainTextEdit* EditOf(CEditView* view) {
        return qobject_cast<QPlainTextEdit*>(AfxWidget(view));
    }

    static CString TextOf(CEditView* view) {
        CString text;
        view->GetWindowText(text);
        return text;
    }
};

TEST_F(EditViewTest, LineBreaksReadBackAsCrLfAndCountTwo) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->SetWindowText("a\r\nb\nc\rd");
    EXPECT_EQ(TextOf(view), CString("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(view->GetWindowTextLength(), 10);
    view->SetWindowText("");
    EXPECT_EQ(view->GetWindowTextLength(), 0);
}

TEST_F(EditViewTest, SelectionPositionsCountLineBreaksAsTwo) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->SetWindowText("ab\r\ncd\r\n\r\nef");  // 12 units
    struct Case {
        int start, end, expectedStart, expectedEnd;
    };
    const Case cases[] = {
        {0, 0, 0, 0},     {4, 6, 4, 6},     {3, 3, 2, 2},  // inside a CR LF: the end of the line
        {9, 9, 8, 8},     {0, -1, 0, 12},   {8, 99, 8, 12},
        {10, 12, 10, 12}, {12, 12, 12, 12}, {6, 2, 2, 6},
    };
    for (const Case& c : cases) {
        view->SetSel(c.start, c.end);
        int start = -1;
        int end = -1;
        view->GetSel(start, end);
        EXPECT_EQ(start, std::min(c.expectedStart, c.expectedEnd)) << c.start << "," << c.end;
        EXPECT_EQ(end, std::max(c.expectedStart, c.expectedEnd)) << c.start << "," << c.end;
    }
    view->SetSel(4, 6);
    view->ReplaceSel("XY\r\nZ");
    EXPECT_EQ(TextOf(view), CString("ab\r\nXY\r\nZ\r\n\r\nef"));
}

TEST_F(EditViewTest, AppendAtTheEndIgnoresWhatTheUserSelected) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->SetReadOnly(TRUE);
    view->ReplaceSel("first\r\n");
    view->ReplaceSel("second\r\n");
    view->SetSel(2, 9);  // the user selects across the first line end
    const int length = view->GetWindowTextLength();
    view->SetSel(length, length);
    view->ReplaceSel("third\r\n");
    EXPECT_EQ(TextOf(view), CString("first\r\nsecond\r\nthird\r\n"));
    int start = 0;
    int end = 0;
    view->GetSel(start, end);
    EXPECT_EQ(start, view->GetWindowTextLength());
    EXPECT_EQ(end, start);
}

TEST_F(EditViewTest, BytesShowAsUtf8OrLatin1) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->ReplaceSel("caf\xc3\xa9 ");
    view->ReplaceSel("\xe9t\xe9");  // not UTF-8
    EXPECT_EQ(EditOf(view)->toPlainText(), QString::fromUtf8("café été"));
}

TEST(TextConversionTest, BytesReadAsUtf8OrLatin1WithNoByteLost) {
    using namespace std::string_view_literals;
    EXPECT_EQ(AfxToQString("plain text\r\n"sv), QString("plain text\r\n"));
    EXPECT_EQ(AfxToQString("a\0b"sv), QString::fromUtf16(u"a\0b", 3));
    EXPECT_EQ(AfxToQString(""sv), QString());
    EXPECT_EQ(AfxToQString("caf\xc3\xa9"sv), QString::fromUtf8("caf\xc3\xa9"));
    EXPECT_EQ(AfxToQString("\xe9t\xe9"sv), QString::fromLatin1("\xe9t\xe9"));
    EXPECT_EQ(AfxFromQString(AfxToQString("caf\xc3\xa9 \x7f"sv)), CString("caf\xc3\xa9 \x7f"));
}

TEST_F(EditViewTest, FullPaneDropsItsOldestWholeLinesToTakeNewText) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->SetReadOnly(TRUE);
    view->SetLimitText(1000);
    for (int i = 0; i < 200; ++i) {
        CString line;
        line.Format("line %03d\r\n", i);  // 10 units each
        const int length = view->GetWindowTextLength();
        view->SetSel(length, length);
        view->ReplaceSel(line);
        ASSERT_LE(view->GetWindowTextLength(), 1000) << i;
    }
    const CString text = TextOf(view);
    EXPECT_EQ(text.Right(10), CString("line 199\r\n"));
    EXPECT_EQ(text.Left(5), CString("line "));  // whole lines only
    EXPECT_GE(text.GetLength(), 900);
    EXPECT_EQ(text.GetLength(), view->GetWindowTextLength());
    // A text larger than the whole pane keeps its end.
    view->ReplaceSel(CString('z', 1500));
    EXPECT_EQ(TextOf(view), CString('z', 1000));
}

namespace {

// Appends at the end, whatever is selected, as the program's output does.
void AppendAtEnd(CEditView* view, const CString& text) {
    const int length = view->GetWindowTextLength();
    view->SetSel(length, length);
    view->ReplaceSel(text);
}

// Texts of varied lengths: whole lines, several lines at once, lines left open and finished
// by the next text, empty lines, and now and then a text larger than the whole pane.
CString VariedText(int i) {
    CString text;
    switch (i % 11) {
        case 0:
            text.Format("open line %d ", i);  // no line break: the next text continues it
            text += CString('o', i % 60);
            break;
        case 1:
            text.Format(" continued %d\r\nand another open one", i);
            break;
        case 2:
            text = "\r\n\r\n";
            break;
        case 3:
            text = CString('w', 40 + i % 170) + "\r\n";
            break;
        case 4:
            text = i % 55 == 4 ? CString('b', 1300) + "\r\nend\r\n" : CString("short\r\n");
            break;
        case 5:
            text = CString('m', 200 + i * 37 % 700) + "\r\n";  // drops much of the pane
            break;
        default:
            text.Format("line %d with lf\nand cr\rboth\r\n", i);
    }
    return text;
}

// The text with every lone CR and lone LF made a CR LF.
CString CrLfOnly(const CString& text) {
    const std::string_view bytes = text.view();
    CString out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') {
            out += bytes[i];
            continue;
        }
        out += "\r\n";
        if (bytes.substr(i, 2) == "\r\n") {
            ++i;
        }
    }
    return out;
}

}  // namespace

// The two engines hold the same text through appends that fill the pane again and again:
// the same length after each append, the same lines dropped, the same text. (The texts break
// lines with CR LF only: a lone CR or LF breaks a line only in the editable pane.)
TEST_F(EditViewTest, BothEnginesHoldTheSameTextThroughAFullPane) {
    CEditView* editable = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    CEditView* readOnly = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    readOnly->SetReadOnly(TRUE);
    for (CEditView* view : {editable, readOnly}) {
        view->SetLimitText(1000);
    }
    for (int i = 0; i < 900; ++i) {
        CString text = CrLfOnly(VariedText(i));
        if (i % 13 == 0) {
            text += "caf\xc3\xa9 \xf0\x9f\x98\x80\r\n";
        }
        AppendAtEnd(editable, text);
        AppendAtEnd(readOnly, text);
        ASSERT_EQ(readOnly->GetWindowTextLength(), editable->GetWindowTextLength()) << i;
        ASSERT_LE(readOnly->GetWindowTextLength(), 1000) << i;
        ASSERT_EQ(readOnly->GetLineCount(), editable->GetLineCount()) << i;
        if (i % 7 == 3) {
            ASSERT_EQ(TextOf(readOnly), TextOf(editable)) << i;
        }
    }
    EXPECT_EQ(TextOf(readOnly), TextOf(editable));
    for (CEditView* view : {editable, readOnly}) {
        int start = 0;
        int end = 0;
        view->GetSel(start, end);
        EXPECT_EQ(start, view->GetWindowTextLength());
        EXPECT_EQ(end, start);
    }
}

// A pane that is overfilled many times over holds the newest lines.
TEST_F(EditViewTest, PaneOverfilledManyTimesOverHoldsTheNewestLines) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->SetReadOnly(TRUE);
    view->SetLimitText(2000);
    CString expected;
    for (int i = 0; i < 5000; ++i) {
        CString line;
        line.Format("line %04d\r\n", i);  // 11 units each
        AppendAtEnd(view, line);
        expected += line;
    }
    const CString text = TextOf(view);
    EXPECT_LE(text.GetLength(), 2000);
    EXPECT_GE(text.GetLength(), 2000 - 2000 / 64 - 11);
    EXPECT_EQ(expected.Right(text.GetLength()), text);
    EXPECT_EQ(text.Left(5), CString("line "));
}

// The length follows every kind of change to the text, by the program or by the user.
TEST_F(EditViewTest, LengthFollowsEveryChange) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    const auto same = [&] { return view->GetWindowTextLength() == TextOf(view).GetLength(); };
    view->SetWindowText("ab\r\ncd");
    EXPECT_TRUE(same());
    view->SetSel(1, 5);
    view->ReplaceSel("XYZ\r\n", TRUE);
    EXPECT_TRUE(same());
    QTest::keyClicks(EditOf(view), "typed");
    QTest::keyClick(EditOf(view), Qt::Key_Return);
    EXPECT_TRUE(same());
    QTest::keyClick(EditOf(view), Qt::Key_Backspace);
    EXPECT_TRUE(same());
    view->SetSel(0, 3);
    view->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    EXPECT_TRUE(same());
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_TRUE(same());
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_TRUE(same());
    QTest::keyClick(EditOf(view), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(EditOf(view), Qt::Key_Delete);
    EXPECT_TRUE(same());
    EXPECT_EQ(view->GetWindowTextLength(), 0);
    view->SetWindowText("");
    view->ReplaceSel("x\r\n");
    EXPECT_TRUE(same());
    EXPECT_EQ(view->GetWindowTextLength(), 3);
}

TEST_F(EditViewTest, ReplaceInTheMiddleOfAFullPaneIsCutToFit) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    view->SetLimitText(10);
    view->SetWindowText("abcdefgh");
    view->SetSel(2, 2);
    view->ReplaceSel("12345");
    EXPECT_EQ(TextOf(view), CString("ab12cdefgh"));
}

// Both engines follow the one rule for a full pane: new text anywhere but at the end is cut to
// the room left and keeps its start; at the end the oldest lines make room.
TEST_F(EditViewTest, BothEnginesFillAFullPaneByTheSameRule) {
    const struct {
        const char* what;
        const char* text;
        int nStart;
        int nEnd;
        const char* insert;
        const char* result;
    } cases[] = {
        {"insert in the middle", "abcdefgh", 2, 2, "12345", "ab12cdefgh"},
        {"insert at the start", "abcdefgh", 0, 0, "12345", "12abcdefgh"},
        {"replace a selection", "abcdefgh", 2, 4, "12345", "ab1234efgh"},
        {"selection up to the end", "abcdefgh", 6, 8, "12345", "abcdef1234"},
        {"a CR LF is not split", "abcdefgh", 2, 2, "1\r\n2", "ab1cdefgh"},
        {"a character is not split", "abcdefgh", 2, 2,
         "1\xc3\xa9"
         "\xc3\xa9",
         "ab1\xc3\xa9"
         "cdefgh"},
        {"four-byte character", "abcdefgh", 2, 2, "1\xf0\x9f\x98\x80", "ab1cdefgh"},
        {"a full pane takes nothing", "abcdefghij", 3, 3, "123", "abcdefghij"},
        {"append drops the oldest line", "ab\r\ncdefgh", 10, 10, "123", "cdefgh123"},
        {"append longer than the pane", "ab\r\ncd", 6, 6, "0123456789AB", "23456789AB"},
    };
    for (const bool readOnly : {false, true}) {
        for (const auto& c : cases) {
            CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
            view->SetReadOnly(readOnly ? TRUE : FALSE);
            view->SetLimitText(10);
            view->SetWindowText(c.text);
            view->SetSel(c.nStart, c.nEnd);
            view->ReplaceSel(c.insert);
            EXPECT_EQ(TextOf(view), CString(c.result))
                << c.what << (readOnly ? ", read-only" : ", editable");
            EXPECT_LE(view->GetWindowTextLength(), 10) << c.what;
        }
    }
}

// A pane switched to editable and back gives back the bytes it was given, whatever they are;
// an edit in between makes the text the shown text.
TEST_F(EditViewTest, SwitchingEnginesKeepsThePanesBytes) {
    const char* const texts[] = {"caf\xe9\na", "one\rtwo\r\n\x01\xff", "caf\xc3\xa9\r\n\xe9\r\n"};
    for (const char* text : texts) {
        CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
        view->SetReadOnly(TRUE);
        view->SetWindowText(text);
        view->SetSel(1, 2);
        view->SetReadOnly(FALSE);
        EXPECT_EQ(TextOf(view), CString(text));
        view->SetReadOnly(TRUE);
        EXPECT_EQ(TextOf(view), CString(text));
    }
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    view->SetReadOnly(TRUE);
    view->SetWindowText("caf\xe9\na");
    view->SetReadOnly(FALSE);
    view->SetSel(0, 0);
    view->ReplaceSel("x");
    EXPECT_EQ(TextOf(view), CString("xcaf\xc3\xa9\r\na"));
}

TEST_F(EditViewTest, KeysBecomeCharacterMessagesThatTheBaseInserts) {
    RecordingView* view = MakeView<RecordingView>(AFX_IDW_PANE_FIRST + 16);
    QTest::keyClicks(EditOf(view), "hi");
    QTest::keyClick(EditOf(view), Qt::Key_Backspace);
    QTest::keyClick(EditOf(view), Qt::Key_Return);
    QTest::keyClick(EditOf(view), Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xc3\xa9"));
    QApplication::sendEvent(EditOf(view), &accented);
    EXPECT_EQ(view->chars, (std::vector<UINT>{'h', 'i', 8, 13, 10, 0xE9}));
    EXPECT_EQ(view->repeats, (std::vector<UINT>(6, 1)));
    EXPECT_EQ(TextOf(view), CString("h\r\n\r\n\xc3\xa9"));
    // Keys that are not characters keep the control's own handling.
    QTest::keyClick(EditOf(view), Qt::Key_Home);
    QTest::keyClick(EditOf(view), Qt::Key_Delete);
    EXPECT_EQ(view->chars.size(), 6u);
    EXPECT_EQ(TextOf(view), CString("h\r\n\r\n"));
}

TEST_F(EditViewTest, ReadOnlyPaneTakesNoTypingButCanBeCopied) {
    RecordingView* out = MakeView<RecordingView>(AFX_IDW_PANE_FIRST);
    CEditView* in = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    out->ReplaceSel("server text");
    out->SetReadOnly(TRUE);
    QTest::keyClicks(AfxWidget(out), "x");
    QTest::keyClick(AfxWidget(out), Qt::Key_Return);
    EXPECT_EQ(out->chars, (std::vector<UINT>{'x', 13}));
    EXPECT_EQ(TextOf(out), CString("server text"));

    out->SetSel(0, 6);
    out->SendMessage(WM_COMMAND, ID_EDIT_CUT);  // cutting a read-only pane changes nothing
    EXPECT_EQ(TextOf(out), CString("server text"));
    out->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("server"));
    in->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(TextOf(in), CString("server"));
    in->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(TextOf(in), CString(""));
}

TEST_F(EditViewTest, PasteAndTypingStopAtTheLimit) {
    CEditView* in = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    in->SetLimitText(5);
    QApplication::clipboard()->setText("1234567");
    in->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(TextOf(in), CString("12345"));
    QTest::keyClicks(EditOf(in), "x");
    EXPECT_EQ(TextOf(in), CString("12345"));
    EXPECT_EQ(in->GetLimitText(), 5);
}

TEST_F(EditViewTest, DefaultLimitIsTheControlsMaximum) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    EXPECT_EQ(view->GetLimitText(), 1048575);
}

TEST_F(EditViewTest, OnlyTheOutputPaneMarksItsDocumentModified) {
    CEditView* out = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    CEditView* in = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    in->ReplaceSel("typed");
    QTest::keyClicks(EditOf(in), "more");
    EXPECT_FALSE(m_doc.IsModified());
    out->SetReadOnly(TRUE);
    EXPECT_FALSE(m_doc.IsModified());
    out->ReplaceSel("text\r\n");
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(EditViewTest, ViewsJoinTheirDocumentAndLeaveItWhenDestroyed) {
    CEditView* out = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    CEditView* in = MakeView<CEditView>(AFX_IDW_PANE_FIRST + 16);
    EXPECT_EQ(m_doc.GetViewCount(), 2);
    EXPECT_EQ(out->GetDocument(), &m_doc);
    POSITION pos = m_doc.GetFirstViewPosition();
    EXPECT_EQ(m_doc.GetNextView(pos), out);
    EXPECT_EQ(m_doc.GetNextView(pos), in);
    EXPECT_EQ(pos, nullptr);
    out->DestroyWindow();  // deletes the view
    EXPECT_EQ(m_doc.GetViewCount(), 1);
    pos = m_doc.GetFirstViewPosition();
    EXPECT_EQ(m_doc.GetNextView(pos), in);
}

TEST_F(EditViewTest, SelectionStaysVisibleWithoutFocus) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    const QPalette palette = EditOf(view)->palette();
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(EditOf(view)->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(EditOf(view)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Server text may carry a lone CR or non-ASCII bytes inside a line; every append must still
// land at the end, after everything shown before it, and the length must stay the position of
// the end.
TEST_F(EditViewTest, AppendsWithLoneCarriageReturnsStayInOrderAtTheEnd) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    view->SetReadOnly(TRUE);
    const char* const lines[] = {"one\rtwo\r\n", "caf\xc3\xa9\r\n", "\r\r\r\n", "last\r\n"};
    for (const char* line : lines) {
        AppendAtEnd(view, line);
    }
    // Only CR LF ends a line: the lone CRs stay in their lines, byte for byte.
    EXPECT_EQ(TextOf(view), CString("one\rtwo\r\ncaf\xc3\xa9\r\n\r\r\r\nlast\r\n"));
    EXPECT_EQ(view->GetLineCount(), 5);
    int start = 0;
    int end = 0;
    view->GetSel(start, end);
    EXPECT_EQ(start, view->GetWindowTextLength());
}

// The view keeps the control it found for its widget: after each swap between the editable and
// the read-only widget, appends reach the widget the view has now, not the one it replaced.
TEST_F(EditViewTest, AppendsReachTheWidgetOfTheMomentAcrossSwaps) {
    CEditView* view = MakeView<CEditView>(AFX_IDW_PANE_FIRST);
    for (const BOOL bReadOnly : {TRUE, FALSE, TRUE}) {
        SCOPED_TRACE(bReadOnly);
        ASSERT_TRUE(view->SetReadOnly(bReadOnly));
        const int length = view->GetWindowTextLength();
        view->SetSel(length, length);
        view->ReplaceSel("x\r\n");
        // The widget itself, not the view, tells what it holds.
        auto* control = dynamic_cast<AfxEditControl*>(AfxWidget(view));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->TextLength(), length + 3);
    }
    EXPECT_EQ(TextOf(view), CString("x\r\nx\r\nx\r\n"));
}

}  // namespace
