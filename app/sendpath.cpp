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

CSendPath::CSendPath() : m_listWaiting(10) {}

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

void CSendPath::SendLine(QSocket* pSocket, const CString& strLine) {
    if (pSocket == nullptr) {
        return;
    }
    const CString strOne = OneLine(strLine);
    if (strOne.IsEmpty()) {
        return;
    }
    if (!GoesOutNow(Classify(strOne))) {
        m_listWaiting.AddTail(strOne);
        return;
    }
    Send(pSocket, strOne);
}

void CSendPath::SendLines(QSocket* pSocket, CStringList& listLines) {
    while (!listLines.IsEmpty()) {
        SendLine(pSocket, listLines.RemoveHead());
    }
}

void CSendPath::SendPong(QSocket* pSocket, const CString& strLine) {
    if (pSocket == nullptr) {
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
        m_listWaiting.RemoveAll();  // they waited for a connection that has gone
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
    while (!m_listWaiting.IsEmpty()) {
        Send(pSocket, m_listWaiting.RemoveHead());
    }
    return TRUE;
}

void CSendPath::Reset() {
    m_listWaiting.RemoveAll();
    m_bEstablished = FALSE;
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
}

BOOL CSendPath::GoesOutNow(LineKind kind) const {
    return m_bWelcomed || kind != LineKind::kOrdinary ? TRUE : FALSE;
}

void CSendPath::Send(QSocket* pSocket, const CString& strLine) {
    pSocket->SendString(strLine + "\r\n");
}
