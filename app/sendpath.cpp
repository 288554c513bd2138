#include "app/sendpath.h"

#include <algorithm>
#include <cstdlib>

#include "framework/base/AfxClock.h"
#include "framework/ui/CTimer.h"
#include "net/socket.h"

namespace {

unsigned long long IntervalFromEnvironment() {
    const char* pszValue = std::getenv("TOLMAVEN_SEND_INTERVAL_MS");
    if (pszValue == nullptr || *pszValue == '\0') {
        return CSendPacer::kIntervalMs;
    }
    char* pEnd = nullptr;
    const unsigned long long nValue = std::strtoull(pszValue, &pEnd, 10);
    return *pEnd == '\0' ? nValue : CSendPacer::kIntervalMs;
}

}  // namespace

CSendPath::CSendPath() : m_listWaiting(10), m_pacer(IntervalFromEnvironment()) {}

CSendPath::~CSendPath() = default;

void CSendPath::SendLine(QSocket* pSocket, const CString& strLine, const void* pSource) {
    if (pSocket == nullptr) {
        return;
    }
    if (!m_bWelcomed && IsJoin(strLine)) {
        m_listWaiting.AddTail(strLine);
        return;
    }
    // Registration, and the QUIT that ends a session, never wait for a token.
    if (!m_bWelcomed || IsQuit(strLine)) {
        Send(pSocket, strLine);
        return;
    }
    Pace(pSocket, strLine, pSource);
}

void CSendPath::SendLines(QSocket* pSocket, CStringList& listLines, const void* pSource) {
    while (!listLines.IsEmpty()) {
        SendLine(pSocket, listLines.RemoveHead(), pSource);
    }
}

void CSendPath::SendPong(QSocket* pSocket, const CString& strLine) {
    if (pSocket == nullptr) {
        return;
    }
    if (pSocket->GetSentCount() < m_nPongNumber) {
        return;  // the answer still waiting answers this PING too
    }
    Send(pSocket, strLine);
    m_nPongNumber = pSocket->GetQueuedCount();
}

void CSendPath::BeginConnection() {
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
    DropWaiting();
    m_pacer.Reset();
    m_bUnpaced = FALSE;
}

BOOL CSendPath::Welcome(QSocket* pSocket, const CString& strFirstLine) {
    if (m_bWelcomed) {
        return FALSE;
    }
    m_bWelcomed = TRUE;
    SendLine(pSocket, strFirstLine);
    // A window of the pending channel, opened once connected, asked for the same JOIN.
    while (!m_listWaiting.IsEmpty()) {
        const CString strLine = m_listWaiting.RemoveHead();
        if (!(strLine == strFirstLine)) {
            SendLine(pSocket, strLine);
        }
    }
    return TRUE;
}

void CSendPath::Reset() {
    m_listWaiting.RemoveAll();
    BeginConnection();
}

namespace {

// The command word, in any letter case, as the line's first word.
BOOL HasCommandWord(const CString& strLine, const char* pszWord, int nLength) {
    return (strLine.GetLength() == nLength ||
            (strLine.GetLength() > nLength && strLine[nLength] == ' ')) &&
                   strLine.Left(nLength).CompareNoCase(pszWord) == 0
               ? TRUE
               : FALSE;
}

}  // namespace

BOOL CSendPath::IsJoin(const CString& strLine) {
    return HasCommandWord(strLine, "join", 4);
}

BOOL CSendPath::IsQuit(const CString& strLine) {
    return HasCommandWord(strLine, "quit", 4);
}

// Behind the lines that wait, in order; at once when none waits and a token is there.
void CSendPath::Pace(QSocket* pSocket, const CString& strLine, const void* pSource) {
    m_paced.push_back({strLine, pSource});
    SendWaiting(pSocket);
    if (!m_paced.empty() && m_onWaiting) {
        m_onWaiting(pSource);
    }
}

void CSendPath::SendWaiting() {
    SendWaiting(m_socketSource ? m_socketSource() : nullptr);
}

void CSendPath::SendWaiting(QSocket* pSocket) {
    if (pSocket == nullptr) {
        return;
    }
    while (!m_paced.empty() && (m_bUnpaced || m_pacer.Take(AfxGetTickCount64()))) {
        const PacedLine line = m_paced.front();
        m_paced.pop_front();
        Send(pSocket, line.strLine);
        if (m_onWaiting) {
            m_onWaiting(line.pSource);
        }
    }
    ArmTimer();
}

void CSendPath::ArmTimer() {
    if (m_paced.empty()) {
        if (m_pTimer) {
            m_pTimer->Stop();
        }
        return;
    }
    if (!m_pTimer) {
        m_pTimer = std::make_unique<CTimer>([this] { SendWaiting(); });
    }
    // A token is due then; one millisecond more, so the refill has certainly happened.
    const unsigned long long nWait = m_pacer.WaitTime(AfxGetTickCount64());
    m_pTimer->Start(static_cast<UINT>(std::min<unsigned long long>(nWait + 1, 60000)));
}

int CSendPath::CountWaiting() const {
    return static_cast<int>(m_paced.size());
}

int CSendPath::CountWaiting(const void* pSource) const {
    return static_cast<int>(
        std::count_if(m_paced.begin(), m_paced.end(),
                      [pSource](const PacedLine& line) { return line.pSource == pSource; }));
}

void CSendPath::DropWaiting() {
    std::deque<PacedLine> dropped;
    dropped.swap(m_paced);
    if (m_pTimer) {
        m_pTimer->Stop();
    }
    if (!m_onWaiting) {
        return;
    }
    for (size_t i = 0; i < dropped.size(); ++i) {
        const auto first = std::find_if(dropped.begin(), dropped.end(), [&](const PacedLine& l) {
            return l.pSource == dropped[i].pSource;
        });
        if (first - dropped.begin() == static_cast<long>(i)) {
            m_onWaiting(dropped[i].pSource);  // once for each source
        }
    }
}

void CSendPath::Unpace() {
    m_bUnpaced = TRUE;
    SendWaiting();
}

void CSendPath::ForgetSource(const void* pSource) {
    for (PacedLine& line : m_paced) {
        if (line.pSource == pSource) {
            line.pSource = nullptr;
        }
    }
}

void CSendPath::SetSocketSource(std::function<QSocket*()> socketSource) {
    m_socketSource = std::move(socketSource);
}

void CSendPath::SetWaitingHandler(std::function<void(const void* pSource)> handler) {
    m_onWaiting = std::move(handler);
}

void CSendPath::SetPaceInterval(unsigned long long nIntervalMs) {
    m_pacer.SetInterval(nIntervalMs);
    SendWaiting();
}

void CSendPath::Send(QSocket* pSocket, const CString& strLine) {
    pSocket->SendString(strLine + "\r\n");
}
