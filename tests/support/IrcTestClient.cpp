/*
 * Speaks just enough IRC to act as a second user. Every wait runs Poll again and again through
 * ModalDriver::WaitFor; Poll answers PINGs and appends each line to m_lines, which the searches
 * then read. m_nMatched marks where the next WaitForLine begins, so successive waits consume the
 * conversation in order.
 */
#include "tests/support/IrcTestClient.h"

#include "tests/harness/ModalDriver.h"

bool IrcTestClient::Connect(int nPort) {
    m_peer = ConnectLoopback(static_cast<unsigned>(nPort));
    return m_peer.IsOpen();
}

bool IrcTestClient::Register(const std::string& strNick, int nTimeoutMs) {
    Send("NICK " + strNick);
    Send("USER script 0 * :Scripted Client");
    // The nick between spaces ties the welcome to this client. A refused nick brings no such line,
    // so the call returns false after the timeout.
    return !WaitForLine(" 001 " + strNick + " ", nTimeoutMs).empty();
}

bool IrcTestClient::Join(const std::string& strChannel, int nTimeoutMs) {
    Send("JOIN " + strChannel);
    return !WaitForLine(" 366 ", nTimeoutMs).empty();
}

void IrcTestClient::Send(const std::string& strLine) {
    if (m_peer.IsOpen()) {
        m_peer.SendAll(strLine + "\r\n");
    }
}

void IrcTestClient::Close() {
    m_peer.Close();
}

void IrcTestClient::Poll() {
    if (!m_peer.IsOpen() || m_peer.SawClose()) {
        return;
    }
    // A short wait for data, so that a test that waits for a line leaves the processor to the
    // server meanwhile.
    m_peer.WaitReadable(1);
    for (std::string& strLine : m_peer.ReadLines()) {
        if (strLine.rfind("PING", 0) == 0) {
            // The rest of the line is sent back unchanged: "PING :abc" is answered with "PONG
            // :abc". Registration depends on this too when the server wants its ping cookie
            // returned first.
            Send("PONG" + strLine.substr(4));
        }
        m_lines.push_back(std::move(strLine));
    }
}

std::string IrcTestClient::WaitForLine(const std::string& strNeedle, int nTimeoutMs) {
    std::string strFound;
    ModalDriver::WaitFor(
        [&] {
            Poll();
            // With five lines received and a match at index 2, m_nMatched becomes 3 and the next
            // wait starts there. On a timeout it stays as it was, so the same lines can still
            // match another needle.
            for (size_t i = m_nMatched; i < m_lines.size(); ++i) {
                if (m_lines[i].find(strNeedle) != std::string::npos) {
                    m_nMatched = i + 1;
                    strFound = m_lines[i];
                    return true;
                }
            }
            return false;
        },
        nTimeoutMs);
    return strFound;
}

bool IrcTestClient::HasLine(const std::string& strNeedle) {
    Poll();
    // Searches from the first line and leaves m_nMatched alone, so it does not disturb later
    // waits.
    for (const std::string& strLine : m_lines) {
        if (strLine.find(strNeedle) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void IrcTestClient::Idle(int nMs) {
    ModalDriver::WaitFor(
        [&] {
            Poll();
            // Never satisfied, so the wait lasts the full nMs.
            return false;
        },
        nMs);
}

bool IrcTestClient::WaitForClose(int nTimeoutMs) {
    return ModalDriver::WaitFor(
        [&] {
            Poll();
            return m_peer.SawClose();
        },
        nTimeoutMs);
}

std::string IrcTestClient::Transcript() const {
    std::string strText;
    for (const std::string& strLine : m_lines) {
        strText += strLine + "\n";
    }
    return strText;
}
