// Started without a display it can open, the program says so in one line and exits with
// status 1, instead of aborting with the toolkit's advice to reinstall it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// An X display number with no server behind it on this machine.
QString UnusedDisplay() {
    for (int n = 900;; ++n) {
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n))) {
            return QString(":%1").arg(n);
        }
    }
}

struct NoDisplayCase {
    const char* name;
    bool bSetDisplay;  // DISPLAY names a display that is not there; else it is unset
};

class NoDisplayTest : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplayTest, OneLineAndStatus1) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    env.remove("DISPLAY");
    if (GetParam().bSetDisplay) {
        env.insert("DISPLAY", UnusedDisplay());
    }
    env.insert("XDG_DATA_HOME", home.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(TOLMAVEN_BINARY_DIR "/tolmaven", {});
    ASSERT_TRUE(program.waitForFinished(30000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
    EXPECT_EQ(err,
              "tolmaven: no display could be opened: DISPLAY or WAYLAND_DISPLAY is not set or not "
              "reachable\n");
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    // Nothing was started, so nothing was registered with the desktop either.
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/applications/tolmaven.desktop"));
}

const NoDisplayCase kCases[] = {
    {"NoDisplaySet", false},
    {"DisplayNotReachable", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplayTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
