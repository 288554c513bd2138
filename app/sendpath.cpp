#include "app/sendpath.h"

#include <string_view>

#include "net/socket.h"

namespace {

struct CommandKind {
    const char* pszWord;
    CSendPath::LineKind kind;
};

// The commands that go out before the welcome; every other command is ordinary.
const CommandKind kCommandKinds[] = {
    {"NICK", CSendPath::LineKind::kRegistration},
    {"USER", CSendPath::LineKind::kRegistration},
    {"PASS", CSendPath::LineKind::kRegistration},
    {"CAP", CSendPath::LineKind::kRegistration},
    {"AUTHENTICATE", CSendPath::LineKind::kRegistration},
    {"PONG", CSendPath::LineKind::kKeeping},
    {"QUIT", CSendPath::LineKind::kKeeping},
};

}  // namespace

CSendPath::CSendPath() : m_listAhead(10), m_listWaiting(10) {}

CSendPath::LineKind CSendPath::Classify(const CString& strLine) {
    const CString strWord = strLine.SpanExcluding(" ");
    for (const CommandKind& entry : kCommandKinds) {
        if (strWord.CompareNoCase(entry.pszWord) == 0) {
            return entry.kind;
        }
    }
    return LineKind::kOrdinary;
}

CString CSendPath::OneLine(const CString& strLine) {
    constexpr std::string_view kLineEnds("\r\n\0", 3);
    const size_t nEnd = strLine.view().find_first_of(kLineEnds);
    return nEnd == std::string_view::npos ? strLine : strLine.Left(static_cast<int>(nEnd));
}

BOOL CSendPath::SendLine(QSocket* pSocket, const CString& strLine) {
    if (!CanSend(pSocket)) {
        return FALSE;
    }
    const CString strOne = OneLine(strLine);
    if (strOne.IsEmpty()) {
        return TRUE;
    }
    if (!GoesOutNow(Classify(strOne))) {
        m_listWaiting.AddTail(strOne);
        return TRUE;
    }
    Send(pSocket, strOne);
    return TRUE;
}

BOOL CSendPath::SendLines(QSocket* pSocket, CStringList& listLines) {
    BOOL bAllTaken = TRUE;
    while (!listLines.IsEmpty()) {
        bAllTaken = SendLine(pSocket, listLines.RemoveHead()) && bAllTaken;
    }
    return bAllTaken;
}

BOOL CSendPath::SendAhead(QSocket* pSocket, const CString& strLine) {
    if (m_bWelcomed || !CanSend(pSocket)) {
        return SendLine(pSocket, strLine);
    }
    const CString strOne = OneLine(strLine);
    if (!strOne.IsEmpty()) {
        m_listAhead.AddTail(strOne);
    }
    return TRUE;
}

BOOL CSendPath::CanSend(const QSocket* pSocket) const {
    return pSocket != nullptr && !m_bClosed && pSocket->GetStatus() != BROKEN ? TRUE : FALSE;
}

void CSendPath::SendPong(QSocket* pSocket, const CString& strLine) {
    if (!CanSend(pSocket)) {
        return;
    }
    if (pSocket->GetSentCount() < m_nPongNumber) {
        return;  // the answer still waiting answers this PING too
    }
    const CString strOne = OneLine(strLine);
    if (strOne.IsEmpty()) {
        return;
    }
    Send(pSocket, strOne);
    m_nPongNumber = pSocket->GetQueuedCount();
}

void CSendPath::BeginConnection() {
    if (m_bEstablished) {
        DropWaiting();  // they waited for a connection that has gone
    }
    m_bEstablished = TRUE;
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
}

BOOL CSendPath::Welcome(QSocket* pSocket) {
    if (m_bWelcomed || pSocket == nullptr) {
        return FALSE;
    }
    m_bWelcomed = TRUE;
    while (!m_listAhead.IsEmpty()) {
        Send(pSocket, m_listAhead.RemoveHead());
    }
    while (!m_listWaiting.IsEmpty()) {
        Send(pSocket, m_listWaiting.RemoveHead());
    }
    return TRUE;
}

void CSendPath::Reset() {
    DropWaiting();
    m_bClosed = FALSE;
    m_bEstablished = FALSE;
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
}

void CSendPath::Close() {
    DropWaiting();
    m_bClosed = TRUE;
}

void CSendPath::DropWaiting() {
    m_listAhead.RemoveAll();
    m_listWaiting.RemoveAll();
}

BOOL CSendPath::GoesOutNow(LineKind kind) const {
    return m_bWelcomed || kind != LineKind::kOrdinary ? TRUE : FALSE;
}

void CSendPath::Send(QSocket* pSocket, const CString& strLine) {
    pSocket->SendString(strLine + "\r\n");
}
