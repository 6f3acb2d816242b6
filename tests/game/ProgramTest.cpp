// Starts the real Vexmire program on an archive, plays a key and closes its window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/process.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/GameTestSupport.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/CloseRequest.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Where the program puts its window: position (60, 70), size 800 x 600.
const wxRect kWindowArea(60, 70, 800, 600);

// Keeps the events going for the given time.
void Wait(int milliseconds) {
    const wxLongLong end = wxGetLocalTimeMillis() + milliseconds;
    while (wxGetLocalTimeMillis() < end) {
        testsupport::PumpEvents();
        wxMilliSleep(20);
    }
}

// The game's top-level X window, reached through a connection of our own.
class GameWindowConnection {
public:
    GameWindowConnection() : display_(XOpenDisplay(nullptr)) {}
    ~GameWindowConnection() {
        if (display_ != nullptr) {
            XCloseDisplay(display_);
        }
    }
    GameWindowConnection(const GameWindowConnection&) = delete;
    GameWindowConnection& operator=(const GameWindowConnection&) = delete;

    bool IsOpen() const { return display_ != nullptr; }

    bool Find() {
        window_ = Titled("Vexmire");
        return window_ != 0;
    }

    // Whether a popup, such as an open menu, is shown: a window that no window manager
    // would manage.
    bool PopupShown() const {
        bool found = false;
        ForEachShown([&](Window, const XWindowAttributes& attributes) {
            found = found || attributes.override_redirect;
        });
        return found;
    }

    // A shown top-level window with exactly that title, or 0.
    Window Titled(const char* title) const {
        Window found = 0;
        ForEachShown([&](Window window, const XWindowAttributes&) {
            char* name = nullptr;
            if (found == 0 && XFetchName(display_, window, &name) != 0 && name != nullptr) {
                if (std::strcmp(name, title) == 0) {
                    found = window;
                }
                XFree(name);
            }
        });
        return found;
    }

    void Focus() {
        XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
        XSync(display_, False);
    }

    // Presses and releases the key through the XTest extension, as a keyboard would.
    bool PressKey(KeySym key) {
        using FakeKeyEvent = int (*)(Display*, unsigned int, int, unsigned long);
        void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
        if (xtest == nullptr) {
            return false;
        }
        auto fake = reinterpret_cast<FakeKeyEvent>(dlsym(xtest, "XTestFakeKeyEvent"));
        const KeyCode code = XKeysymToKeycode(display_, key);
        const bool sent = fake != nullptr && code != 0 && fake(display_, code, True, 0) != 0 &&
                          fake(display_, code, False, 0) != 0;
        XSync(display_, False);
        dlclose(xtest);
        return sent;
    }

    // The pixels of the screen where the game's window lies.
    std::vector<unsigned long> Screenshot() const {
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display_, DefaultRootWindow(display_), kWindowArea.x,
                                  kWindowArea.y, static_cast<unsigned>(kWindowArea.width),
                                  static_cast<unsigned>(kWindowArea.height), AllPlanes, ZPixmap);
        if (image == nullptr) {
            return pixels;
        }
        for (int y = 0; y < kWindowArea.height; ++y) {
            for (int x = 0; x < kWindowArea.width; ++x) {
                pixels.push_back(XGetPixel(image, x, y));
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    void RequestClose() { testsupport::SendCloseRequest(display_, window_); }

private:
    // Calls visit for each shown top-level window.
    void ForEachShown(const std::function<void(Window, const XWindowAttributes&)>& visit) const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) ==
            0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                visit(children[i], attributes);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    Display* display_;
    Window window_ = 0;
};

class Program : public wxProcess {
public:
    Program() : wxProcess(wxPROCESS_DEFAULT) {}
    void OnTerminate(int, int status) override {
        exitStatus = status;
        ended = true;
    }
    bool ended = false;
    int exitStatus = -1;
};

// Ends the program if the test stops early, so that nothing is left behind.
class ProgramGuard {
public:
    ProgramGuard(Program* program, long pid) : program_(program), pid_(pid) {}
    ~ProgramGuard() {
        if (!program_->ended) {
            wxKill(pid_, wxSIGKILL);
            testsupport::PumpUntil([this] { return program_->ended; });
        }
        // An ended program's object is no longer used by wx; otherwise wx deletes it when
        // the termination finally arrives.
        if (program_->ended) {
            delete program_;
        } else {
            program_->Detach();
        }
    }
    ProgramGuard(const ProgramGuard&) = delete;
    ProgramGuard& operator=(const ProgramGuard&) = delete;

private:
    Program* program_;
    long pid_;
};

// Runs the command in a working directory, finds the game's window and gives it the
// keyboard, lets play() drive it, then closes it as a window manager would and expects the
// command to end cleanly. The command is the game program, or an opener that starts it.
void RunCommand(const std::vector<std::string>& words, const std::string& workingDir,
                const std::function<void(GameWindowConnection&, long pid)>& play) {
    auto* program = new Program;  // released by ProgramGuard once the program has ended
    wxExecuteEnv env;
    env.cwd = workingDir;
    wxGetEnvMap(&env.env);
    env.env["LC_ALL"] = "C";
    wxString command;
    for (const std::string& word : words) {
        command += (command.empty() ? "" : " ") + wxString::FromUTF8(word.c_str());
    }
    const long pid = wxExecute(command, wxEXEC_ASYNC, program, &env);
    ASSERT_GT(pid, 0) << command;
    ProgramGuard guard(program, pid);

    GameWindowConnection game;
    ASSERT_TRUE(game.IsOpen()) << "no X display";
    ASSERT_TRUE(testsupport::PumpUntil([&] { return game.Find(); }))
        << "no top-level window named Vexmire";
    // There is no window manager: give the game's window the keyboard focus directly.
    game.Focus();
    play(game, pid);
    if (::testing::Test::HasFatalFailure()) {
        return;
    }

    // What the close box of a window manager sends.
    game.RequestClose();
    ASSERT_TRUE(testsupport::PumpUntil([&] { return program->ended; }))
        << "the program did not end when its window was closed";
    EXPECT_EQ(program->exitStatus, 0);
}

// Starts the game program in VEXMIRE_BIN_DIR with the arguments; see RunCommand.
void RunGame(const std::vector<std::string>& args, const std::string& workingDir,
             const std::function<void(GameWindowConnection&, long pid)>& play) {
    const char* binDir = std::getenv("VEXMIRE_BIN_DIR");
    ASSERT_NE(binDir, nullptr) << "VEXMIRE_BIN_DIR names the folder of the programs";
    std::vector<std::string> words{std::string(binDir) + "/Vexmire"};
    words.insert(words.end(), args.begin(), args.end());
    RunCommand(words, workingDir, play);
}

// Where player one's face shows on screen: the middle of its light green pixels, which no
// other picture has.
std::optional<wxPoint> PlayerOneOnScreen(const std::vector<unsigned long>& pixels) {
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == 0x99FF00) {
            sumX += static_cast<long>(i % kWindowArea.width);
            sumY += static_cast<long>(i / kWindowArea.width);
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    return wxPoint(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
}

TEST(VexmireProgram, PlaysFromTheCommandLineAndClosesCleanly) {
    testsupport::TempDir dir;
    // Player one has room to the right; the one enemy is walled in, so nothing else
    // changes on screen.
    // A name the C locale cannot convert still reaches the game byte for byte.
    const std::string archive = "spill-\xC3\xB8.sgc";
    gametest::WriteArchiveFile(dir.File(archive), {{"1.....", "######", "#E####", "######"}});

    RunGame({archive, "1"}, dir.Path(), [](GameWindowConnection& game, long pid) {
        // A file-size limit must make a record's write fail, not end the game.
        EXPECT_TRUE(testsupport::IgnoresSignal(pid, SIGXFSZ));
        // Drawn in full: the level shows, and the window stays the same for a while.
        std::vector<unsigned long> before;
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            const std::vector<unsigned long> earlier = game.Screenshot();
            Wait(300);
            before = game.Screenshot();
            return before == earlier && PlayerOneOnScreen(before).has_value();
        })) << "the game does not show the level";
        Wait(300);
        EXPECT_EQ(before, game.Screenshot()) << "the window changes without a key";

        ASSERT_TRUE(game.PressKey(XK_d)) << "the XTest extension is needed";
        EXPECT_TRUE(testsupport::PumpUntil([&] { return game.Screenshot() != before; }))
            << "the key 'd' did not change the game's window";
    });
}

// A double click under a UTF-8 locale may name an archive in bytes that are not UTF-8
// (Latin-1 "ø"), which wx leaves out of its own arguments; GTK's options, which it takes
// out, must not count. The game still plays the file of that name.
TEST(VexmireProgram, PlaysAnArchiveNamedInBytesThatAreNotUtf8) {
    testsupport::TempDir dir;
    const fs::path archive = fs::path(dir.Path()) / std::string("spill-\xF8.sgc");
    gametest::WriteArchiveFile(archive, {{"1.....", "######", "#E####", "######"}});
    const fs::path start = fs::path(dir.Path()) / "start";
    std::ofstream(start) << "#!/bin/sh\nLC_ALL=C.UTF-8 exec \"$1\" --class=VexmireTest "
                            "\"$(printf 'spill-\\370.sgc')\" 1\n";
    fs::permissions(start, fs::perms::owner_all);
    RunCommand({start.string(), std::string(std::getenv("VEXMIRE_BIN_DIR")) + "/Vexmire"},
               dir.Path(), [](GameWindowConnection& game, long) {
                   EXPECT_TRUE(testsupport::PumpUntil([&] {
                       return PlayerOneOnScreen(game.Screenshot()).has_value();
                   })) << "the game does not play the archive";
               });
}

// The demo archive as installed, or the one in the sources. Its enemies move from the
// start, so only player one's own place on the screen tells that the key reached it.
// With VEXMIRE_OPEN_COMMAND (xdg-open, say) the archive goes to that command instead, as a
// double click on it would: whatever the desktop starts must be the game, playing the
// archive from its first level.
TEST(VexmireProgram, PlaysTheDemoArchiveAndMovesPlayerOneOnItsKey) {
    const char* installed = std::getenv("VEXMIRE_DEMO_ARCHIVE");
    const char* sources = std::getenv("VEXMIRE_SOURCE_DIR");
    ASSERT_TRUE(installed != nullptr || sources != nullptr);
    const std::string demo =
        installed != nullptr ? installed : std::string(sources) + "/resources/demo.sgc";
    const char* opener = std::getenv("VEXMIRE_OPEN_COMMAND");
    testsupport::TempDir dir;

    const auto play = [](GameWindowConnection& game, long) {
        // Player one starts in the top left corner of the first level, with room to the
        // right; the nearest enemy needs seconds to reach it.
        std::optional<wxPoint> before;
        ASSERT_TRUE(testsupport::PumpUntil([&] {
            before = PlayerOneOnScreen(game.Screenshot());
            return before.has_value();
        })) << "player one is not on the screen";
        ASSERT_TRUE(game.PressKey(XK_d)) << "the XTest extension is needed";
        // One cell is at least 32 pixels on screen.
        std::optional<wxPoint> after;
        EXPECT_TRUE(testsupport::PumpUntil([&] {
            after = PlayerOneOnScreen(game.Screenshot());
            return after && after->x - before->x >= 32;
        })) << "player one did not move right";
        ASSERT_TRUE(after) << "player one left the screen";
        EXPECT_EQ(after->y, before->y);
    };
    if (opener != nullptr) {
        RunCommand({opener, demo}, dir.Path(), play);
    } else {
        RunGame({demo, "1"}, dir.Path(), play);
    }
}

// Started by the desktop in the home folder, with no archive, the game works in the user's
// game folder: Load Game's dialog opens there, and the record of a game loaded from there is
// stored there, not in the home folder. HOME may lead to the home folder through a link. The
// first start copies the bundled demo archive there: from where the package installs it
// (VEXMIRE_DEMO_ARCHIVE names it), or else from beside a copy of the program laid out as
// installed.
TEST(VexmireProgram, StartedInTheHomeFolderWorksInTheUserGameFolder) {
    testsupport::TempDir dir;
    const fs::path home = fs::canonical(fs::path(dir.Path())) / "home";
    const fs::path homeLink = home.parent_path() / "home-link";
    fs::create_directory(home);
    fs::create_directory_symlink(home, homeLink);
    const fs::path folder = home / ".local" / "share" / "vexmire";
    const testsupport::ScopedVariable setHome("HOME", homeLink.string());
    const testsupport::ScopedVariable noDataHome("XDG_DATA_HOME", "");
    std::string demo;
    std::string program;
    if (const char* installed = std::getenv("VEXMIRE_DEMO_ARCHIVE")) {
        demo = installed;
        program = std::string(std::getenv("VEXMIRE_BIN_DIR")) + "/Vexmire";
    } else {
        const fs::path games = home.parent_path() / "prefix" / "games";
        const fs::path bundled = games / VEXMIRE_BUNDLED_ARCHIVES;
        fs::create_directories(games);
        fs::create_directories(bundled);
        demo = std::string(std::getenv("VEXMIRE_SOURCE_DIR")) + "/resources/demo.sgc";
        fs::copy_file(demo, bundled / "demo.sgc");
        program = (games / "Vexmire").string();
        fs::copy_file(std::string(std::getenv("VEXMIRE_BIN_DIR")) + "/Vexmire", program);
    }

    RunCommand({program}, home.string(), [&](GameWindowConnection& game, long pid) {
        ASSERT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd"), folder);
        EXPECT_EQ(filetests::ReadFileBytes(folder / "demo.sgc"), filetests::ReadFileBytes(demo));
        // Player one stands next to the only enemy, which takes its five lives at once: the
        // game is over as soon as it starts, with a record.
        gametest::WriteArchiveFile((folder / "lose.sgc").string(), {{"1E"}});
        // The canvas keeps the keys while no game runs: the menu opens with the mouse, on
        // "Start" at the left of the menu bar, and "Load Game" is its first item. Without a
        // window manager the keyboard then follows the pointer into the dialog.
        wxUIActionSimulator input;
        ASSERT_FALSE(game.PopupShown()) << "a popup is shown before the menu opens";
        input.MouseMove(kWindowArea.x + 20, kWindowArea.y + 10);
        input.MouseClick();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return game.PopupShown(); }))
            << "the Start menu does not open";
        input.MouseMove(kWindowArea.x + 30, kWindowArea.y + 35);
        input.MouseClick();
        ASSERT_TRUE(testsupport::PumpUntil([&] { return game.Titled("Hent fil") != 0; }))
            << "Load Game shows no file dialog";
        // A name typed into the location field is read from the dialog's own folder. The
        // dialog handles the keys in order, and Control+L shows and focuses the field at
        // once, so the name goes into it.
        input.Char('l', wxMOD_CONTROL);
        input.Text("lose.sgc");
        input.Char(WXK_RETURN);
        EXPECT_TRUE(testsupport::PumpUntil([&] { return fs::exists(folder / "lose.hsl"); }))
            << "no record in the game folder";
    });
    EXPECT_FALSE(fs::exists(home / "lose.hsl"));
}

}  // namespace