// Chat sessions over TLS against a real IRC server (Debian's ngircd, whose TLS is GnuTLS): the
// client connects to the server's TLS port through the Server field's `ircs://` form and trusts
// a certificate authority that the test made, through SSL_CERT_FILE.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "framework/ui/CMDIChildWnd.h"
#include "net/socket.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ChatSessionFixture.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/NgircdTlsServer.h"

namespace {

const std::string kUs = ":tolma!~pcuser@127.0.0.1";

class TlsSessionTest : public TlsChatSessionFixture<NgircdTlsServer> {
protected:
    TlsSessionTest() : TlsChatSessionFixture(kUs) {}
};

TEST_F(TlsSessionTest, RegistersJoinsAndChatsBothWays) {
    EXPECT_TRUE(m_boxes.Records().empty());
    EXPECT_EQ(std::string(theApp.m_strServer), "localhost");
    EXPECT_EQ(theApp.m_nPort, m_server.TlsPort());
    // The window shows the host, not the field's text.
    CString strTitle;
    m_client.Frame()->MDIGetActive()->GetWindowText(strTitle);
    EXPECT_EQ(strTitle.str(), "tolma on #room (localhost)");
    ExpectChatBothWays();
}

// The server PINGs after its timeout of silence; the answers go out through TLS.
TEST_F(TlsSessionTest, SurvivesTheServersPingsLongerThanItsTimeout) {
    ExpectOutlastsSilence(2 * NgircdServer::kPingTimeoutSeconds + 6);
}

// Waits until #room's pane holds the needle, reading the pane (a copy of up to 1 MB) only every
// 100 ms, so the client has the time between for the flood even in a slow build.
bool WaitSparingly(ClientUnderTest& client, const std::string& strNeedle) {
    auto last = std::chrono::steady_clock::now();
    bool bFound = false;
    return ModalDriver::WaitFor(
        [&] {
            const auto now = std::chrono::steady_clock::now();
            if (!bFound && now - last >= std::chrono::milliseconds(100)) {
                last = now;
                bFound = client.PaneText("#room").find(strNeedle) != std::string::npos;
            }
            return bFound;
        },
        120000);
}

// 100000 lines from bob (20000 in the sanitizer build) arrive through TLS whole and in order. Bob
// sends them in batches and waits for each batch's last line, so the server never holds more than a
// batch for the client.
TEST_F(TlsSessionTest, AFloodOfLinesArrivesWholeAndInOrder) {
#if defined(__SANITIZE_ADDRESS__)
    // The instrumented client is many times slower; fewer lines keep it within the server's
    // ping time on a loaded machine.
    constexpr int kLines = 20000;
#else
    constexpr int kLines = 100000;
#endif
    constexpr int kBatch = 1000;
    auto line = [](int n) {
        char text[32];
        std::snprintf(text, sizeof(text), "flood %06d", n);
        return std::string(text);
    };
    for (int first = 0; first < kLines; first += kBatch) {
        for (int n = first; n < first + kBatch; ++n) {
            m_bob.Send("PRIVMSG #room :" + line(n));
        }
        ASSERT_TRUE(WaitSparingly(m_client, "bob: " + line(first + kBatch - 1) + "\r\n"))
            << m_server.Log();
    }
    // The pane keeps the newest lines; those it shows follow each other without a gap.
    const std::vector<std::string> lines = m_client.PaneShownLines("#room");
    std::vector<std::string> flood;
    for (const std::string& strLine : lines) {
        if (strLine.rfind("bob: flood ", 0) == 0) {
            flood.push_back(strLine.substr(5));
        }
    }
    ASSERT_GT(flood.size(), 1000u);
    const int nFirst = kLines - static_cast<int>(flood.size());
    for (size_t i = 0; i < flood.size(); ++i) {
        ASSERT_EQ(flood[i], line(nFirst + static_cast<int>(i)));
    }
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), CONNECTED);
    EXPECT_TRUE(m_boxes.Records().empty());
}

TEST_F(TlsSessionTest, QuitReachesTheChannelAndTheServerCloses) {
    m_client.OnNextDialog([](QDialog* dialog) {
        TypeField(dialog, IDC_COMMAND, "QUIT :off to bed");
        PressOk(dialog);
    });
    ASSERT_TRUE(m_client.ChooseMenuItem(ID_SEND_COMMAND));
    // ngircd relays the reason in quotes.
    EXPECT_EQ(m_bob.WaitForLine(" QUIT "), kUs + " QUIT :\"off to bed\"");
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() != CONNECTED; }));
    EXPECT_TRUE(m_boxes.Records().empty());
}

}  // namespace
