// Registration with the desktop: an XDG desktop entry for the user, so that the application
// appears in the desktop's application list when it was started from a build tree. The entry is
// written only when no entry of the same file name exists yet, for the user or system-wide, so
// it never hides or conflicts with an installed one; one it wrote earlier makes way again when an
// entry is installed later or its program is gone.
#pragma once

#include <string>
#include <string_view>

#include "framework/base/Types.h"

struct AFX_DESKTOP_ENTRY {
    std::string strFileName;    // e.g. "tolmaven.desktop"
    std::string strName;        // Name
    std::string strIcon;        // Icon: a theme icon name
    std::string strExecutable;  // absolute path of the program (Exec and TryExec)
    std::string strTypeId;      // document type id, recorded as a comment
    std::string strTypeName;    // readable name of the document type, recorded as a comment
};

// One Exec argument, quoted by the desktop entry rules and escaped as a string value, ready to
// be written after "Exec=".
std::string AfxDesktopExecArg(std::string_view arg);

// The text of the entry file. Empty when a field cannot be written safely (not UTF-8, control
// characters, a relative executable path or one with a percent sign).
std::string AfxDesktopEntryText(const AFX_DESKTOP_ENTRY& entry);

// $XDG_DATA_HOME/applications, or $HOME/.local/share/applications; empty when neither is known.
std::string AfxUserApplicationsDir();

// TRUE when an entry of that file name exists in the user's applications folder or in the
// applications folder of any $XDG_DATA_DIRS entry (default /usr/local/share:/usr/share).
BOOL AfxDesktopEntryExists(std::string_view fileName);

// Writes the entry into the user's applications folder unless an entry of that name exists
// anywhere. TRUE when it wrote. Failures are silent: nothing is shown, nothing is thrown.
BOOL AfxWriteDesktopEntry(const AFX_DESKTOP_ENTRY& entry);

// Removes an entry of that name from the user's applications folder when it was written by
// AfxWriteDesktopEntry (it carries its mark) and is no longer wanted: an entry of that name is now
// installed, or the program it names is gone. Entries the user made are never touched. TRUE when
// it removed one.
BOOL AfxRemoveStaleDesktopEntry(std::string_view fileName);

// Absolute path of the running program; empty when it cannot be found.
std::string AfxRunningExecutable();
