// The whole client on the platform and at the scale it is given, which writes where its main
// window came up and the screen area available to it, in device pixels, then exits:
// "frame X Y W H" and "available X Y W H". Run by first_frame_test.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/tolmaven.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"

namespace {

void Print(const char* pszWhat, const QRect& rect, qreal ratio) {
    std::printf("%s %d %d %d %d\n", pszWhat, qRound(rect.x() * ratio), qRound(rect.y() * ratio),
                qRound(rect.width() * ratio), qRound(rect.height() * ratio));
}

void Report() {
    QWidget* window = theApp.m_pMainWnd != nullptr ? AfxWidget(theApp.m_pMainWnd) : nullptr;
    if (window != nullptr && window->screen() != nullptr) {
        const qreal ratio = window->devicePixelRatioF();
        Print("frame", window->frameGeometry(), ratio);
        Print("available", window->screen()->availableGeometry(), ratio);
        std::fflush(stdout);
    }
    QApplication::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    static int s_argc = 1;  // the toolkit keeps a reference to it
    AfxInitToolkit(&s_argc, argv);
    QTimer::singleShot(0, Report);
    return argc > 0 ? AfxWinMain(1, argv) : 1;
}
