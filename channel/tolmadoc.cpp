#include "channel/tolmadoc.h"

#include "app/tolmaven.h"
#include "app/usertext.h"
#include "channel/tolmavw.h"
#include "dialogs/ircjoind.h"
#include "dialogs/ircmessa.h"
#include "framework/base/CArchive.h"
#include "framework/base/Utf8.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CTolmavenDoc, CDocument)

BEGIN_MESSAGE_MAP(CTolmavenDoc, CDocument)
ON_COMMAND(ID_SEND_MESSAGE, OnSendMessage)
ON_COMMAND(ID_CHANGE_CHANNEL, OnChangeChannel)
END_MESSAGE_MAP()

CTolmavenDoc::CTolmavenDoc()
    : m_pFirstView(nullptr), m_pApp(static_cast<CTolmavenApp*>(AfxGetApp())) {
    if (!m_pApp->m_strChannel.IsEmpty()) {
        m_strChannelName = m_pApp->m_strChannel;
    }
}

CTolmavenDoc::~CTolmavenDoc() = default;

void CTolmavenDoc::AssertValid() const {
    CDocument::AssertValid();
}

void CTolmavenDoc::Dump(CDumpContext& dc) const {
    CDocument::Dump(dc);
}

CString CTolmavenDoc::BuildTitle() const {
    CString title;
    title.Format("%s on %s (%s)", static_cast<LPCTSTR>(m_pApp->m_strNickname),
                 static_cast<LPCTSTR>(m_strChannelName), static_cast<LPCTSTR>(m_pApp->m_strServer));
    // Cut at a character boundary: never inside a UTF-8 sequence.
    title = title.Left(AfxUtf8CutLength(title.view(), kMaxTitle));
    const int nWaiting = m_pApp->m_sendPath.CountWaiting(this);
    if (nWaiting > 0) {
        CString waiting;
        waiting.Format(" (%d lines waiting)", nWaiting);
        title += waiting;
    }
    return title;
}

void CTolmavenDoc::UpdateTitle() {
    if (m_bOpened) {
        SetTitle(BuildTitle());
    }
}

BOOL CTolmavenDoc::OnNewDocument() {
    if (!m_pApp->m_bConnected) {
        return FALSE;
    }
    if (m_strChannelName.IsEmpty()) {
        CJoinChannelDlg dlg;
        if (dlg.DoModal() != IDOK) {
            return FALSE;
        }
        const CString name = CUserText::FirstLine(dlg.m_strChannel);
        if (name.IsEmpty()) {
            return FALSE;
        }
        m_strChannelName = name;
    }
    if (!CDocument::OnNewDocument()) {
        return FALSE;
    }
    // Asked after the dialog: the connection may have completed meanwhile. Before the server's
    // welcome the send path holds the JOIN; while the connection is still being made, the
    // registration joins the pending channel instead.
    if (m_pApp->m_sendPath.IsConnected(m_pApp->m_pSocket)) {
        m_pApp->SendLine("JOIN " + m_strChannelName);
    }
    m_bOpened = TRUE;
    SetTitle(BuildTitle());
    return TRUE;
}

void CTolmavenDoc::OnCloseDocument() {
    // A document that never opened joined nothing, so it leaves nothing; its own registry
    // entry already went with its panes. The channel is left when its last window goes, after
    // the window's waiting lines.
    m_pApp->m_sendPath.ForgetSource(this);
    if (m_bOpened) {
        m_bOpened = FALSE;
        if (ReleaseChannel(m_strChannelName) && !m_strChannelName.IsEmpty()) {
            m_pApp->SendLine("PART " + m_strChannelName);
        }
    }
    CDocument::OnCloseDocument();
}

BOOL CTolmavenDoc::ReleaseChannel(const CString& strChannel) {
    CTolmavenDoc* pOther = m_pApp->FindOtherChannelDocument(strChannel, this);
    if (pOther == nullptr) {
        m_pApp->RemoveChannel(strChannel);
        return TRUE;
    }
    CObject* pRegistered = nullptr;
    if (pOther->m_pFirstView != nullptr &&
        (!m_pApp->m_pChannelMap->Lookup(strChannel, pRegistered) ||
         pRegistered != static_cast<CObject*>(pOther->m_pFirstView))) {
        m_pApp->AddChannel(pOther->m_pFirstView, strChannel);
    }
    return FALSE;
}

void CTolmavenDoc::SetTitle(LPCTSTR lpszTitle) {
    if (!m_strChannelName.IsEmpty() && m_pFirstView != nullptr) {
        m_pApp->AddChannel(m_pFirstView, GetChannelName());
    }
    CDocument::SetTitle(lpszTitle);
}

CTolmavenView* CTolmavenDoc::FindFirstView() const {
    CTolmavenView* first = nullptr;
    POSITION pos = GetFirstViewPosition();
    while (pos != nullptr) {
        CView* pView = GetNextView(pos);
        if (!pView->IsKindOf(RUNTIME_CLASS(CTolmavenView))) {
            continue;
        }
        auto* pane = static_cast<CTolmavenView*>(pView);
        if (pane->GetDlgCtrlID() == static_cast<int>(AFX_IDW_PANE_FIRST)) {
            return pane;
        }
        first = first != nullptr ? first : pane;
    }
    return first;
}

void CTolmavenDoc::FollowFirstView(CTolmavenView* pOld) {
    // The entry is compared as it is stored, without a cast: pOld may be a pane that is
    // being destroyed.
    CObject* pRegistered = nullptr;
    if (m_strChannelName.IsEmpty() ||
        !m_pApp->m_pChannelMap->Lookup(m_strChannelName, pRegistered) ||
        pRegistered != static_cast<CObject*>(pOld)) {
        return;  // the entry is another window's, or there is none
    }
    if (m_pFirstView != nullptr) {
        m_pApp->AddChannel(m_pFirstView, m_strChannelName);
    } else {
        m_pApp->RemoveChannel(m_strChannelName);
    }
}

void CTolmavenDoc::OnChangedViewList() {
    CTolmavenView* old = m_pFirstView;
    m_pFirstView = FindFirstView();
    if (old != nullptr && old != m_pFirstView) {
        FollowFirstView(old);
    }
    CDocument::OnChangedViewList();  // may close and delete the document: nothing after it
}

void CTolmavenDoc::OnSendMessage() {
    CPrivateMessageDlg dlg;
    dlg.SetConfirmCheck([this] { return m_pApp->RequireConnection(); });
    if (dlg.DoModal() != IDOK) {
        return;
    }
    const CString recipient = CUserText::FirstLine(dlg.m_strRecipient);
    if (recipient.IsEmpty()) {
        return;
    }
    CStringList lines(10);
    CUserText::PrivmsgLines(recipient, dlg.m_strMessage, m_pApp->m_strNickname, lines);
    m_pApp->SendLines(lines, this);
}

void CTolmavenDoc::OnChangeChannel() {
    CJoinChannelDlg dlg;
    dlg.m_strChannel = m_strChannelName;
    if (dlg.DoModal() != IDOK) {
        return;
    }
    const CString newName = CUserText::FirstLine(dlg.m_strChannel);
    if (newName.IsEmpty()) {
        return;
    }
    const CString oldName = m_strChannelName;
    // Another window on the old channel keeps it joined, and keeps its traffic.
    if (m_pApp->FindOtherChannelDocument(oldName, this) == nullptr) {
        m_pApp->SendLine("PART " + oldName);
        m_pApp->RenameChannel(oldName, newName);
    } else {
        ReleaseChannel(oldName);
    }
    m_pApp->SendLine("JOIN " + newName);
    m_strChannelName = newName;
    SetTitle(BuildTitle());
}

void CTolmavenDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring() && m_pFirstView != nullptr) {
        m_pFirstView->SerializeRaw(ar);
    }
}
