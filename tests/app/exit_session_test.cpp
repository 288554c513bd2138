// The exit path of the whole program, in a child process (exit_session_child.cpp): start-up
// through AfxWinMain, a connection to a loopback peer here that keeps writing, a channel
// window, File > Exit with the save question, and at process exit the application object's
// destructor, which deletes the still open socket after the toolkit has gone. The child must
// end with status 0 and without a sanitizer report: whatever touches the toolkit or the
// destroyed main frame after they are gone fails here, certainly so in the sanitizer build.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <string>

#include "tests/harness/LoopbackListener.h"

namespace {

constexpr int kChildTimeoutMs = 300000;  // only against a child that hangs

// What the peer does once the child has parted the channel on its way out.
enum class PeerAtExit {
    KeepsWriting,  // unread lines wait on the socket when the child deletes it
    Closes,        // the close event comes while the child shuts down
};

struct ExitRun {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    std::string log;       // the child's stdout and stderr
    std::string received;  // what the peer received
};

std::string PrivmsgLine(const std::string& strText) {
    return ":server!peer@127.0.0.1 PRIVMSG #exit :" + strText + "\r\n";
}

ExitRun RunExitSession(PeerAtExit atExit) {
    ExitRun run;
    LoopbackListener listener(ListenPort::DialogField);
    QTemporaryDir dir;
    if (!listener.IsListening() || !dir.isValid()) {
        ADD_FAILURE() << "no listening socket or temporary folder";
        return run;
    }
    const QString logPath = dir.filePath("child.log");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setStandardOutputFile(logPath);
    child.start(TOLMAVEN_EXIT_SESSION_CHILD, {QString::number(listener.Port())});
    if (!child.waitForStarted(kChildTimeoutMs)) {
        ADD_FAILURE() << "the child did not start: " << child.errorString().toStdString();
        return run;
    }

    LoopbackPeer peer;
    bool bWelcomed = false;
    bool bJoined = false;
    bool bParted = false;
    bool bWriting = true;
    int nLine = 0;
    QElapsedTimer clock;
    clock.start();
    while (!child.waitForFinished(2)) {
        if (clock.elapsed() > kChildTimeoutMs) {
            child.kill();
            child.waitForFinished(-1);
            ADD_FAILURE() << "the child did not end";
            break;
        }
        if (!peer.IsOpen()) {
            if (!bWelcomed) {
                peer = listener.Accept(0);
            }
            continue;
        }
        run.received += peer.ReadAvailable();
        if (!bWelcomed && run.received.find("Vabex User\r\n") != std::string::npos) {
            bWelcomed = peer.SendAll(":127.0.0.1 001 exiter :Welcome\r\n");
        }
        if (bWelcomed && !bJoined && run.received.find("JOIN #exit\r\n") != std::string::npos) {
            bJoined =
                peer.SendAll(":exiter!exiter@127.0.0.1 JOIN :#exit\r\n" + PrivmsgLine("ready"));
        }
        if (!bJoined) {
            continue;
        }
        if (!bParted && run.received.find("PART #exit\r\n") != std::string::npos) {
            bParted = true;
            if (atExit == PeerAtExit::Closes) {
                peer.Close();
                continue;
            }
        }
        // Until the child parts, it reads: wait for room. Afterwards it may stop reading at
        // any moment; the first send that does not fit ends the stream.
        for (int i = 0; i < 5 && bWriting; ++i) {
            bWriting = peer.SendAll(PrivmsgLine("line " + std::to_string(++nLine)),
                                    bParted ? 20 : kChildTimeoutMs);
        }
    }
    if (peer.IsOpen()) {
        run.received += peer.ReadAvailable();
    }
    run.status = child.exitStatus();
    run.code = child.exitCode();
    QFile log(logPath);
    if (log.open(QIODevice::ReadOnly)) {
        run.log = log.readAll().toStdString();
    }
    return run;
}

void ExpectCleanExit(const ExitRun& run) {
    EXPECT_EQ(run.status, QProcess::NormalExit) << run.log;
    EXPECT_EQ(run.code, 0) << run.log;
    for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
        EXPECT_EQ(run.log.find(report), std::string::npos) << run.log;
    }
    // The toolkit's complaints about objects used without an application or outside its
    // thread: what a use of it after its end prints when it does not crash.
    for (const char* complaint : {"QSocketNotifier:", "QObject::", "QCoreApplication::"}) {
        EXPECT_EQ(run.log.find(complaint), std::string::npos) << run.log;
    }
    EXPECT_NE(run.received.find("NICK exiter\r\n"), std::string::npos) << run.received;
    EXPECT_NE(run.received.find("\r\nJOIN #exit\r\n"), std::string::npos) << run.received;
    EXPECT_NE(run.received.find("\r\nPART #exit\r\n"), std::string::npos) << run.received;
}

TEST(ExitSessionTest, ExitWhileTheServerKeepsWritingEndsTheProcessCleanly) {
    ExpectCleanExit(RunExitSession(PeerAtExit::KeepsWriting));
}

TEST(ExitSessionTest, ExitWhileTheServerClosesTheConnectionEndsTheProcessCleanly) {
    ExpectCleanExit(RunExitSession(PeerAtExit::Closes));
}

}  // namespace
