// A notify window for socket tests: a small window whose message map takes the socket's
// notification message and records every call, copying the received bytes while they are
// valid (inside the synchronous call). It needs no widget.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/ui/CWnd.h"

// WM_USER + 201, as the client uses it.
constexpr UINT kTestNotifyMsg = 0x0400 + 201;

struct Notification {
    long long code;     // wParam as a signed number: a byte count, -100 or -101
    std::string bytes;  // for a byte count: the bytes up to the count
    bool nulBehind;     // for a byte count: a NUL stands right behind the bytes
    LPARAM lParam;
};

class NotifyRecorder : public CWnd {
public:
    NotifyRecorder() = default;

    std::vector<Notification> calls;
    // Runs inside each call after it is recorded (the socket waits until it returns).
    std::function<void(const Notification&)> onNotify;

    // Concatenation of every received chunk.
    std::string Received() const;
    int Count(long long code) const;

protected:
    LRESULT OnSocketNotify(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
