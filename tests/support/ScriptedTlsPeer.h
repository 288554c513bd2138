// The server's end of a TLS connection for scripted servers (OpenSSL) that never waits: the
// handshake and the reads go on bit by bit while the client under test runs on the same event
// loop.
#pragma once

#include <string>
#include <vector>

#include "tests/harness/LoopbackPeer.h"

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

class ScriptedTlsPeer {
public:
    ScriptedTlsPeer() = default;
    ~ScriptedTlsPeer();
    ScriptedTlsPeer(const ScriptedTlsPeer&) = delete;
    ScriptedTlsPeer& operator=(const ScriptedTlsPeer&) = delete;

    // Takes over an accepted connection, serving the certificate and key (PEM files).
    bool Start(LoopbackPeer peer, const std::string& strCertFile, const std::string& strKeyFile,
               std::string& error);
    bool IsOpen() const { return m_pSsl != nullptr; }
    // Goes on with the handshake as far as the bytes that came allow; true once it is done.
    bool Handshake();
    // Sends every byte; false when the connection failed or the client did not read in time.
    bool SendAll(const std::string& strBytes, int nTimeoutMs = 5000);
    // The complete lines that have arrived, without their line ends.
    std::vector<std::string> ReadLines();

    // Ends the connection.
    void Close();

private:
    LoopbackPeer m_peer;
    SSL_CTX* m_pContext = nullptr;
    SSL* m_pSsl = nullptr;
    bool m_bReady = false;
    std::string m_strPending;
};
