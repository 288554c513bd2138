#include "tests/harness/OffscreenToolkit.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>

#include "framework/ui/CWinApp.h"
#include "tests/harness/TempUserFolders.h"

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform says of each window operation it leaves out (size hints, raising,
// grabbing the keyboard) that it does not support it; none of them matters without a display.
void DropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) {
        return;
    }
    g_previousHandler(type, context, text);
}

}  // namespace

void StartOffscreenToolkit(int* argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_previousHandler = qInstallMessageHandler(DropPlatformNotices);
    static const TempUserFolders s_userFolders;
    AfxInitToolkit(argc, argv);
}
