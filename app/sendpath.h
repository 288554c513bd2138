// The one way command lines reach the session's socket. Each line gets its CR LF here and goes
// to SendString in one call.
//
// The rules of the connection that live here:
// - a JOIN waits until the server has welcomed the client (servers refuse it before);
// - a PING is answered at most once while an earlier answer still waits unsent, so a server
//   that stops reading cannot grow the send queue;
// - nothing is sent, and nothing waits, while there is no socket or the session's connection
//   has ended (Close, or a broken socket): the sender is told, so that what the user typed is
//   not lost;
// - at the welcome of a connection the channels of the open windows are joined again, right
//   after the pending channel.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class QSocket;

class CSendPath {
public:
    CSendPath();

    // The line (without its line end) to the socket; a JOIN before the welcome waits. FALSE,
    // with nothing sent, when CanSend says no.
    BOOL SendLine(QSocket* pSocket, const CString& strLine);
    // Each line of the list, in order; the list ends empty. FALSE when a line was refused.
    BOOL SendLines(QSocket* pSocket, CStringList& listLines);
    // A PING's answer, unless an earlier one still waits in the socket's queue.
    void SendPong(QSocket* pSocket, const CString& strLine);
    // A line handed now would be sent or wait: there is a socket, its connection is being
    // made or is established, and the session has not closed the path.
    BOOL CanSend(const QSocket* pSocket) const;

    // A connection is established: it is not welcomed yet, and no answer of it waits.
    void BeginConnection();
    // The server's welcome: strFirstLine goes out, then "JOIN <channel>" for each channel of
    // listRejoin (the open windows', in the order they were opened) that is neither the first
    // line's nor waiting already, then the JOINs that waited, in order, but for copies of
    // strFirstLine; JOINs go out at once from now on. FALSE, with nothing sent, when the
    // connection was welcomed already. listRejoin ends empty.
    BOOL Welcome(QSocket* pSocket, const CString& strFirstLine, CStringList& listRejoin);
    // A new session: the path is open again and the JOINs that waited for the last one are
    // dropped.
    void Reset();
    // The session's connection has ended or is being closed: what waited is dropped and
    // nothing more is accepted until Reset.
    void Close();

private:
    static BOOL IsJoin(const CString& strLine);
    static void Send(QSocket* pSocket, const CString& strLine);
    BOOL IsWaiting(const CString& strLine) const;

    BOOL m_bWelcomed = FALSE;
    BOOL m_bClosed = FALSE;
    CStringList m_listWaiting;
    unsigned long long m_nPongNumber = 0;  // the last answer's place in the socket's queue
};
