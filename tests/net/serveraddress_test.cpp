// The Server field's forms: which host, port, account and transport each names.
#include "net/serveraddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ServerAddress, FormsOfTheServerField) {
    struct Case {
        std::string field;
        int portField;
        bool valid;
        std::string host;
        int port;
        bool tls;
        std::string account;
    };
    const Case cases[] = {
        // A bare host is taken as it is; port 6697 speaks TLS.
        {"irc.example.net", 6667, true, "irc.example.net", 6667, false, ""},
        {"irc.example.net", 6697, true, "irc.example.net", 6697, true, ""},
        {"irc.example.net", 7000, true, "irc.example.net", 7000, false, ""},
        {"irc.example.net:7000", 6667, true, "irc.example.net:7000", 6667, false, ""},
        // A bare host may name an account too.
        {"me@irc.example.net", 6667, true, "irc.example.net", 6667, false, "me"},
        {"me@irc.example.net", 6697, true, "irc.example.net", 6697, true, "me"},
        {"a@b@irc.example.net", 6697, true, "irc.example.net", 6697, true, "a@b"},
        // ircs:// without a port: 6697 for the preset 6667, else the Port field.
        {"ircs://irc.example.net", 6667, true, "irc.example.net", 6697, true, ""},
        {"ircs://irc.example.net", 7070, true, "irc.example.net", 7070, true, ""},
        {"IRCS://irc.example.net", 6667, true, "irc.example.net", 6697, true, ""},
        // A port in the text wins over the Port field.
        {"ircs://irc.example.net:7001", 6667, true, "irc.example.net", 7001, true, ""},
        {"ircs://irc.example.net:65535", 7000, true, "irc.example.net", 65535, true, ""},
        {"irc://irc.example.net", 6667, true, "irc.example.net", 6667, false, ""},
        {"irc://irc.example.net", 6697, true, "irc.example.net", 6697, false, ""},
        {"irc://irc.example.net:6697", 6667, true, "irc.example.net", 6697, false, ""},
        {"ircs://127.0.0.1:7000/", 6667, true, "127.0.0.1", 7000, true, ""},
        {"ircs://irc.example.net/#chan", 6667, true, "irc.example.net", 6697, true, ""},
        // An account before the host.
        {"ircs://ann@irc.example.net", 6667, true, "irc.example.net", 6697, true, "ann"},
        {"ircs://ann@irc.example.net:7002", 6667, true, "irc.example.net", 7002, true, "ann"},
        {"irc://ann@irc.example.net", 6667, true, "irc.example.net", 6667, false, "ann"},
        // A scheme's text without a host, with an empty account, or with a port that is not one.
        {"ircs://", 6667, false, "", 0, true, ""},
        {"ircs://:7000", 6667, false, "", 0, true, ""},
        {"ircs://@irc.example.net", 6667, false, "", 0, true, ""},
        {"ircs://irc.example.net:", 6667, false, "", 0, true, ""},
        {"ircs://irc.example.net:0", 6667, false, "", 0, true, ""},
        {"ircs://irc.example.net:65536", 6667, false, "", 0, true, ""},
        {"ircs://irc.example.net:70a", 6667, false, "", 0, true, ""},
        {"ircs://irc.example.net:-1", 6667, false, "", 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " / " + std::to_string(c.portField));
        CServerAddress address;
        EXPECT_EQ(address.Parse(CString(c.field.c_str()), c.portField) != FALSE, c.valid);
        EXPECT_EQ(address.m_bTls != FALSE, c.tls);
        if (c.valid) {
            EXPECT_EQ(address.m_strHost.str(), c.host);
            EXPECT_EQ(address.m_nPort, c.port);
            EXPECT_EQ(address.m_strAccount.str(), c.account);
        }
    }
}

}  // namespace
