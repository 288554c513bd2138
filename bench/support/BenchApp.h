// The real client in a benchmark process: the application object's start-up, a connection
// made through Connect To Server, channel windows opened the way Join New Channel opens them, and
// the text of their output panes.
#pragma once

#include <string>

class CMainFrame;

namespace BenchApp {

// Runs the application's start-up once (main frame, template) on the offscreen platform.
CMainFrame* Start(int argc, char** argv);
// Connects as a user does: Connect To Server, its dialog filled in with 127.0.0.1, the port,
// the nickname and the channel, and OK.
void ConnectThroughDialog(unsigned nPort, const std::string& strNickname,
                          const std::string& strChannel);
// The same with the Server field's text given, such as "ircs://localhost:6697".
void ConnectThroughDialog(const std::string& strServer, unsigned nPort,
                          const std::string& strNickname, const std::string& strChannel);
// Opens a channel window for the channel, as the first window of a session takes it.
bool OpenChannelWindow(const std::string& strChannel);
// Whether the session's connection is established.
bool IsConnected();
// Whether a channel window is registered for the channel.
bool HasChannelWindow(const std::string& strChannel);
// Length of the text of the channel's output pane (0 when it has none).
int PaneLength(const std::string& strChannel);
// Deletes the session's socket, so that closing windows afterwards sends nothing to a
// server that has gone.
void DropConnection();
// Ends as the application ends: the main frame and its windows go, then the socket, so that
// nothing is painted at process exit.
void Stop();
// Dispatches the events that wait, deletions included.
void PumpEvents();
// The process's peak resident memory.
double PeakRssMb();
// The process's resident memory now.
double CurrentRssMb();

}  // namespace BenchApp
