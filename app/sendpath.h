// The one way command lines reach the session's socket. The rules it holds:
//  1. One command line per send: a line is cut at its first CR, LF or NUL, then gets its CR LF
//     and goes to SendString in one call; a line that the cut leaves empty is not sent.
//  2. Nothing is sent while there is no socket.
//  3. Until the server's welcome only registration (NICK, USER, PASS, CAP, AUTHENTICATE) and
//     connection-keeping lines (PONG, QUIT) go out at once: servers refuse anything else before
//     it. Every other line waits, and all that waited go out in order at the welcome; from the
//     welcome on every line goes out at once. A second welcome sends nothing.
//  4. A PING is answered at most once while an earlier answer still waits unsent, so a server
//     that stops reading cannot grow the send queue.
//  5. A new connection drops what still waited from an earlier one; a new session drops what
//     waited for the last one.
//  6. Nothing is sent, and nothing waits, once the session's connection has ended or is being
//     closed (Close, until the next session's Reset), nor through a broken socket: the sender
//     gets FALSE, so that what the user typed is kept (CanSend asks beforehand).
//  7. At each connection the channels of the open windows are joined again: the registration
//     hands their JOINs over right after the pending channel's (SendAhead), so they go out at
//     the welcome, in the order the windows were opened, ahead of the lines handed while the
//     connection was being made (a line typed then is sent to a channel already joined).
//  8. After the welcome every line but PONG, PING and QUIT is paced (CSendPacer: 5 at once,
//     then one every 2 s), so that no server disconnects the client for flooding; registration
//     before the welcome takes no token. Each paced line may name its source (a channel window),
//     which can read how many of its lines still wait.
//  9. No line passes the 510 bytes a server accepts: a message's text is handed over already cut
//     into pieces that fit (CUserText with CLineSplitter), and a command line that does not fit
//     is refused, never split: its sender asks IsTooLong before handing it over.
// 10. Whether the connection is made is asked here (IsConnected), not of the socket: until then a
//     new channel is joined by the registration, and Disconnect closes without a QUIT.
// Classify is the one place that says which kind a line is.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "app/sendpacer.h"
#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class CTimer;
class QSocket;

class CSendPath {
public:
    // What a line does for the connection, read from its command word.
    enum class LineKind {
        kRegistration,  // NICK, USER, PASS, CAP, AUTHENTICATE
        kKeeping,       // PONG, QUIT
        kOrdinary,      // everything else: JOIN, PART, PRIVMSG, MODE, a raw line...
    };

    CSendPath();
    ~CSendPath();

    // The kind of the line by its first word, in any letter case.
    static LineKind Classify(const CString& strLine);
    // The line up to its first CR, LF or NUL: never more than one command line.
    static CString OneLine(const CString& strLine);

    // The line (without its line end) to the socket, or to the waiting lines before the welcome.
    // FALSE, with nothing sent or kept, when CanSend says no.
    // After the welcome the line waits for its turn when the pace allows none; pSource names
    // where it came from.
    BOOL SendLine(QSocket* pSocket, const CString& strLine, const void* pSource = nullptr);
    // Each line of the list, in order; the list ends empty. FALSE when a line was refused.
    BOOL SendLines(QSocket* pSocket, CStringList& listLines, const void* pSource = nullptr);
    // As SendLine, but a line that waits for the welcome goes out ahead of every line handed
    // to SendLine (the connection's own JOINs), in the order of SendAhead.
    BOOL SendAhead(QSocket* pSocket, const CString& strLine);
    // A line handed now would be sent or wait: there is a socket, it is not broken, and the
    // session's connection has not ended.
    BOOL CanSend(const QSocket* pSocket) const;
    // CanSend, and the socket's connection is made: a line handed now reaches this connection's
    // server (at once or at the welcome), not one still being connected to.
    BOOL IsConnected(const QSocket* pSocket) const;
    // The line, up to its first CR, LF or NUL, is longer than a server accepts.
    static BOOL IsTooLong(const CString& strLine);
    // A PING's answer, unless an earlier one still waits in the socket's queue.
    void SendPong(QSocket* pSocket, const CString& strLine);

    // A connection is established: not welcomed yet, no answer of it waits, and the lines that
    // waited for an earlier connection are dropped (those handed over while this one was being
    // made stay).
    void BeginConnection();
    // The server's welcome: the lines that waited go out in order, paced; every line goes out
    // (or waits for its turn) at once from now on. FALSE, with nothing sent, when the connection
    // was welcomed already or there is no socket.
    BOOL Welcome(QSocket* pSocket);
    // A new session: the lines that waited for the last one are dropped; the path is open.
    void Reset();
    // The session's connection has ended or is being closed: what waited is dropped, and
    // nothing more is taken until Reset.
    void Close();

    // Lines waiting for their turn: all, or those of one source.
    int CountWaiting() const;
    int CountWaiting(const void* pSource) const;
    // The lines waiting for their turn are dropped.
    void DropWaiting();
    // The session ends: what waits goes at once, and so does every line until the next
    // connection.
    void Unpace();
    // The source goes: its waiting lines stay, in order, but name no source any more.
    void ForgetSource(const void* pSource);
    // Sends the waiting lines that the pace allows now; the timer calls it when a token is due.
    void SendWaiting();
    // Where the timer finds the socket of the waiting lines.
    void SetSocketSource(std::function<QSocket*()> socketSource);
    // Called with the source whenever the count of its waiting lines changes, and with null for
    // lines of no source.
    void SetWaitingHandler(std::function<void(const void* pSource)> handler);
    // The time between tokens; 0 sends at once. The environment variable
    // TOLMAVEN_SEND_INTERVAL_MS sets it at start-up, for tests and benchmarks.
    void SetPaceInterval(unsigned long long nIntervalMs);

    BOOL IsWelcomed() const { return m_bWelcomed; }
    int GetWaitingCount() const { return m_listAhead.GetCount() + m_listWaiting.GetCount(); }

private:
    BOOL GoesOutNow(LineKind kind) const;
    struct PacedLine {
        CString strLine;
        const void* pSource;
    };

    static void Send(QSocket* pSocket, const CString& strLine);
    // Drops the lines held for the welcome.
    void DropHeld();
    void ResetPace();
    void Pace(QSocket* pSocket, const CString& strLine, const void* pSource);
    void SendWaiting(QSocket* pSocket);
    void ArmTimer();

    BOOL m_bWelcomed = FALSE;
    BOOL m_bClosed = FALSE;
    BOOL m_bEstablished = FALSE;  // a connection of this session has been established
    CStringList m_listAhead;      // waiting lines handed by SendAhead: out first at the welcome
    CStringList m_listWaiting;
    unsigned long long m_nPongNumber = 0;  // the last answer's place in the socket's queue

    CSendPacer m_pacer;
    BOOL m_bUnpaced = FALSE;
    std::deque<PacedLine> m_paced;
    std::unique_ptr<CTimer> m_pTimer;  // made when first needed, once the toolkit runs
    std::function<QSocket*()> m_socketSource;
    std::function<void(const void*)> m_onWaiting;
};
