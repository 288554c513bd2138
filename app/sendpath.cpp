/*
 * Sorts each command line by its first word and the state of the connection, then sends it, holds
 * it for the welcome or queues it for a token. SendLine makes that choice; Welcome moves the held
 * lines into the paced queue, and SendWaiting empties that queue as the pacer gives tokens, with a
 * timer calling it again while lines remain. The timer and Unpace get their socket from
 * m_socketSource, so it must be set for them to send anything.
 */
#include "app/sendpath.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/linesplitter.h"
#include "framework/base/AfxClock.h"
#include "framework/ui/CTimer.h"
#include "net/socket.h"

namespace {

// The kind decides whether a line waits for the welcome, bPaced whether it waits for a token. They
// are separate because PING needs the first wait without the second.
struct CommandKind {
    const char* pszWord;
    CSendPath::LineKind kind;
    bool bPaced;  // takes a token after the welcome
};

// The commands that go out before the welcome, and the client's own PING (the check of a silent
// link), which waits for the welcome like any ordinary line but never for a token; every other
// command is ordinary and paced.
const CommandKind kCommandKinds[] = {
    {"NICK", CSendPath::LineKind::kRegistration, true},
    {"USER", CSendPath::LineKind::kRegistration, true},
    {"PASS", CSendPath::LineKind::kRegistration, true},
    {"CAP", CSendPath::LineKind::kRegistration, true},
    {"AUTHENTICATE", CSendPath::LineKind::kRegistration, true},
    {"PONG", CSendPath::LineKind::kKeeping, false},
    {"QUIT", CSendPath::LineKind::kKeeping, false},
    {"PING", CSendPath::LineKind::kOrdinary, false},
};

// The table's entry for the line's first word, in any letter case; null for other commands.
const CommandKind* FindCommand(const CString& strLine) {
    // A line that starts with a blank gives an empty word, which matches no entry, so it counts as
    // ordinary.
    const CString strWord = strLine.SpanExcluding(" ");
    for (const CommandKind& entry : kCommandKinds) {
        if (strWord.CompareNoCase(entry.pszWord) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

unsigned long long IntervalFromEnvironment() {
    const char* pszValue = std::getenv("TOLMAVEN_SEND_INTERVAL_MS");
    // An unset or empty variable gives the default, and so does text after the number: "500" gives
    // 500, "500ms" the default.
    if (pszValue == nullptr || *pszValue == '\0') {
        return CSendPacer::kIntervalMs;
    }
    char* pEnd = nullptr;
    const unsigned long long nValue = std::strtoull(pszValue, &pEnd, 10);
    return *pEnd == '\0' ? nValue : CSendPacer::kIntervalMs;
}

}  // namespace

CSendPath::CSendPath() : m_listAhead(10), m_listWaiting(10), m_pacer(IntervalFromEnvironment()) {}

CSendPath::~CSendPath() = default;

CSendPath::LineKind CSendPath::Classify(const CString& strLine) {
    const CommandKind* pEntry = FindCommand(strLine);
    return pEntry != nullptr ? pEntry->kind : LineKind::kOrdinary;
}

CString CSendPath::OneLine(const CString& strLine) {
    // The length is given because the set itself holds a NUL, at which the view would otherwise
    // end.
    constexpr std::string_view kLineEnds("\r\n\0", 3);
    const size_t nEnd = strLine.view().find_first_of(kLineEnds);
    return nEnd == std::string_view::npos ? strLine : strLine.Left(static_cast<int>(nEnd));
}

BOOL CSendPath::SendLine(QSocket* pSocket, const CString& strLine, const void* pSource) {
    if (!CanSend(pSocket)) {
        return FALSE;
    }
    const CString strOne = OneLine(strLine);
    // An empty line counts as taken, since FALSE tells the sender that the connection takes
    // nothing.
    if (strOne.IsEmpty()) {
        return TRUE;
    }
    const CommandKind* pEntry = FindCommand(strOne);
    if (!GoesOutNow(pEntry != nullptr ? pEntry->kind : LineKind::kOrdinary)) {
        m_listWaiting.AddTail(strOne);
        return TRUE;
    }
    // Registration before the welcome, and the unpaced commands, never wait for a token.
    if (!m_bWelcomed || (pEntry != nullptr && !pEntry->bPaced)) {
        Send(pSocket, strOne);
        return TRUE;
    }
    Pace(pSocket, strOne, pSource);
    return TRUE;
}

BOOL CSendPath::SendLines(QSocket* pSocket, CStringList& listLines, const void* pSource) {
    BOOL bAllTaken = TRUE;
    while (!listLines.IsEmpty()) {
        // SendLine stands left of && so that it runs even after a refusal; the other way round,
        // RemoveHead would be skipped too and the loop would never end.
        bAllTaken = SendLine(pSocket, listLines.RemoveHead(), pSource) && bAllTaken;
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
    return pSocket != nullptr && !m_bClosed && pSocket->GetStatus() != BROKEN;
}

BOOL CSendPath::IsConnected(const QSocket* pSocket) const {
    return CanSend(pSocket) && pSocket->GetStatus() == CONNECTED;
}

BOOL CSendPath::IsTooLong(const CString& strLine) {
    return OneLine(strLine).GetLength() > CLineSplitter::kMaxLine;
}

void CSendPath::SendPong(QSocket* pSocket, const CString& strLine) {
    if (!CanSend(pSocket)) {
        return;
    }
    // m_nPongNumber is the queued count just after the last answer: if that was 7 and 5 strings
    // have been sent, the answer still waits. At 0 none does.
    if (pSocket->GetSentCount() < m_nPongNumber) {
        return;  // the answer still waiting answers this PING too
    }
    const CString strOne = OneLine(strLine);
    if (strOne.IsEmpty()) {
        return;
    }
    // Goes straight to the socket, past the welcome and the pacer, so the queued count read next
    // is this answer's place.
    Send(pSocket, strOne);
    m_nPongNumber = pSocket->GetQueuedCount();
}

void CSendPath::BeginConnection() {
    if (m_bEstablished) {
        DropHeld();  // they waited for a connection that has gone
    }
    m_bEstablished = TRUE;
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
    ResetPace();
}

BOOL CSendPath::Welcome(QSocket* pSocket) {
    if (m_bWelcomed || pSocket == nullptr) {
        return FALSE;
    }
    m_bWelcomed = TRUE;
    // Held lines take tokens like others: with 8 held and a full bucket of 5, five go out now and
    // three stay in m_paced.
    while (!m_listAhead.IsEmpty()) {
        Pace(pSocket, m_listAhead.RemoveHead(), nullptr);
    }
    while (!m_listWaiting.IsEmpty()) {
        Pace(pSocket, m_listWaiting.RemoveHead(), nullptr);
    }
    return TRUE;
}

void CSendPath::Reset() {
    DropHeld();
    m_bClosed = FALSE;
    m_bEstablished = FALSE;
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
    ResetPace();
}

void CSendPath::Close() {
    DropHeld();
    DropWaiting();
    // CanSend tests this flag, so SendLine, SendAhead and SendPong take nothing more, whatever the
    // state of the socket.
    m_bClosed = TRUE;
}

void CSendPath::ResetPace() {
    DropWaiting();
    m_pacer.Reset();
    m_bUnpaced = FALSE;
}

void CSendPath::DropHeld() {
    m_listAhead.RemoveAll();
    m_listWaiting.RemoveAll();
}

BOOL CSendPath::GoesOutNow(LineKind kind) const {
    return m_bWelcomed || kind != LineKind::kOrdinary;
}

void CSendPath::Send(QSocket* pSocket, const CString& strLine) {
    pSocket->SendString(strLine + "\r\n");
}

// Behind the lines that wait, in order; at once when none waits and a token is there.
void CSendPath::Pace(QSocket* pSocket, const CString& strLine, const void* pSource) {
    m_paced.push_back({strLine, pSource});
    SendWaiting(pSocket);
    // Reports a line left in the queue; if the queue is empty, SendWaiting has already reported
    // the line as it went out.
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
    // The queue is tested first, so that no token is spent without a line to send; m_bUnpaced lets
    // a line pass without taking one.
    while (!m_paced.empty() && (m_bUnpaced || m_pacer.Take(AfxGetTickCount64()))) {
        // Copied and removed before it is sent and reported, so that the handler reads the lowered
        // count and may change m_paced without touching this line.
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
    // A wait of 1500 ms sets 1501. With an interval beyond the 60000 ms cap the timer wakes early,
    // finds no token and is set again.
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
    // Emptied before the handler runs, so that CountWaiting already gives it the count after the
    // drop, and a line it adds goes into the fresh queue, not the one being walked.
    dropped.swap(m_paced);
    if (m_pTimer) {
        m_pTimer->Stop();
    }
    if (!m_onWaiting) {
        return;
    }
    std::vector<const void*> sources;  // each once
    for (const PacedLine& line : dropped) {
        if (std::find(sources.begin(), sources.end(), line.pSource) == sources.end()) {
            sources.push_back(line.pSource);
        }
    }
    for (const void* pSource : sources) {
        m_onWaiting(pSource);
    }
}

void CSendPath::Unpace() {
    m_bUnpaced = TRUE;
    // The flag only lifts the limit; this call sends what already waits.
    SendWaiting();
}

void CSendPath::ForgetSource(const void* pSource) {
    // Clearing the pointer keeps the handler from being called later with a source that is gone,
    // while the order and the total count stay the same.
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
    // SetInterval has filled the bucket, so up to 5 waiting lines go at once, or all of them at 0,
    // and the timer follows the new interval.
    SendWaiting();
}
