// A static splitter: a fixed column (or row) of panes, each a view, with draggable bars between
// them. Every pane but the last keeps its given size; the last takes what is left.
#pragma once

#include <vector>

#include "framework/base/AfxRes.h"
#include "framework/ui/CCreateContext.h"
#include "framework/ui/CWnd.h"

class CView;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // A grid of nRows by nCols panes; one of the two must be 1. Without WS_VISIBLE in dwStyle
    // the splitter stays hidden until it is shown.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Creates the pane at (row, col) from pViewClass, attached to the context's document.
    virtual BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                            CCreateContext* pContext);
    CWnd* GetPane(int row, int col) const;  // null when that pane does not exist
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }

    // Makes the pane after (or before, bPrev) pFrom, wrapping around, the frame's active view.
    void ActivateNext(CView* pFrom, BOOL bPrev);

private:
    int IndexOf(int row, int col) const { return row * m_nCols + col; }
    void ApplySizes();

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<int> m_sizes;  // the given size of each pane along the split direction
};
