// One row per server line: the exact text it shows and in which window, or nothing, or the
// reply it sends (without its line end), or the welcome. Shared by the interpreter's own tests and
// the tests through real panes.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "frame/ircaction.h"

struct ServerLineCase {
    const char* pszName;     // test name: letters, digits and '_'
    std::string strLine;     // as received, line end included
    CIrcAction::Kind nKind;  // what the interpreter makes of it
    std::string strChannel;  // kWriteChannel: the window's channel name
    std::string strText;     // the text shown, or the command line sent
};

const std::vector<ServerLineCase>& ServerLineCases();

void PrintTo(const ServerLineCase& c, std::ostream* os);
