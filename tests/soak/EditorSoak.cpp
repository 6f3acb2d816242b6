// Drives the real editor window from a seeded random generator: every menu command, the
// tool buttons, clicks and drags on and beside the canvas, F7, F8 and other keys, resizes,
// event pumps, number prompts and Yes/No questions answered every way, Save and Open of
// names in a scratch folder, and Test Level with a launcher that records instead of
// starting. The soak keeps its own model of the document and checks the window against it
// after every step.
#include <wx/app.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/Hovedvindu.h"
#include "leveldata/Archive.h"
#include "tests/editor/EditorFakes.h"
#include "tests/soak/ScratchFiles.h"
#include "tests/soak/SoakRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace {

// The title while no archive is present. CheckAlways expects it until the first New archive or
// Open succeeds, and again after each restart of the window.
const char* const kStartTitle = "Leveleditor for Fjellcon Dazarod compo bidrag";

// What a name in the scratch folder holds, as far as the soak knows.
struct ScratchFile {
    // The kind decides what Save and Open must do. Archive and Broken files can be overwritten and
    // Missing ones created, while Folder and Unreachable refuse both. Only an Archive can open,
    // and not each of those does.
    enum class Kind { Archive, Broken, Folder, Missing, Unreachable };
    Kind kind = Kind::Missing;
    // Filled for the kind Archive alone. It may be empty or hold a level wider than 100, which is
    // a valid file here but one that Open has to refuse.
    leveldata::LevelArchive levels;
};

// The editor's state as the soak expects it.
struct Model {
    std::optional<leveldata::LevelArchive> levels;
    // Counts from 1, as the title and status bar do; 0 goes with an absent archive.
    int index = 0;
    // The last part of the path only, set by a successful Save or Open. New archive leaves it as
    // it was, so the title is expected to go on showing the earlier name.
    std::string fileName;
    // Changes that no Save or Open has matched with a file.
    bool unsaved = false;
    // A tool is the cell code it paints. The buttons give 0 to 3, and ModelPaint turns 2 into 4
    // once player one's start is in place.
    int tool = editor::kNoTool;
    int hoverColumn = editor::kNoCell;
    int hoverRow = editor::kNoCell;

    // The pointer leads into the levels vector, so it must not be kept across a step that adds a
    // level or replaces the archive.
    leveldata::Level* Current() {
        return levels && index >= 1 ? &(*levels)[static_cast<std::size_t>(index) - 1] : nullptr;
    }
};

// Runs the window and the model side by side. A step queues the answers that the fake prompts will
// give, sends the event to the window, and then applies to the model what the editor should have
// done. Nothing is copied from the window's document into the model, so a difference between the
// two is a failure; only the image placement and canvas sizes are taken from the window.
class EditorSoak {
public:
    explicit EditorSoak(soak::Run& run) : run(run) {}
    // The body runs before the members are destroyed, so the window is gone while the scratch
    // folder and the working directory are still in place.
    ~EditorSoak() { CloseWindow(); }

    // The files come first because Save and Open pick their names from the scratch map. The model
    // is compared after each step, while the bytes on disk are compared at steps divisible by 500
    // and once more at the end, which also covers the steps since the last such check.
    void RunAll() {
        MakeScratchFiles();
        OpenWindow();
        // The pointer stays away from the windows, so that the X server sends them no
        // motion of its own.
        wxUIActionSimulator().MouseMove(1275, 1020);
        while (run.NextStep()) {
            Step();
            CheckAlways();
            if (run.Step() % 500 == 0) {
                CheckFiles();
            }
        }
        CheckFiles();
    }

private:
    // --- the scratch folder -------------------------------------------------------------

    void PutArchive(const std::string& name, leveldata::LevelArchive levels) {
        // The bytes are written before the levels are moved into the map; in the other order the
        // file would be made from a moved-from archive.
        soak::WriteFileBytes(dir.File(name), soak::ArchiveBytes(levels));
        scratch[name] = ScratchFile{ScratchFile::Kind::Archive, std::move(levels)};
    }

    // Makes a level with up to three start codes to place, each 2 or 4, so the same player may be
    // given twice. Such levels take ModelPaint through counts of starts that painting from an
    // empty level would not reach.
    leveldata::Level Random(int width, int height) {
        std::vector<std::uint8_t> starts;
        for (int i = run.Int(0, 3); i > 0; --i) {
            starts.push_back(run.Percent(60) ? 2 : 4);
        }
        leveldata::Level level =
            soak::RandomLevel(run, width, height, run.Int(0, 30), run.Int(0, 6), starts);
        // Now and then a byte that is no tile code, which the editor shows black.
        if (run.Percent(20)) {
            // Codes 0 to 4 are the ones the soak paints with, so 5 is the first value outside
            // them. The byte has to survive Open and Save unchanged, since levels are compared
            // cell by cell and files byte by byte.
            level.At(run.Int(0, width - 1), run.Int(0, height - 1)) =
                static_cast<std::uint8_t>(run.Int(5, 255));
        }
        return level;
    }

    // Fills the folder with at least one name of each kind, from the smallest level of 1 x 1 to
    // sides of 100. The map entry and the file are made together, because later checks trust the
    // map and never list the folder.
    void MakeScratchFiles() {
        PutArchive("one.sgc", {Random(1, 1)});
        PutArchive("three.sgc", {Random(15, 15), Random(4, 9), Random(1, 30)});
        PutArchive("hundred.sgc", {Random(100, 100), Random(100, 1), Random(1, 100)});
        PutArchive("castle.sgc", {Random(20, 14), Random(24, 16)});
        for (int i = 0; i < 4; ++i) {
            leveldata::LevelArchive levels;
            for (int l = run.Int(1, 5); l > 0; --l) {
                levels.push_back(Random(run.Int(1, 40), run.Int(1, 40)));
            }
            PutArchive("random" + std::to_string(i) + ".sgc", std::move(levels));
        }
        // Both of these count as archives, so CheckFiles goes on comparing their bytes, yet Open
        // must refuse them: one has a level 101 columns wide, the other has no level at all.
        PutArchive("wide.sgc", {Random(5, 5), Random(101, 3)});
        PutArchive("nolevels.sgc", {});
        const std::vector<std::uint8_t> good = soak::ArchiveBytes({Random(6, 5)});
        const auto broken = [this](const std::string& name,
                                   const std::vector<std::uint8_t>& bytes) {
            soak::WriteFileBytes(dir.File(name), bytes);
            scratch[name] = ScratchFile{ScratchFile::Kind::Broken, {}};
        };
        // A well-formed archive with its last five bytes cut off, so that reading runs out of data
        // inside the file.
        broken("short.sgc", std::vector<std::uint8_t>(good.begin(), good.end() - 5));
        broken("empty.sgc", {});
        broken("negative.sgc", {1, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0});
        broken("notes.txt", {'h', 'e', 'l', 'l', 'o'});
        std::filesystem::create_directory(dir.File("folder.sgc"));
        scratch["folder.sgc"] = ScratchFile{ScratchFile::Kind::Folder, {}};
        scratch["missing.sgc"] = ScratchFile{ScratchFile::Kind::Missing, {}};
        // No folder of this name, and one whose name a plain file takes.
        scratch["nofolder/level.sgc"] = ScratchFile{ScratchFile::Kind::Unreachable, {}};
        scratch["notes.txt/level.sgc"] = ScratchFile{ScratchFile::Kind::Unreachable, {}};
    }

    // Every archive the soak knows of holds what it last put or saw saved there.
    void CheckFiles() {
        // Names of the other kinds are passed over. An archive that was only opened, or whose
        // opening was refused, must also be unchanged, so this finds writes to a file that no Save
        // was aimed at.
        for (const auto& [name, file] : scratch) {
            if (file.kind == ScratchFile::Kind::Archive) {
                run.Check(soak::ReadFileBytes(dir.File(name)) == soak::ArchiveBytes(file.levels),
                          name + " does not hold what was last saved there");
            }
        }
    }

    // --- the window ---------------------------------------------------------------------

    void OpenWindow() {
        // An unexpected question is cancelled and counted; the count is checked after each step.
        auto ownPrompts = std::make_unique<editortest::FakePrompts>([](const wxString&) {});
        // The raw pointers are taken before ownership moves into the window. They are valid only
        // as long as that window lives, so each restart has to come through here to replace them.
        auto ownLauncher = std::make_unique<editortest::FakeLauncher>();
        prompts = ownPrompts.get();
        launcher = ownLauncher.get();
        window = new editor::Hovedvindu(kStartTitle, wxPoint(60, 70), wxSize(800, 600),
                                        {std::move(ownPrompts), std::move(ownLauncher)});
        window->Show(true);
        // A new editor knows nothing of the earlier document, and the new fakes start with empty
        // records, so the model and both totals go back to zero. The scratch map, the new-name
        // counter and testFileSpoiled stay, because they describe the folder and not the window.
        model = Model();
        expectedErrors = 0;
        expectedLaunches = 0;
        testsupport::PumpEvents();
        CheckAlways();
    }

    // Destroy sends no close event, so no question about unsaved changes can come up here. A
    // top-level window is deleted later, from the event loop, which is why events are pumped
    // afterwards.
    void CloseWindow() {
        if (window) {
            window->Destroy();
            testsupport::PumpEvents();
        }
        window = nullptr;
    }

    // The handler runs inside this call, so its effects can be checked on the next line. The event
    // does not pass through the menu, so a command also arrives while its menu item is disabled,
    // such as Next on the last level or Save without an archive, and must then do nothing.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    // --- the steps ----------------------------------------------------------------------

    void Step() {
        // Clearing the record first lets each step count just the questions it caused itself. The
        // roll gives weights in thousandths: mouse steps take 320 to 799, or 48 percent, while
        // Exit takes 997 to 999, or 0.3 percent.
        prompts->ClearQuestions();
        const int roll = run.Int(0, 999);
        if (roll < 60) {
            NewArchive();
        } else if (roll < 110) {
            NewLevel();
        } else if (roll < 150) {
            Save();
        } else if (roll < 190) {
            Open();
        } else if (roll < 230) {
            Browse();
        } else if (roll < 260) {
            TestLevel();
        } else if (roll < 320) {
            ClickTool();
        } else if (roll < 800) {
            Mouse();
        } else if (roll < 860) {
            Key();
        } else if (roll < 910) {
            ResizeCanvas();
        } else if (roll < 930) {
            ResizeWindow();
        } else if (roll < 985) {
            Pump();
        } else if (roll < 993) {
            // Until the next Test Level, which then cannot write it.
            run.Describe("temp.sgc taken by a folder");
            // SpoilTestFile is a toggle, so a second call before the next Test Level would give
            // the name back instead of keeping it taken.
            if (!testFileSpoiled) {
                SpoilTestFile();
            }
        } else if (roll < 997) {
            CloseBox();
        } else {
            Exit();
        }
        // After a close or an exit with a restart, prompts already points to the new window's
        // fake. Those two steps therefore check the old fake themselves, before it goes.
        run.Check(prompts->unexpected == 0, "the editor asked a question it should not ask");
        // An answer left in a queue means that the editor skipped a question. It would also be
        // given to a later step and upset that one, so the queues must be empty here.
        run.Check(prompts->numbers.empty() && prompts->yesNoAnswers.empty() &&
                      prompts->files.empty() && prompts->saveChoices.empty(),
                  "the editor did not ask a question it should ask");
    }

    // A width or height as the number dialog may answer it, and whether it makes a level.
    long SideAnswer() {
        // Makes a usable side in 60 of 100 cases, so a size question pair succeeds about 36 times
        // in 100. The rest covers 0, negative numbers, numbers over the limit and a cancelled
        // dialog.
        const int roll = run.Int(0, 99);
        if (roll < 45) {
            return run.Int(1, 25);
        }
        if (roll < 60) {
            return run.Int(1, 100);
        }
        if (roll < 70) {
            return 0;
        }
        if (roll < 78) {
            // Starts at -2, since -1 is what a cancelled dialog returns and has its own case
            // below.
            return -run.Int(2, 1000);
        }
        if (roll < 88) {
            // Half of these are exactly 101, the first side over the limit, where an off-by-one
            // comparison would show.
            return run.Percent(50) ? 101 : run.Int(101, 100000);
        }
        return -1;  // cancelled
    }

    // Both ends count: 1 and 100 make a level, 0 and 101 do not. The dialog itself offers 0 as its
    // minimum, so the editor has to turn that one down after the answer.
    static bool MakesLevel(long side) { return side >= 1 && side <= 100; }

    // Scripts the number answers; returns the level they make, if any.
    std::optional<leveldata::Level> ScriptSize(std::string& text) {
        // The height is queued only after a usable width, because the editor is expected to stop
        // at the first bad answer. With width 101 there is one number in the queue, and a question
        // about the height would count as unexpected.
        const long width = SideAnswer();
        prompts->numbers.push_back(width);
        text += " width " + std::to_string(width);
        if (!MakesLevel(width)) {
            return std::nullopt;
        }
        const long height = SideAnswer();
        prompts->numbers.push_back(height);
        text += " height " + std::to_string(height);
        if (!MakesLevel(height)) {
            return std::nullopt;
        }
        // Both values are between 1 and 100 here, so the casts to int lose nothing.
        return leveldata::MakeLevel(static_cast<int>(width), static_cast<int>(height));
    }

    // Every scripted answer is used and nothing else is asked (checked after each step);
    // the size questions offer what the dialog offers.
    void CheckNumberQuestions() {
        // An empty list passes, as when the command was refused before any size was asked for. How
        // many questions came is checked through the answer queue in Step.
        for (const auto& q : prompts->numberQuestions) {
            run.Check(q.value == 15 && q.min == 0 && q.max == 100,
                      "a size question offers other than 0 to 100 from 15");
        }
    }

    // The Yes/No question is expected only when there is an archive to replace. After No, or after
    // a size that makes no level, the old archive has to stay as it was.
    void NewArchive() {
        std::string text = "New archive";
        bool go = true;
        if (model.levels) {
            go = run.Percent(70);
            prompts->yesNoAnswers.push_back(go);
            text += go ? " (Yes)" : " (No)";
        }
        std::optional<leveldata::Level> level;
        if (go) {
            level = ScriptSize(text);
        }
        run.Describe(text);
        Command(editor::kNewArchiveId);
        // Must run before the model changes below: the first New archive would otherwise look as
        // if it had replaced one and should have asked.
        run.Check(prompts->yesNoQuestions.size() == (model.levels ? 1u : 0u),
                  "New archive asks " + std::to_string(prompts->yesNoQuestions.size()) +
                      " Yes/No questions");
        CheckNumberQuestions();
        if (level) {
            run.Count("archives made");
            // The new archive counts as unsaved at once, although nothing has been painted in it
            // yet.
            model.levels = leveldata::LevelArchive{std::move(*level)};
            model.index = 1;
            model.unsaved = true;
        }
    }

    // Without an archive no answers are queued, but the command is still sent, so a size question
    // would be reported as unexpected.
    void NewLevel() {
        std::string text = "New Level";
        std::optional<leveldata::Level> level;
        if (model.levels) {
            level = ScriptSize(text);
        }
        run.Describe(text);
        Command(editor::kNewLevelId);
        CheckNumberQuestions();
        if (level) {
            run.Count("levels added");
            model.levels->push_back(std::move(*level));
            // The new level goes last and becomes the current one, whichever was current before:
            // in an archive of three levels the index becomes 4.
            model.index = static_cast<int>(model.levels->size());
            model.unsaved = true;
        }
    }

    // A name in the scratch folder: one the soak knows, or a new one.
    std::string PickName() {
        // A quarter of the picks are new names, which Open must find missing and Save must create.
        // The counter never goes back, so no such name is made twice. The name enters the map only
        // when Save or Open looks it up.
        if (run.Percent(25)) {
            return "new" + std::to_string(newNames++) + ".sgc";
        }
        // The map yields its names in sorted order, so the choice depends only on the random
        // numbers and the names known so far, and a run can be repeated.
        std::vector<std::string> names;
        for (const auto& entry : scratch) {
            names.push_back(entry.first);
        }
        return run.Pick(names);
    }

    // With an archive present, 10 percent of the saves aim at a name that cannot be written, 81
    // percent at a picked name and 9 percent cancel the dialog. Without one, no file answer is
    // queued and the editor must not ask for a name.
    void Save() {
        std::optional<std::string> name;
        if (model.levels) {
            if (run.Percent(10)) {
                name = run.Pick(std::vector<std::string>{"folder.sgc", "nofolder/level.sgc",
                                                         "notes.txt/level.sgc"});
                prompts->files.push_back(wxString(dir.File(*name)));
            } else if (run.Percent(90)) {
                name = PickName();
                prompts->files.push_back(wxString(dir.File(*name)));
            } else {
                prompts->files.push_back(std::nullopt);
            }
        }
        run.Describe("Save " + (name ? *name : model.levels ? "cancelled" : "without archive"));
        Command(editor::kSaveId);
        // Covers both the cancelled dialog and the missing archive. In either case the model stays
        // untouched, unsaved changes included.
        if (!name) {
            return;
        }
        // A new name gets its entry here with the kind Missing, which a successful save then turns
        // into Archive.
        ScratchFile& file = scratch[*name];
        // A refused save must leave the title and the unsaved state alone, so only the error count
        // moves on.
        if (file.kind == ScratchFile::Kind::Folder || file.kind == ScratchFile::Kind::Unreachable) {
            run.Count("saves refused");
            ExpectError(*name);
            return;
        }
        run.Count("saves");
        // Whatever the name held before is replaced: after a save over notes.txt that file is an
        // archive like the others. The entry gets its own copy of the levels, so later painting
        // does not change what the file is expected to hold.
        file = ScratchFile{ScratchFile::Kind::Archive, *model.levels};
        model.fileName = soak::BaseName(*name);
        model.unsaved = false;
        std::string error;
        // The file is checked twice: the reader must give back the same levels, and the bytes must
        // equal the soak's own encoding. The second check also finds a fault that writer and
        // reader share and that would cancel out in the first.
        const std::optional<leveldata::LevelArchive> back =
            leveldata::ReadArchive(dir.File(*name), error);
        run.Check(back && soak::SameLevels(*back, *model.levels),
                  "the saved " + *name + " does not read back as the document: " + error);
        run.Check(soak::ReadFileBytes(dir.File(*name)) == soak::ArchiveBytes(*model.levels),
                  "the saved " + *name + " does not hold the document's bytes");
    }

    // The messages add up over the life of a window, so the total is raised first and then
    // compared; CheckAlways compares the same total again after the step. The newest message must
    // contain the last part of the name.
    void ExpectError(const std::string& name) {
        ++expectedErrors;
        run.Check(prompts->errors.size() == expectedErrors,
                  name + " gives " + std::to_string(prompts->errors.size()) + " messages, not " +
                      std::to_string(expectedErrors));
        run.Check(
            prompts->errors.back().utf8_string().find(soak::BaseName(name)) != std::string::npos,
            "the message does not name " + name + ": " + prompts->errors.back().utf8_string());
    }

    // No answer about unsaved changes is queued, so the editor is expected to go straight to the
    // file dialog and to drop the changes once the file opens.
    void Open() {
        std::optional<std::string> name;
        if (run.Percent(90)) {
            name = PickName();
            prompts->files.push_back(wxString(dir.File(*name)));
        } else {
            prompts->files.push_back(std::nullopt);
        }
        run.Describe("Open " + (name ? *name : "cancelled"));
        Command(editor::kOpenId);
        if (!name) {
            return;
        }
        const ScratchFile& file = scratch[*name];
        // One level that is too large refuses the whole archive: wide.sgc fails for its 101
        // columns although its first level is 5 x 5. The test for emptiness is needed because
        // all_of is true for an empty range.
        const bool opens =
            file.kind == ScratchFile::Kind::Archive && !file.levels.empty() &&
            std::all_of(file.levels.begin(), file.levels.end(), [](const leveldata::Level& l) {
                return l.width <= 100 && l.height <= 100;
            });
        if (!opens) {
            run.Count("opens refused");
            ExpectError(*name);
            return;
        }
        run.Count("opens");
        // A copy, so that painting changes the document alone while the scratch entry goes on
        // describing the file on disk.
        model.levels = file.levels;
        model.index = 1;
        model.fileName = soak::BaseName(*name);
        model.unsaved = false;
    }

    // Even rolls go forward and odd ones back, by menu command for 0 and 1 and by key for 2 and 3.
    // Command and key must have the same effect, so the model needs only the parity of the roll.
    void Browse() {
        const int roll = run.Int(0, 3);
        run.Describe(roll == 0 ? "Next" : roll == 1 ? "Previous" : roll == 2 ? "F8" : "F7");
        if (roll < 2) {
            Command(roll == 0 ? editor::kNextId : editor::kPreviousId);
        } else {
            SendKey(roll == 2 ? WXK_F8 : WXK_F7);
        }
        if (!model.levels) {
            return;
        }
        // At the first or last level the step changes nothing; the index does not wrap round.
        if (roll % 2 == 0 && model.index < static_cast<int>(model.levels->size())) {
            ++model.index;
        } else if (roll % 2 == 1 && model.index > 1) {
            --model.index;
        }
    }

    // The failure is set or cleared each time, since the launcher keeps it from one step to the
    // next. Testing must not count as saving: the model's file name and unsaved state are left
    // alone on each path.
    void TestLevel() {
        if (run.Percent(15)) {
            launcher->failure = "Cannot start the game Vexmire: the soak refuses it.";
        } else {
            launcher->failure.reset();
        }
        run.Describe(std::string("Test Level") +
                     (launcher->failure ? " (the game does not start)" : ""));
        Command(editor::kTestLevelId);
        if (!model.levels) {
            return;
        }
        // With a folder in its place temp.sgc cannot be written, so a message is due and no
        // launch. The name is given back at once, so that only one test fails for each time it was
        // taken.
        if (testFileSpoiled) {
            run.Count("tests refused");
            ExpectError("temp.sgc");
            SpoilTestFile();
            return;
        }
        run.Count("tests started");
        // A launch is expected even when the launcher is set to fail, because the fake records the
        // attempt. The failure then adds a message on top of it.
        ++expectedLaunches;
        run.Check(launcher->launches.size() == expectedLaunches, "Test Level starts no game");
        const editortest::FakeLauncher::Launch& launch = launcher->launches.back();
        run.Check(launch.archiveName == "temp.sgc" && launch.levelNumber == model.index,
                  "Test Level starts " + launch.archiveName.u8string() + " at level " +
                      std::to_string(launch.levelNumber));
        // The game must get the document as it stands on screen, with changes that no Save has
        // written yet.
        run.Check(launch.archiveBytes == soak::ArchiveBytes(*model.levels),
                  "temp.sgc does not hold the document when the game starts");
        if (launcher->failure) {
            ExpectError("Vexmire");
        }
    }

    // Takes the name temp.sgc by a folder, or gives it back.
    void SpoilTestFile() {
        // Whatever has the name goes first, be it a folder or a file from an earlier test;
        // remove_all accepts a missing path too. The name temp.sgc is not in the scratch map, so
        // Save and Open never pick it.
        const std::filesystem::path path = dir.File("temp.sgc");
        std::filesystem::remove_all(path);
        testFileSpoiled = !testFileSpoiled;
        if (testFileSpoiled) {
            std::filesystem::create_directory(path);
        }
    }

    // The window id of each button is also the cell code of its tool. There is no button for 4
    // here, so choosing 2 again is what takes the tool back from player two to player one.
    void ClickTool() {
        const int id = run.Pick(std::vector<int>{0, 1, 2, 3});
        run.Describe("tool " + std::to_string(id));
        wxWindow* button = wxWindow::FindWindowById(id, window);
        run.Check(button != nullptr, "no tool button " + std::to_string(id));
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        // Sent from the button itself, as a real click would be; a command event travels up
        // through the parents until one handles it.
        button->ProcessWindowEvent(event);
        model.tool = id;
    }

    // A point on a cell of the level, somewhere on the canvas, beside it, or on the edges.
    wxPoint PickPoint() {
        const editor::ImagePlacement& p = window->Placement();
        const wxSize size = window->Canvas()->GetClientSize();
        const leveldata::Level* level = model.Current();
        const int roll = run.Int(0, 99);
        // Once both sides are at least one pixel a cell, the divisions below cannot give 0. When
        // this test fails, a roll under 65 falls through to the next branch and gives a point at
        // the right edge.
        if (level && roll < 65 && p.width >= level->width && p.height >= level->height) {
            const int cellWidth = p.width / level->width;
            const int cellHeight = p.height / level->height;
            return wxPoint(
                p.left + run.Int(0, level->width - 1) * cellWidth + run.Int(0, cellWidth - 1),
                p.top + run.Int(0, level->height - 1) * cellHeight + run.Int(0, cellHeight - 1));
        }
        // The last pixels of the image and the line just past it, where a point may belong to a
        // column or row beyond the grid.
        if (roll < 75) {
            return wxPoint(p.left + p.width - run.Int(0, 2), p.top + run.Int(0, p.height));
        }
        if (roll < 85) {
            return wxPoint(p.left + run.Int(0, p.width), p.top + p.height - run.Int(0, 2));
        }
        if (roll < 93) {
            return wxPoint(run.Int(0, std::max(0, size.x - 1)),
                           run.Int(0, std::max(0, size.y - 1)));
        }
        // Points left or right of the canvas, as arrive when a drag leaves it.
        return run.Percent(50) ? wxPoint(-run.Int(1, 50), run.Int(-50, size.y + 50))
                               : wxPoint(size.x + run.Int(0, 50), run.Int(-50, size.y + 50));
    }

    // The event is made by hand and handled before the call returns, so the real pointer plays no
    // part. Only motion and left-down events are sent; whether the button is held during a motion
    // is told by leftDown alone.
    void SendMouse(wxEventType type, wxPoint point, bool leftDown) {
        wxMouseEvent event(type);
        event.m_x = point.x;
        event.m_y = point.y;
        event.m_leftDown = leftDown;
        event.SetEventObject(window->Canvas());
        window->Canvas()->ProcessWindowEvent(event);
    }

    void Mouse() {
        const int roll = run.Int(0, 99);
        if (roll < 30) {
            const wxPoint point = PickPoint();
            run.Describe("click at " + Text(point));
            // Moving first makes the cell under the point the hovered one, which is the cell the
            // press then paints.
            Motion(point, false);
            SendMouse(wxEVT_LEFT_DOWN, point, true);
            ModelPaint();
        } else if (roll < 45) {
            const wxPoint point = PickPoint();
            run.Describe("left down at " + Text(point));
            // Without a motion before it, the press paints the cell hovered last and not the one
            // at this point. The model does the same, because ModelPaint looks only at the hover
            // position.
            SendMouse(wxEVT_LEFT_DOWN, point, true);
            ModelPaint();
        } else if (roll < 70) {
            const wxPoint point = PickPoint();
            const bool held = run.Percent(30);
            run.Describe(std::string(held ? "drag" : "move") + " to " + Text(point));
            Motion(point, held);
        } else {
            std::string text = "drag through";
            std::vector<wxPoint> points;
            for (int i = run.Int(2, 10); i > 0; --i) {
                points.push_back(PickPoint());
                text += " " + Text(points.back());
            }
            run.Describe(text);
            // The hover is compared after each point, since a wrong cell in the middle would be
            // hidden by the next motion.
            for (const wxPoint& point : points) {
                Motion(point, true);
                CheckHover();
            }
        }
        CheckHover();
    }

    static std::string Text(wxPoint p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }

    // A motion event, and what it does to the model: the cell under the point, by the
    // placement the window shows, and a paint when the button is held and the cell is new.
    void Motion(wxPoint point, bool leftDown) {
        SendMouse(wxEVT_MOTION, point, leftDown);
        const editor::ImagePlacement& p = window->Placement();
        const leveldata::Level* level = model.Current();
        std::optional<std::pair<int, int>> cell;
        // The right and bottom borders count as inside, so a cell may lie past the grid: with 20
        // columns in 200 pixels, 200 pixels from the left gives column 20, while the last one is
        // 19. The tests against the level's size also keep the divisors below from being 0.
        if (level && point.x >= p.left && point.y >= p.top && point.x <= p.left + p.width &&
            point.y <= p.top + p.height && p.width >= level->width && p.height >= level->height) {
            cell = std::make_pair((point.x - p.left) / (p.width / level->width),
                                  (point.y - p.top) / (p.height / level->height));
        }
        // Leaving the image forgets the cell, so a drag that comes back to the same cell paints it
        // again.
        if (!cell) {
            model.hoverColumn = editor::kNoCell;
            model.hoverRow = editor::kNoCell;
            return;
        }
        // Small motions within one cell paint nothing more, even with the button held and another
        // tool chosen since.
        if (cell->first == model.hoverColumn && cell->second == model.hoverRow) {
            return;
        }
        model.hoverColumn = cell->first;
        model.hoverRow = cell->second;
        if (leftDown) {
            ModelPaint();
        }
    }

    // The painting rules: the player tool places player one's start, then player two's,
    // then nothing until a start is erased; cells beyond the grid are not written.
    void ModelPaint() {
        // Works on the hovered cell, so it serves presses and drags alike. The starts are counted
        // before the cell is written, and the result depends on those counts and not on what the
        // cell holds.
        leveldata::Level* level = model.Current();
        if (model.hoverColumn == editor::kNoCell || model.tool == editor::kNoTool || !level) {
            return;
        }
        const auto ones = std::count(level->cells.begin(), level->cells.end(), 2);
        const auto twos = std::count(level->cells.begin(), level->cells.end(), 4);
        // The tool changes before the decision to paint, and keeps its new value even if nothing
        // is painted. With one 2 and no 4 in the level, tool 2 becomes 4 and paints a 4; with one
        // of each it becomes 4 and the press ends at the next test.
        if (ones == 1 && model.tool == 2) {
            model.tool = 4;
        }
        if (ones >= 1 && twos >= 1 && model.tool == 4) {
            return;
        }
        // Needed for points on the far border, and because the hover stays when another, perhaps
        // smaller, level becomes current: column 12 hovered in a level of 15 columns lies outside
        // one of 4.
        if (model.hoverColumn < level->width && model.hoverRow < level->height) {
            run.Count("cells painted");
            std::uint8_t& cell = level->At(model.hoverColumn, model.hoverRow);
            // Compared before the cell is overwritten. Painting a cell with the code it already
            // holds is no change and must not make the document unsaved.
            model.unsaved = model.unsaved || cell != model.tool;
            cell = static_cast<std::uint8_t>(model.tool);
        }
    }

    // Uses only the stored hover, so it also holds after steps without the mouse: changing level,
    // resizing or painting must not move it until the next motion.
    void CheckHover() {
        const editor::CellPosition hover = window->Hover();
        run.Check(hover.column == model.hoverColumn && hover.row == model.hoverRow,
                  "the mouse is over the cell (" + std::to_string(hover.column) + ", " +
                      std::to_string(hover.row) + "), not (" + std::to_string(model.hoverColumn) +
                      ", " + std::to_string(model.hoverRow) + ")");
    }

    // The event is given to the canvas and handled before the call returns, so Browse can expect
    // the new level at once.
    bool SendKey(int code) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.SetEventObject(window->Canvas());
        window->Canvas()->ProcessWindowEvent(event);
        return event.GetSkipped();
    }

    // F7 and F8 are missing from the list on purpose, as Browse covers them. The model is not
    // touched, so the checks after the step demand that these keys change nothing.
    void Key() {
        const int code =
            run.Percent(50) ? run.Pick(std::vector<int>{WXK_F1, WXK_F6, WXK_F9, WXK_LEFT, WXK_RIGHT,
                                                        WXK_ESCAPE, WXK_RETURN, WXK_DELETE})
                            : run.Int(32, 126);
        run.Describe("key code " + std::to_string(code));
        SendKey(code);
    }

    // In 35 percent of the cases the width is 0 to 3 pixels, and in another 35 the height, so the
    // image often has less than a pixel for each cell. Motion and PickPoint have their size tests
    // for that state.
    void ResizeCanvas() {
        const int roll = run.Int(0, 99);
        const int width = roll < 35 ? run.Int(0, 3) : run.Int(0, 900);
        const int height = roll < 35   ? run.Int(0, 700)
                           : roll < 70 ? run.Int(0, 3)
                                       : run.Int(0, 700);
        run.Describe("canvas resized to " + std::to_string(width) + " x " + std::to_string(height));
        canvasSize = wxSize(width, height);
        ApplyCanvasSize();
        const wxSize client = window->Canvas()->GetClientSize();
        // A canvas with an empty side is left out, as no buffer of that size can be demanded.
        if (client.x > 0 && client.y > 0) {
            run.Check(window->BackBuffer() && window->BackBuffer()->GetSize() == client,
                      "the back buffer does not have the canvas's size");
        }
    }

    // SetSize alone may leave the size event for later. Sending it here means that placement and
    // back buffer have followed before the next line reads them.
    void ApplyCanvasSize() {
        window->Canvas()->SetSize(canvasSize);
        wxSizeEvent event(canvasSize, window->Canvas()->GetId());
        event.SetEventObject(window->Canvas());
        window->Canvas()->GetEventHandler()->ProcessEvent(event);
    }

    void ResizeWindow() {
        const bool tiny = run.Percent(10);
        const int width = tiny ? run.Int(1, 60) : run.Int(150, 1200);
        const int height = tiny ? run.Int(1, 60) : run.Int(150, 900);
        run.Describe("window resized to " + std::to_string(width) + " x " + std::to_string(height));
        window->SetSize(width, height);
        window->SendSizeEvent();
        // The layout has chosen a new canvas size, which becomes the wanted one. Otherwise the
        // next Pump would put back the size from before the window was resized.
        canvasSize = window->Canvas()->GetSize();
    }

    // Lets the window handle what the X server and the library queued; the canvas then gets
    // back the size the soak gave it, whatever the layout did meanwhile, so that a run
    // replays step for step.
    void Pump() {
        run.Describe("repaint and pump events");
        // Refresh only marks the canvas as needing a repaint; the painting itself happens while
        // events are pumped. The size has to be put back after that, since the pumping may run the
        // layout.
        window->Canvas()->Refresh();
        testsupport::PumpEvents();
        ApplyCanvasSize();
    }

    // The close box asks only while there are unsaved changes; Save with its dialog
    // cancelled and Cancel keep the window, Don't Save closes it.
    void CloseBox() {
        std::string text = "Close box";
        // Stays true when there is nothing unsaved: the window must then close without a question,
        // so none is scripted.
        bool closes = true;
        if (model.unsaved) {
            const editor::SaveChoice choice = run.Pick(std::vector<editor::SaveChoice>{
                editor::SaveChoice::Save, editor::SaveChoice::DontSave,
                editor::SaveChoice::Cancel});
            prompts->saveChoices.push_back(choice);
            if (choice == editor::SaveChoice::Save) {
                // Save opens the file dialog, and the empty answer cancels it, so the document
                // remains unsaved and the window has to stay.
                prompts->files.push_back(std::nullopt);
            }
            closes = choice == editor::SaveChoice::DontSave;
            text += choice == editor::SaveChoice::Save       ? ", Save cancelled"
                    : choice == editor::SaveChoice::DontSave ? ", Don't Save"
                                                             : ", Cancel";
        }
        run.Describe(text + (closes ? ", then the editor started again" : ""));
        // The weak reference turns null when the window is deleted, so it can be tested
        // afterwards, when the plain pointer no longer may be used.
        wxWeakRef<editor::Hovedvindu> closing(window);
        window->Close();
        // The prompts go with the window, which is released once events are pumped.
        run.Check(
            prompts->saveQuestions.size() == (model.unsaved ? 1u : 0u),
            "the close box asks " + std::to_string(prompts->saveQuestions.size()) + " questions");
        run.Check(prompts->saveChoices.empty() && prompts->files.empty(),
                  "the close box did not ask what it should ask");
        testsupport::PumpEvents();
        if (!closes) {
            run.Check(closing != nullptr, "the close box drops unsaved changes");
            return;
        }
        run.Check(!closing, "the close box leaves the window open");
        window = nullptr;
        // Replaces the window, its fakes and the model in one go; a soak that went on without this
        // would use pointers into the deleted window.
        OpenWindow();
    }

    // Unlike the close box, Exit is expected to close without asking, even with unsaved changes.
    // No answer is queued, and a question about saving fails the check.
    void Exit() {
        run.Describe("Exit, then the editor started again");
        wxWeakRef<editor::Hovedvindu> closing(window);
        Command(editor::kExitId);
        // The prompts go with the window, which is released once events are pumped.
        run.Check(prompts->saveQuestions.empty(), "Exit asks about unsaved changes");
        testsupport::PumpEvents();
        run.Check(!closing, "Exit leaves the window open");
        window = nullptr;
        OpenWindow();
    }

    // --- what always holds --------------------------------------------------------------

    void CheckAlways() {
        // Compares all the window shows in public with the model, after each step and once for a
        // new window. It sends no events and changes neither side, so it may be called at any
        // point where the two should agree.
        const editor::ArchiveDocument& document = window->Document();
        run.Check(window->HasUnsavedChanges() == model.unsaved,
                  model.unsaved ? "the editor forgot unsaved changes"
                                : "the editor has unsaved changes where the soak has none");
        run.Check(document.HasArchive() == model.levels.has_value(),
                  "the editor has an archive where the soak has none, or the other way");
        run.Check(document.CurrentIndex() == model.index,
                  "the current level is " + std::to_string(document.CurrentIndex()) + ", not " +
                      std::to_string(model.index));
        const wxString title = window->GetTitle();
        wxStatusBar* status = window->GetStatusBar();
        // With the second level of an opened three.sgc the title must read "Vexmire leveleditor -
        // Level 2 [three.sgc]". Before the first Save or Open there are no brackets, and unsaved
        // changes leave no mark in the title.
        if (model.levels) {
            const int count = static_cast<int>(model.levels->size());
            run.Check(document.LevelCount() == count && model.index >= 1 && model.index <= count,
                      "the document holds " + std::to_string(document.LevelCount()) +
                          " levels, not " + std::to_string(count));
            run.Check(soak::SameLevels(*document.Levels(), *model.levels),
                      "the document's levels differ from what the commands made of them");
            std::string expected = "Vexmire leveleditor - Level " + std::to_string(model.index);
            if (!model.fileName.empty()) {
                expected += " [" + model.fileName + "]";
            }
            run.Check(title.utf8_string() == expected,
                      "the title reads \"" + title.utf8_string() + "\", not \"" + expected + "\"");
            const leveldata::Level& level = *model.Current();
            // The texts are compared as UTF-8, which matters for the ø.
            const std::string size =
                "Størrelse: " + std::to_string(level.width) + "x" + std::to_string(level.height);
            run.Check(status->GetStatusText(0).utf8_string() == size &&
                          status->GetStatusText(1).utf8_string() ==
                              "Level: " + std::to_string(model.index),
                      "the status bar reads \"" + status->GetStatusText(0).utf8_string() +
                          "\", \"" + status->GetStatusText(1).utf8_string() + "\"");
        } else {
            run.Check(title == kStartTitle && status->GetStatusText(0).empty() &&
                          status->GetStatusText(1).empty(),
                      "without an archive the title or status bar show one");
        }
        run.Check(status->GetFieldsCount() == 4 && status->GetStatusText(2).empty() &&
                      status->GetStatusText(3).empty(),
                  "the status bar's last two fields are not empty");

        const bool archive = model.levels.has_value();
        const int count = archive ? static_cast<int>(model.levels->size()) : 0;
        // Without an archive count and index are both 0, and archive being false turns off all but
        // New archive, Open and Exit. In an archive of three levels at index 1, Next is enabled
        // and Previous is not.
        const std::vector<std::pair<int, bool>> enabling = {
            {editor::kNewArchiveId, true},
            {editor::kNewLevelId, archive},
            {editor::kSaveId, archive},
            {editor::kOpenId, true},
            {editor::kExitId, true},
            {editor::kNextId, archive && model.index < count},
            {editor::kPreviousId, archive && model.index > 1},
            {editor::kTestLevelId, archive},
        };
        for (const auto& [id, enabled] : enabling) {
            run.Check(
                window->GetMenuBar()->IsEnabled(id) == enabled,
                "menu command " + std::to_string(id) + " is " + (enabled ? "disabled" : "enabled"));
        }
        run.Check(window->CurrentTool() == model.tool, "the tool is " +
                                                           std::to_string(window->CurrentTool()) +
                                                           ", not " + std::to_string(model.tool));
        CheckHover();
        // The total covers the window's whole life, so a message that no step announced through
        // ExpectError is found right after it was shown. The launches below work the same way.
        run.Check(prompts->errors.size() == expectedErrors,
                  "an error was shown: " +
                      (prompts->errors.empty() ? "" : prompts->errors.back().utf8_string()));
        run.Check(launcher->launches.size() == expectedLaunches, "a game was started");
    }

    soak::Run& run;
    // The order of these two matters. The working directory is set from the folder's path, so the
    // folder must be made first, and members are destroyed in reverse, so the directory is given
    // up before the folder goes. It also makes the editor's bare temp.sgc land in this folder.
    testsupport::TempDir dir;
    testsupport::WorkingDir workingDir{dir.Path()};
    // Keyed by the path inside the scratch folder, which may contain a slash, as
    // nofolder/level.sgc does.
    std::map<std::string, ScratchFile> scratch;
    int newNames = 0;
    bool testFileSpoiled = false;
    editor::Hovedvindu* window = nullptr;
    // Owned by the window, like the launcher below. Both pointers are stale once the window is
    // deleted and are set anew in OpenWindow.
    editortest::FakePrompts* prompts = nullptr;
    editortest::FakeLauncher* launcher = nullptr;
    Model model;
    std::size_t expectedErrors = 0;
    std::size_t expectedLaunches = 0;
    // The size that Pump restores. Until a resize step sets another, the first Pump makes the
    // canvas 200 x 200.
    wxSize canvasSize{200, 200};
};

}  // namespace

int main(int argc, char** argv) {
    return soak::Main(argc, argv, "editor", [](soak::Run& run) {
        // Each call builds its own soak, with a new folder, model and window, so nothing is
        // carried over from an earlier call through these members.
        EditorSoak soak(run);
        soak.RunAll();
    });
}
