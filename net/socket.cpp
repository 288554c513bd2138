/*
 * Drives one TCP connection, plain or TLS, through a status that socket events and failures
 * change. ConnectHelper starts the attempt, and OnConnect or an immediate success leads on to
 * EnterConnected; Listen and OnAccept make a new socket for an incoming connection. Outgoing text
 * waits in m_lstSend until SendPending hands it over, and OnSend resumes that when the network
 * takes more. Incoming bytes go to the notify window if one is set; otherwise QueueReceived cuts
 * them into lines for ReadLine. A failed socket call goes through ReportErrorCode, which marks the
 * socket BROKEN, shows a box and then notifies.
 */
#include "net/socket.h"

#include <cstdlib>
#include <cstring>

#include "net/certtrust.h"

#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(QSocket, CSocket)

namespace {

// The notification codes as the 32-bit two's complement in wParam (sign-extended, so that both
// (int)wParam and a comparison with (WPARAM)QSOCK_... recognise them).
WPARAM CodeParam(int nCode) {
    // Where LPARAM has 64 bits, -100 becomes 0xFFFFFFFFFFFFFF9C, whose low 32 bits read as an int
    // give -100 again.
    return static_cast<WPARAM>(static_cast<LPARAM>(nCode));
}

constexpr int kMaxErrorLength = 200;

// A TLS handshake ends within this time; TOLMAVEN_TLS_HANDSHAKE_TIMEOUT_MS shortens it for tests.
constexpr UINT kHandshakeTimeoutMs = 20000;

UINT HandshakeTimeoutMs() {
    const char* pszValue = std::getenv("TOLMAVEN_TLS_HANDSHAKE_TIMEOUT_MS");
    const long nValue = pszValue != nullptr ? std::strtol(pszValue, nullptr, 10) : 0;
    // The variable can only shorten the wait: "1500" gives 1500 ms, while an unset, non-numeric,
    // zero or negative value, or one of 20000 and above, gives 20000.
    return nValue > 0 && nValue < static_cast<long>(kHandshakeTimeoutMs) ? static_cast<UINT>(nValue)
                                                                         : kHandshakeTimeoutMs;
}

// The message of each way a TLS handshake fails: the server as host:port, then the detail.
struct TlsFailureText {
    int nCode;
    const char* pszFormat;
};

// EndFailedHandshake passes the server and the detail for every entry, so a format with a single
// %s leaves the detail unused. The server must stay the first %s.
constexpr TlsFailureText kTlsFailureTexts[] = {
    {TLS_ERR_NOT_TLS, "%s did not answer with TLS"},
    {TLS_ERR_TIMEOUT, "%s accepted the connection but did not answer the TLS handshake"},
    {TLS_ERR_ALERT, "%s refused the TLS connection: %s"},
    {TLS_ERR_CLOSED, "%s closed the connection during the TLS handshake"},
    {TLS_ERR_FAILED, "The TLS connection to %s failed: %s"},
};

}  // namespace

QSocket::QSocket(BOOL bOpen)
    : m_nStatus(UNOPENED),
      m_lstReceived(10),
      m_lstSend(10),
      m_pNotifyWnd(nullptr),
      m_nNotifyMsg(0),
      m_bWasConnected(FALSE) {
    // With FALSE no handle is created. AcceptConnection relies on this, because Accept attaches
    // the incoming connection to an object that has no handle yet.
    if (bOpen && OpenSocket()) {
        m_nStatus = IDLE;
    }
}

QSocket::~QSocket() {
    CloseSocket();
}

BOOL QSocket::OpenSocket() {
    if (!Socket(SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE, 0,
                PF_INET)) {
        ReportError(__FILE__, __LINE__);
        // ReportError has already shown the numeric code; this text replaces it in m_strError and
        // appears in a second box.
        m_strError = "Unable to open a new socket.";
        m_nStatus = BROKEN;
        ShowError();
        return FALSE;
    }
    return TRUE;
}

int QSocket::ReportError(const char* pszFile, int nLine) {
    const int nError = CAsyncSocket::GetLastError();
    ReportErrorCode(nError, pszFile, nLine);
    return nError;
}

void QSocket::ReportErrorCode(int nErrorCode, const char* pszFile, int nLine) {
    m_strError.Format("Error: %d -- %s %d", nErrorCode, pszFile, nLine);
    if (m_strError.GetLength() > kMaxErrorLength) {
        // The cut is made at the end, so a very long source path costs the line number, never the
        // error code at the front.
        m_strError = m_strError.Left(kMaxErrorLength);
    }
    // Set before the box and the notification, so that whatever runs during either one already
    // finds the socket BROKEN.
    m_nStatus = BROKEN;
    ShowError();
    Notify(CodeParam(QSOCK_STATUS_CHANGED), 0);
}

void QSocket::ShowError() {
    AfxMessageBox(m_strError, MB_ICONSTOP, 0);
}

void QSocket::Notify(WPARAM wParam, LPARAM lParam) {
    if (m_pNotifyWnd != nullptr) {
        // SendMessage returns only after the window has handled the message; OnReceive depends on
        // that when it passes a buffer from its own stack.
        m_pNotifyWnd->SendMessage(m_nNotifyMsg, wParam, lParam);
    }
}

BOOL QSocket::SetNotify(CWnd* pWnd, UINT nMsg) {
    m_pNotifyWnd = pWnd;
    m_nNotifyMsg = nMsg;
    m_lstReceived.RemoveAll();
    m_strPartial.Empty();
    // A new selection replaces the previous one, so the events must fit the present status:
    // connect and close before a connection, read, write and close on a live one, accept alone on
    // a listener.
    long lEvent = FD_CONNECT | FD_CLOSE;
    if (m_nStatus == CONNECTED) {
        lEvent = FD_READ | FD_WRITE | FD_CLOSE;
    } else if (m_nStatus == LISTENING) {
        lEvent = FD_ACCEPT;
    }
    if (!AsyncSelect(lEvent)) {
        ReportError(__FILE__, __LINE__);
        return FALSE;
    }
    return TRUE;
}

BOOL QSocket::ConnectHelper(const SOCKADDR* lpSockAddr, int nSockAddrLen) {
    // Must come before the attempt: OnConnect ignores an event that arrives in any other status.
    m_nStatus = CONNECTING;
    if (!AsyncSelect(FD_CONNECT)) {
        ReportError(__FILE__, __LINE__);
        return FALSE;
    }
    if (::connect(m_hSocket, lpSockAddr, nSockAddrLen) == SOCKET_ERROR) {
        if (CAsyncSocket::GetLastError() == WSAEWOULDBLOCK) {
            return TRUE;  // under way; OnConnect follows
        }
        ReportError(__FILE__, __LINE__);
        return FALSE;
    }
    return EnterConnected();
}

BOOL QSocket::EnterConnected() {
    if (!AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE)) {
        ReportError(__FILE__, __LINE__);
        return FALSE;
    }
    m_nStatus = CONNECTED;
    m_bWasConnected = TRUE;
    // Pieces of lines received on an earlier connection never join this one's lines.
    m_lstReceived.RemoveAll();
    m_strPartial.Empty();
    // Comes last, so that a handler finds CONNECTED and an empty receive queue, and a SendString
    // from it goes straight to SendPending if nothing else waits.
    Notify(CodeParam(QSOCK_STATUS_CHANGED), 0);
    return TRUE;
}

BOOL QSocket::EnableTls(const CString& strHost, UINT nPort) {
    if (!UseTls(strHost, HandshakeTimeoutMs())) {
        return FALSE;
    }
    // Stored only once UseTls has succeeded. A non-empty host is what makes OnConnect look for
    // handshake failures.
    m_strTlsHost = strHost;
    m_nTlsPort = nPort;
    return TRUE;
}

BOOL QSocket::OnUntrustedCertificate(LPCTSTR lpszReason, LPCTSTR lpszFingerprint) {
    // The lookup takes the fingerprint along with host and port, so a yes is recorded for this
    // certificate at this server, not for the server in general. Any answer but Yes refuses and
    // records nothing.
    if (CCertificateTrust::IsTrusted(m_strTlsHost, m_nTlsPort, lpszFingerprint)) {
        return TRUE;
    }
    CString strQuestion;
    strQuestion.Format("The certificate of %s is not trusted: %s. Connect anyway?",
                       static_cast<LPCTSTR>(m_strTlsHost), lpszReason);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION, 0) != IDYES) {
        return FALSE;
    }
    CCertificateTrust::Trust(m_strTlsHost, m_nTlsPort, lpszFingerprint);
    return TRUE;
}

BOOL QSocket::EndFailedHandshake(int nErrorCode) {
    if (nErrorCode == TLS_ERR_REFUSED) {
        OnClose(0);  // the user chose: the connection ends like any that the peer closes
        return TRUE;
    }
    // A code without an entry, such as that of an ordinary connect error, ends in FALSE and
    // OnConnect reports it by number. Host "irc" with port 6697 is named as "irc:6697".
    for (const TlsFailureText& entry : kTlsFailureTexts) {
        if (entry.nCode == nErrorCode) {
            CString strPeer;
            strPeer.Format("%s:%u", static_cast<LPCTSTR>(m_strTlsHost), m_nTlsPort);
            const CString strDetail = GetTlsFailureText();
            m_strError.Format(entry.pszFormat, static_cast<LPCTSTR>(strPeer),
                              static_cast<LPCTSTR>(strDetail));
            m_nStatus = BROKEN;
            ShowError();
            Notify(CodeParam(QSOCK_STATUS_CHANGED), 0);
            return TRUE;
        }
    }
    return FALSE;
}

void QSocket::OnConnect(int nErrorCode) {
    if (m_nStatus != CONNECTING) {
        m_strError = "FD_CONNECT received when not in status CONNECTING";
        return;
    }
    // Runs before the test for 0, so a successful connect passes through it too; no TLS code in
    // the table may therefore be 0.
    if (!m_strTlsHost.IsEmpty() && EndFailedHandshake(nErrorCode)) {
        return;
    }
    if (nErrorCode != 0) {
        ReportErrorCode(nErrorCode, __FILE__, __LINE__);
        return;  // the attempt failed; the handle stays open
    }
    (void)EnterConnected();
}

void QSocket::OnClose(int) {
    // Received lines stay queued, so ReadLine still returns them after the close, one per call.
    m_nStatus = IDLE;
    Notify(CodeParam(QSOCK_STATUS_CHANGED), 0);
}

BOOL QSocket::Listen(int nBacklog) {
    if (m_pNotifyWnd != nullptr && !AsyncSelect(FD_ACCEPT)) {
        ReportError(__FILE__, __LINE__);
        return FALSE;
    }
    if (!CAsyncSocket::Listen(nBacklog)) {
        ReportError(__FILE__, __LINE__);
        return FALSE;
    }
    m_nStatus = LISTENING;
    return TRUE;
}

void QSocket::OnAccept(int nErrorCode) {
    if (m_nStatus != LISTENING) {
        m_strError = "FD_RACCEPT when not in status LISTENING";
        return;
    }
    if (nErrorCode != 0) {
        ReportErrorCode(nErrorCode, __FILE__, __LINE__);
        return;
    }
    QSocket* pSocket = AcceptConnection();
    if (pSocket == nullptr) {
        return;
    }
    if (m_pNotifyWnd != nullptr) {
        // The pointer travels in lParam and is not kept here: the window's handler becomes the
        // owner of the new socket.
        Notify(CodeParam(QSOCK_ACCEPTED), reinterpret_cast<LPARAM>(pSocket));
    } else {
        m_strError = "Received Async FD_ACCEPT without a target to get new QSocket";
        // Nobody takes the connection: it is closed rather than leaked.
        delete pSocket;
    }
}

QSocket* QSocket::AcceptConnection() {
    auto* pSocket = new QSocket(FALSE);
    if (!CSocket::Accept(*pSocket)) {
        // Deleting the new socket dispatches waiting messages; keep the accept's error code.
        const int nError = CAsyncSocket::GetLastError();
        delete pSocket;
        WSASetLastError(nError);
        ReportError(__FILE__, __LINE__);
        return nullptr;
    }
    // The accepted socket is connected from the start and does not pass through EnterConnected, so
    // its status and flag are set by hand and no status change is notified.
    pSocket->m_nStatus = CONNECTED;
    pSocket->m_bWasConnected = TRUE;
    return pSocket;
}

void QSocket::SetLinger() {
    LINGER linger;
    linger.l_onoff = 1;
    // In seconds: closing a blocking socket may wait this long for unsent data to leave.
    // CloseSocket returns the handle to blocking mode first.
    linger.l_linger = 30;
    if (!SetSockOpt(SO_LINGER, &linger, sizeof(linger), SOL_SOCKET)) {
        ReportError(__FILE__, __LINE__);
    }
}

void QSocket::CloseSocket() {
    // Waiting messages are handled while the object still exists. Deleting a QSocket can therefore
    // run other handlers, so callers must not count on state staying unchanged across a delete.
    AfxPumpWaitingMessages();
    if (m_hSocket != INVALID_SOCKET) {
        CancelBlockingCall();
        // Event selection has to be cancelled before FIONBIO: Winsock refuses to make a socket
        // blocking while events are selected for it.
        AsyncSelect(0);
        DWORD nNonBlocking = 0;
        ioctlsocket(m_hSocket, FIONBIO, &nNonBlocking);
        CAsyncSocket::Close();
    }
}

BOOL QSocket::IsNotYetConnected() const {
    // IDLE occurs both before a connection and after its close; the flag tells them apart. After a
    // close SendString tries to send instead of queueing for a connection to come.
    return !m_bWasConnected &&
           (m_nStatus == UNOPENED || m_nStatus == IDLE || m_nStatus == CONNECTING);
}

void QSocket::SendString(const CString& text) {
    if (text.IsEmpty()) {
        return;
    }
    // Read before AddTail, since afterwards the list is never empty.
    const BOOL bWasEmpty = m_lstSend.IsEmpty();
    m_lstSend.AddTail(text);
    ++m_nQueuedCount;
    if (!bWasEmpty) {
        return;  // earlier strings still wait; this one follows them
    }
    if (IsNotYetConnected()) {
        return;  // goes out with the writable event that follows the connection
    }
    SendPending();
}

void QSocket::SendPending() {
    while (!m_lstSend.IsEmpty()) {
        const CString& head = m_lstSend.GetHead();
        const int nLength = head.GetLength();
        const int nSent = CAsyncSocket::Send(static_cast<LPCTSTR>(head), nLength, 0);
        if (nSent == SOCKET_ERROR) {
            const int nError = CAsyncSocket::GetLastError();
            // These two codes only mean that the network takes nothing now; OnSend continues from
            // the same head later.
            if (nError != WSAEWOULDBLOCK && nError != WSAEINPROGRESS) {
                ReportError(__FILE__, __LINE__);
            }
            return;  // the queue keeps its strings
        }
        if (nSent >= nLength) {
            m_lstSend.RemoveHead();
            ++m_nSentCount;
        } else if (nSent > 0) {
            // If 4 of 10 characters went out, the head becomes the remaining 6. m_nSentCount rises
            // only when those are gone too, which keeps it a count of whole strings.
            m_lstSend.GetHead() = head.Mid(nSent);
        } else {
            return;
        }
    }
}

void QSocket::OnSend(int) {
    SendPending();
}

void QSocket::OnReceive(int) {
    // One byte more than is ever received, so that the terminating NUL fits after a full chunk.
    char buffer[QSOCK_CHUNK_SIZE + 1];
    const int nReceived = CAsyncSocket::Receive(buffer, QSOCK_CHUNK_SIZE, 0);
    if (nReceived == SOCKET_ERROR) {
        const int nError = CAsyncSocket::GetLastError();
        if (nError != WSAEWOULDBLOCK && nError != WSAEINPROGRESS) {
            ReportError(__FILE__, __LINE__);
        }
        return;
    }
    buffer[nReceived] = '\0';
    if (m_pNotifyWnd != nullptr) {
        Notify(static_cast<WPARAM>(nReceived), reinterpret_cast<LPARAM>(buffer));
    } else {
        QueueReceived(buffer, nReceived);
    }
}

void QSocket::QueueReceived(const char* pBuf, int nLen) {
    int nPos = 0;
    while (nPos < nLen) {
        // The piece runs to the next line feed, included; the search also ends at a NUL.
        int nEnd = nPos;
        while (nEnd < nLen && pBuf[nEnd] != '\n' && pBuf[nEnd] != '\0') {
            ++nEnd;
        }
        const bool bLineFeed = nEnd < nLen && pBuf[nEnd] == '\n';
        // "ab\ncd" yields the line "ab\n" and leaves "cd" in m_strPartial; a following chunk
        // "ef\n" then completes the line "cdef\n". Without a line feed the piece takes in the
        // whole rest of the chunk, which ends the loop.
        const int nPiece = bLineFeed ? nEnd - nPos + 1 : nLen - nPos;
        // The copy stops at a NUL too: what follows a NUL in the chunk is lost.
        char piece[QSOCK_CHUNK_SIZE + 1];
        const int nCopy = nPiece < QSOCK_CHUNK_SIZE ? nPiece : QSOCK_CHUNK_SIZE;
        const void* pNul = std::memchr(pBuf + nPos, '\0', static_cast<size_t>(nCopy));
        const int nCopied = pNul != nullptr
                                ? static_cast<int>(static_cast<const char*>(pNul) - (pBuf + nPos))
                                : nCopy;
        std::memcpy(piece, pBuf + nPos, static_cast<size_t>(nCopied));
        piece[nCopied] = '\0';
        if (bLineFeed) {
            if (m_strPartial.IsEmpty()) {
                m_lstReceived.AddTail(CString(piece, nCopied));
            } else {
                m_lstReceived.AddTail(m_strPartial + CString(piece, nCopied));
                m_strPartial.Empty();
            }
        } else {
            m_strPartial.Append(piece, nCopied);
        }
        // Advances by the full piece, not by the bytes copied, so a NUL cannot hold the loop in
        // place.
        nPos += nPiece;
    }
}

CString QSocket::ReadLine() {
    if (m_pNotifyWnd != nullptr) {
        return CString();
    }
    // Waits for data until a whole line is queued, since one chunk may hold only part of a line.
    // The result keeps its line feed; an empty string means that a notify window is set or the
    // connection ended without a complete line.
    while (m_nStatus == CONNECTED && m_lstReceived.IsEmpty()) {
        char buffer[QSOCK_CHUNK_SIZE + 1];
        const int nReceived = CSocket::Receive(buffer, QSOCK_CHUNK_SIZE, 0);
        if (nReceived == SOCKET_ERROR) {
            ReportError(__FILE__, __LINE__);
            break;
        }
        if (nReceived == 0) {
            OnClose(0);
            break;
        }
        buffer[nReceived] = '\0';
        QueueReceived(buffer, nReceived);
    }
    if (!m_lstReceived.IsEmpty()) {
        return m_lstReceived.RemoveHead();
    }
    return CString();
}
