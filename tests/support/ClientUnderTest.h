// The real client in the test process, driven the way a user drives it: the application's
// start-up, keys and menu commands on the main window, dialogs filled in by typing, text typed
// into a channel window's input pane; and what its output panes show.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class CMainFrame;
class QDialog;

class ClientUnderTest {
public:
    ClientUnderTest() = default;
    ~ClientUnderTest();
    ClientUnderTest(const ClientUnderTest&) = delete;
    ClientUnderTest& operator=(const ClientUnderTest&) = delete;

    // The application's start-up (InitInstance); FALSE when it fails.
    bool Start();
    CMainFrame* Frame() const { return m_pFrame; }
    QWidget* MainWindow() const;

    // A key on the main window, routed as the accelerator table says.
    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The menu item with that command id, chosen from the menu bar; FALSE when it is missing
    // or grayed.
    bool ChooseMenuItem(unsigned nID);
    // Fills in the next dialog that opens with drive (which must end it).
    void OnNextDialog(std::function<void(QDialog*)> drive);

    // Ctrl+N, then the Connect dialog filled in and confirmed.
    void ConnectToServer(const std::string& strServer, int nPort, const std::string& strNick,
                         const std::string& strChannel);
    // Types a line into the active channel window's input pane and presses Enter.
    void TypeIntoInputPane(const std::string& strText);
    // Pastes the UTF-8 text (line breaks and all) into that pane and presses Enter.
    void PasteIntoInputPane(const std::string& strText);

    // The text of the output pane registered for the channel, or of the active window's.
    std::string PaneText(const std::string& strChannel) const;
    std::string ActivePaneText() const;
    // The lines that the channel's output pane shows, as UTF-8, the empty last one included.
    std::vector<std::string> PaneShownLines(const std::string& strChannel) const;
    bool HasChannelWindow(const std::string& strChannel) const;
    // Waits until the pane holds needle.
    bool WaitForPane(const std::string& strChannel, const std::string& strNeedle,
                     int nTimeoutMs = 10000) const;
    bool WaitForActivePane(const std::string& strNeedle, int nTimeoutMs = 10000) const;

private:
    CMainFrame* m_pFrame = nullptr;
};

// Convenience for drivers: the text as the dialog field gets it.
void TypeField(QDialog* dialog, unsigned nID, const std::string& strText);
void PressOk(QDialog* dialog);
