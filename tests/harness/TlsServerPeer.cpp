/*
 * Wraps an accepted connection in an OpenSSL server session whose handshake, reads and writes go
 * through Retry, which polls the non-blocking socket for the direction OpenSSL asks for. ReadUntil
 * gathers text in m_strReceived, while ReadSome and WaitForClose bypass it, so bytes taken by one
 * are not seen by the others.
 */
#include "tests/harness/TlsServerPeer.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>

TlsServerPeer::TlsServerPeer(LoopbackPeer peer, const std::string& strCertFile,
                             const std::string& strKeyFile, int nMaxVersion)
    : m_peer(std::move(peer)) {
    m_ctx = SSL_CTX_new(TLS_server_method());
    if (nMaxVersion != 0) {
        // Old protocols need the lowest security level to be offered at all.
        SSL_CTX_set_security_level(m_ctx, 0);
        SSL_CTX_set_min_proto_version(m_ctx, 0);
        SSL_CTX_set_max_proto_version(m_ctx, nMaxVersion);
    }
    SSL_CTX_use_certificate_chain_file(m_ctx, strCertFile.c_str());
    SSL_CTX_use_PrivateKey_file(m_ctx, strKeyFile.c_str(), SSL_FILETYPE_PEM);
    SSL_CTX_set_mode(m_ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    m_ssl = SSL_new(m_ctx);
    if (m_peer.IsOpen()) {
        ::fcntl(m_peer.Fd(), F_SETFL, ::fcntl(m_peer.Fd(), F_GETFL) | O_NONBLOCK);
        SSL_set_fd(m_ssl, m_peer.Fd());
    }
    SSL_set_accept_state(m_ssl);
}

TlsServerPeer::~TlsServerPeer() {
    // The session goes before its context; SSL_set_fd leaves the descriptor with its owner, so
    // m_peer still has it to close afterwards.
    SSL_free(m_ssl);
    SSL_CTX_free(m_ctx);
}

template <class Op>
int TlsServerPeer::Retry(Op op, int nTimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (m_peer.IsOpen()) {
        // SSL_get_error also looks at the thread's error queue, so a stale entry could make a mere
        // wait look like a failure.
        ERR_clear_error();
        const int r = op();
        if (r > 0) {
            return r;
        }
        const int nError = SSL_get_error(m_ssl, r);
        short events = 0;
        if (nError == SSL_ERROR_WANT_READ) {
            events = POLLIN;
        } else if (nError == SSL_ERROR_WANT_WRITE) {
            events = POLLOUT;
        } else {
            return r;
        }
        // Tested after op has run, so even a limit of 0 allows one attempt; the short poll below
        // brings the loop back here about every 10 ms.
        if (std::chrono::steady_clock::now() > deadline) {
            return -1;
        }
        pollfd p{m_peer.Fd(), events, 0};
        ::poll(&p, 1, 10);
    }
    return -1;
}

bool TlsServerPeer::Handshake(int nTimeoutMs) {
    return Retry([this] { return SSL_do_handshake(m_ssl); }, nTimeoutMs) > 0;
}

bool TlsServerPeer::SendAll(std::string_view bytes, int nTimeoutMs) {
    size_t nSent = 0;
    while (nSent < bytes.size()) {
        const int n = static_cast<int>(bytes.size() - nSent);
        // With partial writes enabled a call may take only one record: 40000 bytes can go as
        // 16384, 16384 and 7232. Each of these calls gets the full nTimeoutMs anew.
        const int r = Retry([&] { return SSL_write(m_ssl, bytes.data() + nSent, n); }, nTimeoutMs);
        if (r <= 0) {
            return false;
        }
        nSent += static_cast<size_t>(r);
    }
    return true;
}

std::string TlsServerPeer::ReadUntil(const std::string& strNeedle, int nTimeoutMs) {
    char buffer[4096];
    // Nothing is removed from m_strReceived, so a needle that came earlier matches at once,
    // without reading.
    while (m_strReceived.find(strNeedle) == std::string::npos) {
        const int r = Retry([&] { return SSL_read(m_ssl, buffer, sizeof(buffer)); }, nTimeoutMs);
        if (r <= 0) {
            break;
        }
        m_strReceived.append(buffer, static_cast<size_t>(r));
    }
    return m_strReceived;
}

std::string TlsServerPeer::ReadSome(int nTimeoutMs) {
    char buffer[16384];
    const int r = Retry([&] { return SSL_read(m_ssl, buffer, sizeof(buffer)); }, nTimeoutMs);
    if (r <= 0) {
        m_bSawClose = SSL_get_error(m_ssl, r) != SSL_ERROR_NONE;
        return std::string();
    }
    return std::string(buffer, static_cast<size_t>(r));
}

bool TlsServerPeer::WaitForClose(int nTimeoutMs) {
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    for (;;) {
        // Recomputed on every pass, so a client that keeps sending does not restart the time
        // limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) {
            return false;
        }
        const int nLeftMs = static_cast<int>(left.count());
        if (Retry([&] { return SSL_read(m_ssl, buffer, sizeof(buffer)); }, nLeftMs) <= 0) {
            // The read ended: by the client's close, or by the time running out.
            return std::chrono::steady_clock::now() <= deadline;
        }
    }
}

void TlsServerPeer::CloseNotify() {
    ERR_clear_error();
    // A single call sends close_notify without waiting for the client's answer; it has to come
    // before the sending side is shut, or the alert could not go out.
    SSL_shutdown(m_ssl);
    m_peer.ShutdownSend();
}
