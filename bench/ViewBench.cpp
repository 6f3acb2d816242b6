// The game's frame and the editor's one-cell paint through the real windows, against the
// prescribed path (drawing context on bitmaps and wxImage scaling on every update) doing
// the same drawing on a canvas of the same size, in the same run.
#include "bench/BenchSupport.h"
#include "editor/GameLauncher.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"
#include "game/Hovedvindu.h"
#include "leveldata/Archive.h"
#include "leveldata/Level.h"
#include "leveldata/TileCode.h"
#include "resources/Pictures.h"
#include "tests/view/PrescribedDrawing.h"

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCell = 32;
constexpr int kPitch = 33;

using leveldata::TileCode;

wxBitmap LoadPicture(const char* name) {
    wxImage image = resources::FindPicture(name).ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
}

// Lets the toolkit show and lay out new windows.
void Settle() {
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// A shown frame whose canvas has the given client size, for the prescribed path.
class CanvasWindow {
public:
    explicit CanvasWindow(const wxSize& size) {
        frame =
            new wxFrame(nullptr, wxID_ANY, "prescribed", wxPoint(300, 0), size + wxSize(20, 20));
        canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), size);
        frame->Show();
        Settle();
    }
    ~CanvasWindow() { frame->Destroy(); }
    wxWindow& Canvas() { return *canvas; }

private:
    wxFrame* frame = nullptr;
    wxWindow* canvas = nullptr;
};

// A walled level with a wall every seventh cell, player one at (1, 1) and player two at
// (3, 1), and four enemies shut in by walls so that the game runs on for the whole
// measurement: each tick changes a few cells.
leveldata::Level BenchLevel(int columns, int rows) {
    leveldata::Level level = leveldata::MakeLevel(columns, rows);
    for (int x = 0; x < columns; ++x) {
        for (int y = 0; y < rows; ++y) {
            const bool edge = x == 0 || y == 0 || x == columns - 1 || y == rows - 1;
            if (edge || (x * 3 + y * 5) % 7 == 0) {
                level.At(x, y) = leveldata::ToByte(TileCode::Wall);
            } else {
                level.At(x, y) = leveldata::ToByte(TileCode::Empty);
            }
        }
    }
    // The players' row is open.
    for (int x = 1; x < columns - 1; ++x) {
        level.At(x, 1) = leveldata::ToByte(TileCode::Empty);
    }
    level.At(1, 1) = leveldata::ToByte(TileCode::PlayerOneStart);
    level.At(3, 1) = leveldata::ToByte(TileCode::PlayerTwoStart);
    const int pockets[][2] = {{columns - 3, rows - 3}, {columns - 3, 4}, {2, rows - 3}, {6, 5}};
    for (const auto& pocket : pockets) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                level.At(pocket[0] + dx, pocket[1] + dy) = leveldata::ToByte(TileCode::Wall);
            }
        }
        level.At(pocket[0], pocket[1]) = leveldata::ToByte(TileCode::EnemyStart);
    }
    return level;
}

// The board picture as the prescribed path keeps it: a bitmap drawn cell by cell.
wxBitmap PrescribedBoard(const leveldata::Level& level, const wxBitmap& empty,
                         const wxBitmap& wall) {
    wxBitmap board = prescribed::NewPicture(kCell * level.width, kCell * level.height);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const int code = level.At(x, y);
            if (code <= 1) {
                prescribed::DrawPicture(board, code == 0 ? empty : wall, kCell * x, kCell * y,
                                        true);
            }
        }
    }
    return board;
}

// The real game window playing the bench level, and the prescribed path beside it.
class GameBench {
public:
    GameBench(int columns, int rows)
        : archive(std::filesystem::temp_directory_path() /
                  ("vexmire_bench_" + std::to_string(getpid()) + ".sgc")),
          level(BenchLevel(columns, rows)),
          empty(LoadPicture("IMG_EMPTY")),
          wall(LoadPicture("IMG_VEGG")),
          sprites{LoadPicture("IMG_SPILLER"), LoadPicture("IMG_FIENDE")} {
        std::string error;
        if (!leveldata::WriteArchive(archive.string(), {level}, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        game::GameServices services;
        services.chooseArchive = [](wxWindow*) { return std::nullopt; };
        services.showMessage = [](const wxString&, const wxString&, long, wxWindow*) {};
        services.localTime = [] { return std::tm{}; };
        window = new game::Hovedvindu("Vexmire", wxPoint(0, 0), wxSize(800, 600), archive.string(),
                                      1, std::move(services));
        window->Clock().Set(clock);
        window->Show();
        Settle();
        // The benchmark steps the game itself.
        window->Timer().Stop();
        canvasSize = window->Canvas()->GetClientSize();
        reference = std::make_unique<CanvasWindow>(canvasSize);
        referenceBoard = PrescribedBoard(level, empty, wall);
        referenceBackBuffer = wxBitmap(canvasSize, wxBITMAP_SCREEN_DEPTH);
    }

    ~GameBench() {
        window->Destroy();
        Settle();
        std::filesystem::remove(archive);
    }

    bool Running() const { return window->State() == game::GameState::Running; }

    // One timer step: both players step sideways and the enemies' delay has passed.
    void ProjectFrame() {
        const bool right = (step++ % 2) == 0;
        PressKey(right ? 'D' : 'A');
        PressKey(right ? 'L' : 'J');
        clock += 70;
        window->Clock().Set(clock);
        window->Tick();
    }

    // The same cells drawn and the whole board scaled and shown the prescribed way: the two
    // players leave and enter a cell each, and the four enemies redraw theirs.
    void PrescribedFrame() {
        const int x = 1 + step % 2;
        for (int player = 0; player < 2; ++player) {
            prescribed::DrawPicture(referenceBoard, empty, kCell * (x + 2 * player), kCell, true);
            prescribed::DrawPicture(referenceBoard, sprites[0], kCell * (x + 1 + 2 * player), kCell,
                                    true);
        }
        for (int enemy = 0; enemy < 4; ++enemy) {
            prescribed::DrawPicture(referenceBoard, empty, kCell * (6 + enemy), kCell * 5, true);
            prescribed::DrawPicture(referenceBoard, sprites[1], kCell * (6 + enemy), kCell * 5,
                                    true);
        }
        ComposeAndPresentPrescribed();
    }

    // What a resize does, at the same size: a new back buffer, composed and shown whole.
    void ProjectFullRecompose() {
        wxSizeEvent event(window->Canvas()->GetSize(), window->Canvas()->GetId());
        event.SetEventObject(window->Canvas());
        window->Canvas()->GetEventHandler()->ProcessEvent(event);
    }

    void ComposeAndPresentPrescribed() {
        prescribed::ComposeBackBuffer(referenceBackBuffer, referenceBoard, level.width,
                                      level.height, *wxBLACK);
        prescribed::PresentBackBuffer(referenceBackBuffer, reference->Canvas());
    }

private:
    void PressKey(int keyCode) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = keyCode;
        event.SetEventObject(window->Canvas());
        window->Canvas()->GetEventHandler()->ProcessEvent(event);
    }

    std::filesystem::path archive;
    leveldata::Level level;
    wxBitmap empty;
    wxBitmap wall;
    wxBitmap sprites[2];
    game::Hovedvindu* window = nullptr;
    std::int32_t clock = 1000;
    int step = 0;
    wxSize canvasSize;
    std::unique_ptr<CanvasWindow> reference;
    wxBitmap referenceBoard;
    wxBitmap referenceBackBuffer;
};

// Answers the level size questions; no other dialog is expected.
class BenchPrompts : public editor::UserPrompts {
public:
    explicit BenchPrompts(std::deque<long> numbers) : numbers(std::move(numbers)) {}
    long AskNumber(wxWindow*, const wxString&, const wxString&, const wxString&, long, long,
                   long) override {
        const long number = numbers.empty() ? -1 : numbers.front();
        if (!numbers.empty()) {
            numbers.pop_front();
        }
        return number;
    }
    bool AskYesNo(wxWindow*, const wxString&, const wxString&) override { return false; }
    editor::SaveChoice AskSaveChanges(wxWindow*, const wxString&, const wxString&) override {
        return editor::SaveChoice::Cancel;
    }
    std::optional<wxString> ChooseFile(wxWindow*, const wxString&, const wxString&, const wxString&,
                                       const wxString&, long) override {
        return std::nullopt;
    }
    void ShowError(wxWindow*, const wxString&, const wxString&) override {}

private:
    std::deque<long> numbers;
};

class NoLauncher : public editor::GameLauncher {
public:
    bool Start(const std::filesystem::path&, int, std::string&) override { return false; }
};

// The real editor window with a new level of the size and the wall tool, the mouse dragged
// across it with the button held; and the prescribed path beside it.
class EditorBench {
public:
    EditorBench(int columns, int rows) : columns(columns), rows(rows) {
        editor::EditorServices services{
            std::make_unique<BenchPrompts>(std::deque<long>{columns, rows}),
            std::make_unique<NoLauncher>()};
        window = new editor::Hovedvindu("Vexmire leveleditor", wxPoint(0, 0), wxSize(800, 600),
                                        std::move(services));
        window->Show();
        Settle();
        window->NewArchive();
        wxWindow* wallButton = wxWindow::FindWindowById(leveldata::ToByte(TileCode::Wall), window);
        wxCommandEvent click(wxEVT_BUTTON, wallButton->GetId());
        click.SetEventObject(wallButton);
        wallButton->ProcessWindowEvent(click);
        Settle();

        const wxSize canvasSize = window->Canvas()->GetClientSize();
        reference = std::make_unique<CanvasWindow>(canvasSize);
        referenceLevel = prescribed::NewPicture(kPitch * columns + 1, kPitch * rows + 1);
        const wxBitmap empty = LoadPicture("IMG_EMPTY");
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                prescribed::DrawPicture(referenceLevel, empty, kPitch * x + 1, kPitch * y + 1,
                                        false);
            }
        }
        prescribed::DrawGridLines(referenceLevel, columns, rows);
        referenceBackBuffer = wxBitmap(canvasSize, wxBITMAP_SCREEN_DEPTH);
        wall = LoadPicture("IMG_VEGG");
    }

    ~EditorBench() {
        window->Destroy();
        Settle();
    }

    // The mouse moves on to the next cell, left to right and down.
    void Step() { cell = (cell + 1) % (columns * rows); }

    // The mouse, button held, enters the cell.
    void ProjectPaint() {
        const editor::ImagePlacement& placement = window->Placement();
        const int cellWidth = placement.width / columns;
        const int cellHeight = placement.height / rows;
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = placement.left + (cell % columns) * cellWidth + cellWidth / 2;
        motion.m_y = placement.top + (cell / columns) * cellHeight + cellHeight / 2;
        motion.m_leftDown = true;
        motion.SetEventObject(window->Canvas());
        window->Canvas()->ProcessWindowEvent(motion);
    }

    void PrescribedPaint() {
        prescribed::DrawPicture(referenceLevel, wall, kPitch * (cell % columns) + 1,
                                kPitch * (cell / columns) + 1, true);
        prescribed::ComposeBackBuffer(referenceBackBuffer, referenceLevel, columns, rows, *wxWHITE);
        prescribed::PresentBackBuffer(referenceBackBuffer, reference->Canvas());
    }

    bool PaintedEveryCell() const {
        return window->Document().CurrentLevel()->At(cell % columns, cell / columns) ==
               leveldata::ToByte(TileCode::Wall);
    }

private:
    int columns;
    int rows;
    editor::Hovedvindu* window = nullptr;
    std::unique_ptr<CanvasWindow> reference;
    wxBitmap referenceLevel;
    wxBitmap referenceBackBuffer;
    wxBitmap wall;
    int cell = 0;
};

void GameFrame(benchmark::State& state) {
    GameBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::PathComparison comparison(state);
    for (auto _ : state) {
        comparison.Measure([&] { bench.PrescribedFrame(); }, [&] { bench.ProjectFrame(); });
    }
    comparison.Report();
    if (!bench.Running()) {
        state.SkipWithError("the game ended during the measurement");
    }
}

void GameFullRecompose(benchmark::State& state) {
    GameBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::PathComparison comparison(state);
    for (auto _ : state) {
        comparison.Measure([&] { bench.ComposeAndPresentPrescribed(); },
                           [&] { bench.ProjectFullRecompose(); });
    }
    comparison.Report();
}

void EditorPaint(benchmark::State& state) {
    EditorBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::PathComparison comparison(state);
    for (auto _ : state) {
        bench.Step();
        comparison.Measure([&] { bench.PrescribedPaint(); }, [&] { bench.ProjectPaint(); });
    }
    comparison.Report();
    if (!bench.PaintedEveryCell()) {
        state.SkipWithError("the mouse did not paint the cell");
    }
}

void BoardSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({15, 15})->Args({24, 16})->Args({50, 50})->Args({100, 100});
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
}

BENCHMARK(GameFrame)->Apply(BoardSizes);
BENCHMARK(GameFullRecompose)->Apply(BoardSizes);
BENCHMARK(EditorPaint)->Apply(BoardSizes);

}  // namespace
