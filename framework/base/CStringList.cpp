/*
 * Moves the head string out before its slot is popped.
 */
#include "framework/base/CStringList.h"

CString CStringList::RemoveHead() {
    CString head = std::move(m_items.front());
    m_items.pop_front();
    return head;
}
