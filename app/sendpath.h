// The one way command lines reach the session's socket. Each line gets its CR LF here and goes
// to SendString in one call; nothing is sent while there is no socket.
//
// Two rules of the connection live here: a JOIN waits until the server has welcomed the client
// (servers refuse it before), and a PING is answered at most once while an earlier answer still
// waits unsent, so a server that stops reading cannot grow the send queue.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class QSocket;

class CSendPath {
public:
    CSendPath();

    // The line (without its line end) to the socket; a JOIN before the welcome waits.
    void SendLine(QSocket* pSocket, const CString& strLine);
    // Each line of the list, in order; the list ends empty.
    void SendLines(QSocket* pSocket, CStringList& listLines);
    // A PING's answer, unless an earlier one still waits in the socket's queue.
    void SendPong(QSocket* pSocket, const CString& strLine);

    // A connection is established: it is not welcomed yet, and no answer of it waits.
    void BeginConnection();
    // The server's welcome: strFirstLine goes out, then the JOINs that waited, in order, but
    // for copies of strFirstLine; JOINs go out at once from now on. FALSE, with nothing sent, when
    // the connection was welcomed already.
    BOOL Welcome(QSocket* pSocket, const CString& strFirstLine);
    // A new session: the JOINs that waited for the last one are dropped.
    void Reset();

private:
    static BOOL IsJoin(const CString& strLine);
    static void Send(QSocket* pSocket, const CString& strLine);

    BOOL m_bWelcomed = FALSE;
    CStringList m_listWaiting;
    unsigned long long m_nPongNumber = 0;  // the last answer's place in the socket's queue
};
