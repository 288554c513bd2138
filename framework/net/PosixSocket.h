// Thin wrappers of the POSIX socket calls that the framework's sockets use. They live in a
// translation unit of their own because the Windows Sockets names of WinSock.h and those of the
// POSIX headers cannot meet in one file. Every call returns its result, or -errno on failure.
#pragma once

#include <string>

struct sockaddr;

namespace AfxPosix {

constexpr int kIPv4AddressSize = 16;  // sizeof(sockaddr_in)

// An IPv4 TCP socket, non-blocking and closed on exec.
int StreamSocket();
int Close(int fd);
int Connect(int fd, const sockaddr* addr, int len);
// The pending error of the socket (SO_ERROR): 0 or a positive errno value.
int PendingError(int fd);
// Sends never raise SIGPIPE.
long Send(int fd, const void* buf, long len, bool oob);
long Recv(int fd, void* buf, long len, bool peek, bool oob, bool dontWait);
// The accepted connection, non-blocking and closed on exec.
int Accept(int fd);
int Listen(int fd, int backlog);
// Binds to the dotted address (any address when null) and port.
int Bind(int fd, const char* dotted, unsigned port);
int GetSockName(int fd, std::string& dotted, unsigned& port);
int SetLinger(int fd, bool on, int seconds);
int SetIntOption(int fd, int posixLevel, int posixName, int value);
int SetNonBlocking(int fd, bool on);
// Waits (without an event loop) until fd is readable; used where no event loop exists.
int WaitReadable(int fd);
// Fills out (kIPv4AddressSize bytes) with the IPv4 address of host, a dotted address or a name
// resolved synchronously, and port. FALSE-like 0 when the host cannot be resolved.
bool ResolveIPv4(const char* host, unsigned port, void* out);
void IgnoreBrokenPipe();

// POSIX values of the socket options that the framework maps.
int LevelSocket();
int OptionSendBuffer();
int OptionReceiveBuffer();
int OptionReuseAddress();
int OptionKeepAlive();

}  // namespace AfxPosix
