/*
 * Arranges views in one row or column on top of a QSplitter. CreateStatic must come first, then
 * CreateView once per cell, in whatever order. A pane is known by its control id, through which
 * GetPane finds it, while m_sizes keeps the requested sizes in grid order for ApplySizes to
 * reapply after each new pane.
 */
#include "framework/ui/CSplitterWnd.h"

#include <QSplitter>

#include "framework/ui/CFrameWnd.h"
#include "framework/ui/CView.h"
#include "framework/ui/WndHandle.h"

namespace {

// Large enough that the last pane always takes whatever the others leave.
constexpr int kRestOfSpace = 1 << 20;

QSplitter* SplitterOf(const CWnd* pWnd) {
    return static_cast<QSplitter*>(AfxWidget(pWnd));
}

}  // namespace

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

CSplitterWnd::CSplitterWnd() = default;
CSplitterWnd::~CSplitterWnd() = default;

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID) {
    // The limit of 16 follows from IdFromRowCol, which gives each row 16 ids: column 16 of row 0
    // would get the same id as column 0 of row 1.
    if (m_hWnd != nullptr || nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1) || nRows > 16 ||
        nCols > 16) {
        return FALSE;
    }
    const Qt::Orientation orientation = nCols > 1 ? Qt::Horizontal : Qt::Vertical;
    auto* splitter = new QSplitter(orientation, AfxWidget(pParentWnd));
    splitter->setChildrenCollapsible(false);
    AttachHandle(AfxHandle(splitter));
    SetDlgCtrlID(static_cast<int>(nID));
    m_nRows = nRows;
    m_nCols = nCols;
    m_sizes.assign(static_cast<size_t>(nRows * nCols), 0);
    if ((dwStyle & WS_VISIBLE) == 0) {
        splitter->hide();
    }
    return TRUE;
}

BOOL CSplitterWnd::CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit,
                              CCreateContext* pContext) {
    if (m_hWnd == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols ||
        pViewClass == nullptr || GetPane(row, col) != nullptr) {
        return FALSE;
    }
    auto* pView = static_cast<CView*>(AfxCreateObject(pViewClass, RUNTIME_CLASS(CView)));
    if (pView == nullptr) {
        return FALSE;
    }
    if (!pView->Create(this, static_cast<UINT>(IdFromRowCol(row, col)), pContext)) {
        delete pView;
        return FALSE;
    }
    // Panes sit in the splitter in grid order, whatever order they are made in.
    const int index = IndexOf(row, col);
    // Counts the existing panes ahead of this cell. With columns 0 and 2 present, column 1 goes in
    // at position 1. insertWidget moves a widget the splitter already holds, so the order is right
    // even if creating the view added it.
    int position = 0;
    for (int i = 0; i < index; ++i) {
        position += GetPane(i / m_nCols, i % m_nCols) != nullptr ? 1 : 0;
    }
    QSplitter* splitter = SplitterOf(this);
    splitter->insertWidget(position, AfxWidget(pView));
    m_sizes[static_cast<size_t>(index)] = m_nCols > 1 ? sizeInit.cx : sizeInit.cy;
    ApplySizes();
    return TRUE;
}

void CSplitterWnd::ApplySizes() {
    QSplitter* splitter = SplitterOf(this);
    // Only existing panes are listed, to match the splitter's own indexes. Sizes 200, 150 and 90
    // become 200, 150 and 1048576.
    QList<int> sizes;
    for (int i = 0; i < m_nRows * m_nCols; ++i) {
        if (GetPane(i / m_nCols, i % m_nCols) != nullptr) {
            sizes.append(m_sizes[static_cast<size_t>(i)]);
        }
    }
    if (sizes.isEmpty()) {
        return;
    }
    sizes.back() = kRestOfSpace;
    for (int i = 0; i < sizes.size(); ++i) {
        // Set anew each time because a later pane can take over as last; only the last one has a
        // stretch factor, so it absorbs resizing.
        splitter->setStretchFactor(i, i + 1 == sizes.size() ? 1 : 0);
    }
    splitter->setSizes(sizes);
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    if (m_hWnd == nullptr || row < 0 || row >= m_nRows || col < 0 || col >= m_nCols) {
        return nullptr;
    }
    QSplitter* splitter = SplitterOf(this);
    const int id = IdFromRowCol(row, col);
    // Searches by id because splitter positions differ from grid indexes while cells are still
    // empty.
    for (int i = 0; i < splitter->count(); ++i) {
        CWnd* pane = CWnd::FromHandle(AfxHandle(splitter->widget(i)));
        if (pane != nullptr && pane->GetDlgCtrlID() == id) {
            return pane;
        }
    }
    return nullptr;
}

void CSplitterWnd::ActivateNext(CView* pFrom, BOOL bPrev) {
    const int count = m_nRows * m_nCols;
    // Undoes IdFromRowCol, so pFrom must be a pane of this splitter: offset 2 is row 0, column 2,
    // and offset 32 is row 2, column 0.
    const int from = pFrom->GetDlgCtrlID() - AFX_IDW_PANE_FIRST;
    const int start = IndexOf(from / 16, from % 16);
    for (int step = 1; step < count; ++step) {
        // Adding count keeps the index from going negative: from pane 0 of 3 backwards, -1 % 3 is
        // -1, plus 3 gives 2. The loop stops before it gets back to pFrom.
        const int i = ((bPrev ? start - step : start + step) % count + count) % count;
        CWnd* pane = GetPane(i / m_nCols, i % m_nCols);
        if (pane == nullptr || !pane->IsKindOf(RUNTIME_CLASS(CView))) {
            continue;
        }
        auto* pView = static_cast<CView*>(pane);
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            pFrame->SetActiveView(pView, TRUE);
        }
        pView->SetFocus();
        return;
    }
}
