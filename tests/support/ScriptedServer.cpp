/*
 * Plays the server for one client at a time, over plain TCP or TLS. ServeUntil calls Poll again
 * and again while the event loop runs; Poll accepts a client if needed, then records each complete
 * line and passes it to the handler, which may answer through Send.
 */
#include "tests/support/ScriptedServer.h"

#include "tests/harness/ModalDriver.h"

void ScriptedServer::UseTls(const std::string& strCertFile, const std::string& strKeyFile) {
    m_bTls = true;
    m_strCertFile = strCertFile;
    m_strKeyFile = strKeyFile;
}

void ScriptedServer::Send(const std::string& strLine) {
    if (m_bTls) {
        m_tls.SendAll(strLine + "\r\n");
    } else {
        m_peer.SendAll(strLine + "\r\n");
    }
}

void ScriptedServer::Close() {
    m_tls.Close();
    m_peer = LoopbackPeer();
}

bool ScriptedServer::ServeUntil(const std::function<bool()>& pred, int nTimeoutMs) {
    return ModalDriver::WaitFor(
        [&] {
            Poll();
            return pred();
        },
        nTimeoutMs);
}

// The client's PONG can only follow what it sent earlier on the same connection, so its arrival
// proves that those lines were read. Poll empties m_strBarrierPong on the match, and that is the
// signal waited for here.
bool ScriptedServer::Barrier(int nTimeoutMs) {
    const std::string strMark = LoopbackPeer::NewMark();
    m_strBarrierPong = "PONG :" + strMark;
    Send("PING :" + strMark);
    return ServeUntil([this] { return m_strBarrierPong.empty(); }, nTimeoutMs);
}

// Accept gets a timeout of 0 because waiting here would stop the event loop that the client needs
// in order to connect.
bool ScriptedServer::Connected() {
    if (m_bTls) {
        if (!m_tls.IsOpen()) {
            LoopbackPeer peer = m_listener.Accept(0);
            std::string error;
            if (!peer.IsOpen() ||
                !m_tls.Start(std::move(peer), m_strCertFile, m_strKeyFile, error)) {
                return false;
            }
        }
        return m_tls.Handshake();
    }
    if (!m_peer.IsOpen()) {
        m_peer = m_listener.Accept(0);
    }
    return m_peer.IsOpen();
}

void ScriptedServer::Poll() {
    if (!Connected()) {
        return;
    }
    // The lines are taken out as a whole before the first handler call, so a handler that calls
    // Close still gets the rest of them.
    for (const std::string& strLine : m_bTls ? m_tls.ReadLines() : m_peer.ReadLines()) {
        if (!m_strBarrierPong.empty() && strLine == m_strBarrierPong) {
            m_strBarrierPong.clear();  // the barrier's own answer is not part of the script
            continue;
        }
        m_received.push_back(strLine);
        if (m_handler) {
            m_handler(strLine);
        }
    }
}

int ScriptedServer::IndexOf(const std::string& strPrefix) const {
    for (size_t i = 0; i < m_received.size(); ++i) {
        if (m_received[i].rfind(strPrefix, 0) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string ScriptedServer::Transcript() const {
    std::string strText;
    for (const std::string& strLine : m_received) {
        strText += strLine + "\n";
    }
    return strText;
}
