#include "app/sendpath.h"

#include "net/socket.h"

CSendPath::CSendPath() : m_listWaiting(10) {}

void CSendPath::SendLine(QSocket* pSocket, const CString& strLine) {
    if (pSocket == nullptr) {
        return;
    }
    if (!m_bWelcomed && IsJoin(strLine)) {
        m_listWaiting.AddTail(strLine);
        return;
    }
    Send(pSocket, strLine);
}

void CSendPath::SendLines(QSocket* pSocket, CStringList& listLines) {
    while (!listLines.IsEmpty()) {
        SendLine(pSocket, listLines.RemoveHead());
    }
}

void CSendPath::SendPong(QSocket* pSocket, const CString& strLine) {
    if (pSocket == nullptr) {
        return;
    }
    if (pSocket->GetSentCount() < m_nPongNumber) {
        return;  // the answer still waiting answers this PING too
    }
    Send(pSocket, strLine);
    m_nPongNumber = pSocket->GetQueuedCount();
}

void CSendPath::BeginConnection() {
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
}

BOOL CSendPath::Welcome(QSocket* pSocket, const CString& strFirstLine) {
    if (m_bWelcomed) {
        return FALSE;
    }
    m_bWelcomed = TRUE;
    SendLine(pSocket, strFirstLine);
    // A window of the pending channel, opened once connected, asked for the same JOIN.
    while (!m_listWaiting.IsEmpty()) {
        const CString strLine = m_listWaiting.RemoveHead();
        if (!(strLine == strFirstLine)) {
            SendLine(pSocket, strLine);
        }
    }
    return TRUE;
}

void CSendPath::Reset() {
    m_listWaiting.RemoveAll();
    BeginConnection();
}

// The command word JOIN, in any letter case, as the line's first word.
BOOL CSendPath::IsJoin(const CString& strLine) {
    return (strLine.GetLength() == 4 || (strLine.GetLength() > 4 && strLine[4] == ' ')) &&
                   strLine.Left(4).CompareNoCase("join") == 0
               ? TRUE
               : FALSE;
}

void CSendPath::Send(QSocket* pSocket, const CString& strLine) {
    pSocket->SendString(strLine + "\r\n");
}
