/*
 * Runs the server side of a TLS connection over a non-blocking socket. Start loads the certificate
 * and binds the socket to an SSL object; SendAll and ReadLines both push the handshake on first,
 * so they can be called before it is complete. Decrypted bytes collect in m_strPending until a
 * line end arrives.
 */
#include "tests/support/ScriptedTlsPeer.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <chrono>

ScriptedTlsPeer::~ScriptedTlsPeer() {
    Close();
}

void ScriptedTlsPeer::Close() {
    if (m_pSsl != nullptr) {
        // SSL_free leaves the descriptor open, because SSL_set_fd does not hand over ownership;
        // m_peer closes it below.
        SSL_free(m_pSsl);
        m_pSsl = nullptr;
    }
    if (m_pContext != nullptr) {
        SSL_CTX_free(m_pContext);
        m_pContext = nullptr;
    }
    m_bReady = false;
    m_peer = LoopbackPeer();
}

bool ScriptedTlsPeer::Start(LoopbackPeer peer, const std::string& strCertFile,
                            const std::string& strKeyFile, std::string& error) {
    Close();
    m_peer = std::move(peer);
    m_pContext = SSL_CTX_new(TLS_server_method());
    if (m_pContext == nullptr ||
        SSL_CTX_use_certificate_chain_file(m_pContext, strCertFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(m_pContext, strKeyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        error = "cannot load the server certificate " + strCertFile;
        Close();
        return false;
    }
    // On a blocking socket the handshake and SSL_read would wait for the client, which runs on
    // this same thread's event loop.
    fcntl(m_peer.Fd(), F_SETFL, fcntl(m_peer.Fd(), F_GETFL) | O_NONBLOCK);
    m_pSsl = SSL_new(m_pContext);
    SSL_set_fd(m_pSsl, m_peer.Fd());
    SSL_set_accept_state(m_pSsl);
    return true;
}

bool ScriptedTlsPeer::Handshake() {
    if (m_pSsl == nullptr) {
        return false;
    }
    if (!m_bReady) {
        ERR_clear_error();
        m_bReady = SSL_do_handshake(m_pSsl) == 1;
    }
    return m_bReady;
}

bool ScriptedTlsPeer::SendAll(const std::string& strBytes, int nTimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    size_t nSent = 0;
    while (Handshake() && nSent < strBytes.size()) {
        // SSL_get_error also looks at the thread's error queue, so an old entry left there would
        // make a mere "try again" look like a failure.
        ERR_clear_error();
        const int r =
            SSL_write(m_pSsl, strBytes.data() + nSent, static_cast<int>(strBytes.size() - nSent));
        if (r > 0) {
            nSent += static_cast<size_t>(r);
            continue;
        }
        const int nError = SSL_get_error(m_pSsl, r);
        if ((nError != SSL_ERROR_WANT_WRITE && nError != SSL_ERROR_WANT_READ) ||
            std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // TLS may have to read before it can write, so the poll waits for the direction OpenSSL
        // asked for. The next round repeats SSL_write with the same pointer and length, as OpenSSL
        // requires, since nSent has not moved.
        pollfd p{m_peer.Fd(), static_cast<short>(nError == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN),
                 0};
        ::poll(&p, 1, 10);
    }
    return nSent == strBytes.size();
}

std::vector<std::string> ScriptedTlsPeer::ReadLines() {
    std::vector<std::string> lines;
    if (!Handshake()) {
        return lines;
    }
    char buffer[16384];
    for (;;) {
        ERR_clear_error();
        const int r = SSL_read(m_pSsl, buffer, sizeof buffer);
        // Covers both no more data for now and a closed or failed connection; the lines read so
        // far are returned either way.
        if (r <= 0) {
            break;
        }
        m_strPending.append(buffer, static_cast<size_t>(r));
    }
    // Only text up to a line feed is handed out. From "NICK a\r\nUS" the caller gets "NICK a", and
    // "US" stays in m_strPending until the next read completes it.
    size_t nEnd = 0;
    while ((nEnd = m_strPending.find('\n')) != std::string::npos) {
        std::string strLine = m_strPending.substr(0, nEnd);
        if (!strLine.empty() && strLine.back() == '\r') {
            strLine.pop_back();
        }
        lines.push_back(strLine);
        m_strPending.erase(0, nEnd + 1);
    }
    return lines;
}
