// The whole client on the display it is given (no offscreen platform), with one channel window
// whose output pane holds little, so that it soon drops its oldest lines; once the file named
// by its first argument exists (the reader listens), a line arrives in it every tenth of a
// second until it is ended. What a screen reader is told of those lines is
// read over the accessibility bus by tests/pkg/atspi_test.sh.
#include <QFileInfo>
#include <QString>
#include <QTimer>

#include "app/tolmaven.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CWinApp.h"
#include "res/resource.h"

namespace {

constexpr int kPaneLimit = 200;
constexpr int kLineEveryMs = 100;

QString g_strStartFile;

void WriteLine() {
    static int s_nLine = 0;
    auto* pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    CString text;
    text.Format("alice: \x02line\x02 %d", s_nLine++);
    pFrame->WriteToChannel("#atspi", text);
}

void OpenChannel() {
    if (theApp.m_pMainWnd == nullptr) {
        return;
    }
    theApp.m_bConnected = TRUE;
    theApp.m_strChannel = "#atspi";
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_JOIN_CHANNEL);
    if (CTolmavenView* pPane = theApp.FindChannelPane("#atspi")) {
        pPane->SetLimitText(kPaneLimit);
    }
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QFileInfo::exists(g_strStartFile)) {
            WriteLine();
        }
    });
    timer->start(kLineEveryMs);
}

}  // namespace

int main(int argc, char** argv) {
    static int s_argc = 1;  // the toolkit keeps a reference to it
    AfxInitToolkit(&s_argc, argv);
    g_strStartFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    QTimer::singleShot(0, OpenChannel);
    return argc > 0 ? AfxWinMain(1, argv) : 1;
}
