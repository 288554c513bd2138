// A document: the data behind one or more views, with a title, a modified flag, and the
// framework's close, save and save-as commands.
//
// The document deletes itself when its last view goes (m_bAutoDelete), through
// OnCloseDocument; the template holds that off while it builds the document's first frame.
#pragma once

#include <vector>

#include "framework/base/CString.h"
#include "framework/ui/CCmdTarget.h"

class CView;
class CDocTemplate;
class CArchive;
class CFrameWnd;

using POSITION = struct POSITION__*;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument();
    ~CDocument() override;  // leaves its template

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);  // also the caption of the document's frames
    // Remembers the file and makes its name (without folder) the title.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    int GetViewCount() const { return static_cast<int>(m_viewList.size()); }
    // Numbers the document's frames (when more than one) and refreshes their captions.
    void UpdateFrameCounts();

    virtual BOOL OnNewDocument();
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the document's frames, empties it and, when m_bAutoDelete, deletes it.
    virtual void OnCloseDocument();
    // After a view came or went: closes the document when the last one has gone.
    virtual void OnChangedViewList();
    virtual void DeleteContents() {}
    virtual void Serialize(CArchive& ar);

    // Whether pFrame may close: the save question when it is the document's last frame.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Asks "Save changes to %1?" when modified; FALSE when the user cancels or a save fails.
    virtual BOOL SaveModified();
    // Saves under lpszPathName, or asks for a name first (null or empty). With bReplace the
    // document takes the new name.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    BOOL DoFileSave();  // Save: under the document's file name, asking for one the first time

    // Self, then the template.
    BOOL OnCmdMsg(UINT nID, BOOL bExecute) override;

    BOOL m_bAutoDelete = TRUE;  // the document deletes itself when its last view goes
    BOOL m_bEmbedded = FALSE;

protected:
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();

    // The name offered by the Save As dialog: the title up to its first unsafe character,
    // with the template's extension.
    CString DefaultSaveName() const;
    void ReportSaveError(LPCTSTR lpszPathName, int nError) const;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
    BOOL m_bModified = FALSE;

    friend class CDocTemplate;

    DECLARE_MESSAGE_MAP()
};
