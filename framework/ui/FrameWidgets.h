// Framework-internal widgets of frame windows. Close requests (close box, Alt+F4) become
// WM_CLOSE messages to the frame, which decides whether and how the window goes.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

// A top-level frame.
// Its caption is the frame's alone: a maximized MDI child does not add its own title to it.
class AfxMainWindow : public QMainWindow {
public:
    AfxMainWindow();
    void SetCaption(const QString& caption);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_caption;
};

// The client area of a child frame: its widget is the frame's own window; every child that
// is a window fills it (the frame's one pane, normally a splitter).
class AfxFrameClient : public QWidget {
public:
    AfxFrameClient();
    void RecalcLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;
};

// The MDI window around a child frame's client area.
class AfxMdiSubWindow : public QMdiSubWindow {
public:
    AfxMdiSubWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
};
