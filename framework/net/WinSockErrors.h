// The Windows Sockets error codes of the framework's sockets: the last error of the thread,
// and the code that stands for a POSIX errno value.
#pragma once

namespace AfxNet {

// The Windows Sockets code for errno value error (WSAEINVAL for those without one).
int WinSockError(int error);
// Records the code of a failed POSIX call, given as -errno, and returns SOCKET_ERROR.
int Fail(long negativeErrno);
// True for -EAGAIN and -EWOULDBLOCK.
bool WouldBlock(long negativeErrno);

}  // namespace AfxNet
