// The floor a client's receive path is measured against: a client that registers with a flood
// server of its own, then only receives the flood's bytes in large reads and counts their line
// ends, and answers the PING after the flood.
#pragma once

#include <string>

namespace RawReceiver {

// Takes a flood of nLines lines for the channel; the server's seconds from the first flood
// line to the PONG, negative when the run failed.
double FloodSeconds(int nLines, const std::string& strChannel);

}  // namespace RawReceiver
