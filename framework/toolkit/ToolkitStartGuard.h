// Framework-internal: watches the toolkit's start-up. When no display can be opened, the
// toolkit would abort the process with a long advice about reinstalling; instead the program
// prints one line that says what is wrong and exits with status 1. Messages the toolkit logs
// while it starts are held back and passed on once it has started.
#pragma once

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

class AfxToolkitStartGuard {
public:
    explicit AfxToolkitStartGuard(const char* pszProgram);
    ~AfxToolkitStartGuard();
    AfxToolkitStartGuard(const AfxToolkitStartGuard&) = delete;
    AfxToolkitStartGuard& operator=(const AfxToolkitStartGuard&) = delete;

private:
    struct HeldMessage {
        QtMsgType type;
        std::string category;
        QString text;
    };

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] void ExitWithoutDisplay() const;

    std::string m_strProgram;
    QtMessageHandler m_pPrevious = nullptr;
    std::vector<HeldMessage> m_held;
};
