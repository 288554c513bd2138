/*
 * Records each socket notification while the sender still waits in the call, then lets the test
 * react through onNotify. Received and Count evaluate the recorded calls afterwards.
 */
#include "tests/support/NotifyRecorder.h"

BEGIN_MESSAGE_MAP(NotifyRecorder, CWnd)
ON_MESSAGE(kTestNotifyMsg, OnSocketNotify)
END_MESSAGE_MAP()

LRESULT NotifyRecorder::OnSocketNotify(WPARAM wParam, LPARAM lParam) {
    // The cast to int restores the sign: low 32 bits of 0xFFFFFF9C become -100, which is then not
    // taken for a byte count.
    Notification n{static_cast<long long>(static_cast<int>(wParam)), {}, false, lParam};
    if (n.code >= 0) {
        const char* bytes = reinterpret_cast<const char*>(lParam);
        n.bytes.assign(bytes, static_cast<size_t>(n.code));
        n.nulBehind = bytes[n.code] == '\0';
    }
    calls.push_back(n);
    if (onNotify) {
        onNotify(n);  // a copy: the handler may cause further calls
    }
    return 0;
}

std::string NotifyRecorder::Received() const {
    std::string out;
    for (const Notification& n : calls) {
        if (n.code > 0) {
            out += n.bytes;
        }
    }
    return out;
}

int NotifyRecorder::Count(long long code) const {
    int count = 0;
    for (const Notification& n : calls) {
        count += n.code == code ? 1 : 0;
    }
    return count;
}
