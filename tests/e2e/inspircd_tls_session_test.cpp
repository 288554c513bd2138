// A chat session over TLS against InspIRCd's GnuTLS module: the registration with the server's
// ping cookie, the join, both directions of traffic and the server's pings, through TLS.
#include <gtest/gtest.h>

#include <string>

#include "app/tolmaven.h"
#include "net/socket.h"
#include "tests/support/ChatSessionFixture.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/InspircdTlsServer.h"

namespace {

const std::string kUs = ":tolma!pcuser@127.0.0.1";

class InspircdTlsSessionTest : public ChatSessionFixture<InspircdTlsServer> {
protected:
    InspircdTlsSessionTest() : ChatSessionFixture(kUs) {}

    void ConnectClient() override {
        std::string error;
        TestCertificates* pCertificates = TestCertificates::Shared(error);
        ASSERT_NE(pCertificates, nullptr) << error;
        pCertificates->TrustAuthority();
        m_client.ConnectToServer("ircs://localhost:" + std::to_string(m_server.TlsPort()), 6667,
                                 "tolma", "#room");
    }
};

TEST_F(InspircdTlsSessionTest, RegistersJoinsAndChatsBothWays) {
    EXPECT_TRUE(m_boxes.Records().empty());
    EXPECT_EQ(std::string(theApp.m_strServer), "localhost");
    ExpectChatBothWays();
}

TEST_F(InspircdTlsSessionTest, SurvivesTheServersPingsLongerThanItsTimeout) {
    ExpectOutlastsSilence(2 * InspircdServer::kPingSeconds + 6);
}

}  // namespace
