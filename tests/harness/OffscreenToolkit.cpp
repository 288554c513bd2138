#include "tests/harness/OffscreenToolkit.h"

#include <cstdlib>

#include "framework/ui/CWinApp.h"
#include "tests/harness/TempUserFolders.h"

void StartOffscreenToolkit(int* argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static const TempUserFolders s_userFolders;
    AfxInitToolkit(argc, argv);
}
