// A frame window: caption, menu, client area with an active view. Routes commands to its
// active view first (which hands them on to its document and the document's template), then
// to itself, then to the application.
//
// Lifetime: a frame deletes itself when its window is destroyed (PostNcDestroy). When
// LoadFrame fails the frame object is already gone. Destroying the application's main window
// ends the message loop.
#pragma once

#include <vector>

#include "framework/ui/CCreateContext.h"
#include "framework/ui/CWnd.h"

class CView;
class CDocument;
struct AfxFrameState;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from resource nIDResource: its title string, menu, accelerator table
    // and icon, then builds the client area with OnCreateClient. The window is not shown.
    // FALSE when the window cannot be made; the frame object is deleted then.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    // The active view, or null; a view whose window has gone is never returned.
    CView* GetActiveView() const;
    // Makes pViewNew the view that receives commands first; it gets the keyboard focus when
    // this frame is the active one. Clicking into a view of the frame makes it active too.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }

    // After the document has opened: picks the active view if none is set, gives every view
    // of the frame its OnInitialUpdate, shows and activates the frame when bMakeVisible, and
    // updates the captions of every frame on pDoc.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows the frame (nCmdShow -1: the normal way), brings it to the front and focuses its
    // active view.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Sets the caption: the resource title, with the active document's title added when
    // bAddToTitle and the style has FWS_ADDTOTITLE.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;
    void SetWindowText(LPCTSTR lpszString) override;

    const CString& GetTitle() const { return m_strTitle; }

    UINT m_nIDHelp = 0;  // the resource id the frame was loaded from
    int m_nWindow = -1;  // window number in the caption when several frames show one document

protected:
    // Steps of command routing: the active view, then this frame's own map; and the last step,
    // the application object.
    BOOL OnCmdMsgViewThenFrame(UINT nID, BOOL bExecute);
    static BOOL OnCmdMsgApp(UINT nID, BOOL bExecute);
    // Builds the client area; the default makes one view of the context's view class.
    virtual BOOL OnCreateClient(CREATESTRUCT* lpcs, CCreateContext* pContext);
    // The close box or Alt+F4. The main window asks the application's save questions, closes
    // every document and goes (ending the message loop); a frame on a document asks the
    // document (CanCloseFrame) and closes the document when it is the document's last frame.
    virtual void OnClose();
    void PostNcDestroy() override;  // deletes the frame object

    // Gives the frame's window its title, icon, menu and accelerators (top-level frames).
    void SetUpTopLevel(HWND hWnd, UINT nIDResource);
    BOOL IsLastFrameOf(CDocument* pDoc) const;
    // Whether this frame is the one the user works in (its views may take the focus).
    virtual BOOL IsFrameActive() const;
    // The views below this frame's window, in window order.
    void CollectViews(std::vector<CView*>& rViews) const;
    AfxFrameState& State() const { return *m_pState; }

    CView* m_pViewActive = nullptr;
    CString m_strTitle;
    DWORD m_dwStyle = 0;

private:
    AfxFrameState* m_pState;

    DECLARE_MESSAGE_MAP()
};

// Numbers the frames that show pDoc (":1", ":2" ... when there are several) and refreshes
// their captions and the main window's. A document calls it when its title or views change.
void AfxUpdateFrameCounts(CDocument* pDoc);

// TRUE when pWnd's run-time class is CView or derives from it.
BOOL AfxIsView(const CWnd* pWnd);
