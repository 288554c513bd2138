// Renders the main window, each dialog and the about box to PNG files in the build folder's
// screenshots/ (to look at), and checks that no text of a dialog is cut off or covered.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "dialogs/aboutdlg.h"
#include "dialogs/conndial.h"
#include "dialogs/ircjoind.h"
#include "dialogs/ircmessa.h"
#include "dialogs/ircnickn.h"
#include "dialogs/ircsendc.h"
#include "frame/mainfrm.h"
#include "res/resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FrameFixture.h"

namespace {

// mkpath() also succeeds when the folder already exists, so callers need no setup. Its result is
// not looked at; if the folder could not be made, save() returns false and the caller's check
// fails.
QString ShotPath(const QString& name) {
    const QString dir = QString(TOLMAVEN_BINARY_DIR) + "/screenshots";
    QDir().mkpath(dir);
    return dir + "/" + name + ".png";
}

// Every label shows its whole text, every button its caption, and no control covers another.
void ExpectReadable(QDialog* d) {
    for (QLabel* label : d->findChildren<QLabel*>()) {
        // A label without text, such as one that holds only a picture, has nothing to measure.
        if (label->text().isEmpty()) {
            continue;
        }
        const QFontMetrics fm(label->font());
        // The text is wrapped at the label's own width. Too many lines make the result higher than
        // the label, and one word too long to wrap makes it wider, so both sides are compared.
        const QRect needed = fm.boundingRect(label->rect(), Qt::TextWordWrap, label->text());
        EXPECT_LE(needed.height(), label->height()) << label->text().toStdString();
        EXPECT_LE(needed.width(), label->width()) << label->text().toStdString();
        EXPECT_TRUE(d->rect().contains(label->geometry())) << label->text().toStdString();
    }
    for (QPushButton* button : d->findChildren<QPushButton*>()) {
        const QFontMetrics fm(button->font());
        EXPECT_LT(fm.horizontalAdvance(button->text()), button->width());
        EXPECT_LE(fm.height(), button->height());
    }
    for (QLineEdit* edit : d->findChildren<QLineEdit*>()) {
        const QFontMetrics fm(edit->font());
        // Four pixels on top of the font height: a 13 pixel font needs a field at least 17 pixels
        // high.
        EXPECT_LE(fm.height() + 4, edit->height()) << "field too low for its text";
    }
    // Direct children only, since their geometries share the dialog's coordinates. A nested widget
    // lies inside its parent and would count as covering it.
    const QList<QWidget*> controls = d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : controls) {
        for (QWidget* b : controls) {
            // Comparing the addresses takes each pair once and never a widget with itself: three
            // controls give three pairs, not nine. Children of a dialog that is not shown are not
            // visible, so this has to run while the dialog is up.
            if (a < b && a->isVisible() && b->isVisible()) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->metaObject()->className() << " and " << b->metaObject()->className();
            }
        }
    }
}

// The name serves both as the trace text and as the image's file name. The dialog comes from a
// function, so it is built, with its members preset, only when its turn comes.
struct Shot {
    const char* name;
    std::function<std::unique_ptr<CDialog>()> make;
};

TEST(RenderTest, DialogsAreReadableAndSavedAsImages) {
    const Shot shots[] = {
        {"about", [] { return std::make_unique<CAboutDlg>(); }},
        {"connect",
         [] {
             auto d = std::make_unique<CConnectDlg>();
             d->m_nPort = 6667;
             return d;
         }},
        {"join-channel", [] { return std::make_unique<CJoinChannelDlg>(); }},
        {"private-message", [] { return std::make_unique<CPrivateMessageDlg>(); }},
        {"nickname",
         [] {
             auto d = std::make_unique<CNicknameDlg>();
             d->m_strNickname = "alice";
             return d;
         }},
        {"send-command", [] { return std::make_unique<CSendCommandDlg>(); }},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        auto dlg = shot.make();
        // The checks and the grab run inside the modal call, and dlg owns the dialog until after
        // it returns.
        DialogDriver::RunModal(*dlg, [&](QDialog* d) {
            ExpectReadable(d);
            EXPECT_TRUE(d->grab().save(ShotPath(shot.name)));
            // Closes the dialog the way Cancel does, so no input has to be valid.
            d->reject();
        });
    }
}

TEST(RenderTest, MainWindowIsSavedAsAnImage) {
    auto* frame = new CMainFrame;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
    frame->ShowWindow(SW_SHOW);
    QMainWindow* window = MainWindowOf(frame);
    // Sized once, before the first grab, and not again before the second.
    window->resize(640, 400);
    EXPECT_TRUE(window->grab().save(ShotPath("main-window")));

    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->LoadFrame(IDR_CHANNELTYPE, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, frame));
    child->SetWindowText("alice on #tolmaven at irc.example.net");
    child->ActivateFrame();
    EXPECT_TRUE(window->grab().save(ShotPath("main-window-with-child")));
    // Only the frame is destroyed explicitly, not the child made under it.
    frame->DestroyWindow();
    // Objects passed to deleteLater() are freed by an event loop, and none runs here after the
    // window is destroyed. The null receiver delivers the pending deletions for all objects now,
    // before the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
