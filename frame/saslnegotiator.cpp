#include "frame/saslnegotiator.h"

#include <algorithm>
#include <string>

#include "frame/ircline.h"
#include "framework/base/AfxBase64.h"
#include "framework/base/AfxClock.h"
#include "framework/base/AfxWipe.h"

namespace {

// Replies of the login.
constexpr int kWelcome = 1;
constexpr int kUnknownCommand = 421;
constexpr int kLoggedIn = 900;
constexpr int kNickLocked = 902;
constexpr int kLoginSucceeded = 903;
constexpr int kLoginFailed = 904;
constexpr int kMessageTooLong = 905;
constexpr int kLoginAborted = 906;
constexpr int kAlreadyLoggedIn = 907;
constexpr int kMechanisms = 908;

BOOL IsWord(const CString& strWord, const char* pszWord) {
    return strWord.CompareNoCase(pszWord) == 0;
}

CString Param(const CIrcLine& line, int n) {
    return CString(line.GetParam(n));
}

// The reply's own text: what follows its first ':' after the command, else its last word.
CString ReplyText(const CIrcLine& line) {
    std::string_view text;
    if (line.GetTextAfterFirstColon(text)) {
        return CString(text);
    }
    CString strLast;
    for (int n = 1; !line.GetParam(n).empty(); ++n) {
        strLast = Param(line, n);
    }
    return strLast;
}

// TRUE when the comma-separated list names the mechanism (in any letter case).
BOOL ListsMechanism(const CString& strList, const char* pszMechanism) {
    int nStart = 0;
    while (nStart <= strList.GetLength()) {
        int nEnd = strList.Find(',', nStart);
        if (nEnd < 0) {
            nEnd = strList.GetLength();
        }
        if (IsWord(strList.Mid(nStart, nEnd - nStart), pszMechanism)) {
            return TRUE;
        }
        nStart = nEnd + 1;
    }
    return FALSE;
}

}  // namespace

CSaslNegotiator::~CSaslNegotiator() {
    WipePassword();
}

void CSaslNegotiator::Prepare(const CString& strAccount, const CString& strHost,
                              CString& strPassword) {
    WipePassword();
    m_strAccount = strAccount;
    m_strHost = strHost;
    m_strPassword = strPassword;
    AfxWipeString(strPassword);
    m_nState = kPrepared;
}

void CSaslNegotiator::Cancel() {
    WipePassword();
    m_nState = kIdle;
}

CString CSaslNegotiator::Begin() {
    if (m_nState != kPrepared) {
        m_nState = kIdle;
        return CString();
    }
    m_strOffered.Empty();
    Advance(kListing);
    return "CAP LS 302";
}

BOOL CSaslNegotiator::IsRunning() const {
    return m_nState >= kListing && m_nState < kDone;
}

BOOL CSaslNegotiator::Feed(const CString& strLine, CStringList& listSend, CString& strFailure,
                           CString& strNotice) {
    if (m_nState < kListing) {
        return FALSE;
    }
    const CIrcLine line(strLine.view());
    const CString strCommand(line.GetCommand());
    if (IsWord(strCommand, "CAP")) {
        return FeedCap(line, listSend, strFailure);
    }
    if (IsWord(strCommand, "AUTHENTICATE")) {
        if (m_nState == kMechanism && line.GetParam(1) == "+") {
            SendCredentials(listSend);
        }
        return TRUE;
    }
    const int nNumber = line.HasPrefix() ? line.GetNumeric() : 0;
    return nNumber != 0 ? FeedNumeric(line, nNumber, listSend, strFailure, strNotice) : FALSE;
}

// Every CAP line of a connection that negotiates belongs to the negotiation, also those that
// come after it (a server may announce capabilities later).
BOOL CSaslNegotiator::FeedCap(const CIrcLine& line, CStringList& listSend, CString& strFailure) {
    const CString strSub = Param(line, 2);
    if (m_nState == kListing && IsWord(strSub, "LS")) {
        FeedList(line, listSend, strFailure);
    } else if (m_nState == kRequesting && IsWord(strSub, "ACK")) {
        listSend.AddTail("AUTHENTICATE PLAIN");
        Advance(kMechanism);
    } else if (m_nState == kRequesting && IsWord(strSub, "NAK")) {
        Fail(NoLoginText(), listSend, strFailure);
    }
    return TRUE;
}

// CAP * LS * :caps continues on a further line; the last line has no '*' before its list.
void CSaslNegotiator::FeedList(const CIrcLine& line, CStringList& listSend, CString& strFailure) {
    const BOOL bMore = line.GetParam(3) == "*" && !line.GetParam(4).empty();
    m_strOffered += Param(line, bMore ? 4 : 3) + " ";
    if (bMore) {
        Advance(kListing);
        return;
    }
    if (!OffersPlain()) {
        Fail(NoLoginText(), listSend, strFailure);
        return;
    }
    listSend.AddTail("CAP REQ :sasl");
    Advance(kRequesting);
}

// "sasl" alone, or "sasl=" with its mechanisms, PLAIN among them.
BOOL CSaslNegotiator::OffersPlain() const {
    int nStart = 0;
    while (nStart < m_strOffered.GetLength()) {
        int nEnd = m_strOffered.Find(' ', nStart);
        if (nEnd < 0) {
            nEnd = m_strOffered.GetLength();
        }
        const CString strCap = m_strOffered.Mid(nStart, nEnd - nStart);
        if (IsWord(strCap, "sasl")) {
            return TRUE;
        }
        if (strCap.GetLength() > 5 && IsWord(strCap.Left(5), "sasl=")) {
            return ListsMechanism(strCap.Mid(5), "PLAIN");
        }
        nStart = nEnd + 1;
    }
    return FALSE;
}

BOOL CSaslNegotiator::FeedNumeric(const CIrcLine& line, int nNumber, CStringList& listSend,
                                  CString& strFailure, CString& strNotice) {
    const BOOL bRunning = IsRunning();
    switch (nNumber) {
        case kWelcome:
            // The server registered without waiting for the negotiation to end.
            if (bRunning) {
                m_nState = kDone;
                WipePassword();
                strFailure = NoLoginText();
            }
            return FALSE;
        case kUnknownCommand:
            if (!bRunning || !IsWord(Param(line, 2), "CAP")) {
                return FALSE;
            }
            // A server that knows no CAP registers without one; a CAP END would be refused too.
            m_nState = kDone;
            WipePassword();
            strFailure = NoLoginText();
            return TRUE;
        case kLoggedIn:
            strNotice = "*** " + ReplyText(line);
            return TRUE;
        case kLoginSucceeded:
            if (bRunning) {
                strNotice = "*** " + ReplyText(line);
                Finish(listSend);
            }
            return TRUE;
        case kAlreadyLoggedIn:
            if (bRunning) {
                Finish(listSend);
            }
            return TRUE;
        case kNickLocked:
        case kLoginFailed:
        case kMessageTooLong:
        case kLoginAborted:
            if (bRunning) {
                Fail(RefusedText(ReplyText(line)), listSend, strFailure);
            }
            return TRUE;
        case kMechanisms:
            if (bRunning && !ListsMechanism(Param(line, 2), "PLAIN")) {
                Fail(NoLoginText(), listSend, strFailure);
            }
            return TRUE;
        default:
            return nNumber > kLoggedIn && nNumber <= kMechanisms;
    }
}

// The PLAIN message: the account (as the identity to act as and to check), then the password,
// each after a NUL.
void CSaslNegotiator::SendCredentials(CStringList& listSend) {
    std::string strMessage;
    strMessage.reserve(
        static_cast<size_t>(2 * m_strAccount.GetLength() + m_strPassword.GetLength() + 2));
    strMessage.append(m_strAccount.view()).append(1, '\0');
    strMessage.append(m_strAccount.view()).append(1, '\0');
    strMessage.append(m_strPassword.view());
    CString strEncoded = AfxBase64Encode(strMessage);
    AfxWipeMemory(strMessage.data(), strMessage.size());
    WipePassword();
    AuthenticateLines(strEncoded, listSend);
    AfxWipeString(strEncoded);
    Advance(kAuthenticating);
}

void CSaslNegotiator::AuthenticateLines(const CString& strEncoded, CStringList& listSend) {
    const int nLength = strEncoded.GetLength();
    for (int nStart = 0; nStart < nLength; nStart += kPieceLength) {
        // Built in place: no copy of the secret is left behind unwiped.
        CString strLine("AUTHENTICATE ");
        strLine.Append(strEncoded.str().data() + nStart, std::min(kPieceLength, nLength - nStart));
        listSend.AddTail(std::move(strLine));
    }
    if (nLength % kPieceLength == 0) {
        listSend.AddTail("AUTHENTICATE +");
    }
}

void CSaslNegotiator::CheckTimeout(CStringList& listSend, CString& strFailure) {
    if (!IsRunning() || AfxGetTickCount64() < m_nDeadline) {
        return;
    }
    if (m_nState >= kMechanism) {
        listSend.AddTail("AUTHENTICATE *");  // gives up the exchange the server began
    }
    Fail(m_strHost + " did not answer the login; connected without logging in.", listSend,
         strFailure);
}

void CSaslNegotiator::Advance(State nState) {
    m_nState = nState;
    m_nDeadline = AfxGetTickCount64() + kAnswerTimeoutMs;
}

void CSaslNegotiator::Finish(CStringList& listSend) {
    listSend.AddTail("CAP END");
    m_nState = kDone;
    WipePassword();
}

void CSaslNegotiator::Fail(const CString& strText, CStringList& listSend, CString& strFailure) {
    strFailure = strText;
    Finish(listSend);
}

CString CSaslNegotiator::NoLoginText() const {
    return m_strHost + " offers no SASL login; connected without logging in.";
}

CString CSaslNegotiator::RefusedText(const CString& strReason) const {
    return "The server refused the login for " + m_strAccount + ": " + strReason;
}

void CSaslNegotiator::WipePassword() {
    AfxWipeString(m_strPassword);
}
