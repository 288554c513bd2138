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

}  // namespace

TempUserFolders::TempUserFolders() {
    for (const Folder& folder : kFolders) {
        m_saved.push_back({folder.variable, qEnvironmentVariableIsSet(folder.variable),
                           qgetenv(folder.variable)});
        const QString path = m_dir.filePath(folder.subfolder);
        QDir().mkpath(path);
        qputenv(folder.variable, QFile::encodeName(path));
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
