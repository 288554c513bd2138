// The program reads no command line: whatever it holds, start-up shows the empty main frame,
// and options that the toolkit would otherwise take (a platform, a style) change nothing.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

TEST(CommandLineTest, ArgumentsOfAnyKindLeaveTheProgramRunning) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", home.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(TOLMAVEN_BINARY_DIR "/tolmaven",
                  {"-platform", "no-such-platform", "-style", "no-such-style", "notes.txt"});
    ASSERT_TRUE(program.waitForStarted());
    // A program that took the arguments ends at once; this one waits for its user.
    EXPECT_FALSE(program.waitForFinished(1500)) << "ended with " << program.exitCode() << ": "
                                                << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished();
}

}  // namespace
