#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "app/sendpath.h"
#include "framework/base/AfxClock.h"
#include "fuzz/FuzzTargets.h"
#include "net/socket.h"
#include "tests/harness/LoopbackListener.h"
#include "tests/harness/ModalDriver.h"

namespace {

constexpr std::size_t kMaxPiece = 600;
constexpr std::size_t kMaxBigBytes = 1 << 20;  // per input, for a connection that fills up
constexpr int kSmallBuffer = 4096;

// Command words of every kind; PONG goes through SendPong only, where its rule is checked.
const char* const kWords[] = {"JOIN", "PART", "PRIVMSG", "MODE",         "NICK",
                              "USER", "PASS", "CAP",     "AUTHENTICATE", "QUIT",
                              "join", "Part", "nick",    "TOPIC",        "NOTICE"};

// The client's socket, connected once to a peer on loopback whose small buffers fill soon.
struct Connection {
    LoopbackListener listener{kSmallBuffer};
    std::unique_ptr<QSocket> socket;
    LoopbackPeer peer;
};

Connection& TheConnection() {
    static Connection* connection = [] {
        auto* c = new Connection;
        c->socket = std::make_unique<QSocket>(TRUE);
        FuzzCheck(c->socket->Connect("127.0.0.1", c->listener.Port()) != FALSE, "connect");
        c->peer = c->listener.Accept();
        FuzzCheck(ModalDriver::WaitFor([c] { return c->socket->GetStatus() == CONNECTED; }),
                  "the loopback connection is established");
        const int size = kSmallBuffer;
        c->socket->SetSockOpt(SO_SNDBUF, &size, sizeof size);
        return c;
    }();
    return *connection;
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Lets the socket send what it queued and, while the peer reads, takes what arrived.
void Pump(Connection& c, bool bReading, std::string& received) {
    QCoreApplication::processEvents();
    if (bReading) {
        received += c.peer.ReadAvailable();
    }
}

// Everything the client queued reaches the peer: a mark queued after it arrives last, since
// the connection keeps order. The mark is not part of what was received.
void Drain(Connection& c, std::string& received) {
    static unsigned marks = 0;
    const std::string mark = "DRAIN-MARK " + std::to_string(++marks) + "\r\n";
    c.socket->SendString(CString(mark));
    const unsigned long long deadline = AfxGetTickCount64() + 10000;
    while (!EndsWith(received, mark) && AfxGetTickCount64() < deadline) {
        c.peer.WaitReadable(1);
        Pump(c, true, received);
    }
    FuzzCheck(EndsWith(received, mark), "what was queued reaches the peer while it reads");
    received.resize(received.size() - mark.size());
}

int WaitingPongs(const QSocket& socket) {
    int pongs = 0;
    for (int i = 0; i < socket.m_lstSend.GetCount(); ++i) {
        pongs += socket.m_lstSend.GetAt(i).Left(6) == "PONG :" ? 1 : 0;
    }
    return pongs;
}

// The lines that reached the peer, without the PONGs.
std::string WithoutPongs(const std::string& received) {
    std::string out;
    for (std::size_t start = 0; start < received.size();) {
        std::size_t end = received.find("\r\n", start);
        end = end == std::string::npos ? received.size() : end + 2;
        if (received.compare(start, 6, "PONG :") != 0) {
            out.append(received, start, end - start);
        }
        start = end;
    }
    return out;
}

// What the send path must do, written plainly: before the welcome only registration and
// connection-keeping lines go out; the rest waits and goes out in order at the welcome, the
// connection's own JOINs (handed ahead) first; once closed nothing is taken until a reset.
struct Expected {
    bool bWelcomed = false;
    bool bEstablished = false;
    bool bClosed = false;
    std::vector<std::string> ahead;
    std::vector<std::string> waiting;
    std::string sent;

    // Whether the line goes out now.
    bool Line(const CString& strLine) {
        const CString one = CSendPath::OneLine(strLine);
        if (bClosed || one.IsEmpty()) {
            return false;
        }
        if (!bWelcomed && CSendPath::Classify(one) == CSendPath::LineKind::kOrdinary) {
            waiting.push_back(one.str() + "\r\n");
            return false;
        }
        sent += one.str() + "\r\n";
        return true;
    }
    bool Ahead(const CString& strLine) {
        if (bWelcomed || bClosed) {
            return Line(strLine);
        }
        const CString one = CSendPath::OneLine(strLine);
        if (!one.IsEmpty()) {
            ahead.push_back(one.str() + "\r\n");
        }
        return false;
    }
    void Drop() {
        ahead.clear();
        waiting.clear();
    }
    void Connected() {
        if (bEstablished) {
            Drop();
        }
        bEstablished = true;
        bWelcomed = false;
    }
    void Welcome() {
        if (!bWelcomed) {
            for (const std::string& line : ahead) {
                sent += line;
            }
            for (const std::string& line : waiting) {
                sent += line;
            }
            Drop();
        }
        bWelcomed = true;
    }
    void Close() {
        Drop();
        bClosed = true;
    }
    void Reset() {
        Drop();
        bClosed = bEstablished = bWelcomed = false;
    }
    int Waiting() const { return static_cast<int>(ahead.size() + waiting.size()); }
};

void SendLine(Connection& c, CSendPath& path, Expected& expected, const CString& strLine,
              bool bAhead = false) {
    const unsigned long long queued = c.socket->GetQueuedCount();
    const BOOL taken =
        bAhead ? path.SendAhead(c.socket.get(), strLine) : path.SendLine(c.socket.get(), strLine);
    FuzzCheck((taken != FALSE) == !expected.bClosed, "a closed path takes nothing");
    const bool now = bAhead ? expected.Ahead(strLine) : expected.Line(strLine);
    FuzzCheck(c.socket->GetQueuedCount() == queued + (now ? 1 : 0),
              "only registration and keeping lines go out before the welcome");
}

}  // namespace

void FuzzSendPath(FuzzInput& input) {
    Connection& c = TheConnection();
    std::string received;
    Drain(c, received);  // what an earlier input left
    received.clear();
    CSendPath path;
    path.SetPaceInterval(0);  // the pace has rules and tests of its own; here lines go at once
    Expected expected;
    bool reading = true;
    std::size_t big = 0;
    while (!input.IsEmpty()) {
        switch (input.Byte() % 11) {
            case 0:
            case 1: {
                const char* word = kWords[input.Byte() % std::size(kWords)];
                SendLine(c, path, expected, CString(word + (" " + input.Bytes(kMaxPiece))));
                break;
            }
            case 2:
                path.SendPong(c.socket.get(), CString("PONG :" + input.Bytes(kMaxPiece)));
                FuzzCheck(WaitingPongs(*c.socket) <= 1, "at most one PONG waits");
                break;
            case 3:
                // A new connection starts with an empty queue: what the earlier one queued
                // reaches the peer first.
                Drain(c, received);
                FuzzCheck(WithoutPongs(received) == expected.sent,
                          "the earlier connection's lines");
                received.clear();
                expected.sent.clear();
                path.BeginConnection();
                expected.Connected();
                break;
            case 4:
                FuzzCheck((path.Welcome(c.socket.get()) != FALSE) == !expected.bWelcomed,
                          "only the first welcome sends what waited");
                expected.Welcome();
                FuzzCheck(path.GetWaitingCount() == 0, "nothing waits after the welcome");
                break;
            case 5:
                reading = !reading;
                break;
            case 6: {
                const std::size_t n =
                    std::min<std::size_t>(input.Number(65535) * 4, kMaxBigBytes - big);
                big += n;
                // A registration line goes out before the welcome too, so the connection
                // can fill whatever the welcome.
                const char* head = input.Byte() % 2 == 0 ? "PRIVMSG #big :" : "USER big 0 * :";
                SendLine(c, path, expected, CString(head + std::string(n, 'b')));
                break;
            }
            case 7: {
                const char* word = kWords[input.Byte() % std::size(kWords)];
                SendLine(c, path, expected, CString(word + (" " + input.Bytes(kMaxPiece))), true);
                break;
            }
            case 8:
                path.Close();
                expected.Close();
                break;
            case 9:
                // A new session connects anew too.
                Drain(c, received);
                FuzzCheck(WithoutPongs(received) == expected.sent, "the earlier session's lines");
                received.clear();
                expected.sent.clear();
                path.Reset();
                expected.Reset();
                break;
            default:
                break;
        }
        FuzzCheck(path.GetWaitingCount() == expected.Waiting(),
                  "the lines that wait for the welcome");
        Pump(c, reading, received);
    }
    Drain(c, received);
    FuzzCheck(WithoutPongs(received) == expected.sent,
              "each line reaches the server once, in order, none before its welcome");
}
