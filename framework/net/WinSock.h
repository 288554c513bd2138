// Names and codes of the Windows Sockets interface that the application uses, mapped onto
// POSIX sockets.
#pragma once

#include <unistd.h>  // gethostname

#include "framework/base/Types.h"

struct sockaddr;
using SOCKADDR = struct sockaddr;
using SOCKET = int;

constexpr SOCKET INVALID_SOCKET = -1;
constexpr int SOCKET_ERROR = -1;

constexpr long FD_READ = 0x01;
constexpr long FD_WRITE = 0x02;
constexpr long FD_OOB = 0x04;
constexpr long FD_ACCEPT = 0x08;
constexpr long FD_CONNECT = 0x10;
constexpr long FD_CLOSE = 0x20;

constexpr int SOCK_STREAM = 1;
constexpr int PF_INET = 2;
constexpr int SOL_SOCKET = 0xFFFF;
constexpr int SO_REUSEADDR = 0x0004;
constexpr int SO_KEEPALIVE = 0x0008;
constexpr int SO_LINGER = 0x0080;
constexpr int SO_SNDBUF = 0x1001;
constexpr int SO_RCVBUF = 0x1002;
constexpr int MSG_OOB = 0x1;
constexpr int MSG_PEEK = 0x2;
constexpr long FIONBIO = 0x8004667E;

constexpr int WSAEINTR = 10004;
constexpr int WSAEBADF = 10009;
constexpr int WSAEACCES = 10013;
constexpr int WSAEFAULT = 10014;
constexpr int WSAEINVAL = 10022;
constexpr int WSAEMFILE = 10024;
constexpr int WSAEWOULDBLOCK = 10035;
constexpr int WSAEINPROGRESS = 10036;
constexpr int WSAEALREADY = 10037;
constexpr int WSAENOTSOCK = 10038;
constexpr int WSAEMSGSIZE = 10040;
constexpr int WSAENOPROTOOPT = 10042;
constexpr int WSAEOPNOTSUPP = 10045;
constexpr int WSAEAFNOSUPPORT = 10047;
constexpr int WSAEADDRINUSE = 10048;
constexpr int WSAEADDRNOTAVAIL = 10049;
constexpr int WSAENETDOWN = 10050;
constexpr int WSAENETUNREACH = 10051;
constexpr int WSAECONNABORTED = 10053;
constexpr int WSAECONNRESET = 10054;
constexpr int WSAENOBUFS = 10055;
constexpr int WSAEISCONN = 10056;
constexpr int WSAENOTCONN = 10057;
constexpr int WSAESHUTDOWN = 10058;
constexpr int WSAETIMEDOUT = 10060;
constexpr int WSAECONNREFUSED = 10061;
constexpr int WSAEHOSTUNREACH = 10065;
constexpr int WSAHOST_NOT_FOUND = 11001;

// Option value of SO_LINGER: two 16-bit fields, 4 bytes.
struct LINGER {
    WORD l_onoff;
    WORD l_linger;
};

// Starts the socket layer (version 1.1) and makes a send to a peer that has gone an error
// instead of a signal that ends the process. FALSE when it cannot.
BOOL AfxSocketInit(void* lpwsaData = nullptr);

// Windows Sockets calls on a handle. Failures return SOCKET_ERROR and leave the code for
// WSAGetLastError. A non-blocking connect that is under way fails with WSAEWOULDBLOCK; when it
// is the connect of a socket's ConnectHelper (called by its Connect), the socket's events follow
// it: the outcome arrives as FD_CONNECT, and FD_WRITE once connected.
int connect(SOCKET s, const SOCKADDR* name, int namelen);
// FIONBIO with a nonzero argument makes the handle non-blocking, with 0 blocking.
int ioctlsocket(SOCKET s, long cmd, DWORD* argp);
int WSAGetLastError();
void WSASetLastError(int iError);
