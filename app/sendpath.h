// The one way command lines reach the session's socket. Each line gets its CR LF here and goes
// to SendString in one call; nothing is sent while there is no socket.
//
// Two rules of the connection live here: a JOIN waits until the server has welcomed the client
// (servers refuse it before), and a PING is answered at most once while an earlier answer still
// waits unsent, so a server that stops reading cannot grow the send queue.
//
// After the welcome, lines are paced (CSendPacer: 5 at once, then one every 2 s), so that no
// server disconnects the client for flooding. Registration before the welcome, PONG and QUIT go
// out at once and take no token. Each paced line may name its source (a channel window), which
// can read how many of its lines still wait.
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
    CSendPath();
    ~CSendPath();

    // The line (without its line end) to the socket; a JOIN before the welcome waits, and after
    // the welcome the line waits for its turn when the pace allows none.
    void SendLine(QSocket* pSocket, const CString& strLine, const void* pSource = nullptr);
    // Each line of the list, in order; the list ends empty.
    void SendLines(QSocket* pSocket, CStringList& listLines, const void* pSource = nullptr);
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

private:
    struct PacedLine {
        CString strLine;
        const void* pSource;
    };

    static BOOL IsJoin(const CString& strLine);
    static BOOL IsQuit(const CString& strLine);
    static void Send(QSocket* pSocket, const CString& strLine);
    void Pace(QSocket* pSocket, const CString& strLine, const void* pSource);
    void SendWaiting(QSocket* pSocket);
    void ArmTimer();

    BOOL m_bWelcomed = FALSE;
    CStringList m_listWaiting;
    unsigned long long m_nPongNumber = 0;  // the last answer's place in the socket's queue

    CSendPacer m_pacer;
    BOOL m_bUnpaced = FALSE;
    std::deque<PacedLine> m_paced;
    std::unique_ptr<CTimer> m_pTimer;  // made when first needed, once the toolkit runs
    std::function<QSocket*()> m_socketSource;
    std::function<void(const void*)> m_onWaiting;
};
