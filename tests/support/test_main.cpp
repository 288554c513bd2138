// Shared test main: every test program runs with a real Qt application on the offscreen
// platform, so widget tests need no display.
#include <gtest/gtest.h>

#include "tests/harness/OffscreenToolkit.h"
#include "tests/support/QuitStateReset.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    static int s_argc = argc;
    StartOffscreenToolkit(&s_argc, argv);
    // Each test starts with a message loop that no earlier test has ended.
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuitStateReset);
    return RUN_ALL_TESTS();
}
