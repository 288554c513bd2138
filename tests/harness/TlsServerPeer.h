// The server side of a TLS connection (OpenSSL) over an accepted loopback connection, for
// servers that tests script and benchmarks run on a helper thread. Each call waits (without an
// event loop) until it is done or its time runs out.
#pragma once

#include <string>
#include <string_view>

#include "tests/harness/LoopbackPeer.h"

struct ssl_st;
struct ssl_ctx_st;

class TlsServerPeer {
public:
    // Serves the certificate and key files (PEM); nMaxVersion limits the protocol (0: none,
    // else an OpenSSL version number such as TLS1_1_VERSION).
    TlsServerPeer(LoopbackPeer peer, const std::string& strCertFile, const std::string& strKeyFile,
                  int nMaxVersion = 0);
    ~TlsServerPeer();
    TlsServerPeer(const TlsServerPeer&) = delete;
    TlsServerPeer& operator=(const TlsServerPeer&) = delete;

    bool Handshake(int nTimeoutMs = 10000);
    bool SendAll(std::string_view bytes, int nTimeoutMs = 10000);
    // Reads until what arrived holds needle; returns all that came.
    std::string ReadUntil(const std::string& strNeedle, int nTimeoutMs = 10000);
    // What arrives within nTimeoutMs, at least one byte unless the time ran out or the client
    // closed.
    std::string ReadSome(int nTimeoutMs);
    bool SawClose() const { return m_bSawClose; }
    // Waits until the client has closed its side (close_notify or the end of the stream); false
    // when nTimeoutMs passed first. What arrives meanwhile is read and dropped.
    bool WaitForClose(int nTimeoutMs = 10000);
    // Sends close_notify, then shuts the sending side of the connection.
    void CloseNotify();

private:
    // Runs op until it succeeds, waiting for the handle as OpenSSL asks; op's result or <= 0.
    template <class Op>
    int Retry(Op op, int nTimeoutMs);

    LoopbackPeer m_peer;
    ssl_ctx_st* m_ctx = nullptr;
    ssl_st* m_ssl = nullptr;
    std::string m_strReceived;
    bool m_bSawClose = false;
};
