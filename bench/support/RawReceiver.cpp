#include "bench/support/RawReceiver.h"

#include <fcntl.h>
#include <sys/socket.h>

#include <algorithm>
#include <vector>

#include "tests/harness/FloodServer.h"
#include "tests/harness/LoopbackListener.h"

namespace {

constexpr int kWaitMs = 60000;
constexpr size_t kReadBytes = 64 * 1024;
constexpr char kPong[] = "PONG :flood.example\r\n";

// Reads until nLineEnds line ends came; false when the connection ended first.
bool CountLineEnds(int fd, long long nLineEnds) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::vector<char> buffer(kReadBytes);
    long long nSeen = 0;
    while (nSeen < nLineEnds) {
        const ssize_t n = recv(fd, buffer.data(), buffer.size(), 0);
        if (n <= 0) {
            return false;
        }
        nSeen += std::count(buffer.data(), buffer.data() + n, '\n');
    }
    fcntl(fd, F_SETFL, flags);
    return true;
}

}  // namespace

namespace RawReceiver {

double FloodSeconds(int nLines, const std::string& strChannel) {
    FloodServer server;
    if (!server.IsListening()) {
        return -1;
    }
    server.Start(nLines, strChannel);
    LoopbackPeer client = ConnectLoopback(server.Port());
    // The server welcomes the client before it listens for the JOIN; the flood then ends with
    // one PING line.
    const bool bFlooded =
        client.IsOpen() && client.SendAll("NICK raw\r\nUSER pcuser host ignore :Vabex User\r\n") &&
        client.ReadUntil(" 001 ", kWaitMs).find(" 001 ") != std::string::npos &&
        client.ReadUntil("\r\n", kWaitMs).find("\r\n") != std::string::npos &&
        client.SendAll("JOIN " + strChannel + "\r\n") &&
        CountLineEnds(client.Fd(), static_cast<long long>(nLines) + 1) && client.SendAll(kPong);
    server.Finish();
    return bFlooded ? server.Seconds() : -1;
}

}  // namespace RawReceiver
