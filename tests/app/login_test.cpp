// Logging in while connecting, against a scripted TLS server for what real servers do not do on
// demand: a capability list over several lines, a refused capability, no sasl, mechanisms
// without PLAIN, a server that knows no CAP, silence after AUTHENTICATE PLAIN, and passwords
// whose encoded message fills one and two pieces exactly. Each checks the lines the client
// sent, the one message box of a failure, and that the channel is joined after the welcome.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <string>
#include <vector>

#include "app/tolmaven.h"
#include "channel/ircmdiwn.h"
#include "channel/tolmadoc.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxClock.h"
#include "framework/ui/CDocTemplate.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/CView.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"
#include "tests/harness/TestCertificates.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/ServerProcess.h"

namespace {

const std::string kNoLogin = "localhost offers no SASL login; connected without logging in.";
const std::string kWelcome = ":irc.test 001 tolma :Welcome to the test network";

// The clock of time-based rules, ahead of the system's by what the test adds.
unsigned long long g_nAheadMs = 0;
unsigned long long AheadClock() {
    using namespace std::chrono;
    return static_cast<unsigned long long>(
               duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()) +
           g_nAheadMs;
}

const std::vector<std::string> kSasl = {":irc.test CAP * LS :multi-prefix sasl=PLAIN,EXTERNAL"};
const std::vector<std::string> kGoOn = {"AUTHENTICATE +"};

// How the scripted server answers.
struct Script {
    std::vector<std::string> caps = kSasl;     // the answer to CAP LS 302; none: 421
    std::string request = "ACK";               // the answer to CAP REQ :sasl
    std::vector<std::string> onPlain = kGoOn;  // the answer to AUTHENTICATE PLAIN; none: silence
    bool bAccept = true;                       // 903 for the message, else 904
};

class LoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveOpenssl()) {
            FailOrSkipMissing("/usr/bin/openssl");
            return;
        }
        std::string error;
        TestCertificates* pCertificates = TestCertificates::SharedAndTrusted(error);
        ASSERT_NE(pCertificates, nullptr) << error;
        m_server.UseTls(pCertificates->CertFile(TestCertificates::TRUSTED),
                        pCertificates->KeyFile(TestCertificates::TRUSTED));
        ASSERT_TRUE(m_server.IsListening());
        m_server.SetHandler([this](const std::string& strLine) { Handle(strLine); });
        g_nAheadMs = 0;
        AfxSetClock(&AheadClock);
        ASSERT_TRUE(m_client.Start());
    }

    void TearDown() override { AfxSetClock(nullptr); }

    // Connect To Server with the Server field, then the password in the Log In dialog (when
    // one comes).
    void Connect(const std::string& strServer, const std::string& strPassword) {
        m_client.OnNextDialog([this, strServer, strPassword](QDialog* dialog) {
            TypeField(dialog, IDC_SERVER, strServer);
            TypeField(dialog, IDC_PORT, "6667");
            TypeField(dialog, IDC_NICKNAME, "tolma");
            TypeField(dialog, IDC_CHANNEL, "#room");
            PressOk(dialog);
            m_client.OnNextDialog([this, strPassword](QDialog* login) {
                m_strLoginCaption = login->windowTitle().toStdString();
                TypeField(login, IDC_PASSWORD, strPassword);
                PressOk(login);
            });
        });
        m_client.Key(Qt::Key_N, Qt::ControlModifier);
    }

    std::string Address() const {
        return "ircs://alice@localhost:" + std::to_string(m_server.Port());
    }

    void Handle(const std::string& strLine) {
        const std::string strCommand = strLine.substr(0, strLine.find(' '));
        const std::string strRest =
            strLine.size() > strCommand.size() ? strLine.substr(strCommand.size() + 1) : "";
        if (strLine == "CAP LS 302") {
            if (m_script.caps.empty()) {
                m_bNoCap = true;
                m_server.Send(":irc.test 421 * CAP :Unknown command");
            }
            for (const std::string& strCap : m_script.caps) {
                m_server.Send(strCap);
            }
        } else if (strCommand == "USER" && m_bNoCap) {
            Welcome();
        } else if (strLine == "CAP REQ :sasl") {
            m_server.Send(":irc.test CAP * " + m_script.request + " :sasl");
        } else if (strLine == "AUTHENTICATE PLAIN") {
            for (const std::string& strAnswer : m_script.onPlain) {
                m_server.Send(strAnswer);
            }
        } else if (strCommand == "AUTHENTICATE" && strRest != "*") {
            Piece(strRest);
        } else if (strLine == "CAP END") {
            Welcome();
        } else if (strLine == "JOIN #room") {
            m_server.Send(":tolma!pcuser@127.0.0.1 JOIN :#room");
        }
    }

    // A piece of the encoded message; one shorter than 400 (or "+") ends it.
    void Piece(const std::string& strPiece) {
        if (strPiece != "+") {
            m_strEncoded += strPiece;
        }
        if (strPiece.size() == 400) {
            return;
        }
        if (m_script.bAccept) {
            m_server.Send(
                ":irc.test 900 tolma tolma!pcuser@127.0.0.1 alice :You are now logged in as alice");
            m_server.Send(":irc.test 903 tolma :SASL authentication successful");
        } else {
            m_server.Send(":irc.test 904 tolma :SASL authentication failed");
        }
    }

    void Welcome() {
        m_bWelcomed = true;
        m_server.Send(kWelcome);
    }

    // Serves until the channel is joined and nothing more comes; the lines the client sent, the
    // USER line's parameters and the encoded pieces' texts left out.
    std::vector<std::string> ServeUntilJoined() {
        EXPECT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("JOIN") >= 0; }))
            << m_server.Transcript();
        EXPECT_TRUE(m_server.Barrier()) << m_server.Transcript();
        std::vector<std::string> sent;
        for (const std::string& strLine : m_server.Received()) {
            sent.push_back(Shape(strLine));
        }
        return sent;
    }

    static std::string Shape(const std::string& strLine) {
        if (strLine.rfind("USER ", 0) == 0) {
            return "USER";
        }
        const std::string strPiece = strLine.substr(strLine.find(' ') + 1);
        if (strLine.rfind("AUTHENTICATE ", 0) == 0 && strPiece != "PLAIN" && strPiece != "*" &&
            strPiece != "+") {
            return "AUTHENTICATE <" + std::to_string(strPiece.size()) + ">";
        }
        return strLine;
    }

    std::vector<std::string> Failures() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : m_boxes.Records()) {
            texts.push_back(box.text.toStdString());
        }
        return texts;
    }

    std::string Decoded() const {
        return QByteArray::fromBase64(QByteArray::fromStdString(m_strEncoded)).toStdString();
    }

    ModalDriver::AutoAnswer m_boxes;
    ScriptedServer m_server;
    ClientUnderTest m_client;
    Script m_script;
    bool m_bNoCap = false;
    bool m_bWelcomed = false;
    std::string m_strEncoded;
    std::string m_strLoginCaption;
};

const std::vector<std::string> kRegistration = {"CAP LS 302", "NICK tolma", "USER"};

std::vector<std::string> AfterRegistration(const std::vector<std::string>& lines) {
    std::vector<std::string> all = kRegistration;
    all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

struct LoginCase {
    const char* name;
    Script script;
    std::vector<std::string> sent;  // after CAP LS 302, NICK and USER
    std::vector<std::string> failures;
    int nPasswordLength = 0;  // a password of letters this long; 0: "s3cret"
};

// "alice" NUL "alice" NUL and the password: 12 bytes besides the password, and every 3 bytes
// encode as 4, so 288 letters fill one piece of 400 exactly and 588 two.
const int kOnePiece = 300 - 12;
const int kTwoPieces = 600 - 12;

const LoginCase kCases[] = {
    {"ListOverThreeLines",
     {{":irc.test CAP * LS * :multi-prefix", ":irc.test CAP * LS * :away-notify",
       ":irc.test CAP * LS :sasl"},
      "ACK",
      kGoOn,
      true},
     {"CAP REQ :sasl", "AUTHENTICATE PLAIN", "AUTHENTICATE <24>", "CAP END", "JOIN #room"},
     {}},
    {"CapabilityRefused",
     {kSasl, "NAK", kGoOn, true},
     {"CAP REQ :sasl", "CAP END", "JOIN #room"},
     {kNoLogin}},
    {"NoSaslInTheList",
     {{":irc.test CAP * LS :multi-prefix away-notify"}, "ACK", kGoOn, true},
     {"CAP END", "JOIN #room"},
     {kNoLogin}},
    {"MechanismsWithoutPlain",
     {{":irc.test CAP * LS :sasl"},
      "ACK",
      {":irc.test 908 tolma EXTERNAL :are available SASL mechanisms",
       ":irc.test 904 tolma :SASL authentication failed"},
      true},
     {"CAP REQ :sasl", "AUTHENTICATE PLAIN", "CAP END", "JOIN #room"},
     {kNoLogin}},
    {"ServerKnowsNoCap", {{}, "ACK", kGoOn, true}, {"JOIN #room"}, {kNoLogin}},
    {"WrongPassword",
     {kSasl, "ACK", kGoOn, false},
     {"CAP REQ :sasl", "AUTHENTICATE PLAIN", "AUTHENTICATE <24>", "CAP END", "JOIN #room"},
     {"The server refused the login for alice: SASL authentication failed"}},
    {"MessageOfExactlyOnePiece",
     {kSasl, "ACK", kGoOn, true},
     {"CAP REQ :sasl", "AUTHENTICATE PLAIN", "AUTHENTICATE <400>", "AUTHENTICATE +", "CAP END",
      "JOIN #room"},
     {},
     kOnePiece},
    {"MessageOfExactlyTwoPieces",
     {kSasl, "ACK", kGoOn, true},
     {"CAP REQ :sasl", "AUTHENTICATE PLAIN", "AUTHENTICATE <400>", "AUTHENTICATE <400>",
      "AUTHENTICATE +", "CAP END", "JOIN #room"},
     {},
     kTwoPieces},
};

std::string PasswordOf(const LoginCase& c) {
    if (c.nPasswordLength == 0) {
        return "s3cret";
    }
    std::string strPassword;
    for (int i = 0; i < c.nPasswordLength; ++i) {
        strPassword += static_cast<char>('a' + i % 26);
    }
    return strPassword;
}

void PrintTo(const LoginCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginCaseTest : public LoginTest, public ::testing::WithParamInterface<LoginCase> {
protected:
    void SetUp() override {
        m_script = GetParam().script;
        LoginTest::SetUp();
    }
};

TEST_P(LoginCaseTest, SendsItsLinesSaysAFailureOnceAndJoinsAfterTheWelcome) {
    if (IsSkipped()) {
        return;
    }
    const LoginCase& c = GetParam();
    const std::string strPassword = PasswordOf(c);
    Connect(Address(), strPassword);
    EXPECT_EQ(ServeUntilJoined(), AfterRegistration(c.sent)) << m_server.Transcript();
    EXPECT_EQ(m_strLoginCaption, "Log In");
    EXPECT_EQ(Failures(), c.failures);
    ASSERT_TRUE(m_client.WaitForPane("#room", "*** tolma has joined channel #room\r\n"));
    const bool bLoggedIn = c.script.bAccept && c.failures.empty();
    EXPECT_EQ(m_client.ActivePaneText().find("*** You are now logged in as alice\r\n") !=
                  std::string::npos,
              bLoggedIn)
        << m_client.ActivePaneText();
    // No line of the exchange shows as one the client did not understand.
    EXPECT_EQ(m_client.ActivePaneText().find("(?]"), std::string::npos)
        << m_client.ActivePaneText();
    if (!m_strEncoded.empty()) {
        EXPECT_EQ(Decoded(), std::string("alice\0alice\0", 12) + strPassword);
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, LoginCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Thirty seconds without an answer after AUTHENTICATE PLAIN (on the clock of time-based rules)
// give the exchange up: the client aborts it, ends the negotiation and the registration goes on.
TEST_F(LoginTest, SilenceAfterAuthenticatePlainGivesUpAfterThirtySeconds) {
    if (IsSkipped()) {
        return;
    }
    m_script.caps = kSasl;
    m_script.onPlain.clear();
    Connect(Address(), "s3cret");
    ASSERT_TRUE(
        m_server.ServeUntil([this] { return m_server.IndexOf("AUTHENTICATE PLAIN") >= 0; }));
    g_nAheadMs = 29000;
    m_server.ServeUntil([] { return false; }, 1500);
    EXPECT_LT(m_server.IndexOf("CAP END"), 0) << "given up before thirty seconds";
    g_nAheadMs = 30000;
    EXPECT_EQ(ServeUntilJoined(), AfterRegistration({"CAP REQ :sasl", "AUTHENTICATE PLAIN",
                                                     "AUTHENTICATE *", "CAP END", "JOIN #room"}));
    EXPECT_EQ(Failures(), std::vector<std::string>{
                              "localhost did not answer the login; connected without logging in."});
}

class PasswordShowsNowhereTest : public LoginTest {
protected:
    // A login and some chat; what the windows show then, and their saved files.
    void LogInAndChat(const std::string& strPassword) {
        Connect(Address(), strPassword);
        ServeUntilJoined();
        m_server.Send(":bob!b@h PRIVMSG #room :hello tolma");
        ASSERT_TRUE(m_client.WaitForPane("#room", "bob: hello tolma\r\n"));
        m_client.TypeIntoInputPane("hi bob");
        ASSERT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("PRIVMSG #room") >= 0; }));
        QTemporaryDir dir;
        for (CDocTemplate* pTemplate : theApp.GetDocTemplates()) {
            for (CDocument* pDoc : pTemplate->GetDocuments()) {
                const QString path = dir.filePath(QString("window%1.txt").arg(++m_nSaved));
                ASSERT_TRUE(pDoc->DoSave(path.toUtf8().constData(), FALSE));
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                m_strShown += file.readAll().toStdString();
                POSITION pos = pDoc->GetFirstViewPosition();
                while (pos != nullptr) {
                    CString strText;
                    pDoc->GetNextView(pos)->GetWindowText(strText);
                    m_strShown += strText.str();
                }
            }
        }
        CString strTitle;
        m_client.Frame()->GetWindowText(strTitle);
        m_strShown += strTitle.str();
    }

    std::string m_strShown;
    int m_nSaved = 0;
};

// Nothing of the password, nor of its encoded form, shows anywhere: not in a saved window, not
// in the text of any pane, not on the terminal.
TEST_F(PasswordShowsNowhereTest, NotInAWindowAFileOrOnTheTerminal) {
    if (IsSkipped()) {
        return;
    }
    const std::string strPassword = "Vq8#Lr2!pZ";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    LogInAndChat(strPassword);
    const std::string strOut = testing::internal::GetCapturedStdout();
    const std::string strErr = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(m_nSaved, 0);
    ASSERT_NE(m_strShown.find("bob: hello tolma"), std::string::npos);
    ASSERT_NE(m_strShown.find("*** You are now logged in as alice"), std::string::npos);
    ASSERT_EQ(Decoded(), std::string("alice\0alice\0", 12) + strPassword);
    for (const std::string& strWhere : {m_strShown, strOut, strErr}) {
        // No four characters of it in a row, and nothing of the encoded message.
        for (size_t i = 0; i + 4 <= strPassword.size(); ++i) {
            EXPECT_EQ(strWhere.find(strPassword.substr(i, 4)), std::string::npos)
                << strPassword.substr(i, 4);
        }
        EXPECT_EQ(strWhere.find(m_strEncoded.substr(12)), std::string::npos);
    }
}

// Without an account nothing of the login happens: no CAP line, registration as before.
TEST_F(LoginTest, WithoutAnAccountNoCapLineIsSent) {
    if (IsSkipped()) {
        return;
    }
    m_client.ConnectToServer("ircs://localhost:" + std::to_string(m_server.Port()), 6667, "tolma",
                             "#room");
    ASSERT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("USER ") >= 0; }));
    Welcome();
    const std::vector<std::string> sent = ServeUntilJoined();
    EXPECT_EQ(sent, std::vector<std::string>({"NICK tolma", "USER", "JOIN #room"}));
    EXPECT_TRUE(m_strLoginCaption.empty());
    EXPECT_TRUE(Failures().empty());
}

// Cancel in the Log In dialog ends Connect To Server as the Connect dialog's Cancel does.
TEST_F(LoginTest, CancelInTheLogInDialogConnectsNowhere) {
    if (IsSkipped()) {
        return;
    }
    m_client.OnNextDialog([this](QDialog* dialog) {
        TypeField(dialog, IDC_SERVER, Address());
        TypeField(dialog, IDC_NICKNAME, "tolma");
        PressOk(dialog);
        m_client.OnNextDialog([this](QDialog* login) {
            m_strLoginCaption = login->windowTitle().toStdString();
            TypeField(login, IDC_PASSWORD, "s3cret");
            QTest::keyClick(login, Qt::Key_Escape);
        });
    });
    m_client.Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_strLoginCaption, "Log In");
    EXPECT_FALSE(theApp.m_bConnected);
    EXPECT_EQ(theApp.m_pSocket, nullptr);
    EXPECT_TRUE(theApp.m_strServer.IsEmpty());
    EXPECT_FALSE(theApp.m_login.IsPrepared());
    EXPECT_FALSE(m_server.ServeUntil([this] { return !m_server.Received().empty(); }, 300));
    EXPECT_TRUE(Failures().empty());
}

// An account over plain TCP is refused before anything is sent: the password would cross the
// network readable.
TEST_F(LoginTest, AnAccountOverPlainTcpIsRefusedBeforeAnythingIsSent) {
    if (IsSkipped()) {
        return;
    }
    LoopbackListener listener(ListenPort::DialogField);
    ASSERT_TRUE(listener.IsListening());
    const std::string strPort = std::to_string(listener.Port());
    const struct {
        std::string server;
        std::string port;
    } cases[] = {
        {"irc://alice@127.0.0.1:" + strPort, "6667"},
        {"irc://alice@127.0.0.1", strPort},
        {"alice@127.0.0.1", strPort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server + " " + c.port);
        m_strLoginCaption.clear();
        m_client.OnNextDialog([&](QDialog* dialog) {
            TypeField(dialog, IDC_SERVER, c.server);
            TypeField(dialog, IDC_PORT, c.port);
            TypeField(dialog, IDC_NICKNAME, "tolma");
            PressOk(dialog);
            // Catches a Log In dialog, which must not come; a later case's Connect dialog, which
            // its own driver fills in, is left alone.
            ModalDriver::OnNextModal(
                false,
                [this](QWidget* dialog) {
                    if (dialog->windowTitle() == "Log In") {
                        m_strLoginCaption = "Log In";
                        static_cast<QDialog*>(dialog)->reject();
                    }
                },
                100);
        });
        m_client.Key(Qt::Key_N, Qt::ControlModifier);
        ModalDriver::WaitFor([] { return false; }, 200);  // the catcher has given up
        EXPECT_FALSE(listener.Accept(0).IsOpen());
        EXPECT_FALSE(theApp.m_bConnected);
        EXPECT_EQ(theApp.m_pSocket, nullptr);
        EXPECT_TRUE(m_strLoginCaption.empty());
    }
    EXPECT_EQ(Failures(), std::vector<std::string>(
                              3, "Logging in needs a TLS connection: use ircs://account@host."));
}

// A connection that ends while the login runs takes the login with it: no timeout is said
// later, and the password goes.
TEST_F(LoginTest, AConnectionThatEndsDuringTheLoginGivesItUpSilently) {
    if (IsSkipped()) {
        return;
    }
    Connect(Address(), "s3cret");
    ASSERT_TRUE(m_server.ServeUntil([this] { return m_server.IndexOf("USER ") >= 0; }));
    ASSERT_TRUE(theApp.m_login.IsRunning());
    m_server.Close();
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() != CONNECTED; }));
    EXPECT_FALSE(theApp.m_login.IsRunning());
    EXPECT_FALSE(theApp.m_login.IsPrepared());
    g_nAheadMs = 10 * CSaslNegotiator::kAnswerTimeoutMs;
    ModalDriver::WaitFor([] { return false; }, 1500);
    for (const std::string& strText : Failures()) {
        EXPECT_EQ(strText.find("did not answer the login"), std::string::npos) << strText;
    }
}

}  // namespace
