#include "frame/notifyqueue.h"

void CNotifyQueue::Add(WPARAM wParam, LPARAM lParam) {
    const int nCount = static_cast<int>(wParam);
    Item item{wParam, CString()};
    if (nCount > 0 && lParam != 0) {
        item.strBytes = CString(reinterpret_cast<const char*>(lParam), nCount);
    }
    m_items.push_back(std::move(item));
}

CNotifyQueue::Item CNotifyQueue::RemoveHead() {
    Item item = std::move(m_items.front());
    m_items.pop_front();
    return item;
}
