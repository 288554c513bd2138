// The server side of one client connection, scripted by the test: each line the client sends
// goes to the test's handler, which answers with Send. For what no real server does on demand
// (a ping cookie of the test's choosing, a welcome held back, refusals before it). Serving keeps
// the toolkit's event loop running, so the client under test goes on working meanwhile.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/harness/LoopbackListener.h"
#include "tests/support/ScriptedTlsPeer.h"

class ScriptedServer {
public:
    // Gets each line the client sent, without its line end.
    using Handler = std::function<void(const std::string& strLine)>;

    bool IsListening() const { return m_listener.IsListening(); }
    int Port() const { return m_listener.Port(); }
    void SetHandler(Handler handler) { m_handler = std::move(handler); }
    // The connection speaks TLS, serving the certificate and key (PEM files). Set before the
    // client connects.
    void UseTls(const std::string& strCertFile, const std::string& strKeyFile);

    // Sends one line; CR LF is added.
    void Send(const std::string& strLine);
    // Closes the client's connection, as a server does after an ERROR (TLS or not).
    void Close();
    // Closes the client's connection; serving accepts the next one.
    void CloseConnection() { Close(); }
    // Serves until pred holds (accepting the client's connection first) or the time runs out;
    // returns pred().
    bool ServeUntil(const std::function<bool()>& pred, int nTimeoutMs = 10000);
    // Serves until the client has answered a PING of a new mark: everything it sent before
    // has been handled then. The answer is neither recorded nor handed to the handler. FALSE
    // when it did not come in time.
    bool Barrier(int nTimeoutMs = 10000);

    // Every line the client sent so far, in order.
    const std::vector<std::string>& Received() const { return m_received; }
    // The index of the first received line that starts with prefix, or -1.
    int IndexOf(const std::string& strPrefix) const;
    std::string Transcript() const;

private:
    void Poll();

    LoopbackListener m_listener{ListenPort::DialogField};
    // Accepts the client's connection; false while none is there or its handshake goes on.
    bool Connected();

    LoopbackPeer m_peer;
    bool m_bTls = false;
    std::string m_strCertFile;
    std::string m_strKeyFile;
    ScriptedTlsPeer m_tls;
    Handler m_handler;
    std::string m_strBarrierPong;  // the answer the running barrier waits for
    std::vector<std::string> m_received;
};
