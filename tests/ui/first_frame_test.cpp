// The first frame fits the screen area available to it at any scale: the client runs in a
// process of its own on an offscreen screen of a given size and scale factor and reports where
// its main window came up.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

namespace {

struct ScreenCase {
    int width, height;
    const char* scale;
};

// Runs the client on such a screen; the rectangles it reports, in device pixels.
bool RunClient(const ScreenCase& c, QRect& rFrame, QRect& rAvailable) {
    QTemporaryDir dir;
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QTextStream(&file) << QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1,
        "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                              .arg(c.width)
                              .arg(c.height);
    file.close();
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    env.insert("QT_SCALE_FACTOR", c.scale);
    client.setProcessEnvironment(env);
    client.start(TOLMAVEN_FIRST_FRAME_CHILD, QStringList());
    if (!client.waitForFinished(60000) || client.exitCode() != 0) {
        return false;
    }
    const QStringList lines = QString::fromUtf8(client.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const QStringList words = line.split(' ');
        if (words.size() != 5) {
            continue;
        }
        const QRect rect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
        (words[0] == "frame" ? rFrame : rAvailable) = rect;
    }
    return rFrame.isValid() && rAvailable.isValid();
}

TEST(FirstFrameTest, FitsTheAvailableScreenAtAnyScale) {
    const ScreenCase cases[] = {
        {1600, 1000, "2"}, {1600, 1000, "1"}, {1024, 600, "1.5"}, {3840, 2160, "2"}};
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        QRect frame;
        QRect available;
        ASSERT_TRUE(RunClient(c, frame, available));
        EXPECT_TRUE(available.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // Not shrunk needlessly: the usual size where it fits.
        EXPECT_GE(frame.width(), std::min(800 * QString(c.scale).toDouble(), c.width * 0.8));
    }
}

}  // namespace
