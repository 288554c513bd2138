/*
 * Runs the flood on a helper thread that gathers lines into batches of about 64 KiB, while Finish
 * joins that thread before it touches the connection.
 */
#include "tests/harness/PingFlooder.h"

namespace {

// The server's receive buffer: small, so that the client's answers soon fill the connection.
constexpr int kReceiveBuffer = 4096;

}  // namespace

PingFlooder::PingFlooder() : m_listener(kReceiveBuffer) {}

PingFlooder::~PingFlooder() {
    Finish();
}

void PingFlooder::Start(int nPings, const std::string& strChannel) {
    m_thread = std::thread([this, nPings, strChannel] {
        m_peer = m_listener.Accept(-1);
        if (!m_peer.IsOpen()) {
            return;
        }
        std::string strBatch;
        for (int i = 0; i < nPings; ++i) {
            strBatch += "PING :flood.example-" + std::to_string(i) + "\r\n";
            // The closing message rides in the last batch, so it follows all the PINGs; with
            // nPings of 0 the loop never runs and only the end of the stream is sent.
            if (i + 1 == nPings) {
                strBatch += ":flood!u@flood.example PRIVMSG " + strChannel + " :done\r\n";
            } else if (strBatch.size() < 64 * 1024) {
                continue;
            }
            if (!m_peer.SendAll(strBatch, 600000)) {
                return;
            }
            strBatch.clear();
        }
        m_peer.ShutdownSend();
    });
}

void PingFlooder::Finish() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
    m_peer.Close();
}
