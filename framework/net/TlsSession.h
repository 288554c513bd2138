// The TLS client side of one connected, non-blocking socket handle (OpenSSL), private to the
// framework's socket files. Every call returns at once: what the handshake, a read or a write
// waits for is reported, and the socket's notifier watches the handle for it.
#pragma once

#include <memory>
#include <string>

struct ssl_st;
struct ssl_ctx_st;

class CTlsSession {
public:
    // How a handshake step ended.
    enum Step { STEP_DONE, STEP_WANT_READ, STEP_WANT_WRITE, STEP_FAILED };
    // Why a handshake failed.
    enum Failure { FAIL_NONE, FAIL_NOT_TLS, FAIL_ALERT, FAIL_CLOSED, FAIL_OTHER };

    // A session for the handle that checks the certificate against strHost (a name, which SNI
    // also sends, or a dotted address); null when OpenSSL cannot set one up.
    static std::unique_ptr<CTlsSession> Create(int fd, const std::string& strHost);
    ~CTlsSession();
    CTlsSession(const CTlsSession&) = delete;
    CTlsSession& operator=(const CTlsSession&) = delete;

    Step Handshake();
    Failure HandshakeFailure() const { return m_failure; }
    // The alert the server sent, or OpenSSL's reason of another failure.
    const std::string& FailureText() const { return m_strFailureText; }

    // After the handshake: empty when the certificate passed the check, else the reason.
    std::string VerifyError() const;
    // The SHA-256 fingerprint of the server's certificate, as colon-separated hex pairs.
    std::string Fingerprint() const;

    // Bytes read (0 at the end of the stream), or -errno (-EWOULDBLOCK while a record is not
    // complete). bWantsWrite tells that the read waits for the handle to become writable.
    long Read(void* pBuf, int nLen, bool& bWantsWrite);
    // Bytes taken (the records holding them are on the handle), or -errno.
    long Write(const void* pBuf, int nLen);
    // Decrypted or received bytes wait inside the session: a read returns data without the
    // handle becoming readable.
    bool HasPending() const;
    // Sends close_notify without waiting.
    void Shutdown();

private:
    CTlsSession() = default;
    static void OnInfo(const ssl_st* ssl, int where, int ret);
    void ClassifyFailure(int nError);
    // A read or write that failed with SSL_get_error code nError, as -errno.
    long IoResult(int nError) const;

    ssl_ctx_st* m_ctx = nullptr;
    ssl_st* m_ssl = nullptr;
    int m_fd = -1;
    Failure m_failure = FAIL_NONE;
    std::string m_strFailureText;
    std::string m_strAlert;  // the last alert the server sent
};
