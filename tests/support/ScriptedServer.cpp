#include "tests/support/ScriptedServer.h"

#include "tests/harness/ModalDriver.h"

void ScriptedServer::Send(const std::string& strLine) {
    m_peer.SendAll(strLine + "\r\n");
}

bool ScriptedServer::ServeUntil(const std::function<bool()>& pred, int nTimeoutMs) {
    return ModalDriver::WaitFor(
        [&] {
            Poll();
            return pred();
        },
        nTimeoutMs);
}

void ScriptedServer::Serve(int nMs) {
    ServeUntil([] { return false; }, nMs);
}

void ScriptedServer::Poll() {
    if (!m_peer.IsOpen()) {
        m_peer = m_listener.Accept(0);
        if (!m_peer.IsOpen()) {
            return;
        }
    }
    m_strBuffer += m_peer.ReadAvailable();
    size_t nEnd;
    while ((nEnd = m_strBuffer.find('\n')) != std::string::npos) {
        std::string strLine = m_strBuffer.substr(0, nEnd);
        m_strBuffer.erase(0, nEnd + 1);
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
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
