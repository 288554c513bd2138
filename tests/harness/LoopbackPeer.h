// One end of a real TCP connection on the loopback address, standing in for the server (or a
// client) of the socket under test. It speaks plain POSIX sockets, kept out of the files that
// include the framework's Windows Sockets names. The reads that wait keep the application's
// event loop running, so that the client on the other end goes on working meanwhile.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
    // when the connection failed or timeoutMs passed. Usable from a helper thread.
    bool SendAll(std::string_view bytes, int timeoutMs = 5000);
    // Stops the sending side: the other end reads the end of the stream.
    void ShutdownSend();

    // Waits (without an event loop) until something can be read or timeoutMs passed.
    bool WaitReadable(int timeoutMs);
    // What has arrived and was not read yet, without waiting.
    std::string ReadAvailable();
    // The complete lines that have arrived, without their CR LF or LF, without waiting; the
    // start of a line stays for the next read.
    std::vector<std::string> ReadLines();
    // Waits until what has arrived holds needle; returns it up to the end of the needle and
    // keeps the rest for the next read. On a timeout, returns all that came.
    std::string ReadUntil(const std::string& needle, int timeoutMs = 10000);

    // Whether the client sent something: sends the PING of a new mark and reads until the
    // client's PONG for it. The connection keeps order, so whatever the client sent before
    // arrives first. Returns what came before the PONG, and a note when the PONG never came.
    std::string Barrier();
    // The same, for a client that hears the server through another path: deliver hands it the
    // PING line (with its CR LF).
    std::string Barrier(const std::function<void(const std::string& ping)>& deliver);
    // A mark that no barrier of this process has used, for servers that send their own.
    static std::string NewMark();

    // True once a read has seen the other side's close (or reset).
    bool SawClose() const { return m_sawClose; }
    void SetReceiveBuffer(int bytes);
    // Closes this end; with bReset the close sends a reset instead of the orderly close.
    void Close(bool bReset = false);

private:
    // Appends what the connection holds to m_pending, without waiting.
    void Receive();
    bool WaitUntil(const std::function<bool()>& done, int timeoutMs);

    int m_fd;
    bool m_sawClose = false;
    std::string m_pending;
};
