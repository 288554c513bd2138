// The application object's session, as tests, benchmarks and the fuzz target set it up and
// clear it: channel windows opened the way Join New Channel opens them, and the session state
// put back to what start-up leaves.
#pragma once

#include <string>

#include "framework/base/CString.h"

class CTolmavenDoc;
class CWnd;

namespace ClientSession {

// Opens a channel window through the channel template with name as the pending channel (the
// Join Channel dialog comes when it is empty), as Join New Channel does; the pending channel
// is cleared afterwards, as the registration does when it hands over its JOIN. Null when
// nothing opened.
CTolmavenDoc* OpenChannelWindow(const CString& name);

// Hands bytes to the main frame as the session's socket does: one data notification with their
// count, the bytes followed by a zero byte.
void Deliver(CWnd* pFrame, std::string strBytes);

// No socket (the one there is goes), no lines waiting for the welcome, no login, no timer of
// the connection running, not connected, no server, port, nickname or pending channel, and an
// empty channel registry. The windows stay.
void ResetSession();

}  // namespace ClientSession
