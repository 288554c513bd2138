/*
 * Builds a throwaway authority and one certificate per recipe by running the openssl program in a
 * new temporary folder. Shared makes the set on first use and hands the same object to later
 * callers. The file getters only join the folder with the recipe's name, so they rely on Make
 * having succeeded. The destructor removes the folder with everything in it.
 */
#include "tests/harness/TestCertificates.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

constexpr const char* kOpenssl = "/usr/bin/openssl";

struct CertificateRecipe {
    TestCertificates::Kind kind;
    const char* pszName;
    bool bSelfSigned;
    int nDays;  // negative: ended that many days ago
    const char* pszAltName;
};

// The names double as file stems: "trusted" gives trusted.key, trusted.csr, trusted.ext and
// trusted.pem, so they must stay distinct or one recipe would overwrite another's files.
constexpr CertificateRecipe kRecipes[] = {
    {TestCertificates::TRUSTED, "trusted", false, 2, "DNS:localhost"},
    {TestCertificates::SELF_SIGNED, "selfsigned", true, 2, "DNS:localhost"},
    {TestCertificates::EXPIRED, "expired", false, -1, "DNS:localhost"},
    {TestCertificates::WRONG_HOST, "wronghost", false, 2, "DNS:other.test.local"},
    {TestCertificates::IP_ADDRESS, "ipaddress", false, 2, "IP:127.0.0.1"},
    {TestCertificates::SELF_SIGNED_OTHER, "selfsigned2", true, 2, "DNS:localhost"},
};

const CertificateRecipe& RecipeOf(TestCertificates::Kind kind) {
    for (const CertificateRecipe& recipe : kRecipes) {
        if (recipe.kind == kind) {
            return recipe;
        }
    }
    // Reached by a value without a recipe, such as KIND_COUNT, which gets the trusted
    // certificate's files.
    return kRecipes[0];
}

const char* kKeyOptions = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";

}  // namespace

TestCertificates::~TestCertificates() {
    if (!m_strDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(m_strDir, ec);
    }
}

TestCertificates* TestCertificates::Shared(std::string& error) {
    static std::unique_ptr<TestCertificates> shared;
    static std::string strError;
    // A failed attempt leaves its message in strError, so later calls return null with the same
    // error instead of running openssl again.
    if (shared == nullptr && strError.empty()) {
        auto made = std::make_unique<TestCertificates>();
        if (made->Make(strError)) {
            shared = std::move(made);
        }
    }
    error = strError;
    return shared.get();
}

TestCertificates* TestCertificates::SharedAndTrusted(std::string& error) {
    TestCertificates* pCertificates = Shared(error);
    if (pCertificates != nullptr) {
        pCertificates->TrustAuthority();
    }
    return pCertificates;
}

std::string TestCertificates::CertFile(Kind kind) const {
    return m_strDir + "/" + RecipeOf(kind).pszName + ".pem";
}

std::string TestCertificates::KeyFile(Kind kind) const {
    return m_strDir + "/" + RecipeOf(kind).pszName + ".key";
}

void TestCertificates::TrustAuthority() const {
    setenv("SSL_CERT_FILE", CaFile().c_str(), 1);
    // OpenSSL's default lookup also searches a certificate folder, so it is pointed at the empty
    // one Make created; otherwise the system's authorities could still be accepted.
    setenv("SSL_CERT_DIR", (m_strDir + "/nocerts").c_str(), 1);
}

bool TestCertificates::Run(const std::string& strCommand, std::string& error) const {
    const std::string strLine =
        "cd '" + m_strDir + "' && " + kOpenssl + " " + strCommand + " >>openssl.log 2>&1";
    // Each command appends to the log, so the error text also carries the output of the ones
    // before it.
    if (std::system(strLine.c_str()) != 0) {
        std::ifstream log(m_strDir + "/openssl.log");
        error = "openssl " + strCommand +
                " failed: " + std::string(std::istreambuf_iterator<char>(log), {});
        return false;
    }
    return true;
}

bool TestCertificates::Make(std::string& error) {
    std::string strTemplate =
        (std::filesystem::temp_directory_path() / "tolmaven-certs-XXXXXX").string();
    if (mkdtemp(strTemplate.data()) == nullptr) {
        error = "cannot make a temporary folder";
        return false;
    }
    m_strDir = strTemplate;
    std::filesystem::create_directory(m_strDir + "/nocerts");
    if (!Run(std::string("req -x509 ") + kKeyOptions +
                 " -keyout ca.key -out ca.pem -days 2 -subj /CN=Tolmaven-Test-CA",
             error)) {
        return false;
    }
    for (const CertificateRecipe& recipe : kRecipes) {
        const std::string strName = recipe.pszName;
        std::ofstream(m_strDir + "/" + strName + ".ext")
            << "subjectAltName=" << recipe.pszAltName << "\n";
        // A self-signed certificate is signed with the key made for its own request, the others
        // with the authority's key, whose serial file is created when it is not there.
        const std::string strSign = recipe.bSelfSigned
                                        ? "-signkey " + strName + ".key"
                                        : std::string("-CA ca.pem -CAkey ca.key -CAcreateserial");
        if (!Run(std::string("req ") + kKeyOptions + " -keyout " + strName + ".key -out " +
                     strName + ".csr -subj /CN=" + strName,
                 error) ||
            !Run("x509 -req -in " + strName + ".csr " + strSign + " -days " +
                     std::to_string(recipe.nDays) + " -extfile " + strName + ".ext -out " +
                     strName + ".pem",
                 error)) {
            return false;
        }
    }
    return true;
}

bool HaveOpenssl() {
    return access(kOpenssl, X_OK) == 0;
}
