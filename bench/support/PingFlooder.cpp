#include "bench/support/PingFlooder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

PingFlooder::PingFlooder() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int nReceiveBuffer = 4096;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &nReceiveBuffer, sizeof nReceiveBuffer);
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sin;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) == 0 && ::listen(fd, 1) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len) == 0) {
        m_fd = fd;
        m_port = ntohs(sin.sin_port);
    } else {
        ::close(fd);
    }
}

PingFlooder::~PingFlooder() {
    Finish();
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void PingFlooder::Start(int nPings, const std::string& strChannel) {
    m_thread = std::thread([this, nPings, strChannel] {
        m_conn = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (m_conn < 0) {
            return;
        }
        std::string strBatch;
        for (int i = 0; i < nPings; ++i) {
            strBatch += "PING :flood.example-" + std::to_string(i) + "\r\n";
            if (i + 1 == nPings) {
                strBatch += ":flood!u@flood.example PRIVMSG " + strChannel + " :done\r\n";
            } else if (strBatch.size() < 64 * 1024) {
                continue;
            }
            size_t nSent = 0;
            while (nSent < strBatch.size()) {
                const ssize_t n =
                    ::send(m_conn, strBatch.data() + nSent, strBatch.size() - nSent, MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    return;
                }
                nSent += static_cast<size_t>(n);
            }
            strBatch.clear();
        }
        ::shutdown(m_conn, SHUT_WR);
    });
}

void PingFlooder::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_conn >= 0) {
        ::close(m_conn);
        m_conn = -1;
    }
}
