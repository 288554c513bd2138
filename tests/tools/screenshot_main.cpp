// Takes the README's picture of a real session: a local ngircd, the client started as the
// program starts it, Connect To Server and Join New Channel driven through their dialogs, a few
// scripted users chatting in #tolmaven and #linux, Window > Tile, and the main window grabbed
// into a PNG file.
//
//   tolmaven_screenshot [OUTPUT.png]     (default docs/screenshot.png)
//
// `make screenshot` runs it on the offscreen platform, which draws with the same fonts as a real
// display (or Xvfb with the xcb platform) and gives the same picture.
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/harness/TempUserFolders.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/IrcTestClient.h"
#include "tests/support/NgircdServer.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 520;
constexpr int kInputPaneHeight = 44;
constexpr const char* kNick = "mira";
constexpr const char* kServer = "localhost";

bool Fail(const std::string& strWhat) {
    std::fprintf(stderr, "tolmaven_screenshot: %s\n", strWhat.c_str());
    return false;
}

QMdiArea* MdiArea(ClientUnderTest& client) {
    return client.MainWindow()->findChild<QMdiArea*>();
}

// The channel window whose output pane is registered for the channel.
QMdiSubWindow* ChannelWindow(const std::string& strChannel) {
    QWidget* pane = AfxWidget(theApp.FindChannelPane(strChannel.c_str()));
    if (pane == nullptr) {
        return nullptr;
    }
    for (QWidget* w = pane; w != nullptr; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            return sub;
        }
    }
    return nullptr;
}

// The input pane: the window's one text edit (the output pane is a read-only text view).
QPlainTextEdit* InputPane(QMdiSubWindow* window) {
    return window->findChild<QPlainTextEdit*>();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
    const QPointF local(pos);
    const QPointF global(widget->mapToGlobal(pos));
    QMouseEvent event(type, local, local, global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Drags the bar between the output and the input pane down so that the output pane takes all
// but nInputHeight pixels of the window, as a user makes room for the channel's text.
bool DragSplitterBar(QMdiSubWindow* window, int nInputHeight) {
    auto* splitter = window->findChild<QSplitter*>();
    if (splitter == nullptr || splitter->count() != 2) {
        return Fail("channel window without its two panes");
    }
    QSplitterHandle* bar = splitter->handle(1);
    const QPoint start(bar->width() / 2, bar->height() / 2);
    const int nTarget = splitter->height() - nInputHeight - bar->height();
    const QPoint end(start.x(), start.y() + (nTarget - splitter->sizes().at(0)));
    SendMouse(bar, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 8; ++step) {
        SendMouse(bar, QEvent::MouseMove, start + (end - start) * step / 8, Qt::LeftButton);
    }
    SendMouse(bar, QEvent::MouseButtonRelease, end, Qt::NoButton);
    QApplication::processEvents();
    return true;
}

// A user clicks into the input pane of a channel window, which makes that window active.
bool ClickIntoInputPane(ClientUnderTest& client, const std::string& strChannel) {
    QMdiSubWindow* window = ChannelWindow(strChannel);
    QPlainTextEdit* input = window != nullptr ? InputPane(window) : nullptr;
    if (input == nullptr) {
        return Fail("no input pane for " + strChannel);
    }
    QWidget* main = client.MainWindow();
    if (!main->isActiveWindow()) {
        main->activateWindow();
        (void)QTest::qWaitForWindowActive(main);
    }
    QTest::mouseClick(input->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    if (!ModalDriver::WaitFor([&] { return MdiArea(client)->activeSubWindow() == window; })) {
        return Fail("a click did not activate the window of " + strChannel);
    }
    return true;
}

// One step of the scripted session.
struct Step {
    enum Kind { kSay, kJoin, kPart, kNick, kUserTypes };
    Kind kind;
    const char* pszWho;  // the scripted user, by the nickname it registered with
    const char* pszChannel;
    const char* pszText;  // the message; the new nickname for kNick
};

// The conversation after both channel windows are open and tiled.
const Step kConversation[] = {
    {Step::kSay, "dave", "#linux", "anyone else hear the fan spin up after the kernel update?"},
    {Step::kSay, "bob", "#linux", "dave: which kernel?"},
    {Step::kSay, "dave", "#linux", "6.1.0-18, on a laptop from 2019"},
    {Step::kSay, "bob", "#linux", "try powertop, it shows what keeps the CPU awake"},
    {Step::kSay, "alice", "#tolmaven", "bob: and it shows up in the application list?"},
    {Step::kSay, "bob", "#tolmaven", "it does, under Internet, with the new icon"},
    {Step::kJoin, "carol", "#linux", nullptr},
    {Step::kSay, "carol", "#linux", "hello. is there a way to keep a channel's log?"},
    {Step::kSay, "bob", "#linux", "carol: File > Save As writes the channel to a text file"},
    {Step::kSay, "carol", "#linux", "oh nice, thanks"},
    {Step::kUserTypes, nullptr, "#tolmaven", "works here too, the icon is in the menu"},
    {Step::kSay, "alice", "#tolmaven", "mira: great, thanks for testing"},
    {Step::kSay, "dave", "#linux", "powertop says it's the browser. of course it is"},
    {Step::kNick, "bob", nullptr, "bobcat"},
    {Step::kSay, "bob", "#tolmaven", "Window > Tile puts both channels side by side"},
    {Step::kSay, "bob", "#linux", "carol: Ctrl+S saves it again later"},
    {Step::kSay, "carol", "#linux", "got it. see you all tomorrow"},
    {Step::kPart, "carol", "#linux", nullptr},
    {Step::kSay, "alice", "#tolmaven", "next up: a review of the man page, anyone?"},
    {Step::kSay, "bob", "#tolmaven", "man -l tolmaven.1 shows it before installing"},
    {Step::kSay, "dave", "#linux", "closing twenty tabs fixed it. thanks bob"},
    {Step::kSay, "alice", "#tolmaven", "thanks. typos go into the issue tracker"},
};

// The scripted users, each on its own connection to the server.
class People {
public:
    explicit People(int nPort) : m_nPort(nPort) {}

    IrcTestClient* Arrive(const std::string& strNick) {
        auto& pClient = m_clients[strNick];
        pClient = std::make_unique<IrcTestClient>();
        if (!pClient->Connect(m_nPort) || !pClient->Register(strNick)) {
            Fail(strNick + " could not register");
            return nullptr;
        }
        m_nicks[strNick] = strNick;
        return pClient.get();
    }
    IrcTestClient* Find(const std::string& strNick) {
        auto it = m_clients.find(strNick);
        return it != m_clients.end() ? it->second.get() : nullptr;
    }
    // The nickname the user goes by now.
    std::string& NickOf(const std::string& strNick) { return m_nicks[strNick]; }

private:
    int m_nPort;
    std::map<std::string, std::unique_ptr<IrcTestClient>> m_clients;
    std::map<std::string, std::string> m_nicks;
};

bool Play(ClientUnderTest& client, People& people, const Step& step) {
    const std::string strChannel = step.pszChannel != nullptr ? step.pszChannel : "";
    const std::string strText = step.pszText != nullptr ? step.pszText : "";
    if (step.kind == Step::kUserTypes) {
        // The user's own line goes to the others only; the client does not echo it.
        if (!ClickIntoInputPane(client, strChannel)) {
            return false;
        }
        client.TypeIntoInputPane(strText);
        if (people.Find("alice")->WaitForLine("PRIVMSG " + strChannel + " :" + strText).empty()) {
            return Fail("the others did not get the user's line");
        }
        return true;
    }
    IrcTestClient* pFrom = people.Find(step.pszWho);
    if (pFrom == nullptr && step.kind == Step::kJoin) {
        pFrom = people.Arrive(step.pszWho);
    }
    if (pFrom == nullptr) {
        return Fail(std::string("no scripted user ") + step.pszWho);
    }
    std::string& strNick = people.NickOf(step.pszWho);
    std::string strShown;
    switch (step.kind) {
        case Step::kSay:
            pFrom->Send("PRIVMSG " + strChannel + " :" + strText);
            strShown = strNick + ": " + strText;
            break;
        case Step::kJoin:
            pFrom->Send("JOIN " + strChannel);
            strShown = "*** " + strNick + " has joined channel " + strChannel;
            break;
        case Step::kPart:
            pFrom->Send("PART " + strChannel);
            strShown = "*** " + strNick + " is leaving.";
            break;
        case Step::kNick: {
            pFrom->Send("NICK " + strText);
            strShown = "*** " + strNick + " has changed nickname to " + strText;
            strNick = strText;
            // A nickname change is shown in the active window.
            const bool bShown = ModalDriver::WaitFor(
                [&] { return client.ActivePaneText().find(strShown) != std::string::npos; });
            return bShown || Fail("the active window did not show: " + strShown);
        }
        case Step::kUserTypes:
            break;
    }
    if (!client.WaitForPane(strChannel, strShown)) {
        return Fail("the window of " + strChannel + " did not show: " + strShown);
    }
    QTest::qWait(40);
    return true;
}

bool Run(const QString& outputPath) {
    std::string error;
    NgircdServer server;
    if (!NgircdServer::IsInstalled()) {
        return Fail(std::string(NgircdServer::kProgram) + " is missing (apt-get install ngircd)");
    }
    if (!server.Start(error)) {
        return Fail(error);
    }

    // The others are there before the client arrives, with each channel's topic set.
    People people(server.Port());
    IrcTestClient* alice = people.Arrive("alice");
    IrcTestClient* bob = people.Arrive("bob");
    IrcTestClient* dave = people.Arrive("dave");
    if (alice == nullptr || bob == nullptr || dave == nullptr || !alice->Join("#tolmaven") ||
        !bob->Join("#linux") || !bob->Join("#tolmaven") || !dave->Join("#linux")) {
        return Fail("the scripted users could not join");
    }
    alice->Send("TOPIC #tolmaven :Tolmaven 1.0 is out. Bug reports welcome");
    bob->Send("TOPIC #linux :Linux on the desktop. Paste long logs to a file, not here");
    if (alice->WaitForLine(" TOPIC #tolmaven ").empty() ||
        bob->WaitForLine(" TOPIC #linux ").empty()) {
        return Fail("the topics were not set");
    }

    ModalDriver::AutoAnswer boxes(QMessageBox::No);
    ClientUnderTest client;
    if (!client.Start()) {
        return Fail("the client did not start");
    }
    QWidget* window = client.MainWindow();
    window->resize(kWidth, kHeight);
    QTest::qWait(100);

    // File > Connect To Server with the first channel: its window opens at once.
    client.ConnectToServer(kServer, server.Port(), kNick, "#tolmaven");
    if (!client.WaitForPane("#tolmaven", "has joined channel #tolmaven") ||
        !client.WaitForPane("#tolmaven", "Users on channel")) {
        return Fail("the client did not join #tolmaven:\n" + client.PaneText("#tolmaven") +
                    server.Log());
    }
    if (alice->WaitForLine(std::string(":") + kNick + "!").empty()) {
        return Fail("alice did not see the client join");
    }
    const Step greeting[] = {
        {Step::kSay, "alice", "#tolmaven", "morning mira"},
        {Step::kSay, "bob", "#tolmaven", "hi all. did the 1.0 package build finish?"},
        {Step::kSay, "alice", "#tolmaven", "yes: make package, then apt-get install the .deb"},
    };
    for (const Step& step : greeting) {
        if (!Play(client, people, step)) {
            return false;
        }
    }

    // Commands > Join New Channel asks for the second channel.
    client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_JOIN_CHANNEL, "#linux");
        PressOk(dialog);
    });
    if (!client.ChooseMenuItem(ID_JOIN_CHANNEL)) {
        return Fail("Join New Channel is missing or grayed");
    }
    if (!client.WaitForPane("#linux", "has joined channel #linux") ||
        !client.WaitForPane("#linux", "Users on channel")) {
        return Fail("the client did not join #linux:\n" + client.PaneText("#linux"));
    }

    // Window > Tile, then more room for the text in each window.
    if (!client.ChooseMenuItem(ID_WINDOW_TILE_HORZ)) {
        return Fail("Window > Tile is missing or grayed");
    }
    QTest::qWait(100);
    for (const char* pszChannel : {"#tolmaven", "#linux"}) {
        QMdiSubWindow* sub = ChannelWindow(pszChannel);
        if (sub == nullptr || !DragSplitterBar(sub, kInputPaneHeight)) {
            return Fail(std::string("no window for ") + pszChannel);
        }
    }

    for (const Step& step : kConversation) {
        if (!Play(client, people, step)) {
            return false;
        }
    }
    // The user is halfway through the next line.
    if (!ClickIntoInputPane(client, "#tolmaven")) {
        return false;
    }
    QTest::keyClicks(QApplication::focusWidget(), "sure, I can read it tonight");

    // Both panes show their end; give the windows a moment to paint, then grab.
    QTest::qWait(300);
    const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!image.save(outputPath, "PNG", 0)) {
        return Fail("cannot write " + outputPath.toStdString());
    }
    std::printf("tolmaven_screenshot: wrote %s (%dx%d)\n", outputPath.toLocal8Bit().constData(),
                image.width(), image.height());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const QString outputPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : "docs/screenshot.png";
    // Start-up writes a desktop entry for the user; keep it out of the real home folder.
    const TempUserFolders userFolders;
    static int s_argc = 1;
    AfxInitToolkit(&s_argc, argv);
    return Run(outputPath) ? 0 : 1;
}
