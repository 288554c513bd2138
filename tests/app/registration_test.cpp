// Registration against scripted servers that do what real ones do: a ping cookie that must come
// back before the welcome, a welcome that comes late with every early command refused (451),
// and a nickname in use at connect that the user replaces with Set Nickname. In each the
// client ends up in the channel it connected with, and the server refused nothing.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ostream>
#include <random>
#include <string>

#include "app/tolmaven.h"
#include "res/resource.h"
#include "tests/harness/ModalDriver.h"
#include "tests/support/ClientUnderTest.h"
#include "tests/support/ScriptedServer.h"

namespace {

// The server's behaviour for one run: cookie, delay and taken nickname are independent of each
// other, so a row can combine them, as the last one in kCases does.
struct RegistrationCase {
    const char* pszName;
    bool bCookie;          // PING :<cookie> after USER; no welcome before its PONG
    int nWelcomeDelayMs;   // how long the welcome takes once registration is complete
    const char* pszTaken;  // a nickname the server answers with 433, or null
};

const RegistrationCase kCases[] = {
    {"PingCookieBeforeTheWelcome", true, 0, nullptr},
    {"LateWelcomeRefusingEarlyCommands", false, 800, nullptr},
    {"NicknameInUseThenSetNickname", false, 0, "tolma"},
    {"CookieLateWelcomeAndNicknameInUse", true, 300, "tolma"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RegistrationCase; a failing case is then printed by its name.
void PrintTo(const RegistrationCase& c, std::ostream* os) {
    *os << c.pszName;
}

std::string CommandOf(const std::string& strLine) {
    // Without a blank, find gives npos and substr keeps the whole line.
    return strLine.substr(0, strLine.find(' '));
}

// All that follows the first blank, less one leading ':', so "NICK tolma" and "NICK :tolma" both
// give "tolma"; a line without a blank gives "".
std::string ParamOf(const std::string& strLine) {
    const size_t nBlank = strLine.find(' ');
    std::string strParam = nBlank == std::string::npos ? "" : strLine.substr(nBlank + 1);
    return !strParam.empty() && strParam[0] == ':' ? strParam.substr(1) : strParam;
}

// Random hex digits with a ':' inside, so only a PONG with the trailing form echoes it whole.
std::string RandomCookie() {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFF);
    // Four digits, ':', four digits and the NUL take 10 of the 16 bytes.
    char szCookie[16];
    std::snprintf(szCookie, sizeof szCookie, "%04x:%04x", digits(random), digits(random));
    return szCookie;
}

class RegistrationTest : public ::testing::TestWithParam<RegistrationCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_server.IsListening());
        ASSERT_TRUE(m_client.Start());
        m_server.SetHandler([this](const std::string& strLine) { Handle(strLine); });
    }

    // Plays the server for one line from the client. Until m_bWelcomed is set, whatever is not
    // NICK, USER or PONG is answered with 451 and counted, a JOIN sent too early included.
    void Handle(const std::string& strLine) {
        const std::string strCommand = CommandOf(strLine);
        if (strCommand == "NICK") {
            TakeNick(ParamOf(strLine));
        } else if (strCommand == "USER") {
            m_bUser = true;
            if (GetParam().bCookie) {
                m_server.Send("PING :" + m_strCookie);
            }
        } else if (strCommand == "PONG" && !m_bWelcomed) {
            // The whole line is compared: a PONG that lacks the ':' or cuts the cookie leaves this
            // false, and the welcome then never comes.
            m_bPonged = strLine == "PONG :" + m_strCookie;
        } else if (m_bWelcomed && strCommand == "JOIN") {
            m_server.Send(":" + m_strNick + "!pcuser@127.0.0.1 JOIN :" + ParamOf(strLine));
        } else if (!m_bWelcomed && strCommand != "PONG") {
            ++m_nRefused;
            m_server.Send(":irc.script 451 * " + strCommand + " :You have not registered.");
        }
        // Runs after every line because NICK, USER and PONG can each be the one that completes the
        // registration.
        WelcomeWhenComplete();
    }

    void TakeNick(const std::string& strNick) {
        if (GetParam().pszTaken != nullptr && strNick == GetParam().pszTaken) {
            // m_strNick stays empty here, which holds the welcome back until another nickname is
            // accepted.
            m_server.Send(":irc.script 433 * " + strNick + " :Nickname is already in use");
            return;
        }
        m_strNick = strNick;
    }

    void WelcomeWhenComplete() {
        const bool bComplete = m_bUser && !m_strNick.empty() && (m_bPonged || !GetParam().bCookie);
        if (!bComplete || m_bWelcomeScheduled) {
            return;
        }
        // Set before the timer starts, so a line arriving during the delay cannot schedule a
        // second welcome. m_bWelcomed changes only when the timer fires; with a delay of 800 ms, a
        // JOIN sent in between is still refused.
        m_bWelcomeScheduled = true;
        QTimer::singleShot(GetParam().nWelcomeDelayMs, [this] {
            m_bWelcomed = true;
            m_server.Send(":irc.script 001 " + m_strNick + " :Welcome to the script");
        });
    }

    bool PaneHas(const std::string& strNeedle) const {
        return m_client.PaneText("#room").find(strNeedle) != std::string::npos;
    }

    // Declared first, so it is constructed before the server and the client and destroyed after
    // them.
    ModalDriver::AutoAnswer m_boxes;
    ScriptedServer m_server;
    ClientUnderTest m_client;
    const std::string m_strCookie = RandomCookie();
    std::string m_strNick;
    bool m_bUser = false;
    bool m_bPonged = false;
    bool m_bWelcomeScheduled = false;
    bool m_bWelcomed = false;
    int m_nRefused = 0;
};

TEST_P(RegistrationTest, ClientEndsUpInItsChannelAndNothingIsRefused) {
    const RegistrationCase& c = GetParam();
    m_client.ConnectToServer("127.0.0.1", m_server.Port(), "tolma", "#room");
    if (c.pszTaken != nullptr) {
        ASSERT_TRUE(m_server.ServeUntil([&] {
            return PaneHas("*** Your nickname's already in use. Choose another.\r\n");
        })) << m_server.Transcript();
        ASSERT_TRUE(m_server.Barrier()) << m_server.Transcript();
        // USER, and the PONG where a cookie is asked for, do not suffice while "tolma" is refused.
        EXPECT_FALSE(m_bWelcomeScheduled);
        // Registered before the menu item is chosen, as the dialog opens from that command.
        m_client.OnNextDialog([](QDialog* dialog) {
            TypeField(dialog, IDC_NEW_NICKNAME, "tolmb");
            PressOk(dialog);
        });
        ASSERT_TRUE(m_client.ChooseMenuItem(ID_SET_NICKNAME));
    }
    const std::string strNick = c.pszTaken != nullptr ? "tolmb" : "tolma";
    ASSERT_TRUE(m_server.ServeUntil([&] {
        return PaneHas("*** " + strNick + " has joined channel #room\r\n");
    })) << m_server.Transcript()
        << m_client.PaneText("#room");
    EXPECT_EQ(m_nRefused, 0) << m_server.Transcript();
    ASSERT_TRUE(m_server.Barrier()) << m_server.Transcript();
    // JOIN must be the last line received and, by the count below, the only one of its kind: a
    // client that joined early and tried again would show two.
    EXPECT_EQ(m_server.Received().back(), "JOIN #room") << m_server.Transcript();
    EXPECT_EQ(std::count(m_server.Received().begin(), m_server.Received().end(), "JOIN #room"), 1)
        << m_server.Transcript();
    if (c.bCookie) {
        // The first PONG sent must already be the one with the full cookie.
        EXPECT_EQ(m_server.IndexOf("PONG "), m_server.IndexOf("PONG :" + m_strCookie));
    }
    EXPECT_TRUE(theApp.m_strChannel.IsEmpty());
    EXPECT_TRUE(m_boxes.Records().empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Servers, RegistrationTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

}  // namespace
