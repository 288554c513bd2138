// The whole client on the display it is given, with a channel window and another window of its
// own in front, so that the main window is not the active one. Each line read from standard
// input names a kind of line to arrive in the channel ("plain" or "named", which names the
// nickname); once it is in, "done" and the main window's X window id are written. What the
// desktop is asked (the urgency hint) is read from the display by tests/pkg/desktop_test.sh.
// "box" opens a message box and compares the title bar the window manager draws for it with
// the one it draws for the same box made much wider: "caption whole" when the caption's part
// of both is the same, "caption cut" when it is not.
#include <unistd.h>
#include <QApplication>
#include <QByteArray>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/tolmaven.h"
#include "frame/mainfrm.h"
#include "framework/base/AfxRes.h"
#include "framework/ui/AfxMessageBox.h"
#include "framework/ui/CWinApp.h"
#include "framework/ui/WndHandle.h"
#include "res/resource.h"

namespace {

constexpr int kPollMs = 200;
constexpr int kMaxTries = 50;  // ten seconds for the window manager to draw a frame
constexpr int kWider = 400;

void Arrive(const std::string& kind) {
    auto* pFrame = static_cast<CMainFrame*>(theApp.m_pMainWnd);
    pFrame->WriteToChannel("#desk", kind == "named" ? "alice: over to you, bob" : "alice: hi");
    std::printf("done %llu\n",
                static_cast<unsigned long long>(AfxWidget(theApp.m_pMainWnd)->winId()));
    std::fflush(stdout);
}

// The window manager's title bar above a window, as shown on the screen.
QImage TitleBar(QWidget* window) {
    const QRect frame = window->frameGeometry();
    const int height = window->geometry().top() - frame.top();
    return window->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), std::max(height, 1))
        .toImage();
}

// The caption as the window manager drew it: the columns of the title bar between its icon
// and its buttons that differ from the bar's background (the most common column), as an image
// of which pixels differ.
// The parts of the bar are runs of such columns with wider gaps between them than between
// letters; the caption is the part between the first (the icon) and the last (the buttons).
QImage Caption(const QImage& bar) {
    constexpr int kGap = 6;
    const auto column = [&bar](int x) {
        QByteArray pixels;
        for (int y = 0; y < bar.height(); ++y) {
            const QRgb rgb = bar.pixel(x, y);
            pixels.append(reinterpret_cast<const char*>(&rgb), sizeof rgb);
        }
        return pixels;
    };
    std::map<QByteArray, int> counts;
    for (int x = 0; x < bar.width(); ++x) {
        ++counts[column(x)];
    }
    const auto background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    std::vector<std::pair<int, int>> parts;  // [first, last] ink columns
    for (int x = 0; x < bar.width(); ++x) {
        if (column(x) == background) {
            continue;
        }
        if (!parts.empty() && x - parts.back().second <= kGap) {
            parts.back().second = x;
        } else {
            parts.emplace_back(x, x);
        }
    }
    if (parts.size() < 3) {
        return QImage();
    }
    const int first = parts[1].first;
    const int last = parts[parts.size() - 2].second;
    // Which pixels are ink, not their colours: the window manager draws an active and an
    // inactive title bar in different colours, and the focus may move between two grabs.
    QImage ink(last - first + 1, bar.height(), QImage::Format_Grayscale8);
    for (int y = 0; y < bar.height(); ++y) {
        QRgb paper = 0;
        std::memcpy(&paper, background.constData() + y * sizeof paper, sizeof paper);
        for (int x = first; x <= last; ++x) {
            ink.setPixel(x - first, y,
                         bar.pixel(x, y) == paper ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return ink;
}

// Grabs the title bar every kPollMs until two grabs in a row agree (the window manager has
// drawn it), then hands it on.
void WhenDrawn(QMessageBox* box, std::function<void(const QImage&)> then, QImage last = QImage(),
               int nTries = 0) {
    QTimer::singleShot(kPollMs, box, [box, then, last, nTries] {
        const QImage bar = TitleBar(box);
        if ((bar == last && !Caption(bar).isNull()) || nTries >= kMaxTries) {
            then(bar);
        } else {
            WhenDrawn(box, then, bar, nTries + 1);
        }
    });
}

// The caption of the box as drawn, then of the box made wider: the same when it was whole.
// The wider bar is grabbed until it shows the same caption or the tries run out, since the
// window manager redraws it in its own time.
void CompareWider(QMessageBox* box, const QImage& shown, int nTries) {
    QTimer::singleShot(kPollMs, box, [box, shown, nTries] {
        const bool whole = !shown.isNull() && shown == Caption(TitleBar(box));
        if (!whole && nTries < kMaxTries) {
            CompareWider(box, shown, nTries + 1);
            return;
        }
        std::printf("caption %s\n", whole ? "whole" : "cut");
        std::fflush(stdout);
        box->accept();
    });
}

void CompareCaption() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        QTimer::singleShot(kPollMs, CompareCaption);
        return;
    }
    WhenDrawn(box, [box](const QImage& narrow) {
        box->setFixedWidth(box->width() + kWider);
        CompareWider(box, Caption(narrow), 0);
    });
}

void OpenBox() {
    QTimer::singleShot(0, CompareCaption);
    AfxMessageBox("x", MB_OK, 0);
}

void Start() {
    if (theApp.m_pMainWnd == nullptr) {
        return;
    }
    theApp.m_strNickname = "bob";
    theApp.m_bConnected = TRUE;
    theApp.m_strChannel = "#desk";
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_JOIN_CHANNEL);
    auto* other = new QWidget;
    other->setWindowTitle("Another window");
    other->resize(200, 100);
    other->show();
    other->activateWindow();
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(input, &QSocketNotifier::activated, [] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::exit(0);
            return;
        }
        if (line == "box") {
            QTimer::singleShot(0, OpenBox);
        } else {
            Arrive(line);
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    static int s_argc = 1;  // the toolkit keeps a reference to it
    AfxInitToolkit(&s_argc, argv);
    QTimer::singleShot(0, Start);
    return argc > 0 ? AfxWinMain(1, argv) : 1;
}
