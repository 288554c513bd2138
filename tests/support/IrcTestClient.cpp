#include "tests/support/IrcTestClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "tests/harness/ModalDriver.h"

IrcTestClient::~IrcTestClient() {
    Close();
}

bool IrcTestClient::Connect(int nPort) {
    Close();
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    if (m_fd < 0) {
        return false;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(nPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        Close();
        return false;
    }
    fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_bClosed = false;
    return true;
}

bool IrcTestClient::Register(const std::string& strNick, int nTimeoutMs) {
    Send("NICK " + strNick);
    Send("USER script 0 * :Scripted Client");
    return !WaitForLine(" 001 " + strNick + " ", nTimeoutMs).empty();
}

bool IrcTestClient::Join(const std::string& strChannel, int nTimeoutMs) {
    Send("JOIN " + strChannel);
    return !WaitForLine(" 366 ", nTimeoutMs).empty();
}

void IrcTestClient::Send(const std::string& strLine) {
    if (m_fd < 0) {
        return;
    }
    const std::string strData = strLine + "\r\n";
    size_t nSent = 0;
    while (nSent < strData.size()) {
        const ssize_t n = send(m_fd, strData.data() + nSent, strData.size() - nSent, MSG_NOSIGNAL);
        if (n > 0) {
            nSent += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd pfd{m_fd, POLLOUT, 0};
            poll(&pfd, 1, 100);
        } else {
            return;
        }
    }
}

void IrcTestClient::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
}

void IrcTestClient::Poll() {
    if (m_fd < 0 || m_bClosed) {
        return;
    }
    pollfd pfd{m_fd, POLLIN, 0};
    if (poll(&pfd, 1, 1) <= 0) {
        return;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            m_strBuffer.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            m_bClosed = true;
        }
        break;
    }
    TakeLines();
}

void IrcTestClient::TakeLines() {
    size_t nEnd;
    while ((nEnd = m_strBuffer.find('\n')) != std::string::npos) {
        std::string strLine = m_strBuffer.substr(0, nEnd);
        m_strBuffer.erase(0, nEnd + 1);
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        if (strLine.rfind("PING", 0) == 0) {
            Send("PONG" + strLine.substr(4));
        }
        m_lines.push_back(strLine);
    }
}

std::string IrcTestClient::WaitForLine(const std::string& strNeedle, int nTimeoutMs) {
    std::string strFound;
    ModalDriver::WaitFor(
        [&] {
            Poll();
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
            return false;
        },
        nMs);
}

bool IrcTestClient::WaitForClose(int nTimeoutMs) {
    return ModalDriver::WaitFor(
        [&] {
            Poll();
            return m_bClosed;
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
