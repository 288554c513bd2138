// The channel document: one IRC channel. Joins it when its window opens and leaves it when the
// last window on that channel closes, changes channel, sends private messages, titles its
// windows, enters its output pane into the application's channel registry, and saves the
// output pane's text.
#pragma once

#include "framework/base/CString.h"
#include "framework/base/CStringList.h"
#include "framework/ui/CDocument.h"

class CTolmavenApp;
class CTolmavenView;

class CTolmavenDoc : public CDocument {
    DECLARE_DYNCREATE(CTolmavenDoc)

protected:
    CTolmavenDoc();  // made by the document template only

public:
    ~CTolmavenDoc() override;

    CString GetChannelName() const { return m_strChannelName; }
    // OnNewDocument succeeded: the channel was joined or is pending.
    BOOL IsOpened() const { return m_bOpened; }

    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    void SetTitle(LPCTSTR lpszTitle) override;
    void OnChangedViewList() override;
    BOOL OnNewDocument() override;
    void OnCloseDocument() override;
    // The title again (after a change of nickname, or of the lines still waiting to be sent).
    void UpdateTitle();

    // Members, in declared order.
    CTolmavenView* m_pFirstView;  // the output pane of the document's first window
    CString m_strChannelName;     // exactly as typed
    CTolmavenApp* m_pApp;

protected:
    void OnSendMessage();
    void OnChangeChannel();

private:
    // "%s on %s (%s)": nickname, channel, server; at most kMaxTitle bytes; then
    // " (N lines waiting)" while lines of this window wait to be sent.
    CString BuildTitle() const;
    // The first output pane among the views (the first view when none is one).
    CTolmavenView* FindFirstView() const;
    // Moves this document's registry entry from pOld to the current first view.
    void FollowFirstView(CTolmavenView* pOld);
    // This document no longer shows the channel: TRUE when no other window shows it, so that
    // it is to be left; otherwise its registry entry goes to the other window.
    BOOL ReleaseChannel(const CString& strChannel);

    static constexpr int kMaxTitle = 127;
    BOOL m_bOpened = FALSE;  // OnNewDocument succeeded: the channel was joined or is pending

    DECLARE_MESSAGE_MAP()
};
