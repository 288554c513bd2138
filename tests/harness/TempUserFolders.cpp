#include "tests/harness/TempUserFolders.h"

#include <QDir>

namespace {

struct Folder {
    const char* variable;
    const char* subfolder;
};

const Folder kFolders[] = {
    {"XDG_DATA_HOME", "data"},
    {"XDG_CONFIG_HOME", "config"},
    {"XDG_CACHE_HOME", "cache"},
    {"XDG_STATE_HOME", "state"},
};

constexpr const char* kRuntime = "XDG_RUNTIME_DIR";

}  // namespace

TempUserFolders::TempUserFolders() {
    for (const Folder& folder : kFolders) {
        m_saved.push_back({folder.variable, qEnvironmentVariableIsSet(folder.variable),
                           qgetenv(folder.variable)});
        const QString path = m_dir.filePath(folder.subfolder);
        QDir().mkpath(path);
        qputenv(folder.variable, QFile::encodeName(path));
    }
    // The toolkit wants a runtime folder of the user's own (mode 0700) and says so on every
    // start without one, as under a build or a CI job.
    if (!qEnvironmentVariableIsSet(kRuntime)) {
        m_saved.push_back({kRuntime, false, QByteArray()});
        const QString path = m_dir.filePath("runtime");
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(kRuntime, QFile::encodeName(path));
    }
}

TempUserFolders::~TempUserFolders() {
    for (const Saved& saved : m_saved) {
        if (saved.bWasSet) {
            qputenv(saved.name, saved.value);
        } else {
            qunsetenv(saved.name);
        }
    }
}
