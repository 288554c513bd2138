#include "framework/toolkit/ToolkitStartGuard.h"

#include <cstdio>
#include <cstdlib>

namespace {

AfxToolkitStartGuard* g_pGuard = nullptr;

std::string BaseName(const char* pszPath) {
    std::string path = pszPath != nullptr && *pszPath != '\0' ? pszPath : "program";
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AfxToolkitStartGuard::AfxToolkitStartGuard(const char* pszProgram)
    : m_strProgram(BaseName(pszProgram)) {
    g_pGuard = this;
    m_pPrevious = qInstallMessageHandler(&AfxToolkitStartGuard::Handle);
}

AfxToolkitStartGuard::~AfxToolkitStartGuard() {
    qInstallMessageHandler(m_pPrevious);
    g_pGuard = nullptr;
    for (const HeldMessage& message : m_held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        if (m_pPrevious != nullptr) {
            m_pPrevious(message.type, context, message.text);
        } else {
            qt_message_output(message.type, context, message.text);
        }
    }
}

// The only fatal message while the toolkit starts is the one for a platform that cannot be
// started, which on a desktop means that its display cannot be reached.
void AfxToolkitStartGuard::Handle(QtMsgType type, const QMessageLogContext& context,
                                  const QString& text) {
    if (g_pGuard == nullptr) {
        return;
    }
    if (type == QtFatalMsg) {
        g_pGuard->ExitWithoutDisplay();
    }
    g_pGuard->m_held.push_back({type, context.category != nullptr ? context.category : "", text});
}

void AfxToolkitStartGuard::ExitWithoutDisplay() const {
    std::fprintf(stderr,
                 "%s: no display could be opened: DISPLAY or WAYLAND_DISPLAY is not set or not "
                 "reachable\n",
                 m_strProgram.c_str());
    std::fflush(stderr);
    // Nothing has started that would need cleaning up, and the toolkit is half built.
    std::_Exit(1);
}
