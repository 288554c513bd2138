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

class InspircdTlsSessionTest : public TlsChatSessionFixture<InspircdTlsServer> {
protected:
    InspircdTlsSessionTest() : TlsChatSessionFixture(kUs) {}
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
