#include "framework/base/DesktopEntry.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "framework/base/CFile.h"
#include "framework/base/Utf8.h"

namespace {

// Marks entries written here, the only ones ever removed again.
constexpr std::string_view kGeneratedMarker = "X-Written-At-Start-Up=true";

bool IsAbsolute(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

// Text a desktop entry can hold: valid UTF-8 without control characters (C0, DEL, or C1, whose
// UTF-8 form is 0xC2 followed by 0x80 to 0x9F).
bool IsWritableText(std::string_view text) {
    if (!AfxIsUtf8(text)) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (c < 0x20 || c == 0x7F || c1) {
            return false;
        }
    }
    return true;
}

// Escapes a string value: a backslash becomes two; a leading space is written as \s.
std::string EscapeValue(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            out += "\\\\";
        } else if (i == 0 && text[i] == ' ') {
            out += "\\s";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.back() == '/') {
        text.remove_suffix(1);
    }
    return text;
}

std::string HomeDir() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && IsAbsolute(home)) {
        return home;
    }
    const passwd* pw = getpwuid(getuid());
    if (pw != nullptr && pw->pw_dir != nullptr && IsAbsolute(pw->pw_dir)) {
        return pw->pw_dir;
    }
    return {};
}

std::vector<std::string> SystemDataDirs() {
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::string_view dirs =
        (env != nullptr && *env != '\0') ? env : "/usr/local/share/:/usr/share/";
    std::vector<std::string> result;
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (IsAbsolute(dir)) {  // relative entries are invalid and ignored
            result.emplace_back(Trimmed(dir));
        }
        if (colon == std::string_view::npos) {
            break;
        }
        dirs.remove_prefix(colon + 1);
    }
    return result;
}

// Whether something (a file, a link, even a dangling one) is at path. An answer other than
// "no such file" counts as present, so an unreadable folder never leads to a second entry.
bool Present(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0) {
        return true;
    }
    return errno != ENOENT && errno != ENOTDIR;
}

// Creates the folder and its missing parents with mode 0700.
bool MakeDirs(const std::string& dir) {
    struct stat st {};
    if (stat(dir.c_str(), &st) == 0) {
        return S_ISDIR(st.st_mode);
    }
    const size_t slash = dir.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(dir.substr(0, slash))) {
        return false;
    }
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

std::string AfxDesktopExecArg(std::string_view arg) {
    constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
    const bool quote = arg.empty() || arg.find_first_of(kReserved) != std::string_view::npos;
    std::string exec;
    if (quote) {
        exec += '"';
    }
    for (const char c : arg) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            exec += '\\';
        }
        exec += c;
        if (c == '%') {
            exec += '%';  // a literal percent sign, not a field code
        }
    }
    if (quote) {
        exec += '"';
    }
    return EscapeValue(exec);
}

std::string AfxDesktopEntryText(const AFX_DESKTOP_ENTRY& entry) {
    for (const std::string* field : {&entry.strName, &entry.strIcon, &entry.strExecutable,
                                     &entry.strTypeId, &entry.strTypeName}) {
        if (!IsWritableText(*field)) {
            return {};
        }
    }
    // Launchers look up the program before they expand "%%", so a path with a percent sign
    // cannot be named reliably.
    if (entry.strName.empty() || !IsAbsolute(entry.strExecutable) ||
        entry.strExecutable.find('%') != std::string::npos) {
        return {};
    }
    std::string text = "[Desktop Entry]\n";
    if (!entry.strTypeId.empty() || !entry.strTypeName.empty()) {
        // The document type has no file type of its own: saved documents are plain text,
        // which belongs to the desktop's text editor.
        text += "# Document type " + entry.strTypeId + ": " + entry.strTypeName + "\n";
    }
    text += "Type=Application\n";
    text += "Version=1.4\n";
    text += "Name=" + EscapeValue(entry.strName) + "\n";
    if (!entry.strIcon.empty()) {
        text += "Icon=" + EscapeValue(entry.strIcon) + "\n";
    }
    text += "TryExec=" + EscapeValue(entry.strExecutable) + "\n";
    text += "Exec=" + AfxDesktopExecArg(entry.strExecutable) + "\n";
    text += "Terminal=false\n";
    text += std::string(kGeneratedMarker) + "\n";
    return text;
}

std::string AfxUserApplicationsDir() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && IsAbsolute(dataHome)) {
        return std::string(Trimmed(dataHome)) + "/applications";
    }
    const std::string home = HomeDir();
    if (home.empty()) {
        return {};
    }
    return std::string(Trimmed(home)) + "/.local/share/applications";
}

namespace {

// Fills text, sized to the file's length, with the file's bytes.
bool ReadWhole(const std::string& path, std::string& text) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) {
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const UINT n = file.Read(text.data() + done, static_cast<UINT>(text.size() - done));
        if (n == 0) {
            return false;
        }
        done += n;
    }
    return true;
}

bool InstalledEntryExists(const std::string& name) {
    for (const std::string& dir : SystemDataDirs()) {
        if (Present(dir + "/applications/" + name)) {
            return true;
        }
    }
    return false;
}

// Reads back a string value as written by EscapeValue.
std::string UnescapeValue(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char c = value[++i];
            out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

BOOL AfxDesktopEntryExists(std::string_view fileName) {
    const std::string name(fileName);
    const std::string userDir = AfxUserApplicationsDir();
    if (!userDir.empty() && Present(userDir + "/" + name)) {
        return TRUE;
    }
    return InstalledEntryExists(name);
}

BOOL AfxRemoveStaleDesktopEntry(std::string_view fileName) {
    const std::string name(fileName);
    const std::string userDir = AfxUserApplicationsDir();
    if (userDir.empty() || name.empty() || name.find('/') != std::string::npos) {
        return FALSE;
    }
    const std::string path = userDir + "/" + name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > 65536) {
        return FALSE;
    }
    std::string text(static_cast<size_t>(st.st_size), '\0');
    if (!ReadWhole(path, text)) {
        return FALSE;
    }
    bool generated = false;
    std::string program;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line(text.data() + start, end - start);
        if (line == kGeneratedMarker) {
            generated = true;
        } else if (line.substr(0, 8) == "TryExec=") {
            program = UnescapeValue(line.substr(8));
        }
        start = end + 1;
    }
    if (!generated) {
        return FALSE;  // the user's own entry
    }
    if (!InstalledEntryExists(name) && IsAbsolute(program) && access(program.c_str(), X_OK) == 0) {
        return FALSE;  // still the only entry, and its program is still there
    }
    return unlink(path.c_str()) == 0;
}

BOOL AfxWriteDesktopEntry(const AFX_DESKTOP_ENTRY& entry) {
    if (entry.strFileName.empty() || entry.strFileName.find('/') != std::string::npos ||
        entry.strFileName.front() == '.') {
        return FALSE;
    }
    const std::string text = AfxDesktopEntryText(entry);
    const std::string dir = AfxUserApplicationsDir();
    if (text.empty() || dir.empty() || AfxDesktopEntryExists(entry.strFileName)) {
        return FALSE;
    }
    if (!MakeDirs(dir)) {
        return FALSE;
    }
    // Published whole, and never over an entry that appeared meanwhile.
    CFile file;
    const std::string path = dir + "/" + entry.strFileName;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::modeNoReplace)) {
        return FALSE;
    }
    // An unfinished file goes with its object, leaving nothing behind.
    if (!file.SetPermissions(0644) || !file.Write(text.data(), static_cast<UINT>(text.size()))) {
        return FALSE;
    }
    return file.Close();
}

std::string AfxRunningExecutable() {
    std::string path(PATH_MAX, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(n));
    return IsAbsolute(path) ? path : std::string();
}
