// The whole client on the display it is given (no offscreen platform), which chooses File >
// Connect To Server once its main window is up and leaves the dialog open until it is ended:
// what a screen reader sees of that dialog is read over the accessibility bus by
// tests/pkg/atspi_test.sh.
#include <QTimer>

#include "app/tolmaven.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CWinApp.h"

int main(int argc, char** argv) {
    static int s_argc = 1;  // the toolkit keeps a reference to it
    AfxInitToolkit(&s_argc, argv);
    QTimer::singleShot(0, [] {
        if (theApp.m_pMainWnd != nullptr) {
            theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW);
        }
    });
    return argc > 0 ? AfxWinMain(1, argv) : 1;
}
