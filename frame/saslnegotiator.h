// The login of a registration: IRCv3 capability negotiation and SASL PLAIN, fed the server's
// lines, answering with the lines to send. Every way it can fail ends the same: one failure
// text for the user, then CAP END (but after a 421 for CAP: such a server registers at once),
// and the registration goes on without a login. The password is wiped as soon as the login
// no longer needs it.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"

class CIrcLine;

class CSaslNegotiator {
public:
    // Milliseconds the server has to answer each step.
    static constexpr unsigned long long kAnswerTimeoutMs = 30000;
    // Bytes of the encoded message per AUTHENTICATE line.
    static constexpr int kPieceLength = 400;

    CSaslNegotiator() = default;
    ~CSaslNegotiator();
    CSaslNegotiator(const CSaslNegotiator&) = delete;
    CSaslNegotiator& operator=(const CSaslNegotiator&) = delete;

    // The login to make at the next registration: the account and password, and the host named
    // in the failure texts. The caller's password is wiped.
    void Prepare(const CString& strAccount, const CString& strHost, CString& strPassword);
    // Forgets a prepared or running login; the password is wiped.
    void Cancel();
    BOOL IsPrepared() const { return m_nState == kPrepared; }

    // The registration begins: the first line to send, CAP LS 302; empty when no login was
    // prepared.
    CString Begin();
    // TRUE while the server's answer is awaited.
    BOOL IsRunning() const;
    // TRUE once the registration began a login: Feed may take lines.
    BOOL TakesLines() const { return m_nState >= kListing; }

    // One line from the server. TRUE when the line belongs to the login (it is not to be shown
    // or interpreted further). Lines to send are added to listSend; a failure text (once per
    // login) is put in strFailure, a text to show the user in strNotice.
    BOOL Feed(const CString& strLine, CStringList& listSend, CString& strFailure,
              CString& strNotice);
    // When the server has not answered in time (by the clock of time-based rules), the login is
    // given up as a failure; otherwise nothing happens.
    void CheckTimeout(CStringList& listSend, CString& strFailure);

    // The AUTHENTICATE lines that carry an encoded message: pieces of kPieceLength, and a bare
    // "AUTHENTICATE +" after a last piece of exactly that length.
    static void AuthenticateLines(const CString& strEncoded, CStringList& listSend);

private:
    enum State { kIdle, kPrepared, kListing, kRequesting, kMechanism, kAuthenticating, kDone };

    BOOL FeedCap(const CIrcLine& line, CStringList& listSend, CString& strFailure);
    void FeedList(const CIrcLine& line, CStringList& listSend, CString& strFailure);
    BOOL FeedNumeric(const CIrcLine& line, int nNumber, CStringList& listSend, CString& strFailure,
                     CString& strNotice);
    BOOL OffersPlain() const;
    void SendCredentials(CStringList& listSend);
    void Advance(State nState);
    void Finish(CStringList& listSend);
    void Fail(const CString& strText, CStringList& listSend, CString& strFailure);
    CString NoLoginText() const;
    CString RefusedText(const CString& strReason) const;
    void WipePassword();

    State m_nState = kIdle;
    CString m_strAccount;
    CString m_strHost;
    CString m_strPassword;
    CString m_strOffered;  // the capabilities listed so far, each followed by a blank
    unsigned long long m_nDeadline = 0;
};
