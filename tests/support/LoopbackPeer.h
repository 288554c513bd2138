// Real TCP peers on the loopback address for socket tests, on plain POSIX sockets (kept out of
// the files that include the framework's Windows Sockets names). Nothing here runs an event
// loop: tests that wait for a peer while the socket under test works call ModalDriver::WaitFor.
#pragma once

#include <string>
#include <vector>

// One end of a TCP connection, non-blocking.
class LoopbackPeer {
public:
    explicit LoopbackPeer(int fd = -1) : m_fd(fd) {}
    ~LoopbackPeer();
    LoopbackPeer(LoopbackPeer&& other) noexcept;
    LoopbackPeer& operator=(LoopbackPeer&& other) noexcept;
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }

    // Sends every byte, waiting (without an event loop) while the connection is full; false
    // when the connection failed or timeoutMs passed.
    bool SendAll(const std::string& bytes, int timeoutMs = 5000);
    // What has arrived so far, without waiting.
    std::string ReadAvailable();
    // True once a read has seen the other side's close.
    bool SawClose() const { return m_sawClose; }
    void SetReceiveBuffer(int bytes);
    // Closes this end; with bReset the close sends a reset instead of the orderly close.
    void Close(bool bReset = false);

private:
    int m_fd;
    bool m_sawClose = false;
};

// A listening socket on 127.0.0.1 with a port of the system's choice.
class LoopbackListener {
public:
    // receiveBuffer > 0 sets SO_RCVBUF, which the accepted connections inherit.
    explicit LoopbackListener(int receiveBuffer = 0);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    unsigned Port() const { return m_port; }
    // Accepts a connection that is waiting or arrives within timeoutMs; a closed peer if none.
    LoopbackPeer Accept(int timeoutMs = 5000);

private:
    int m_fd = -1;
    unsigned m_port = 0;
};

// Connects to 127.0.0.1:port (a blocking connect; loopback completes through the backlog).
LoopbackPeer ConnectLoopback(unsigned port);

// A loopback port on which nothing listens (bound once and released).
unsigned UnusedLoopbackPort();

// Takes every free file descriptor under a lowered limit, so that creating a socket fails.
class DescriptorExhauster {
public:
    DescriptorExhauster();   // lowers the soft limit and fills every free descriptor
    ~DescriptorExhauster();  // frees them and restores the limit
    DescriptorExhauster(const DescriptorExhauster&) = delete;
    DescriptorExhauster& operator=(const DescriptorExhauster&) = delete;
    // Frees the descriptors (so that a message box can work) without restoring the limit.
    void Release();

private:
    unsigned long m_oldLimit = 0;
    std::vector<int> m_fds;
};
