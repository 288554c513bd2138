#include "app/sendpath.h"

#include "net/socket.h"

CSendPath::CSendPath() : m_listWaiting(10) {}

BOOL CSendPath::SendLine(QSocket* pSocket, const CString& strLine) {
    if (!CanSend(pSocket)) {
        return FALSE;
    }
    if (!m_bWelcomed && IsJoin(strLine)) {
        m_listWaiting.AddTail(strLine);
        return TRUE;
    }
    Send(pSocket, strLine);
    return TRUE;
}

BOOL CSendPath::SendLines(QSocket* pSocket, CStringList& listLines) {
    BOOL bAllSent = TRUE;
    while (!listLines.IsEmpty()) {
        bAllSent = SendLine(pSocket, listLines.RemoveHead()) && bAllSent;
    }
    return bAllSent;
}

void CSendPath::SendPong(QSocket* pSocket, const CString& strLine) {
    if (!CanSend(pSocket)) {
        return;
    }
    if (pSocket->GetSentCount() < m_nPongNumber) {
        return;  // the answer still waiting answers this PING too
    }
    Send(pSocket, strLine);
    m_nPongNumber = pSocket->GetQueuedCount();
}

BOOL CSendPath::CanSend(const QSocket* pSocket) const {
    return pSocket != nullptr && !m_bClosed && pSocket->GetStatus() != BROKEN;
}

void CSendPath::BeginConnection() {
    m_bWelcomed = FALSE;
    m_nPongNumber = 0;
}

BOOL CSendPath::Welcome(QSocket* pSocket, const CString& strFirstLine, CStringList& listRejoin) {
    if (m_bWelcomed) {
        listRejoin.RemoveAll();
        return FALSE;
    }
    m_bWelcomed = TRUE;
    SendLine(pSocket, strFirstLine);
    while (!listRejoin.IsEmpty()) {
        const CString strJoin = "JOIN " + listRejoin.RemoveHead();
        if (!(strJoin == strFirstLine) && !IsWaiting(strJoin)) {
            SendLine(pSocket, strJoin);
        }
    }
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
    m_bClosed = FALSE;
    BeginConnection();
}

void CSendPath::Close() {
    m_listWaiting.RemoveAll();
    m_bClosed = TRUE;
}

BOOL CSendPath::IsWaiting(const CString& strLine) const {
    for (int i = 0; i < m_listWaiting.GetCount(); ++i) {
        if (m_listWaiting.GetAt(i) == strLine) {
            return TRUE;
        }
    }
    return FALSE;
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
