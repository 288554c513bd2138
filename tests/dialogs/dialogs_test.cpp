// The seven dialogs driven as a user drives them: presets, initial focus, tab order, limits
// and prompts, the exchange order, and Cancel, Escape and the close box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>

#include "dialogs/aboutdlg.h"
#include "dialogs/conndial.h"
#include "dialogs/ircjoind.h"
#include "dialogs/ircmessa.h"
#include "dialogs/ircnickn.h"
#include "dialogs/ircsendc.h"
#include "dialogs/logindlg.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/DialogDriver.h"

using DialogDriver::Button;
using DialogDriver::Control;
using DialogDriver::Edit;
using DialogDriver::RunModal;
using DialogDriver::Type;

namespace {

// Shown for text that does not read as a whole number. A number outside the range, even
// 99999999999999, gets kRangePrompt instead.
const QString kIntegerPrompt = "Please enter an integer.";
const QString kRangePrompt = "Please enter an integer between 1 and 32766.";

QString LengthPrompt(int limit) {
    return QString("Please enter no more than %1 characters.").arg(limit);
}

// Presses OK while a message box is expected; records the box, answers it, and checks that
// the dialog stayed open with the failing field focused and its whole text selected.
MessageBoxRecord PressOkExpectingRefusal(QDialog* dialog, int failingField) {
    // Armed before the click, because the box opens and is answered inside click(); the record is
    // filled by the time click() returns.
    auto record = ModalDriver::AnswerNextMessageBox();
    Button(dialog, IDOK)->click();
    EXPECT_TRUE(dialog->isVisible());
    QWidget* field = Control(dialog, failingField);
    EXPECT_EQ(dialog->focusWidget(), field);
    // The selection check applies to line edits only; for another kind of widget the focus check
    // has to do. An empty field passes, as both texts are empty.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        EXPECT_EQ(edit->selectedText(), edit->text());
    }
    // Returned by value, so callers can go on checking the box after the dialog has closed.
    return *record;
}

TEST(ConnectDialogTest, OpensWithThePortPresetAndTheFocusInTheServerField) {
    CConnectDlg dlg;
    // The caller sets members before the dialog runs, and the exchange turns them into field text,
    // here the number 6667 into "6667".
    dlg.m_nPort = 6667;
    const int result = RunModal(dlg, [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Connect To Server");
        EXPECT_EQ(Edit(d, IDC_PORT)->text(), "6667");
        EXPECT_EQ(Edit(d, IDC_SERVER)->text(), "");
        EXPECT_EQ(Edit(d, IDC_NICKNAME)->text(), "");
        EXPECT_EQ(Edit(d, IDC_CHANNEL)->text(), "");
        EXPECT_EQ(d->focusWidget(), Edit(d, IDC_SERVER));
        EXPECT_TRUE(Button(d, IDOK)->isDefault());
        EXPECT_FALSE(Button(d, IDCANCEL)->isDefault());
        // Template order is tab order.
        const int order[] = {IDC_PORT, IDC_NICKNAME, IDC_CHANNEL, IDOK, IDCANCEL, IDC_SERVER};
        // The focus starts in the server field, so the first Tab lands on the port. Six Tabs go
        // round the whole dialog once and end in the server field again.
        for (int id : order) {
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(d->focusWidget(), Control(d, id)) << id;
        }
        // Ends the modal run, so that RunModal can return with IDCANCEL.
        Button(d, IDCANCEL)->click();
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(ConnectDialogTest, OkHandsBackEveryFieldAsTyped) {
    CConnectDlg dlg;
    dlg.m_nPort = 6667;
    const int result = RunModal(dlg, [](QDialog* d) {
        // The blanks at both ends are there to show that the exchange copies text as it stands.
        Type(d, IDC_SERVER, " irc.example.net ");
        Type(d, IDC_NICKNAME, "alice");
        Type(d, IDC_CHANNEL, "#tolmaven");
        QTest::keyClick(Edit(d, IDC_CHANNEL), Qt::Key_Return);  // Enter presses OK
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strServer, " irc.example.net ");  // nothing is trimmed
    EXPECT_EQ(dlg.m_nPort, 6667);
    EXPECT_EQ(dlg.m_strNickname, "alice");
    EXPECT_EQ(dlg.m_strChannel, "#tolmaven");
}

// One port text and its outcome. The prompt is a short key, "range" or "integer", that the test
// turns into the full text. Value is read only for accepted texts, prompt and exclamation only for
// refused ones.
struct PortCase {
    const char* text;
    bool accepted;
    int value;           // when accepted
    const char* prompt;  // when refused
    bool exclamation;    // the prompt's icon
};

TEST(ConnectDialogTest, PortFieldAcceptsOnlyIntegersFrom1To32766) {
    // Blanks and tabs around the number and a leading plus are accepted. "-1" and "65535" do read
    // as integers, so they get the range prompt with the warning icon; "12a", "0x10" and "1 2"
    // have something other than digits in them and get the integer prompt with no icon.
    const PortCase cases[] = {
        {"1", true, 1, nullptr, false},
        {"32766", true, 32766, nullptr, false},
        {" \t42\t ", true, 42, nullptr, false},
        {"+7", true, 7, nullptr, false},
        {"0", false, 0, "range", true},
        {"32767", false, 0, "range", true},
        {"65535", false, 0, "range", true},
        {"-1", false, 0, "range", true},
        {"99999999999999", false, 0, "range", true},
        {"12a", false, 0, "integer", false},
        {"0x10", false, 0, "integer", false},
        {"", false, 0, "integer", false},
        {"1 2", false, 0, "integer", false},
        {"-", false, 0, "integer", false},
    };
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.text);
        CConnectDlg dlg;
        dlg.m_nPort = 6667;
        // Declared outside the lambda, because the box is filled while the dialog runs and checked
        // after it has closed.
        MessageBoxRecord box;
        const int result = RunModal(dlg, [&](QDialog* d) {
            Edit(d, IDC_PORT)->setText(c.text);  // as pasted: tabs cannot be typed
            if (c.accepted) {
                Button(d, IDOK)->click();
                return;
            }
            box = PressOkExpectingRefusal(d, IDC_PORT);
            // A refused OK leaves the dialog open, so Cancel has to end the run; that is why
            // refused texts end with IDCANCEL.
            Button(d, IDCANCEL)->click();
        });
        if (c.accepted) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dlg.m_nPort, c.value);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(box.seen);
        EXPECT_EQ(box.caption, "Tolmaven");
        // The key is wrapped in a QString so that == compares the text; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(box.text, QString(c.prompt) == "range" ? kRangePrompt : kIntegerPrompt);
        EXPECT_EQ(box.icon, c.exclamation ? QMessageBox::Warning : QMessageBox::NoIcon);
    }
}

// Both fields are bad here, and the first failure must stop the exchange. The nickname follows the
// port in tab order but is checked before it, so checking order and tab order are separate things.
TEST(ConnectDialogTest, AnOverlongNicknameIsReportedBeforeABadPort) {
    CConnectDlg dlg;
    // Answers boxes for as long as it lives and records them, so a second prompt for the port
    // would show up as a second record.
    ModalDriver::AutoAnswer answers;
    const int result = RunModal(dlg, [](QDialog* d) {
        // Sixteen characters, one more than the limit of 15 for this field.
        Type(d, IDC_NICKNAME, "sixteen_chars_xx");
        Edit(d, IDC_PORT)->setText("0");
        Button(d, IDOK)->click();
        EXPECT_EQ(d->focusWidget(), Edit(d, IDC_NICKNAME));
        EXPECT_EQ(Edit(d, IDC_NICKNAME)->selectedText(), "sixteen_chars_xx");
        Button(d, IDCANCEL)->click();
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(answers.Records().size(), 1u);
    EXPECT_EQ(answers.Records()[0].text, LengthPrompt(15));
}

// One text field with a limit, in one dialog.
struct LimitCase {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
    int field;
    int limit;
};

// A port within 1 to 32766 keeps the port check from refusing OK, so only the field under test
// decides the result.
std::unique_ptr<CDialog> MakeConnect() {
    auto dlg = std::make_unique<CConnectDlg>();
    dlg->m_nPort = 6667;
    return dlg;
}

TEST(DialogLimitsTest, TextsUpToTheLimitPassAndOneMoreIsRefused) {
    // Limits belong to the dialog and not to the kind of text: a nickname may have 15 characters
    // when connecting but 9 when changed later, and a channel 35 when connecting but 15 when
    // joining.
    const LimitCase cases[] = {
        {"connect nickname", MakeConnect, IDC_NICKNAME, 15},
        {"connect server", MakeConnect, IDC_SERVER, 255},
        {"connect channel", MakeConnect, IDC_CHANNEL, 35},
        {"join channel", [] { return std::make_unique<CJoinChannelDlg>(); }, IDC_JOIN_CHANNEL, 15},
        {"recipient", [] { return std::make_unique<CPrivateMessageDlg>(); }, IDC_RECIPIENT, 200},
        {"new nickname", [] { return std::make_unique<CNicknameDlg>(); }, IDC_NEW_NICKNAME, 9},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Tries both sides of the boundary. For the new nickname, 9 characters must close the
        // dialog with IDOK, and 10 must bring the prompt and leave the dialog to be cancelled.
        for (int length : {c.limit, c.limit + 1}) {
            auto dlg = c.make();
            MessageBoxRecord box;
            const QString text(length, 'n');
            const int result = RunModal(*dlg, [&](QDialog* d) {
                Edit(d, c.field)->setText(text);  // the field takes more than the limit
                // Proves that the field did not cut the text to the limit itself; the check on OK
                // would then have nothing to refuse.
                EXPECT_EQ(Edit(d, c.field)->text(), text);
                if (length <= c.limit) {
                    Button(d, IDOK)->click();
                    return;
                }
                box = PressOkExpectingRefusal(d, c.field);
                Button(d, IDCANCEL)->click();
            });
            EXPECT_EQ(result, length <= c.limit ? IDOK : IDCANCEL) << length;
            if (length > c.limit) {
                EXPECT_EQ(box.text, LengthPrompt(c.limit));
                EXPECT_EQ(box.icon, QMessageBox::Warning);
                EXPECT_EQ(box.caption, "Tolmaven");
            }
        }
    }
}

// A command line is never split: the field takes a line of 510 bytes; one longer is refused
// with a box, and the dialog stays with the text as typed.
TEST(DialogLimitsTest, SendCommandTakesA510ByteLineAndRefusesALongerOne) {
    // 510 is the longest line accepted, 511 the shortest refused, and 2000 shows that a far longer
    // line is kept whole too.
    for (int length : {510, 511, 2000}) {
        SCOPED_TRACE(length);
        CSendCommandDlg command;
        const QString text(length, 'c');
        MessageBoxRecord box;
        const int result = RunModal(command, [&](QDialog* d) {
            Edit(d, IDC_COMMAND)->setText(text);
            if (length <= 510) {
                Button(d, IDOK)->click();
                return;
            }
            box = PressOkExpectingRefusal(d, IDC_COMMAND);
            // The refused text must still be complete in the field, so that the user can shorten
            // it instead of typing it again.
            EXPECT_EQ(Edit(d, IDC_COMMAND)->text(), text);
            Button(d, IDCANCEL)->click();
        });
        EXPECT_EQ(result, length <= 510 ? IDOK : IDCANCEL);
        if (length <= 510) {
            // The text is plain ASCII, so its count of characters equals the count of bytes that
            // the limit is about.
            EXPECT_EQ(command.m_strCommand.GetLength(), length);
        } else {
            EXPECT_EQ(box.text, "The command is longer than the 510 bytes a server accepts.");
            EXPECT_EQ(box.icon, QMessageBox::Warning);
        }
    }
}

// Preset, initial focus and caption of each dialog with an editable field.
struct PresetCase {
    const char* caption;
    std::function<std::unique_ptr<CDialog>()> make;
    int focus;
    const char* shown;  // the preset as the focused field shows it
    const char* okText;
};

TEST(DialogPresetTest, EachDialogShowsItsPresetWithTheFocusInItsField) {
    const PresetCase cases[] = {
        {"Join Channel",
         [] {
             // The lambda returns the derived pointer, and std::function converts it to the
             // unique_ptr<CDialog> that the case holds.
             auto d = std::make_unique<CJoinChannelDlg>();
             d->m_strChannel = "#old";
             return d;
         },
         IDC_JOIN_CHANNEL, "#old", "Join"},
        {"Send Private Message", [] { return std::make_unique<CPrivateMessageDlg>(); },
         IDC_RECIPIENT, "", "OK"},
        {"Change Nickname",
         [] {
             auto d = std::make_unique<CNicknameDlg>();
             d->m_strNickname = "alice";
             return d;
         },
         IDC_NEW_NICKNAME, "alice", "OK"},
        {"Send Command", [] { return std::make_unique<CSendCommandDlg>(); }, IDC_COMMAND, "",
         "Send"},
    };
    // Dialogs without a preset expect an empty field. OK is pressed with nothing typed, so this
    // also shows that a preset or an empty field gets through the checks unchanged.
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.caption);
        auto dlg = c.make();
        const int result = RunModal(*dlg, [&](QDialog* d) {
            EXPECT_EQ(d->windowTitle(), c.caption);
            EXPECT_EQ(d->focusWidget(), Control(d, c.focus));
            EXPECT_EQ(Edit(d, c.focus)->text(), c.shown);
            EXPECT_EQ(Button(d, IDOK)->text(), c.okText);
            EXPECT_TRUE(Button(d, IDOK)->isDefault());
            EXPECT_EQ(Button(d, IDCANCEL)->text(), "Cancel");
            Button(d, IDOK)->click();  // empty fields pass every check
        });
        EXPECT_EQ(result, IDOK);
    }
}

TEST(DialogCancelTest, CancelEscapeAndTheCloseBoxLeaveTheCallersCopyUntouched) {
    // Three ways to leave without OK; all must come out as IDCANCEL.
    const std::function<void(QDialog*)> endings[] = {
        [](QDialog* d) { Button(d, IDCANCEL)->click(); },
        [](QDialog* d) { QTest::keyClick(Edit(d, IDC_NEW_NICKNAME), Qt::Key_Escape); },
        [](QDialog* d) { d->close(); },
    };
    for (const auto& end : endings) {
        CNicknameDlg dlg;
        dlg.m_strNickname = "alice";
        const int result = RunModal(dlg, [&](QDialog* d) {
            // The field is changed first, so that a copy back into the member on the way out would
            // be noticed as something other than "alice".
            Type(d, IDC_NEW_NICKNAME, "bob");
            end(d);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_strNickname, "alice");
    }
}

TEST(PrivateMessageDialogTest, CtrlEnterBreaksTheLineAndEnterPressesOk) {
    CPrivateMessageDlg dlg;
    const int result = RunModal(dlg, [](QDialog* d) {
        Type(d, IDC_RECIPIENT, "bob");
        auto* message = qobject_cast<QPlainTextEdit*>(Control(d, IDC_MESSAGE));
        ASSERT_NE(message, nullptr);
        // Without wrapping, a long line stays one line on screen, and the line breaks seen are the
        // ones the user made.
        EXPECT_EQ(message->lineWrapMode(), QPlainTextEdit::NoWrap);
        message->setFocus();
        QTest::keyClicks(message, "hello");
        // Ctrl+Enter must go into the text, while plain Enter a few lines below must reach the OK
        // button. The visibility check between them tells the two apart.
        QTest::keyClick(message, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(message, "world");
        EXPECT_TRUE(d->isVisible());
        QTest::keyClick(message, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strRecipient, "bob");
    // The single break typed in the field arrives in the member as the pair CR LF, not as the lone
    // LF that a Qt text widget uses.
    EXPECT_EQ(dlg.m_strMessage, "hello\r\nworld");
}

TEST(LoginDialogTest, AsksForThePasswordOfTheAccountInAMaskedField) {
    CLoginDlg dlg;
    dlg.m_strAccount = "alice";
    dlg.m_strHost = "irc.example.net";
    const int result = RunModal(dlg, [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Log In");
        QStringList texts;
        for (QLabel* label : d->findChildren<QLabel*>()) {
            texts << label->text();
        }
        // Comparing the whole list proves that the dialog has exactly one label, with account and
        // host filled in from the members.
        EXPECT_EQ(texts, QStringList{"Password for alice on irc.example.net:"});
        QLineEdit* field = Edit(d, IDC_PASSWORD);
        EXPECT_EQ(d->focusWidget(), field);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(Button(d, IDOK)->isDefault());
        EXPECT_EQ(Button(d, IDCANCEL)->text(), "Cancel");
        // Starts from the password field, so three Tabs pass both buttons and come back to it.
        const int order[] = {IDOK, IDCANCEL, IDC_PASSWORD};
        for (int id : order) {
            QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(d->focusWidget(), Control(d, id)) << id;
        }
        // A blank and a colon are part of the password, to show that the field and the exchange
        // leave such characters alone.
        QTest::keyClicks(field, "pa ss:w");
        field->insert(QString::fromUtf8("\xc3\xb6"));  // typed through an input method
        QTest::keyClicks(field, "rd");
        // What is painted must differ from what is stored, which holds only while the field masks
        // its text.
        EXPECT_NE(field->displayText(), field->text());
        // A masked field gives nothing to the clipboard.
        QApplication::clipboard()->setText("before");
        field->selectAll();
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        // Copy on the selected password must leave the earlier clipboard text in place; had the
        // copy worked, "before" would be gone.
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        EXPECT_EQ(field->text(), QString::fromUtf8("pa ss:w\xc3\xb6rd"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    // The member holds UTF-8, where the o with two dots takes two bytes, so the ten characters of
    // the field come back as eleven bytes.
    EXPECT_EQ(dlg.m_strPassword, "pa ss:w\xc3\xb6rd");
}

TEST(LoginDialogTest, CancelHandsBackNoPassword) {
    for (bool escape : {false, true}) {
        CLoginDlg dlg;
        dlg.m_strAccount = "alice";
        dlg.m_strHost = "h";
        const int result = RunModal(dlg, [&](QDialog* d) {
            // Something is typed first, because an untouched field would leave the member empty in
            // either case.
            Type(d, IDC_PASSWORD, "secret");
            escape ? QTest::keyClick(Edit(d, IDC_PASSWORD), Qt::Key_Escape)
                   : Button(d, IDCANCEL)->click();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(dlg.m_strPassword.IsEmpty());
    }
}

TEST(AboutDialogTest, ShowsTheIconNameAndVersionWithTheFocusOnOk) {
    CAboutDlg dlg;
    const int result = RunModal(dlg, [](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "About Tolmaven");
        QStringList texts;
        bool icon = false;
        for (QLabel* label : d->findChildren<QLabel*>()) {
            texts << label->text();
            // Remembers whether a label so far carried a picture. The icon's label adds its own
            // text to the list as well, which is why the test looks for the version text with
            // contains() and does not compare the list.
            icon = icon || !label->pixmap().isNull();
        }
        EXPECT_TRUE(texts.contains("Tolmaven Version 1.0"));
        EXPECT_TRUE(icon);
        EXPECT_EQ(d->focusWidget(), Button(d, IDOK));
        QTest::keyClick(Button(d, IDOK), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
}

TEST(DialogTest, AMissingTemplateIsNotConfirmed) {
    // No template has the number 9999. The exact result is left open; it only must not be IDOK, so
    // a caller that acts on IDOK does nothing.
    CDialog dlg(9999);
    EXPECT_NE(dlg.DoModal(), IDOK);
}

}  // namespace

// A single-line field takes a pasted text up to its first line break, as a one-line edit
// control does; a line break never reaches a dialog member from a one-line field.
TEST(SingleLineFieldTest, PasteStopsAtTheFirstLineBreak) {
    struct Case {
        const char* before;  // the field's text, the caret after its first character
        const char* pasted;
        const char* after;
    };
    // With "ab" the caret stands between the letters, so pasting "X\nY" inserts just the X and
    // gives "aXb". "\rZ" begins with a break, so nothing is inserted and "ab" stays.
    const Case cases[] = {
        {"", "#one\r\nPRIVMSG x :y", "#one"},
        {"ab", "X\nY", "aXb"},
        {"ab", "\rZ", "ab"},
        {"ab", "plain", "aplainb"},
    };
    for (const Case& c : cases) {
        CPrivateMessageDlg dlg;
        dlg.m_strRecipient = c.before;
        const int result = RunModal(dlg, [&](QDialog* d) {
            QLineEdit* field = Edit(d, IDC_RECIPIENT);
            // An empty field has no first character to stand behind, so its caret stays at 0.
            field->setCursorPosition(field->text().isEmpty() ? 0 : 1);
            QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            // Pastes by keystroke, so the text takes the same way from the clipboard as a user's
            // paste; setText() would go round it.
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(field->text(), QString::fromUtf8(c.after)) << c.pasted;
            Button(d, IDOK)->click();
        });
        EXPECT_EQ(result, IDOK);
        // Checks the member as well as the field, since the member is what the caller goes on to
        // use.
        EXPECT_EQ(dlg.m_strRecipient, CString(c.after)) << c.pasted;
    }
}

// A preset comes in through the exchange and not the clipboard, so it needs the same cut on this
// way too. OK then hands back "#a", and the caller's member changes although nobody typed.
TEST(SingleLineFieldTest, APresetWithALineBreakShowsItsFirstLine) {
    CJoinChannelDlg dlg;
    dlg.m_strChannel = "#a\r\nQUIT";
    const int result = RunModal(dlg, [](QDialog* d) { Button(d, IDOK)->click(); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strChannel, CString("#a"));
}
