// The user's XDG folders (data, config, cache, state) pointed at a temporary folder while the
// object lives, so that a test or benchmark that starts the client writes nothing into the
// user's home: no desktop entry, no settings. Without a runtime folder (XDG_RUNTIME_DIR), one
// is made there too. The previous values come back when it goes.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <vector>

class TempUserFolders {
public:
    TempUserFolders();
    ~TempUserFolders();
    TempUserFolders(const TempUserFolders&) = delete;
    TempUserFolders& operator=(const TempUserFolders&) = delete;

private:
    struct Saved {
        const char* name;
        bool bWasSet;
        QByteArray value;
    };

    QTemporaryDir m_dir;
    std::vector<Saved> m_saved;
};
