// What a screen reader reads, through the toolkit's accessibility interfaces: every dialog field
// is named by its label, buttons by their text, the panes of a channel window by what they are
// for, and each child window by its title; the texts shown stay as they were.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "dialogs/aboutdlg.h"
#include "dialogs/conndial.h"
#include "dialogs/ircjoind.h"
#include "dialogs/ircmessa.h"
#include "dialogs/ircnickn.h"
#include "dialogs/ircsendc.h"
#include "dialogs/logindlg.h"
#include "framework/ui/CEditView.h"
#include "framework/ui/WndHandle.h"
#include "res/resource.h"
#include "tests/support/ChannelFixture.h"
#include "tests/support/DialogDriver.h"

using DialogDriver::Button;
using DialogDriver::Control;
using DialogDriver::RunModal;

namespace {

QString NameOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString("<none>");
}

QAccessible::Role RoleOf(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->role() : QAccessible::NoRole;
}

// The accessible name expected for one control. It is the label's text without its final colon:
// the label "Server:" names the field "Server".
struct NamedControl {
    int nID;
    const char* name;
};

// One dialog and what it must expose. The controls listed may be a selection, but labels must be
// complete, because the test also compares their number with the labels shown.
struct DialogCase {
    const char* caption;
    std::function<std::unique_ptr<CDialog>()> make;
    std::vector<NamedControl> controls;
    std::vector<const char*> labels;  // the texts shown, unchanged
};

// Returns a factory rather than a dialog, so the static table holds no dialogs and each one is
// built only when its case runs.
template <class T>
std::function<std::unique_ptr<CDialog>()> Make() {
    return [] { return std::make_unique<T>(); };
}

const std::vector<DialogCase>& Cases() {
    static const std::vector<DialogCase> cases = {
        {"Connect To Server",
         Make<CConnectDlg>(),
         {{IDC_SERVER, "Server"},
          {IDC_PORT, "Port"},
          {IDC_NICKNAME, "Your Nickname"},
          {IDC_CHANNEL, "Join Channel"},
          {IDOK, "OK"},
          {IDCANCEL, "Cancel"}},
         {"Server:", "Port:", "Your Nickname:", "Join Channel:"}},
        {"Join Channel",
         Make<CJoinChannelDlg>(),
         {{IDC_JOIN_CHANNEL, "Channel To Join"}, {IDOK, "Join"}, {IDCANCEL, "Cancel"}},
         {"Channel To Join:"}},
        {"Send Private Message",
         Make<CPrivateMessageDlg>(),
         {{IDC_RECIPIENT, "Send A Message To"}, {IDC_MESSAGE, "Message"}, {IDOK, "OK"}},
         {"Send A Message To:", "Message"}},
        {"Change Nickname",
         Make<CNicknameDlg>(),
         {{IDC_NEW_NICKNAME, "New Nickname"}, {IDOK, "OK"}},
         {"New Nickname:"}},
        {"Send Command",
         Make<CSendCommandDlg>(),
         {{IDC_COMMAND, "Command To Send"}, {IDOK, "Send"}},
         {"Command To Send"}},
        {"About Tolmaven", Make<CAboutDlg>(), {{IDOK, "OK"}}, {"Tolmaven Version 1.0"}},
        {"Log In",
         [] {
             // The expected label contains the account and the host, so both are set before the
             // dialog is shown.
             auto dlg = std::make_unique<CLoginDlg>();
             dlg->m_strAccount = "alice";
             dlg->m_strHost = "irc.example.net";
             return dlg;
         },
         {{IDC_PASSWORD, "Password for alice on irc.example.net"},
          {IDOK, "OK"},
          {IDCANCEL, "Cancel"}},
         {"Password for alice on irc.example.net:"}},
    };
    return cases;
}

TEST(AccessibleNamesTest, DialogControlsAreNamedByTheirLabels) {
    for (const DialogCase& c : Cases()) {
        std::unique_ptr<CDialog> dlg = c.make();
        // Filled inside the callback and compared after RunModal returns: if the callback never
        // ran, the caption would still be empty and the last check would fail.
        QString caption;
        RunModal(*dlg, [&](QDialog* d) {
            caption = d->windowTitle();
            EXPECT_EQ(NameOf(d), c.caption);
            for (const NamedControl& control : c.controls) {
                QWidget* widget = Control(d, control.nID);
                ASSERT_NE(widget, nullptr) << c.caption << " " << control.nID;
                EXPECT_EQ(NameOf(widget), control.name) << c.caption << " " << control.nID;
            }
            QStringList shown;
            // Labels without text are left out, since they would upset the count below.
            for (QLabel* label : d->findChildren<QLabel*>()) {
                if (!label->text().isEmpty()) {
                    shown << label->text();
                }
            }
            for (const char* label : c.labels) {
                EXPECT_TRUE(shown.contains(label)) << c.caption << ": " << label;
            }
            // Together with the lookups above, the equal count shows that no further label text
            // has appeared.
            EXPECT_EQ(shown.size(), static_cast<int>(c.labels.size())) << c.caption;
            // The dialog has to be closed for RunModal to return. Cancel is preferred, and OK
            // serves a dialog that has no Cancel button.
            Button(d, IDCANCEL) != nullptr ? Button(d, IDCANCEL)->click()
                                           : Button(d, IDOK)->click();
        });
        EXPECT_EQ(caption, c.caption);
    }
}

// A masked field reads as masked: a screen reader never speaks the password.
TEST(AccessibleNamesTest, APasswordFieldDoesNotReadOutItsText) {
    CLoginDlg dlg;
    dlg.m_strAccount = "alice";
    dlg.m_strHost = "h";
    RunModal(dlg, [](QDialog* d) {
        QWidget* field = Control(d, IDC_PASSWORD);
        QTest::keyClicks(field, "zebra42");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        // Looking for "zebra" rather than the whole "zebra42" also catches a value that gives away
        // just the first part.
        EXPECT_FALSE(accessible->text(QAccessible::Value).contains("zebra"));
        QAccessibleTextInterface* text = accessible->textInterface();
        // The text interface is a second way to the same content, so it is checked too, but a
        // field need not offer one.
        if (text != nullptr) {
            EXPECT_FALSE(text->text(0, text->characterCount()).contains("zebra"));
        }
        Button(d, IDCANCEL)->click();
    });
}

// Two channels are opened so that the last check can compare their windows: with equal names, a
// listener could not tell them apart.
TEST_F(ChannelTest, PanesAndChildWindowsAreNamed) {
    ConnectSession();
    CTolmavenDoc* first = Open("#first");
    CTolmavenDoc* second = Open("#second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (CTolmavenDoc* doc : {first, second}) {
        CIRCMDIWnd* frame = FrameOf(doc);
        QWidget* output = AfxWidget(frame->m_pOutputView);
        QWidget* input = AfxWidget(frame->m_pInputView);
        EXPECT_EQ(NameOf(output), "Channel output");
        EXPECT_EQ(NameOf(input), "Message input");
        EXPECT_EQ(RoleOf(output), QAccessible::EditableText);
        // The name belongs to the QMdiSubWindow that wraps the frame's widget, hence the step to
        // the parent. The cast gives null if the parent is of another type.
        auto* sub = qobject_cast<QMdiSubWindow*>(AfxWidget(frame)->parentWidget());
        ASSERT_NE(sub, nullptr);
        // The expected title is read from the frame itself, so the test follows whatever title the
        // frame has and does not fix its wording.
        CString title;
        frame->GetWindowText(title);
        EXPECT_EQ(NameOf(sub), QString::fromUtf8(title.str()));
        EXPECT_EQ(sub->windowTitle(), QString::fromUtf8(title.str()));
    }
    EXPECT_NE(NameOf(AfxWidget(FrameOf(first))->parentWidget()),
              NameOf(AfxWidget(FrameOf(second))->parentWidget()));
}

// A screen reader reads the output pane as read-only text: the characters it shows (control
// pictures included), CR LF between lines, and the selection at the offsets SetSel uses.
TEST_F(ChannelTest, OutputPaneReadsAsItsShownText) {
    ConnectSession();
    CTolmavenDoc* doc = Open("#first");
    ASSERT_NE(doc, nullptr);
    CEditView* pane = FrameOf(doc)->m_pOutputView;
    // Puts an empty selection at the end, so that ReplaceSel inserts text and replaces nothing.
    pane->SetSel(pane->GetWindowTextLength(), pane->GetWindowTextLength());
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows:
    // "\x01b" would be the single character 0x1B.
    pane->ReplaceSel(
        "a\x01"
        "b\r\ncaf\xe9"
        " two\r\n");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(AfxWidget(pane));
    ASSERT_NE(accessible, nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // Each byte put in becomes one character here: 0x01 shows as U+2401 and 0xE9 as é. With CR and
    // LF counted separately that makes 15 characters, so offsets in the pane and in the accessible
    // text agree.
    const QString shown = QString::fromUtf8("a\u2401b\r\ncaf\u00e9 two\r\n");
    EXPECT_EQ(text->characterCount(), pane->GetWindowTextLength());
    EXPECT_EQ(text->text(0, text->characterCount()), shown);
    EXPECT_EQ(accessible->text(QAccessible::Value), shown);
    // The end offset is exclusive: 2 to 9 covers seven characters, "b", CR, LF and "café".
    EXPECT_EQ(text->text(2, 9), shown.mid(2, 7));
    // Offsets 5 to 9 are "café": "a", the control picture, "b", CR and LF take up 0 to 4.
    pane->SetSel(5, 9);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 9);
    EXPECT_EQ(text->text(start, end), QString("caf\u00e9"));
    // Now the other direction: a selection made through the accessible interface must reach the
    // pane. The first argument is the selection's index, followed by start 0 and end 3.
    text->setSelection(0, 0, 3);
    int nStart = -1;
    int nEnd = -1;
    pane->GetSel(nStart, nEnd);
    EXPECT_EQ(nStart, 0);
    EXPECT_EQ(nEnd, 3);
}

}  // namespace
