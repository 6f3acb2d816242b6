// The game's frame and the editor's one-cell paint, each drawn the prescribed way (drawing
// context and wxImage on every update) and through the raw-pixel view, in the same run.
#include "bench/BenchSupport.h"
#include "resources/Pictures.h"
#include "tests/view/PrescribedDrawing.h"
#include "view/GridLines.h"
#include "view/RgbPicture.h"
#include "view/ScaledView.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <random>
#include <vector>

namespace {

constexpr int kCell = 32;
constexpr int kPitch = view::kGridPitch;
// Client sizes of the canvases in the programs' 800 x 600 windows.
const wxSize kGameCanvas(790, 497);
const wxSize kEditorCanvas(748, 520);

struct Picture {
    wxBitmap bitmap;
    view::Tile tile;
};

Picture LoadPicture(const char* name) {
    wxImage image = resources::FindPicture(name).ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    Picture picture;
    picture.bitmap = wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
    picture.tile = view::Tile::FromBitmap(picture.bitmap);
    return picture;
}

void PresentView(view::ScaledView& view, wxWindow& canvas, bool whole) {
    wxClientDC canvasDc(&canvas);
    view.Present(canvasDc, whole);
}

// A shown frame whose canvas has the given client size.
class CanvasWindow {
public:
    explicit CanvasWindow(const wxSize& size) {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), size + wxSize(20, 20));
        canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), size);
        frame->Show();
        wxTheApp->Yield();
    }
    ~CanvasWindow() { frame->Destroy(); }
    wxWindow& Canvas() { return *canvas; }

private:
    wxFrame* frame = nullptr;
    wxWindow* canvas = nullptr;
};

// A board with walls and enemy cells drawn both ways, and a few sprites walking over it.
class GameScene {
public:
    GameScene(int columns, int rows, const wxSize& canvasSize)
        : columns(columns),
          rows(rows),
          canvasSize(canvasSize),
          window(canvasSize),
          prescribedWindow(canvasSize),
          empty(LoadPicture("IMG_EMPTY")),
          wall(LoadPicture("IMG_VEGG")),
          sprite{LoadPicture("IMG_SPILLER"), LoadPicture("IMG_FIENDE"), LoadPicture("IMG_BALL")},
          reference(prescribed::NewPicture(kCell * columns, kCell * rows)),
          backBuffer(canvasSize, wxBITMAP_SCREEN_DEPTH),
          fast(kCell * columns, kCell * rows),
          view(view::kBlack) {
        std::mt19937 random(7);
        std::bernoulli_distribution isWall(0.3);
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                const Picture& tile = isWall(random) ? wall : empty;
                prescribed::DrawPicture(reference, tile.bitmap, kCell * x, kCell * y, true);
                fast.DrawTile(tile.tile, kCell * x, kCell * y, true);
            }
        }
        for (int i = 0; i < 4; ++i) {
            walkers.push_back({i % columns, i % rows});
        }
        view.SetPicture(&fast, columns, rows);
        view.SetCanvasSize(canvasSize.GetWidth(), canvasSize.GetHeight());
        view.Compose();
        PresentView(view, window.Canvas(), true);
    }

    // Every walker leaves its cell for a neighbouring one: two cells change for each.
    void Step() {
        moves.clear();
        for (wxPoint& walker : walkers) {
            const wxPoint from = walker;
            walker.x = (walker.x + 1) % columns;
            if (walker.x == 0) {
                walker.y = (walker.y + 1) % rows;
            }
            moves.push_back({from, walker});
        }
    }

    void PrescribedFrame() {
        int slot = 0;
        for (const auto& move : moves) {
            prescribed::DrawPicture(reference, empty.bitmap, kCell * move.first.x,
                                    kCell * move.first.y, true);
            prescribed::DrawPicture(reference, sprite[slot++ % 3].bitmap, kCell * move.second.x,
                                    kCell * move.second.y, true);
        }
        prescribed::ComposeBackBuffer(backBuffer, reference, columns, rows, *wxBLACK);
        prescribed::PresentBackBuffer(backBuffer, prescribedWindow.Canvas());
    }

    void ProjectFrame() {
        int slot = 0;
        for (const auto& move : moves) {
            fast.DrawTile(empty.tile, kCell * move.first.x, kCell * move.first.y, true);
            fast.DrawTile(sprite[slot++ % 3].tile, kCell * move.second.x, kCell * move.second.y,
                          true);
        }
        view.Compose();
        PresentView(view, window.Canvas(), false);
    }

    void ProjectFullRecompose() {
        view.SetCanvasSize(canvasSize.GetWidth(), canvasSize.GetHeight());
        view.Compose();
        PresentView(view, window.Canvas(), true);
    }

private:
    int columns;
    int rows;
    wxSize canvasSize;
    CanvasWindow window;
    CanvasWindow prescribedWindow;
    Picture empty;
    Picture wall;
    Picture sprite[3];
    wxBitmap reference;
    wxBitmap backBuffer;
    view::RgbPicture fast;
    view::ScaledView view;
    std::vector<wxPoint> walkers;
    std::vector<std::pair<wxPoint, wxPoint>> moves;
};

// A level picture drawn both ways, in which the mouse paints one cell after another.
class EditorScene {
public:
    EditorScene(int columns, int rows, const wxSize& canvasSize)
        : columns(columns),
          rows(rows),
          window(canvasSize),
          tools{LoadPicture("IMG_VEGG"), LoadPicture("IMG_FIENDE"), LoadPicture("IMG_EMPTY")},
          reference(prescribed::NewPicture(kPitch * columns + 1, kPitch * rows + 1)),
          backBuffer(canvasSize, wxBITMAP_SCREEN_DEPTH),
          fast(kPitch * columns + 1, kPitch * rows + 1),
          view(view::kWhite) {
        const Picture empty = LoadPicture("IMG_EMPTY");
        for (int x = 0; x < columns; ++x) {
            for (int y = 0; y < rows; ++y) {
                prescribed::DrawPicture(reference, empty.bitmap, kPitch * x + 1, kPitch * y + 1,
                                        false);
                fast.DrawTile(empty.tile, kPitch * x + 1, kPitch * y + 1, false);
            }
        }
        prescribed::DrawGridLines(reference, columns, rows);
        view::DrawGridLines(fast, columns, rows);
        view.SetPicture(&fast, columns, rows);
        view.SetCanvasSize(canvasSize.GetWidth(), canvasSize.GetHeight());
        view.Compose();
        PresentView(view, window.Canvas(), true);
    }

    // The mouse moves on to the next cell, left to right and down.
    void Step() {
        cell = (cell + 1) % (columns * rows);
        tool = (tool + 1) % 3;
    }

    void PrescribedPaint() {
        prescribed::DrawPicture(reference, tools[tool].bitmap, CellLeft(), CellTop(), true);
        prescribed::ComposeBackBuffer(backBuffer, reference, columns, rows, *wxWHITE);
        prescribed::PresentBackBuffer(backBuffer, window.Canvas());
    }

    void ProjectPaint() {
        fast.DrawTile(tools[tool].tile, CellLeft(), CellTop(), true);
        view.Compose();
        PresentView(view, window.Canvas(), false);
    }

private:
    int CellLeft() const { return kPitch * (cell % columns) + 1; }
    int CellTop() const { return kPitch * (cell / columns) + 1; }

    int columns;
    int rows;
    CanvasWindow window;
    Picture tools[3];
    wxBitmap reference;
    wxBitmap backBuffer;
    view::RgbPicture fast;
    view::ScaledView view;
    int cell = 0;
    int tool = 0;
};

void GameFrame(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    kGameCanvas);
    bench::PathComparison comparison(state);
    for (auto _ : state) {
        scene.Step();
        comparison.Measure([&] { scene.PrescribedFrame(); }, [&] { scene.ProjectFrame(); });
    }
    comparison.Report();
}

void GameFullRecompose(benchmark::State& state) {
    GameScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    kGameCanvas);
    bench::PathComparison comparison(state);
    for (auto _ : state) {
        scene.Step();
        comparison.Measure([&] { scene.PrescribedFrame(); }, [&] { scene.ProjectFullRecompose(); });
    }
    comparison.Report();
}

void EditorPaint(benchmark::State& state) {
    EditorScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                      kEditorCanvas);
    bench::PathComparison comparison(state);
    for (auto _ : state) {
        scene.Step();
        comparison.Measure([&] { scene.PrescribedPaint(); }, [&] { scene.ProjectPaint(); });
    }
    comparison.Report();
}

void BoardSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({15, 15})->Args({24, 16})->Args({50, 50})->Args({100, 100});
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
}

BENCHMARK(GameFrame)->Apply(BoardSizes);
BENCHMARK(GameFullRecompose)->Apply(BoardSizes);
BENCHMARK(EditorPaint)->Apply(BoardSizes);

}  // namespace
