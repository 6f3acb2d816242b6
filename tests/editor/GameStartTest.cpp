#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "leveldata/Archive.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/CloseRequest.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

// Last: Xlib defines macros that clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;

// One of the files in /proc/<pid>, empty once the process is gone. A scan of /proc meets
// processes of the whole machine, and one that ends between the open and the read makes
// the read fail (ESRCH), which the file stream throws.
std::string ProcessFile(pid_t pid, const char* name) {
    try {
        return testsupport::ReadFileText("/proc/" + std::to_string(pid) + "/" + name);
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

std::vector<std::string> CommandLine(pid_t pid) {
    const std::string text = ProcessFile(pid, "cmdline");
    std::vector<std::string> args;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\0', start)) != std::string::npos; start = end + 1) {
        args.push_back(text.substr(start, end - start));
    }
    return args;
}

// Fields of /proc/<pid>/stat after the command name: state, then the parent's id.
bool StateAndParent(pid_t pid, char& state, pid_t& parent) {
    const std::string stat = ProcessFile(pid, "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 4 > stat.size()) {
        return false;
    }
    state = stat[close + 2];
    parent = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
    return true;
}

// Live child processes of parent that run the given program.
std::vector<pid_t> ChildrenRunning(const std::string& program, pid_t parentId = ::getpid()) {
    std::vector<pid_t> found;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        // /proc also holds entries that are not processes. Skipping names with anything but digits
        // also keeps std::stol from throwing.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const auto pid = static_cast<pid_t>(std::stol(name));
        char state = 0;
        pid_t parent = 0;
        // A killed child stays listed as a zombie until its parent collects it. Counting it would
        // keep the waits for "no game left" from ending while the parent has not done so.
        if (!StateAndParent(pid, state, parent) || parent != parentId || state == 'Z') {
            continue;
        }
        const auto args = CommandLine(pid);
        // The first argument must equal the given path exactly. A child that has been forked but
        // does not run the new program yet still shows its parent's command line, so it is not
        // taken for the game.
        if (!args.empty() && args[0] == program) {
            found.push_back(pid);
        }
    }
    return found;
}

// Our own connection to the display, to see the windows of other programs.
class ScreenWindows {
public:
    // Opening fails with a null display, which the other methods hand to Xlib as it is, so the
    // tests assert IsOpen() before they use them.
    ScreenWindows() : display(XOpenDisplay(nullptr)) {}
    ~ScreenWindows() {
        if (display) {
            XCloseDisplay(display);
        }
    }
    // A copy would close the same connection a second time.
    ScreenWindows(const ScreenWindows&) = delete;
    ScreenWindows& operator=(const ScreenWindows&) = delete;

    bool IsOpen() const { return display != nullptr; }

    struct Shown {
        unsigned long id;
        wxRect area;
    };
    // The shown top-level window of that exact title, other than the one named.
    std::optional<Shown> WindowTitled(const std::string& title, unsigned long other = 0) const {
        // The search does not stop at the first match. Xlib lists the children from bottom to top,
        // so of several windows with the same title the topmost is returned.
        std::optional<Shown> found;
        ForEachShownWindow([&](::Window window, const XWindowAttributes& attributes) {
            char* name = nullptr;
            // Windows without a name are passed over. The name is allocated by Xlib and is freed
            // here whether or not it matches.
            if (XFetchName(display, window, &name) && name) {
                if (title == name && window != other) {
                    found = Shown{window, wxRect(attributes.x, attributes.y, attributes.width,
                                                 attributes.height)};
                }
                XFree(name);
            }
        });
        return found;
    }

    // What a window manager sends when the window's close box is clicked.
    void ClickCloseBox(unsigned long window) const {
        testsupport::SendCloseRequest(display, window);
    }

    // Shown pop-up windows, such as an open menu.
    int PopupCount() const {
        int count = 0;
        ForEachShownWindow([&](::Window, const XWindowAttributes& attributes) {
            // Menus and similar windows set this flag to bypass a window manager; ordinary frames
            // and dialogs leave it unset.
            count += attributes.override_redirect ? 1 : 0;
        });
        return count;
    }

private:
    template <typename Visit>
    void ForEachShownWindow(Visit visit) const {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        // When the query fails nothing is visited, so callers see no window or a count of zero.
        if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            return;
        }
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // Windows that are not mapped are left out, so a window that exists but is hidden does
            // not count as shown.
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                visit(children[i], attributes);
            }
        }
        XFree(children);
    }

    ::Display* display;
};

// Ends a started program when the test ends, however it ends.
class StartedProgram {
public:
    explicit StartedProgram(const std::string& program, std::vector<std::string> args = {}) {
        // By convention the first argument is the program itself. It has to go in before the
        // pointers below are taken, because inserting can move the strings.
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            pid = 0;
        }
    }
    ~StartedProgram() {
        // After a failed start the id is 0, and kill() with 0 would signal the test's whole
        // process group. For a real child the wait blocks until it has ended and also collects it,
        // so no zombie stays behind.
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Two copies would both signal and wait for the same process.
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t Id() const { return pid; }
    // Whether the program has ended; collects it when it has.
    bool HasEnded() {
        if (pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
        }
        return pid <= 0;
    }

private:
    pid_t pid = 0;
};

std::string GameBinFolder() {
    const char* folder = std::getenv("VEXMIRE_BIN_DIR");
    // An unset variable becomes an empty string, since a std::string cannot be built from null;
    // the tests turn that into a clear failure.
    return folder ? folder : "";
}

struct StartCase {
    const char* name;
    bool gameInEditorFolder;  // else found on the search path
};

TEST(GameStart, TestLevelStartsTheRealGameOnTempWithTheLevelNumber) {
    const std::string bin = GameBinFolder();
    ASSERT_FALSE(bin.empty()) << "VEXMIRE_BIN_DIR is not set";
    const std::string game = bin + "/Vexmire";
    ASSERT_TRUE(fs::exists(game)) << "the game program is not built: " << game;

    for (const StartCase& c : {StartCase{"own folder", true}, StartCase{"search path", false}}) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        testsupport::WorkingDir cwd(dir.Path());
        const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        if (!c.gameInEditorFolder) {
            ::setenv("PATH", (dir.Path().u8string() + ":" + bin + ":" + savedPath).c_str(), 1);
        }
        auto prompts = std::make_unique<editortest::FakePrompts>(editortest::FailOnUnexpected);
        editortest::FakePrompts& asked = *prompts;
        auto* window = new editor::Hovedvindu(
            "Leveleditor for Fjellcon Dazarod compo bidrag", wxPoint(60, 70), wxSize(800, 600),
            {std::move(prompts),
             std::make_unique<editor::ProcessGameLauncher>(
                 c.gameInEditorFolder ? std::filesystem::path(bin) : dir.Path())});
        window->Show(true);
        asked.numbers = {6, 4, 5, 5};
        window->NewArchive();
        window->NewLevel();
        window->TestLevel();
        ::setenv("PATH", savedPath.c_str(), 1);
        EXPECT_TRUE(asked.errors.empty()) << asked.errors.front();

        std::vector<pid_t> games;
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            return !(games = ChildrenRunning(game)).empty();
        })) << "no game process was started";
        for (pid_t pid : games) {
            EXPECT_EQ(CommandLine(pid), (std::vector<std::string>{game, "temp.sgc", "2"}));
            EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd"),
                      fs::canonical(dir.Path()));
            ::kill(pid, SIGTERM);
        }
        EXPECT_TRUE(testsupport::PumpUntil([&] { return ChildrenRunning(game).empty(); }));
        EXPECT_EQ(editortest::ReadFileBytes(dir.File("temp.sgc")),
                  leveldata::EncodeArchive(*window->Document().Levels()));
        window->Destroy();
        testsupport::PumpEvents();
    }
}

// Opens a menu with its Alt key and picks an item by its underlined letter.
void ChooseMenuItem(const ScreenWindows& display, wxUIActionSimulator& input, char menu,
                    char item) {
    const int popups = display.PopupCount();
    input.Char(menu, wxMOD_ALT);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return display.PopupCount() > popups; }))
        << "menu " << menu;
    input.Char(item);
}

// Waits for a number dialog other than the previous one and accepts its offered value.
void AcceptNumberDialog(const ScreenWindows& display, wxUIActionSimulator& input,
                        unsigned long& previous) {
    std::optional<ScreenWindows::Shown> dialog;
    ASSERT_TRUE(testsupport::PumpUntil(
        [&] { return (dialog = display.WindowTitled("Level setup", previous)).has_value(); }));
    previous = dialog->id;
    input.Char(WXK_RETURN);
}

TEST(GameStart, RealEditorProgramStartsTheRealGameOnTemp) {
    const std::string bin = GameBinFolder();
    ASSERT_FALSE(bin.empty()) << "VEXMIRE_BIN_DIR is not set";
    const std::string game = bin + "/Vexmire";
    ASSERT_TRUE(fs::exists(game)) << "the game program is not built: " << game;
    const ScreenWindows display;
    ASSERT_TRUE(display.IsOpen());

    testsupport::TempDir dir;
    testsupport::WorkingDir cwd(dir.Path());
    StartedProgram editorProgram(bin + "/Vexmire-leveleditor");
    ASSERT_GT(editorProgram.Id(), 0);
    std::optional<ScreenWindows::Shown> editorWindow;
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return (editorWindow =
                    display.WindowTitled("Leveleditor for Fjellcon Dazarod compo bidrag"))
            .has_value();
    }));
    const wxRect area = editorWindow->area;

    // Without a window manager the keyboard follows the pointer; the number dialogs
    // open centred on the editor, under it too.
    wxUIActionSimulator input;
    input.MouseMove(area.x + area.width / 2, area.y + area.height / 2);
    const auto titled = [&](const char* title) {
        return testsupport::PumpUntil([&] { return display.WindowTitled(title).has_value(); });
    };
    unsigned long dialog = 0;
    ChooseMenuItem(display, input, 'f', 'n');
    AcceptNumberDialog(display, input, dialog);
    AcceptNumberDialog(display, input, dialog);
    ASSERT_TRUE(titled("Vexmire leveleditor - Level 1"));
    // "N&ew Level" shares its letter with "&Exit": the letter selects, Return runs it.
    ChooseMenuItem(display, input, 'f', 'e');
    input.Char(WXK_RETURN);
    AcceptNumberDialog(display, input, dialog);
    AcceptNumberDialog(display, input, dialog);
    ASSERT_TRUE(titled("Vexmire leveleditor - Level 2"));
    // A click gives the canvas the keyboard; F7 then goes back a level, and the menus
    // still open from the keyboard.
    input.MouseClick();
    input.Char(WXK_F7);
    ASSERT_TRUE(titled("Vexmire leveleditor - Level 1"));
    ChooseMenuItem(display, input, 'e', 't');

    std::vector<pid_t> games;
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return !(games = ChildrenRunning(game, editorProgram.Id())).empty();
    })) << "the editor started no game";
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(CommandLine(games[0]), (std::vector<std::string>{game, "temp.sgc", "1"}));
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(games[0]) + "/cwd"),
              fs::canonical(dir.Path()));
    EXPECT_EQ(
        editortest::ReadFileBytes(dir.File("temp.sgc")),
        leveldata::EncodeArchive({leveldata::MakeLevel(15, 15), leveldata::MakeLevel(15, 15)}));
    EXPECT_TRUE(testsupport::PumpUntil([&] { return display.WindowTitled("Vexmire").has_value(); }))
        << "the game shows no window";
    ::kill(games[0], SIGTERM);
    EXPECT_TRUE(
        testsupport::PumpUntil([&] { return ChildrenRunning(game, editorProgram.Id()).empty(); }));

    // Two new levels are unsaved changes: the close box asks, and Escape (Cancel) keeps the
    // editor with its archive.
    const std::optional<ScreenWindows::Shown> shown =
        display.WindowTitled("Vexmire leveleditor - Level 1");
    ASSERT_TRUE(shown);
    display.ClickCloseBox(shown->id);
    ASSERT_TRUE(titled("Vexmire leveleditor")) << "the close box asks nothing";
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(
        testsupport::PumpUntil([&] { return !display.WindowTitled("Vexmire leveleditor"); }));
    EXPECT_TRUE(display.WindowTitled("Vexmire leveleditor - Level 1"));
    EXPECT_FALSE(editorProgram.HasEnded());
}

// Started by the desktop in the home folder, the editor works in the user's game folder:
// the archive named on its command line is still the one in the home folder, and Test Level
// writes temp.sgc into the game folder and starts the game there. An installed editor
// (VEXMIRE_DEMO_ARCHIVE names the installed demo archive) finds the bundled archives there,
// copied on the first start only: a player's own changed copy stays.
TEST(GameStart, RealEditorProgramStartedInTheHomeFolderWorksInTheGameFolder) {
    const std::string bin = GameBinFolder();
    ASSERT_FALSE(bin.empty()) << "VEXMIRE_BIN_DIR is not set";
    const ScreenWindows display;
    ASSERT_TRUE(display.IsOpen());
    testsupport::TempDir dir;
    const fs::path home = fs::canonical(fs::path(dir.Path()));
    const fs::path folder = home / ".local" / "share" / "vexmire";
    const testsupport::ScopedVariable setHome("HOME", home.string());
    const testsupport::ScopedVariable noDataHome("XDG_DATA_HOME", "");
    testsupport::WorkingDir cwd(home);
    const leveldata::LevelArchive castle{leveldata::MakeLevel(6, 4), leveldata::MakeLevel(3, 3)};
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(home / "castle.sgc", castle, error)) << error;
    const std::string game = bin + "/Vexmire";
    {
        const StartedProgram editorProgram(bin + "/Vexmire-leveleditor", {"castle.sgc"});
        ASSERT_GT(editorProgram.Id(), 0);
        std::optional<ScreenWindows::Shown> editorWindow;
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return (editorWindow =
                        display.WindowTitled("Vexmire leveleditor - Level 1 [castle.sgc]"))
                .has_value();
        })) << "the editor does not show castle.sgc from the home folder";
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(editorProgram.Id()) + "/cwd"), folder);
        wxUIActionSimulator input;
        input.MouseMove(editorWindow->area.x + editorWindow->area.width / 2,
                        editorWindow->area.y + editorWindow->area.height / 2);
        ChooseMenuItem(display, input, 'e', 't');
        std::vector<pid_t> games;
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return !(games = ChildrenRunning(game, editorProgram.Id())).empty();
        })) << "the editor started no game";
        EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(games[0]) + "/cwd"), folder);
        ::kill(games[0], SIGTERM);
        EXPECT_TRUE(testsupport::PumpUntil(
            [&] { return ChildrenRunning(game, editorProgram.Id()).empty(); }));
    }
    EXPECT_EQ(editortest::ReadFileBytes(folder / "temp.sgc"), leveldata::EncodeArchive(castle));
    EXPECT_FALSE(fs::exists(home / "temp.sgc"));

    const char* installedDemo = std::getenv("VEXMIRE_DEMO_ARCHIVE");
    if (installedDemo == nullptr) {
        return;
    }
    EXPECT_EQ(testsupport::ReadFileText(folder / "demo.sgc"),
              testsupport::ReadFileText(installedDemo));
    std::ofstream(folder / "demo.sgc", std::ios::binary | std::ios::trunc) << "changed";
    const StartedProgram editorProgram(bin + "/Vexmire-leveleditor");
    ASSERT_GT(editorProgram.Id(), 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] {
        return display.WindowTitled("Leveleditor for Fjellcon Dazarod compo bidrag").has_value();
    }));
    EXPECT_EQ(testsupport::ReadFileText(folder / "demo.sgc"), "changed")
        << "a second start copied again";
}

TEST(GameStart, RealEditorProgramOpensTheArchiveOnItsCommandLine) {
    const std::string bin = GameBinFolder();
    ASSERT_FALSE(bin.empty()) << "VEXMIRE_BIN_DIR is not set";
    const ScreenWindows display;
    ASSERT_TRUE(display.IsOpen());
    testsupport::TempDir dir;
    testsupport::WorkingDir cwd(dir.Path());
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(
        dir.File("castle.sgc"), {leveldata::MakeLevel(6, 4), leveldata::MakeLevel(3, 3)}, error));
    {
        StartedProgram editorProgram(bin + "/Vexmire-leveleditor", {"castle.sgc"});
        ASSERT_GT(editorProgram.Id(), 0);
        std::optional<ScreenWindows::Shown> editorWindow;
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            return (editorWindow =
                        display.WindowTitled("Vexmire leveleditor - Level 1 [castle.sgc]"))
                .has_value();
        })) << "the editor does not show the archive's first level";
        // A file-size limit must make a save fail, not end the editor with the unsaved edits.
        EXPECT_TRUE(testsupport::IgnoresSignal(editorProgram.Id(), SIGXFSZ));
        // The level has the keyboard at once: F8 moves on with no click first (without a
        // window manager the keyboard follows the pointer onto the window).
        wxUIActionSimulator input;
        input.MouseMove(editorWindow->area.GetRight() - 20, editorWindow->area.GetBottom() - 40);
        input.Char(WXK_F8);
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            return display.WindowTitled("Vexmire leveleditor - Level 2 [castle.sgc]").has_value();
        })) << "F8 does not reach the level";
        // Nothing changed: the close box closes without a question.
        display.ClickCloseBox(editorWindow->id);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return editorProgram.HasEnded(); }))
            << "the close box does not end an editor without changes";
    }
    // A file that cannot be read is named in the editor's message box.
    const StartedProgram editorProgram(bin + "/Vexmire-leveleditor", {"missing.sgc"});
    ASSERT_GT(editorProgram.Id(), 0);
    EXPECT_TRUE(testsupport::PumpUntil([&] {
        return display.WindowTitled("Vexmire leveleditor").has_value();
    })) << "no message box";
    EXPECT_FALSE(display.WindowTitled("Vexmire leveleditor - Level 1 [missing.sgc]"));
}

}  // namespace
