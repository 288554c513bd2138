// The whole client on the display it is given, with a channel window and another window of its
// own in front, so that the main window is not the active one. Each line read from standard
// input names a kind of line to arrive in the channel ("plain" or "named", which names the
// nickname); once it is in, "done" and the main window's X window id are written. What the
// desktop is asked (the urgency hint) is read from the display by tests/pkg/desktop_test.sh.
#include <unistd.h>
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"
#include "res/resource.h"

namespace {

void Arrive(const std::string& kind) {
    auto* pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    pFrame->WriteToChannel("#desk", kind == "named" ? "alice: over to you, bob" : "alice: hi");
    std::printf("done %llu\n",
                static_cast<unsigned long long>(AfxWidget(theApp.m_pMainWnd)->winId()));
    std::fflush(stdout);
}

void Start() {
    if (theApp.m_pMainWnd == nullptr) {
        return;
    }
    theApp.m_strNickname = "bob";
    theApp.m_bConnected = TRUE;
    theApp.m_strChannel = "#desk";
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_JOIN_CHANNEL);
    auto* other = new QWidget;
    other->setWindowTitle("Another window");
    other->resize(200, 100);
    other->show();
    other->activateWindow();
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(input, &QSocketNotifier::activated, [] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::exit(0);
            return;
        }
        Arrive(line);
    });
    std::printf("ready\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    static int s_argc = 1;  // the toolkit keeps a reference to it
    AfxInitToolkit(&s_argc, argv);
    QTimer::singleShot(0, Start);
    return argc > 0 ? AfxWinMain(1, argv) : 1;
}
