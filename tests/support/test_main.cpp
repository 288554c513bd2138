// Shared test main: every test program runs with a real Qt application on the offscreen
// platform, so widget tests need no display.
#include <gtest/gtest.h>

#include <QApplication>

#include "framework/ui/CWinApp.h"
#include "tests/harness/TempUserFolders.h"
#include "tests/support/QuitStateReset.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Start-up writes a desktop entry for the user; tests keep it out of the real home folder.
    const TempUserFolders userFolders;
    ::testing::InitGoogleTest(&argc, argv);
    static int s_argc = argc;
    AfxInitToolkit(&s_argc, argv);
    // Each test starts with a message loop that no earlier test has ended.
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuitStateReset);
    return RUN_ALL_TESTS();
}
