#include "tests/harness/FloodServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <random>

FloodServer::~FloodServer() {
    Finish();
    if (m_listenFd >= 0) {
        close(m_listenFd);
    }
}

bool FloodServer::Listen() {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int nPort = std::uniform_int_distribution<int>(10000, 32766)(random);
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(nPort));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && listen(fd, 1) == 0) {
            m_listenFd = fd;
            m_nPort = nPort;
            return true;
        }
        close(fd);
    }
    return false;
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

bool FloodServer::SendAll(int fd, const std::string& strData) {
    size_t nSent = 0;
    while (nSent < strData.size()) {
        const ssize_t n = send(fd, strData.data() + nSent, strData.size() - nSent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        nSent += static_cast<size_t>(n);
    }
    return true;
}

bool FloodServer::WaitForLineContaining(int fd, std::string& strBuffer,
                                        const std::string& strNeedle) {
    for (;;) {
        if (strBuffer.find(strNeedle) != std::string::npos) {
            strBuffer.clear();
            return true;
        }
        pollfd pfd{fd, POLLIN, 0};
        if (poll(&pfd, 1, 60000) <= 0) {
            return false;
        }
        char chunk[4096];
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        strBuffer.append(chunk, static_cast<size_t>(n));
    }
}

void FloodServer::Serve(int nLines, std::vector<std::string> channels) {
    pollfd pfd{m_listenFd, POLLIN, 0};
    const int fd = poll(&pfd, 1, 60000) > 0 ? accept(m_listenFd, nullptr, nullptr) : -1;
    std::string strBuffer;
    // The client joins once welcomed.
    const bool bRegistered = fd >= 0 && WaitForLineContaining(fd, strBuffer, "Vabex User\r\n") &&
                             SendAll(fd, ":flood.example 001 bench :Welcome\r\n");
    if (!bRegistered || !WaitForLineContaining(fd, strBuffer, "JOIN " + channels.back())) {
        if (fd >= 0) {
            close(fd);
        }
        m_bDone = true;
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string strBatch;
    for (int i = 0; i < nLines; ++i) {
        const std::string strNumber = std::to_string(i);
        strBatch += ":user" + strNumber + "!u" + strNumber + "@host.example PRIVMSG " +
                    channels[static_cast<size_t>(i) % channels.size()] + " :flood line " +
                    strNumber + " with some ordinary chat text\r\n";
        if (strBatch.size() > 65536 && !SendAll(fd, strBatch)) {
            break;
        }
        if (strBatch.size() > 65536) {
            strBatch.clear();
        }
    }
    strBatch += "PING :flood.example\r\n";
    if (SendAll(fd, strBatch) && WaitForLineContaining(fd, strBuffer, "PONG")) {
        m_dSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(fd);
    m_bDone = true;
}
