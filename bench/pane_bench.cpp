// Appending server text to a channel window's output pane through WriteToChannel: the rate for
// 80-byte lines, and how the cost of one append changes as the pane fills (flatness: the time
// per append at 90% full over the time per append at 1% full, in the same run); and the
// memory that a full pane adds to the process over the same pane empty.
//
// Lines arrive as the socket delivers them: a chunk of six lines (520 bytes), then the event
// loop runs (and paints). A fill level's cost is the median chunk time around that level,
// gathered over several fills of the pane, so that a busy machine's hiccups do not count.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/tolmaven.h"
#include "bench/support/BenchApp.h"
#include "bench/support/Figure.h"
#include "channel/tolmavw.h"
#include "frame/mainfrm.h"

namespace {

constexpr int kLineBytes = 80;
constexpr int kLineUnits = kLineBytes + 2;  // with its CR LF
constexpr int kChunkLines = 6;              // lines per socket chunk of 520 bytes
constexpr int kFills = 5;

CString LineText(int i) {
    CString text;
    text.Format("nick%05d: ", i % 100000);
    while (text.GetLength() < kLineBytes) {
        text += static_cast<char>('a' + (text.GetLength() + i) % 26);
    }
    return text;
}

struct FillResult {
    double seconds = 0;
    std::vector<double> early;  // chunk times around 1% full, ns per line
    std::vector<double> late;   // chunk times around 90% full, ns per line
};

// Appends nLines lines in chunks; chunks whose first line falls in a level's window are kept.
void Fill(CMainFrame* pMain, const std::vector<CString>& texts, int nEarly, int nLate, int nWindow,
          FillResult& result) {
    QElapsedTimer clock;
    clock.start();
    const int nLines = static_cast<int>(texts.size());
    for (int first = 0; first < nLines; first += kChunkLines) {
        const qint64 start = clock.nsecsElapsed();
        const int end = std::min(first + kChunkLines, nLines);
        for (int i = first; i < end; ++i) {
            pMain->WriteToChannel("#bench", texts[static_cast<size_t>(i)]);
        }
        QApplication::processEvents();
        const double perLine = static_cast<double>(clock.nsecsElapsed() - start) / (end - first);
        if (first >= nEarly - nWindow / 2 && first < nEarly + nWindow / 2) {
            result.early.push_back(perLine);
        } else if (first >= nLate - nWindow / 2 && first < nLate + nWindow / 2) {
            result.late.push_back(perLine);
        }
    }
    result.seconds += static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
    CMainFrame* pMain = BenchApp::Start(argc, argv);
    if (pMain == nullptr) {
        std::fprintf(stderr, "start-up failed\n");
        return 1;
    }
    CTolmavenView* pPane =
        BenchApp::OpenChannelWindow("#bench") ? theApp.FindChannelPane("#bench") : nullptr;
    if (pPane == nullptr) {
        std::fprintf(stderr, "no channel window\n");
        return 1;
    }
    const int limit = pPane->GetLimitText();
    const int nLines = limit * 95 / 100 / kLineUnits;
    std::vector<CString> texts;
    for (int i = 0; i < nLines; ++i) {
        texts.push_back(LineText(i));
    }
    // Twice as many lines as fill the pane: it fills, then drops its oldest lines.
    QApplication::processEvents();
    const double emptyMb = BenchApp::CurrentRssMb();
    for (int round = 0; round < 2; ++round) {
        for (const CString& text : texts) {
            pMain->WriteToChannel("#bench", text);
        }
        QApplication::processEvents();
    }
    Figure::Print("full_pane_extra_mb", BenchApp::CurrentRssMb() - emptyMb, 1, "MB");

    const int nEarly = limit / 100 / kLineUnits;
    const int nLate = limit * 90 / 100 / kLineUnits;
    FillResult result;
    for (int fill = 0; fill < kFills; ++fill) {
        pPane->SetWindowText("");
        Fill(pMain, texts, nEarly, nLate, nEarly, result);
    }
    Figure::Print("pane_append_lines_per_s", kFills * nLines / result.seconds, 0, "lines/s");
    Figure::Print("pane_append_flatness",
                  Figure::Median(result.late) / Figure::Median(result.early), 2, "x");

    // A full pane: every append makes room by dropping the oldest lines.
    FillResult full;
    Fill(pMain, std::vector<CString>(texts.begin(), texts.begin() + nLines / 2), -1, -1, 0, full);
    Figure::Print("pane_append_full_lines_per_s", nLines / 2 / full.seconds, 0, "lines/s");
    theApp.CloseAllDocuments(FALSE);
    return 0;
}
