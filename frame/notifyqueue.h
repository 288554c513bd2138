// Socket notifications held back while an earlier one is still being handled (a message box
// of a failed send runs a modal loop that can deliver the next one). They are handled later,
// in arrival order; none is dropped.
#pragma once

#include <deque>

#include "framework/base/CString.h"
#include "framework/base/Types.h"

class CNotifyQueue {
public:
    struct Item {
        WPARAM wParam;
        CString strBytes;  // a copy of the received bytes, for a data notification
    };

    // Copies the notification: for a positive wParam the wParam bytes at lParam.
    void Add(WPARAM wParam, LPARAM lParam);
    BOOL IsEmpty() const { return m_items.empty(); }
    // The queue must not be empty.
    Item RemoveHead();

private:
    std::deque<Item> m_items;
};
