#include "framework/net/TlsSession.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cerrno>
#include <cstdio>

namespace {

// A dotted IPv4 address is checked against the certificate's addresses and sent without SNI.
bool IsIpAddress(const std::string& strHost) {
    in_addr address{};
    return inet_pton(AF_INET, strHost.c_str(), &address) == 1;
}

constexpr size_t kReadAheadBytes = 64 * 1024;

// One context per session: the trusted certificates are read from the default places (which
// SSL_CERT_FILE and SSL_CERT_DIR move) when the connection starts.
SSL_CTX* NewContext() {
    SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
    if (ctx == nullptr) {
        return nullptr;
    }
    SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(ctx, SSL_OP_NO_RENEGOTIATION);
    // The check's verdict is read after the handshake, so that the user can be asked.
    SSL_CTX_set_verify(ctx, SSL_VERIFY_NONE, nullptr);
    SSL_CTX_set_mode(ctx, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Records are read from the handle as many at a time as have come, not header and body
    // apart; what is read ahead is delivered from the event loop like any data TLS holds.
    SSL_CTX_set_read_ahead(ctx, 1);
    SSL_CTX_set_default_read_buffer_len(ctx, kReadAheadBytes);
    if (SSL_CTX_set_default_verify_paths(ctx) != 1) {
        ERR_clear_error();  // no trusted store: every certificate then asks
    }
    return ctx;
}

}  // namespace

std::unique_ptr<CTlsSession> CTlsSession::Create(int fd, const std::string& strHost) {
    std::unique_ptr<CTlsSession> session(new CTlsSession);
    session->m_fd = fd;
    session->m_ctx = NewContext();
    if (session->m_ctx == nullptr) {
        return nullptr;
    }
    SSL* ssl = SSL_new(session->m_ctx);
    session->m_ssl = ssl;
    if (ssl == nullptr || SSL_set_fd(ssl, fd) != 1) {
        return nullptr;
    }
    SSL_set_app_data(ssl, session.get());
    SSL_set_info_callback(ssl, &CTlsSession::OnInfo);
    bool bNamed = false;
    if (IsIpAddress(strHost)) {
        bNamed = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), strHost.c_str()) == 1;
    } else {
        bNamed = SSL_set_tlsext_host_name(ssl, strHost.c_str()) == 1 &&
                 SSL_set1_host(ssl, strHost.c_str()) == 1;
    }
    if (!bNamed) {
        return nullptr;
    }
    SSL_set_connect_state(ssl);
    return session;
}

CTlsSession::~CTlsSession() {
    SSL_free(m_ssl);
    SSL_CTX_free(m_ctx);
}

void CTlsSession::OnInfo(const SSL* ssl, int where, int ret) {
    auto* session = static_cast<CTlsSession*>(SSL_get_app_data(ssl));
    if (session != nullptr && (where & SSL_CB_READ_ALERT) == SSL_CB_READ_ALERT) {
        session->m_strAlert = SSL_alert_desc_string_long(ret);
    }
}

CTlsSession::Step CTlsSession::Handshake() {
    ERR_clear_error();
    const int r = SSL_do_handshake(m_ssl);
    if (r == 1) {
        return STEP_DONE;
    }
    const int nError = SSL_get_error(m_ssl, r);
    if (nError == SSL_ERROR_WANT_READ) {
        return STEP_WANT_READ;
    }
    if (nError == SSL_ERROR_WANT_WRITE) {
        return STEP_WANT_WRITE;
    }
    ClassifyFailure(nError);
    ERR_clear_error();
    return STEP_FAILED;
}

// An alert names itself; the end of the stream or a reset is a close; a server that never
// sent its hello does not speak TLS; anything else keeps OpenSSL's reason.
void CTlsSession::ClassifyFailure(int nError) {
    const unsigned long nCode = ERR_peek_error();
    const int nReason = ERR_GET_REASON(nCode);
    const bool bClosed = nError == SSL_ERROR_ZERO_RETURN || nError == SSL_ERROR_SYSCALL ||
                         nReason == SSL_R_UNEXPECTED_EOF_WHILE_READING;
    if (!m_strAlert.empty()) {
        m_failure = FAIL_ALERT;
        m_strFailureText = m_strAlert;
    } else if (bClosed) {
        m_failure = FAIL_CLOSED;
    } else if (SSL_get_state(m_ssl) == TLS_ST_CW_CLNT_HELLO) {
        m_failure = FAIL_NOT_TLS;  // still waiting for the server's hello
    } else {
        m_failure = FAIL_OTHER;
        const char* pszReason = ERR_reason_error_string(nCode);
        m_strFailureText = pszReason != nullptr ? pszReason : "handshake failed";
    }
}

std::string CTlsSession::VerifyError() const {
    const long nResult = SSL_get_verify_result(m_ssl);
    if (SSL_get0_peer_certificate(m_ssl) == nullptr) {
        return "no certificate";
    }
    return nResult == X509_V_OK ? std::string() : X509_verify_cert_error_string(nResult);
}

std::string CTlsSession::Fingerprint() const {
    X509* cert = SSL_get0_peer_certificate(m_ssl);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int nLen = 0;
    if (cert == nullptr || X509_digest(cert, EVP_sha256(), digest, &nLen) != 1) {
        return std::string();
    }
    std::string strText;
    for (unsigned int i = 0; i < nLen; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof(pair), i == 0 ? "%02X" : ":%02X", digest[i]);
        strText += pair;
    }
    return strText;
}

long CTlsSession::IoResult(int nError) const {
    switch (nError) {
        case SSL_ERROR_ZERO_RETURN:
            return 0;  // close_notify
        case SSL_ERROR_WANT_READ:
        case SSL_ERROR_WANT_WRITE:
            return -EWOULDBLOCK;
        case SSL_ERROR_SYSCALL:
            return errno != 0 ? -errno : 0;  // 0: the end of the stream without close_notify
        default:
            // A stream cut without close_notify ends like a plain one; a bad record aborts.
            return ERR_GET_REASON(ERR_peek_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING
                       ? 0
                       : -ECONNABORTED;
    }
}

long CTlsSession::Read(void* pBuf, int nLen, bool& bWantsWrite) {
    ERR_clear_error();
    errno = 0;
    const int r = SSL_read(m_ssl, pBuf, nLen);
    if (r > 0) {
        bWantsWrite = false;
        return r;
    }
    const int nError = SSL_get_error(m_ssl, r);
    bWantsWrite = nError == SSL_ERROR_WANT_WRITE;
    const long nResult = IoResult(nError);
    ERR_clear_error();
    return nResult;
}

long CTlsSession::Write(const void* pBuf, int nLen) {
    if (nLen <= 0) {
        return 0;
    }
    ERR_clear_error();
    errno = 0;
    const int r = SSL_write(m_ssl, pBuf, nLen);
    if (r > 0) {
        return r;
    }
    const int nError = SSL_get_error(m_ssl, r);
    long nResult = IoResult(nError);
    if (nResult == 0) {
        nResult = -EPIPE;  // nothing more can be written
    }
    ERR_clear_error();
    return nResult;
}

bool CTlsSession::HasPending() const {
    return SSL_has_pending(m_ssl) == 1;
}

void CTlsSession::Shutdown() {
    ERR_clear_error();
    if (SSL_is_init_finished(m_ssl) == 1) {
        SSL_shutdown(m_ssl);
    }
    ERR_clear_error();
}
