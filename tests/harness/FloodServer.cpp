#include "tests/harness/FloodServer.h"

#include <charconv>
#include <chrono>
#include <string_view>

namespace {

// How long the server waits for the client: to connect, to register, to join, to answer.
constexpr int kWaitMs = 60000;
// How long sending one batch may take; the client reads as fast as it interprets.
constexpr int kSendMs = 600000;
// The flood goes out in batches of about this many bytes.
constexpr size_t kBatchBytes = 65536;

}  // namespace

FloodServer::FloodServer() : m_listener(ListenPort::DialogField) {}

FloodServer::~FloodServer() {
    Finish();
}

void FloodServer::UseTls(const std::string& strCertFile, const std::string& strKeyFile) {
    m_strCertFile = strCertFile;
    m_strKeyFile = strKeyFile;
}

void FloodServer::Start(int nLines, const std::string& strChannel) {
    Start(nLines, std::vector<std::string>{strChannel});
}

void FloodServer::Start(int nLines, const std::vector<std::string>& channels) {
    m_bDone = false;
    m_thread = std::thread(&FloodServer::Serve, this, nLines, channels);
}

void FloodServer::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

// Reads until a line holding the needle came, then forgets what was read. It runs on the server
// thread, so it waits on the connection alone, without the application's event loop.
bool FloodServer::WaitForLineContaining(const std::string& strNeedle) {
    for (;;) {
        if (m_strReceived.find(strNeedle) != std::string::npos) {
            m_strReceived.clear();
            return true;
        }
        if (m_tls != nullptr) {
            const std::string strChunk = m_tls->ReadSome(kWaitMs);
            if (strChunk.empty()) {
                return false;
            }
            m_strReceived += strChunk;
            continue;
        }
        if (!m_peer.WaitReadable(kWaitMs)) {
            return false;
        }
        const std::string strChunk = m_peer.ReadAvailable();
        if (strChunk.empty() && m_peer.SawClose()) {
            return false;
        }
        m_strReceived += strChunk;
    }
}

void FloodServer::Serve(int nLines, std::vector<std::string> channels) {
    m_peer = m_listener.Accept(kWaitMs);
    if (!m_strCertFile.empty() && m_peer.IsOpen()) {
        m_tls = std::make_unique<TlsServerPeer>(std::move(m_peer), m_strCertFile, m_strKeyFile);
        if (!m_tls->Handshake(kWaitMs)) {
            m_tls.reset();
        }
    }
    // The client joins once welcomed.
    if ((m_peer.IsOpen() || m_tls != nullptr) && WaitForLineContaining("Vabex User\r\n") &&
        Send(":flood.example 001 bench :Welcome\r\n") &&
        WaitForLineContaining("JOIN " + channels.back())) {
        Flood(nLines, channels);
    }
    m_tls.reset();
    m_peer.Close();
    m_bDone = true;
}

bool FloodServer::Send(const std::string& strBytes) {
    return m_tls != nullptr ? m_tls->SendAll(strBytes, kSendMs) : m_peer.SendAll(strBytes, kSendMs);
}

void FloodServer::Flood(int nLines, const std::vector<std::string>& channels) {
    const auto start = std::chrono::steady_clock::now();
    std::string strBatch;
    strBatch.reserve(2 * kBatchBytes);
    for (int i = 0; i < nLines; ++i) {
        // Built in place: the server must outpace the fastest client it measures.
        char szNumber[16];
        const std::string_view number(
            szNumber,
            static_cast<size_t>(std::to_chars(szNumber, szNumber + 16, i).ptr - szNumber));
        strBatch.append(":user").append(number).append("!u").append(number);
        strBatch.append("@host.example PRIVMSG ");
        strBatch.append(channels[static_cast<size_t>(i) % channels.size()]);
        strBatch.append(" :flood line ").append(number);
        strBatch.append(" with some ordinary chat text\r\n");
        if (strBatch.size() > kBatchBytes) {
            if (!Send(strBatch)) {
                return;
            }
            strBatch.clear();
        }
    }
    strBatch += "PING :flood.example\r\n";
    if (Send(strBatch) && WaitForLineContaining("PONG")) {
        m_dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}
