// The application object theApp: the channel registry, SetNickname over a real loopback
// connection, and the destructor's order.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "app/tolmaven.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/CView.h"
#include "net/socket.h"
#include "tests/harness/ClientSession.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"

namespace {

// Views whose windows are never made: the registry stores and compares them, never shows them.
class CIdleView : public CView {
public:
    void OnDraw(CDC*) override {}
};
CIdleView g_viewA;
CIdleView g_viewB;
CView* const kViewA = &g_viewA;
CView* const kViewB = &g_viewB;

CView* Registered(const CString& name) {
    CObject* value = nullptr;
    if (!theApp.m_pChannelMap->Lookup(name, value)) {
        return nullptr;
    }
    return static_cast<CView*>(value);
}

// theApp is the one application object; every test starts it from the session's initial state.
class TolmavenAppTest : public ::testing::Test {
protected:
    void SetUp() override { ClientSession::ResetSession(); }
    void TearDown() override { ClientSession::ResetSession(); }

    // theApp's socket connected to the listener's accepted end in peer.
    void ConnectSession(LoopbackListener& listener, LoopbackPeer& peer) {
        theApp.m_pSocket = new QSocket(TRUE);
        ASSERT_TRUE(theApp.m_pSocket->SetNotify(nullptr, 0));
        ASSERT_TRUE(theApp.m_pSocket->Connect("127.0.0.1", listener.Port()));
        ASSERT_TRUE(
            ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == CONNECTED; }));
        peer = listener.Accept();
        ASSERT_TRUE(peer.IsOpen());
    }

    ModalDriver::AutoAnswer boxes;
};

TEST_F(TolmavenAppTest, IsTheApplicationObjectAndStartsDisconnected) {
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_NE(theApp.m_pChannelMap, nullptr);
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
    EXPECT_EQ(theApp.m_pSocket, nullptr);
}

TEST_F(TolmavenAppTest, AddChannelTwiceUnderOneNameKeepsOnlyTheSecondView) {
    theApp.AddChannel(kViewA, "#x");
    theApp.AddChannel(kViewB, "#x");
    EXPECT_EQ(Registered("#x"), kViewB);
    EXPECT_EQ(theApp.m_pChannelMap->GetCount(), 1);
}

TEST_F(TolmavenAppTest, NamesThatDifferOnlyInCaseAreTwoEntries) {
    theApp.AddChannel(kViewA, "#Chat");
    theApp.AddChannel(kViewB, "#chat");
    EXPECT_EQ(theApp.m_pChannelMap->GetCount(), 2);
    EXPECT_EQ(Registered("#Chat"), kViewA);
    EXPECT_EQ(Registered("#chat"), kViewB);
    EXPECT_EQ(Registered("#CHAT"), nullptr);
}

TEST_F(TolmavenAppTest, TheEmptyNameIsAValidKey) {
    theApp.AddChannel(kViewA, "");
    EXPECT_EQ(Registered(""), kViewA);
    EXPECT_TRUE(theApp.RemoveChannel(""));
}

TEST_F(TolmavenAppTest, RenameOfAnUnregisteredNameChangesNothing) {
    theApp.AddChannel(kViewA, "#a");
    theApp.RenameChannel("#missing", "#b");
    EXPECT_EQ(Registered("#b"), nullptr);
    EXPECT_EQ(Registered("#a"), kViewA);
    EXPECT_EQ(theApp.m_pChannelMap->GetCount(), 1);
}

TEST_F(TolmavenAppTest, RenameMovesTheViewAndReplacesTheTargetsEntry) {
    theApp.AddChannel(kViewA, "#old");
    theApp.AddChannel(kViewB, "#new");
    theApp.RenameChannel("#old", "#new");
    EXPECT_EQ(Registered("#old"), nullptr);
    EXPECT_EQ(Registered("#new"), kViewA);
    EXPECT_EQ(theApp.m_pChannelMap->GetCount(), 1);
}

TEST_F(TolmavenAppTest, RemoveChannelReportsWhetherTheNameWasRegistered) {
    theApp.AddChannel(kViewA, "#a");
    EXPECT_EQ(theApp.RemoveChannel("#b"), FALSE);
    EXPECT_EQ(theApp.m_pChannelMap->GetCount(), 1);
    EXPECT_NE(theApp.RemoveChannel("#a"), FALSE);
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
    EXPECT_EQ(theApp.RemoveChannel("#a"), FALSE);
}

// SetNickname over a connection: the NICK line goes out with the name as given and the name is
// stored, whatever was stored before.
struct SetNicknameCase {
    const char* pszName;
    const char* pszBefore;    // the nickname stored before the call
    const char* pszArgument;  // null: the stored nickname itself, as registration passes it
    const char* pszStored;
    const char* pszSent;
};

const SetNicknameCase kSetNicknameCases[] = {
    {"SendsNickThenStores", "", "tolmaven", "tolmaven", "NICK tolmaven\r\n"},
    {"WithAnEmptyNameSendsNickAndLeavesItEmpty", "before", "", "", "NICK \r\n"},
    {"WithTheCurrentNicknameSendsItAndKeepsIt", "regular", nullptr, "regular", "NICK regular\r\n"},
};

class SetNicknameTest : public TolmavenAppTest,
                        public ::testing::WithParamInterface<SetNicknameCase> {};

TEST_P(SetNicknameTest, OverAConnection) {
    const SetNicknameCase& c = GetParam();
    LoopbackListener listener;
    LoopbackPeer peer;
    ConnectSession(listener, peer);
    theApp.m_strNickname = c.pszBefore;
    if (c.pszArgument != nullptr) {
        theApp.SetNickname(c.pszArgument);
    } else {
        theApp.SetNickname(theApp.m_strNickname);
    }
    EXPECT_EQ(std::string(theApp.m_strNickname), c.pszStored);
    EXPECT_EQ(peer.ReadUntil("\r\n"), c.pszSent);
    EXPECT_TRUE(boxes.Records().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, SetNicknameTest, ::testing::ValuesIn(kSetNicknameCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(TolmavenAppTest, SetNicknameWithoutASocketOnlyStores) {
    ASSERT_EQ(theApp.m_pSocket, nullptr);
    theApp.SetNickname("later");
    EXPECT_EQ(std::string(theApp.m_strNickname), "later");
    EXPECT_TRUE(boxes.Records().empty());
}

TEST_F(TolmavenAppTest, SetNicknameWhoseSendFailsStoresAllTheSame) {
    LoopbackListener listener;
    LoopbackPeer peer;
    ConnectSession(listener, peer);
    peer.Close(true);
    ASSERT_TRUE(ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() != CONNECTED; }));
    theApp.SetNickname("stubborn");
    EXPECT_EQ(std::string(theApp.m_strNickname), "stubborn");
    EXPECT_EQ(theApp.m_pSocket->GetStatus(), BROKEN);
    ASSERT_FALSE(boxes.Records().empty());
    EXPECT_TRUE(boxes.Records().back().text.startsWith("Error: 10054 -- net/socket.cpp "));
}

// The destructor runs on theApp itself (then theApp is built again in place, as at start-up):
// it deletes the socket, whose close lets the bytes already handed over go out, and then
// empties and deletes the registry.
TEST_F(TolmavenAppTest, DestructorDeletesTheSocketThenTheRegistry) {
    LoopbackListener listener;
    LoopbackPeer peer;
    ConnectSession(listener, peer);
    theApp.AddChannel(kViewA, "#x");
    theApp.m_pSocket->SendString("PART #x\r\n");  // as a closing channel window does

    const CString appName = theApp.m_strAppName;
    theApp.~CTolmavenApp();
    new (&theApp) CTolmavenApp();
    theApp.m_strAppName = appName;
    theApp.m_bConnected = FALSE;
    theApp.m_nPort = 0;

    std::string got;
    ASSERT_TRUE(ModalDriver::WaitFor([&] {
        got += peer.ReadAvailable();
        return peer.SawClose();
    }));
    EXPECT_EQ(got, "PART #x\r\n");
    EXPECT_EQ(AfxGetApp(), &theApp);
    EXPECT_EQ(theApp.m_pSocket, nullptr);
    EXPECT_TRUE(theApp.m_pChannelMap->IsEmpty());
}

}  // namespace

namespace {

// The process ends with a live session: theApp's destructor, run at exit, deletes the socket
// (dispatching waiting messages and closing the connection) without a crash.
TEST(TolmavenAppExitTest, ExitWithALiveSessionEndsCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LoopbackListener listener;
            theApp.m_pSocket = new QSocket(TRUE);
            theApp.m_pSocket->SetNotify(nullptr, 0);
            theApp.m_pSocket->Connect("127.0.0.1", listener.Port());
            ModalDriver::WaitFor([] { return theApp.m_pSocket->GetStatus() == CONNECTED; });
            theApp.m_pSocket->SendString("QUIT\r\n");
            theApp.AddChannel(kViewA, "#x");
            std::exit(theApp.m_pSocket->GetStatus() == CONNECTED ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
