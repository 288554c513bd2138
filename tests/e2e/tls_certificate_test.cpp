// The certificate checks of a TLS connection against ngircd's TLS port: a certificate that
// fails them asks in a question box before anything is sent; No ends the connection without
// another message, Yes connects and trusts that certificate for the host and port until exit.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <string>

#include "app/tolmaven.h"
#include "net/certtrust.h"
#include "net/socket.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/NgircdTlsServer.h"

namespace {

std::string Question(const std::string& strHost, const std::string& strReason) {
    return "The certificate of " + strHost + " is not trusted: " + strReason + ". Connect anyway?";
}

class TlsCertificateTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!NgircdTlsServer::IsInstalled()) {
            FailOrSkipMissing("ngircd or openssl");
            return;
        }
        std::string error;
        m_pCertificates = TestCertificates::SharedAndTrusted(error);
        ASSERT_NE(m_pCertificates, nullptr) << error;
        CCertificateTrust::ForgetAll();
        ASSERT_TRUE(m_client.Start());
    }
    void TearDown() override { CCertificateTrust::ForgetAll(); }

    void StartServer(TestCertificates::Kind kind) {
        m_server.SetCertificate(kind);
        std::string error;
        ASSERT_TRUE(m_server.IsRunning() ? m_server.Restart(error) : m_server.Start(error))
            << error;
    }

    // Connect To Server as a new nickname (the last connection may linger at the server),
    // answering every message box with button; returns the texts of the boxes.
    std::vector<std::string> Connect(const std::string& strHost,
                                     QMessageBox::StandardButton button) {
        theApp.OnDisconnectFromServer();  // Connect To Server works again
        ModalDriver::AutoAnswer boxes(button);
        m_strNick = "tolma" + std::to_string(++m_nConnections);
        m_client.ConnectToServer("ircs://" + strHost + ":" + std::to_string(m_server.TlsPort()),
                                 6667, m_strNick, "#room");
        ModalDriver::WaitFor([] {
            return theApp.m_pSocket == nullptr || theApp.m_pSocket->GetStatus() != CONNECTING;
        });
        ModalDriver::WaitFor([] { return false; }, 200);  // a box that would follow
        std::vector<std::string> texts;
        for (const MessageBoxRecord& record : boxes.Records()) {
            texts.push_back(record.text.toStdString());
        }
        return texts;
    }

    bool Joined() {
        return m_client.WaitForActivePane("*** " + m_strNick + " has joined channel #room\r\n");
    }

    TestCertificates* m_pCertificates = nullptr;
    NgircdTlsServer m_server;
    ClientUnderTest m_client;
    std::string m_strNick;
    int m_nConnections = 0;
};

TEST_F(TlsCertificateTest, EachFaultAsksAndTheAnswerDecides) {
    struct Case {
        TestCertificates::Kind kind;
        std::string host;    // as typed in the Server field
        std::string reason;  // empty: the certificate passes the check
    };
    const Case cases[] = {
        {TestCertificates::TRUSTED, "localhost", ""},
        {TestCertificates::IP_ADDRESS, "127.0.0.1", ""},
        {TestCertificates::SELF_SIGNED, "localhost", "self-signed certificate"},
        {TestCertificates::EXPIRED, "localhost", "certificate has expired"},
        {TestCertificates::WRONG_HOST, "localhost", "hostname mismatch"},
        {TestCertificates::TRUSTED, "127.0.0.1", "IP address mismatch"},
        {TestCertificates::IP_ADDRESS, "localhost", "hostname mismatch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.host);
        StartServer(c.kind);
        if (c.reason.empty()) {
            EXPECT_TRUE(Connect(c.host, QMessageBox::No).empty());
            EXPECT_TRUE(Joined()) << m_client.ActivePaneText() << m_server.Log();
            continue;
        }
        const std::vector<std::string> question = {Question(c.host, c.reason)};
        // No: the connection ends, without "Host is unreachable." or another box.
        EXPECT_EQ(Connect(c.host, QMessageBox::No), question);
        ASSERT_NE(theApp.m_pSocket, nullptr);
        EXPECT_EQ(theApp.m_pSocket->GetStatus(), IDLE);
        EXPECT_EQ(theApp.m_pSocket->GetSentCount(), 0u);
        // Yes: connected and registered.
        EXPECT_EQ(Connect(c.host, QMessageBox::Yes), question);
        EXPECT_TRUE(Joined()) << m_client.ActivePaneText() << m_server.Log();
        // The same certificate at the same host and port does not ask again.
        EXPECT_TRUE(Connect(c.host, QMessageBox::No).empty());
        EXPECT_TRUE(Joined()) << m_client.ActivePaneText();
    }
}

// A trusted certificate is trusted by its fingerprint: another one at the same host and port
// asks again.
TEST_F(TlsCertificateTest, ADifferentCertificateAsksAgain) {
    StartServer(TestCertificates::SELF_SIGNED);
    const std::vector<std::string> question = {Question("localhost", "self-signed certificate")};
    EXPECT_EQ(Connect("localhost", QMessageBox::Yes), question);
    EXPECT_TRUE(Joined());
    StartServer(TestCertificates::SELF_SIGNED_OTHER);
    EXPECT_EQ(Connect("localhost", QMessageBox::No), question);
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), IDLE);
    EXPECT_EQ(Connect("localhost", QMessageBox::Yes), question);
    EXPECT_TRUE(Joined());
}

}  // namespace
