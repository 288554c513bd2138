// A certificate authority and server certificates made for a test run with the openssl
// program, in a temporary folder; the client trusts the authority through SSL_CERT_FILE.
#pragma once

#include <string>

class TestCertificates {
public:
    // The server certificates, each with a key of its own.
    enum Kind {
        TRUSTED,            // signed by the authority, for localhost
        SELF_SIGNED,        // for localhost, signed by itself
        EXPIRED,            // signed by the authority, for localhost, ended yesterday
        WRONG_HOST,         // signed by the authority, for another host name
        IP_ADDRESS,         // signed by the authority, for 127.0.0.1
        SELF_SIGNED_OTHER,  // another self-signed one for localhost
        KIND_COUNT
    };

    TestCertificates() = default;
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // Makes them all (once per process: the folder is shared); false with error set.
    static TestCertificates* Shared(std::string& error);
    // Shared, and the client trusts their authority (TrustAuthority).
    static TestCertificates* SharedAndTrusted(std::string& error);

    const std::string& Dir() const { return m_strDir; }
    std::string CaFile() const { return m_strDir + "/ca.pem"; }
    std::string CertFile(Kind kind) const;
    std::string KeyFile(Kind kind) const;
    // Points the client's trusted certificates at the authority alone.
    void TrustAuthority() const;

private:
    bool Make(std::string& error);
    bool Run(const std::string& strCommand, std::string& error) const;

    std::string m_strDir;
};

// Fails under CI=true, and skips otherwise, when the openssl program is missing.
bool HaveOpenssl();
