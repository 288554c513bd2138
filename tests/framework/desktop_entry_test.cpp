// The desktop entry written at start-up: where it goes, when it is left alone, and that desktop
// tools read its Exec line back as the running program, whatever characters its path holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/DesktopEntry.h"
#include "framework/ui/CWinApp.h"

namespace fs = std::filesystem;

namespace {

// Just the exact value "true" counts. With CI unset or set to "1" this is false, and a missing
// tool then skips a test instead of failing it.
bool InCi() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// The shell's own lookup decides, so the exit status is 0 when the name resolves. The name goes
// into the command line unquoted and must be a plain word such as gio.
bool HaveTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Has to be a macro: FAIL and GTEST_SKIP return from the function they stand in, which must be the
// test body itself. In CI the FAIL returns first, so the skip is not reached there.
#define REQUIRE_TOOL(tool)                           \
    do {                                             \
        if (!HaveTool(tool)) {                       \
            if (InCi()) {                            \
                FAIL() << (tool) << " is missing";   \
            }                                        \
            GTEST_SKIP() << (tool) << " is missing"; \
        }                                            \
    } while (0)

// Between single quotes the shell takes every character literally except the single quote, so that
// one closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s) {
    std::string out = "'";
    for (const char c : s) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Runs a shell command; returns its exit status and puts its output into *output.
int RunShell(const std::string& command, std::string* output = nullptr) {
    // Standard error is merged in, so a tool's complaints reach the caller's output and can be
    // checked or shown with a failure.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) {
        text.append(buf, n);
    }
    // pclose waits for the command and gives a wait status, not an exit code, so it is decoded
    // below. A command killed by a signal has no exit code and yields -1, the same as a pipe that
    // could not be opened.
    const int status = pclose(pipe);
    if (output != nullptr) {
        *output = text;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so a test that
// cares about the difference checks for existence separately.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Waits until the file exists or the time is up; true when it came.
bool WaitForFile(const fs::path& path, std::chrono::milliseconds timeout) {
    // The steady clock keeps the wait right when the system time is changed. The loop looks for
    // the file before it looks at the time, so a file that arrives during the last sleep still
    // counts.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Creates the missing parent folders too. The stream is a temporary, so the text is flushed and
// the file closed when the statement ends, and the next step can read it.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The first matching line wins, whatever group it is in. The equals sign is part of the compared
// prefix, so asking for Name does not match a longer key that starts with Name. A key with an
// empty value gives an empty string, not nullopt.
std::optional<std::string> Key(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return std::nullopt;
}

// Reads an Exec value back into its arguments the way a desktop does: string escapes first,
// then quoting, then the %% field code. Returns nothing when the value breaks the rules.
std::optional<std::vector<std::string>> ParseExec(const std::string& value) {
    // First pass, string escapes. A backslash in a quoted path stands as four in the file: this
    // pass leaves two, and the quoting pass below leaves one.
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        // A backslash at the very end has nothing to escape.
        if (++i == value.size()) {
            return std::nullopt;
        }
        switch (value[i]) {
            case 's':
                unescaped += ' ';
                break;
            case 'n':
                unescaped += '\n';
                break;
            case 't':
                unescaped += '\t';
                break;
            case 'r':
                unescaped += '\r';
                break;
            case '\\':
                unescaped += '\\';
                break;
            default:
                // Catches a writer that applies one layer of escaping only: a dollar sign needs
                // two backslashes before it in the file, and a single one ends here.
                return std::nullopt;
        }
    }
    const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> args;
    std::string arg;
    // Tells an empty quoted argument from no argument at all: "" gives one empty argument, while
    // two spaces in a row give none.
    bool inArg = false;
    for (size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (c == ' ') {
            if (inArg) {
                args.push_back(arg);
            }
            arg.clear();
            inArg = false;
        } else if (c == '"') {
            inArg = true;
            // Leaves at the closing quote or by a return. The argument is not stored here but at
            // the next space or the end, so a"b c"d reads as the single argument ab cd.
            for (++i;; ++i) {
                if (i == unescaped.size()) {
                    return std::nullopt;  // unterminated
                }
                if (unescaped[i] == '"') {
                    break;
                }
                if (unescaped[i] == '\\') {
                    // Within quotes a backslash may stand before a double quote, backtick, dollar
                    // sign or backslash, and nothing else.
                    if (++i == unescaped.size() ||
                        std::string("\"`$\\").find(unescaped[i]) == std::string::npos) {
                        return std::nullopt;
                    }
                }
                arg += unescaped[i];
            }
        } else if (reserved.find(c) != std::string::npos) {
            return std::nullopt;  // must have been quoted
        } else {
            inArg = true;
            arg += c;
        }
    }
    if (inArg) {
        args.push_back(arg);
    }
    // Last pass, on the split arguments, quoted or not. 100%% sure becomes 100% sure, while %f or
    // a lone % at the end is refused. Skipping the second sign keeps it from starting a pair of
    // its own, so %%%% gives %%.
    for (std::string& a : args) {
        std::string out;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == '%') {
                if (i + 1 == a.size() || a[i + 1] != '%') {
                    return std::nullopt;  // a field code where none is meant
                }
                ++i;
            }
            out += a[i];
        }
        a = out;
    }
    return args;
}

// Paths that need every rule of the Exec line.
const std::vector<std::string> kAwkwardNames = {
    "plain",           "with space",
    "it's \"quoted\"", "cost $HOME and `id`",
    "back\\slash",     "semi;amp&pipe|star*what?hash#(paren)~<>",
    "caf\xc3\xa9",
};

// Gives each test a temporary root of its own and points the data and home variables into it, so
// entries already on the machine do not affect the result. The environment belongs to the whole
// process, so the old values are put back afterwards.
class DesktopEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array rather than a pointer to the literal, because mkdtemp writes the chosen name
        // over the X's.
        char tmpl[] = "/tmp/desktop-entry-test-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // Must run before the setenv calls below. The values are copied, since a later setenv may
        // invalidate what getenv returned, and nullopt marks a variable that was unset, so
        // TearDown removes it instead of setting it empty.
        for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS", "HOME"}) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // These folders are named but not created; a test makes those it needs. Two system folders
        // let a test place an entry in the second one of the list.
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        setenv("XDG_DATA_DIRS",
               ((m_root / "sys1").string() + ":" + (m_root / "sys2").string()).c_str(), 1);
        setenv("HOME", (m_root / "home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // With an error code the removal reports trouble instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Fixed to the XDG_DATA_HOME set in SetUp. It does not follow a test that changes the
    // variable, so such a test builds its own path.
    fs::path UserEntry() const { return m_root / "data/applications/tolmaven.desktop"; }

    // Goes through the application object rather than AfxWriteDesktopEntry, so the decision
    // whether to write is tested as well. Calling it again in one test plays the part of a later
    // start.
    static void Register() {
        CWinApp* app = AfxGetApp();
        ASSERT_NE(app, nullptr);
        app->EnableShellOpen();
        app->RegisterShellFileTypes(TRUE);
    }

    fs::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(DesktopEntryTest, WrittenForTheRunningProgramWhenAbsent) {
    Register();
    ASSERT_TRUE(fs::exists(UserEntry()));
    const std::string text = ReadFile(UserEntry());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
    EXPECT_EQ(Key(text, "Type"), "Application");
    EXPECT_EQ(Key(text, "Name"), "Tolmaven");
    EXPECT_EQ(Key(text, "Icon"), "tolmaven");
    EXPECT_FALSE(Key(text, "MimeType")) << "no file type may be claimed";
    const auto exec = Key(text, "Exec");
    // Has to be an ASSERT, as the value is dereferenced next.
    ASSERT_TRUE(exec);
    const auto args = ParseExec(*exec);
    ASSERT_TRUE(args) << *exec;
    // The kernel keeps this link pointing at the running binary, so the expected program is the
    // test executable itself.
    EXPECT_EQ(*args, std::vector<std::string>{fs::read_symlink("/proc/self/exe").string()});

    // Placed after the checks that need no tool, so those still run on a machine without the
    // validator.
    REQUIRE_TOOL("desktop-file-validate");
    std::string out;
    EXPECT_EQ(RunShell("desktop-file-validate " + ShellQuote(UserEntry().string()), &out), 0)
        << out;
    // The exit status alone is not enough, because the validator can print warnings and still
    // return 0.
    EXPECT_EQ(out, "") << "no warnings either";
}

TEST_F(DesktopEntryTest, UsersOwnEntryIsLeftAlone) {
    WriteFile(UserEntry(), "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n");
    Register();
    EXPECT_EQ(ReadFile(UserEntry()), "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(UserEntry().parent_path()), {}), 1)
        << "no temporary file left behind";
}

TEST_F(DesktopEntryTest, DanglingLinkCountsAsAnEntry) {
    fs::create_directories(UserEntry().parent_path());
    // fs::exists follows links and would report this entry as absent, so the check below uses
    // is_symlink. The last check makes sure nothing was written through the link to its target.
    fs::create_symlink(m_root / "gone.desktop", UserEntry());
    Register();
    EXPECT_TRUE(fs::is_symlink(UserEntry()));
    EXPECT_FALSE(fs::exists(m_root / "gone.desktop"));
}

TEST_F(DesktopEntryTest, InstalledEntryInAnyDataDirPreventsTheUsersOne) {
    // Put in the second folder of the list, so a search that stops after the first one fails here.
    WriteFile(m_root / "sys2/applications/tolmaven.desktop", "[Desktop Entry]\n");
    Register();
    EXPECT_FALSE(fs::exists(UserEntry()));
    EXPECT_FALSE(fs::exists(m_root / "data/applications")) << "nothing created at all";

    // A data folder written with a trailing slash, as the default list is.
    setenv("XDG_DATA_DIRS",
           ((m_root / "sys1").string() + "/:" + (m_root / "sys2").string() + "/").c_str(), 1);
    Register();
    EXPECT_FALSE(fs::exists(UserEntry()));

    // Once the installed one goes, the user's entry is written.
    fs::remove(m_root / "sys2/applications/tolmaven.desktop");
    Register();
    EXPECT_TRUE(fs::exists(UserEntry()));
}

// The entry removed here was written by an earlier start. The next test holds the other side: an
// entry with the user's own content stays.
TEST_F(DesktopEntryTest, WrittenEntryMakesWayForOneInstalledLater) {
    Register();
    ASSERT_TRUE(fs::exists(UserEntry()));
    WriteFile(m_root / "sys1/applications/tolmaven.desktop", "[Desktop Entry]\n");
    Register();
    EXPECT_FALSE(fs::exists(UserEntry())) << "the user's entry would hide the installed one";
}

TEST_F(DesktopEntryTest, UsersOwnEntryStaysBesideAnInstalledOne) {
    const std::string mine = "[Desktop Entry]\nType=Application\nName=Mine\nExec=mine\n";
    WriteFile(UserEntry(), mine);
    WriteFile(m_root / "sys1/applications/tolmaven.desktop", "[Desktop Entry]\n");
    Register();
    EXPECT_EQ(ReadFile(UserEntry()), mine);
}

TEST_F(DesktopEntryTest, WrittenEntryForAProgramThatIsGoneIsRenewed) {
    const fs::path gone = m_root / "old build/tolmaven";
    // The program does not exist yet at this path. The space in its folder name also puts the path
    // through quoting.
    AFX_DESKTOP_ENTRY entry{"tolmaven.desktop", "Tolmaven", "tolmaven", gone.string(), "", ""};
    ASSERT_TRUE(AfxWriteDesktopEntry(entry));
    // Confirms the starting point: the entry really names the old path before the start that
    // should replace it.
    ASSERT_NE(ReadFile(UserEntry()).find("old build"), std::string::npos);
    Register();
    const auto exec = Key(ReadFile(UserEntry()), "Exec");
    ASSERT_TRUE(exec);
    EXPECT_EQ(*ParseExec(*exec),
              std::vector<std::string>{fs::read_symlink("/proc/self/exe").string()});

    // While its program exists, the entry stays as it is.
    WriteFile(gone, "#!/bin/sh\n");
    fs::permissions(gone, fs::perms::owner_all);
    // The renewal above left an entry naming the test executable, so it is removed and written
    // again for the old path, which now holds an executable file.
    fs::remove(UserEntry());
    ASSERT_TRUE(AfxWriteDesktopEntry(entry));
    const std::string before = ReadFile(UserEntry());
    Register();
    EXPECT_EQ(ReadFile(UserEntry()), before);
}

TEST_F(DesktopEntryTest, DefaultsToTheHomeFolderWithPrivateNewFolders) {
    // With the variable unset, the folder is .local/share below HOME. Not even the home folder
    // exists yet, so every folder on the way has to be created.
    unsetenv("XDG_DATA_HOME");
    Register();
    const fs::path entry = m_root / "home/.local/share/applications/tolmaven.desktop";
    ASSERT_TRUE(fs::exists(entry));
    struct stat st {};
    ASSERT_EQ(stat(entry.parent_path().c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. Both the innermost and an
    // outer new folder are checked, so setting the mode on the last one alone would not pass.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat((m_root / "home/.local").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(entry.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    // A relative XDG_DATA_HOME is invalid and ignored as well.
    fs::remove(entry);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    Register();
    EXPECT_TRUE(fs::exists(entry));
    // A relative folder would be resolved against the working directory, so that is where a
    // wrongly accepted one would show up.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(DesktopEntryTest, FailureIsSilent) {
    // A plain file where the data folder should be makes creating folders below it fail even for
    // root, which permission bits would not.
    WriteFile(m_root / "data", "not a folder");
    Register();  // nothing shown, nothing thrown
    EXPECT_EQ(ReadFile(m_root / "data"), "not a folder");

    AFX_DESKTOP_ENTRY entry{"tolmaven.desktop",  "Tolmaven", "tolmaven",
                            "/usr/bin/tolmaven", "",         ""};
    EXPECT_FALSE(AfxWriteDesktopEntry(entry));
}

TEST_F(DesktopEntryTest, TextThatCannotBeWrittenSafelyWritesNothing) {
    // In order: a line break, a byte that is never valid in UTF-8, a two-byte character cut after
    // its first byte, a path that is not absolute, a tab and a percent sign.
    for (const std::string& exe :
         {std::string("/opt/line\nbreak/tolmaven"), std::string("/opt/bad\xff/tolmaven"),
          std::string("/opt/cut\xc3"), std::string("relative/tolmaven"),
          std::string("/opt/tab\there"), std::string("/opt/100% sure/tolmaven")}) {
        AFX_DESKTOP_ENTRY entry{"tolmaven.desktop", "Tolmaven", "tolmaven", exe, "", ""};
        EXPECT_EQ(AfxDesktopEntryText(entry), "") << exe;
        EXPECT_FALSE(AfxWriteDesktopEntry(entry)) << exe;
    }
    EXPECT_FALSE(fs::exists(UserEntry()));
}

TEST_F(DesktopEntryTest, ExecArgumentReadsBackAsThePath) {
    for (const std::string& name : kAwkwardNames) {
        const std::string path = "/opt/" + name + "/tolmaven";
        const auto args = ParseExec(AfxDesktopExecArg(path));
        ASSERT_TRUE(args) << AfxDesktopExecArg(path);
        EXPECT_EQ(*args, std::vector<std::string>{path}) << AfxDesktopExecArg(path);
    }
    // Kept out of kAwkwardNames because that list also feeds tests of whole entries, and the entry
    // text is refused for a percent sign. The quoting function on its own still doubles it
    // correctly.
    EXPECT_EQ(*ParseExec(AfxDesktopExecArg("/opt/100% sure")),
              std::vector<std::string>{"/opt/100% sure"});
    // Compares the raw text, since ParseExec would read a needlessly quoted path back just the
    // same.
    EXPECT_EQ(AfxDesktopExecArg("/usr/bin/tolmaven"), "/usr/bin/tolmaven")
        << "quoted only when needed";
}

TEST_F(DesktopEntryTest, AwkwardPathsValidate) {
    REQUIRE_TOOL("desktop-file-validate");
    for (const std::string& name : kAwkwardNames) {
        // The last two fields are filled here and empty in the other tests, so the validator also
        // sees the lines they add.
        AFX_DESKTOP_ENTRY entry{"tolmaven.desktop",  "Tolmaven",
                                "tolmaven",          "/opt/" + name + "/tolmaven",
                                "Tolmaven.Document", "Tolmav Document"};
        const std::string text = AfxDesktopEntryText(entry);
        ASSERT_NE(text, "");
        EXPECT_NE(text.find("Tolmav Document"), std::string::npos);
        const fs::path file = m_root / "check/tolmaven.desktop";
        WriteFile(file, text);
        std::string out;
        EXPECT_EQ(RunShell("desktop-file-validate " + ShellQuote(file.string()), &out), 0)
            << name << "\n"
            << out;
        EXPECT_EQ(out, "") << name << "\n" << text;
    }
}

// A real desktop launcher starts the program named by the entry, at a path with every awkward
// character in it.
TEST_F(DesktopEntryTest, LauncherStartsTheProgramAtAnAwkwardPath) {
    REQUIRE_TOOL("gio");
    std::string dirName;
    // None of the names holds a slash, so together they form one folder name. It also ends in a
    // space, which is lost if the path is not quoted.
    for (const std::string& name : kAwkwardNames) {
        dirName += name + " ";
    }
    const fs::path program = m_root / dirName / "tolmaven";
    const fs::path marker = m_root / "started";
    // Written aside and renamed into place: once the marker is there, it is whole.
    const std::string part = ShellQuote(marker.string() + ".part");
    // The script records $0, the path it was started by, without a trailing newline, so the marker
    // can be compared with the program path byte for byte.
    WriteFile(program, "#!/bin/sh\nprintf '%s' \"$0\" > " + part + " && mv " + part + " " +
                           ShellQuote(marker.string()) + "\n");
    fs::permissions(program, fs::perms::owner_all);

    AFX_DESKTOP_ENTRY entry{"tolmaven.desktop", "Tolmaven", "tolmaven", program.string(), "", ""};
    ASSERT_TRUE(AfxWriteDesktopEntry(entry));
    std::string out;
    ASSERT_EQ(RunShell("gio launch " + ShellQuote(UserEntry().string()), &out), 0) << out;
    // The launcher may return before the program has run, so its exit status proves nothing about
    // the start; the marker does.
    ASSERT_TRUE(WaitForFile(marker, std::chrono::seconds(30))) << "the program never started";
    EXPECT_EQ(ReadFile(marker), program.string());
}

}  // namespace
