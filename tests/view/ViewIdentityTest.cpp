// The raw-pixel view against the drawing context and the image library, pixel for pixel:
// board and level pictures of odd and whole-number sizes, canvases that enlarge, shrink by
// whole numbers or are too small to show anything, after sprites moved and after a resize.
#include <gtest/gtest.h>

#include "tests/support/SameImage.h"
#include "tests/support/WxTestSupport.h"
#include "tests/view/PrescribedDrawing.h"
#include "tests/view/TestPictures.h"
#include "view/GridLines.h"
#include "view/RgbPicture.h"
#include "view/ScaledView.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <random>
#include <vector>

namespace {

using testsupport::SameImage;
using viewtest::TestPicture;

constexpr int kCell = 32;
enum PictureIndex { kEmpty, kWall, kPlayerOne, kEnemy, kPlayerTwo, kBall, kNoise };

struct ViewCase {
    int columns, rows;
    int canvasWidth, canvasHeight;
    int resizedWidth, resizedHeight;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.columns << "x" << c.rows << " cells on " << c.canvasWidth << "x" << c.canvasHeight
         << " then " << c.resizedWidth << "x" << c.resizedHeight;
}

// A picture drawn both ways, with a canvas showing each.
class ViewIdentityTest : public ::testing::TestWithParam<ViewCase> {
protected:
    void SetUp() override {
        frame = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(1050, 1010));
        canvas = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(1000, 1000));
        frame->Show();
        testsupport::PumpEvents();
        pictures = viewtest::AllPictures(random);
    }

    void TearDown() override {
        frame->Destroy();
        testsupport::PumpEvents();
    }

    void CreatePictures(int width, int height) {
        reference = prescribed::NewPicture(width, height);
        fast = view::RgbPicture(width, height);
    }

    void Draw(int pictureIndex, int left, int top, bool useMask) {
        prescribed::DrawPicture(reference, pictures[pictureIndex].bitmap, left, top, useMask);
        fast.DrawTile(pictures[pictureIndex].tile, left, top, useMask);
    }

    void Resize(view::ScaledView& view, int width, int height) {
        referenceBackBuffer = wxBitmap(width, height, wxBITMAP_SCREEN_DEPTH);
        view.SetCanvasSize(width, height);
    }

    // Composes both ways, presents the view's changes, and compares the back buffers and
    // what the canvas shows.
    ::testing::AssertionResult ShowAndCompare(view::ScaledView& view, const wxColour& margin,
                                              int columns, int rows) {
        prescribed::ComposeBackBuffer(referenceBackBuffer, reference, columns, rows, margin);
        view.Compose();
        {
            wxClientDC canvasDc(canvas);
            view.Present(canvasDc);
        }
        const wxImage expected = referenceBackBuffer.ConvertToImage();
        ::testing::AssertionResult result =
            SameImage(expected, view.CanvasPixels().ConvertToImage());
        if (!result) {
            return result << " (canvas pixels)";
        }
        result = SameImage(expected, view.BackBuffer().ConvertToImage());
        if (!result) {
            return result << " (back buffer)";
        }
        const wxRect shown = wxRect(expected.GetSize()).Intersect(wxRect(canvas->GetClientSize()));
        return SameImage(expected.GetSubImage(shown),
                         viewtest::CaptureCanvas(*canvas, shown.GetSize()))
               << " (canvas)";
    }

    std::mt19937 random{20261216};
    wxFrame* frame = nullptr;
    wxWindow* canvas = nullptr;
    std::vector<TestPicture> pictures;
    wxBitmap reference;
    wxBitmap referenceBackBuffer;
    view::RgbPicture fast;
};

using GameViewTest = ViewIdentityTest;

// The game's board: grid drawn without clearing (enemy and unknown cells stay as created),
// sprites erasing and drawing cells, scaled onto black bands.
TEST_P(GameViewTest, MatchesTheDrawingContextThroughMovesAndResize) {
    const ViewCase c = GetParam();
    CreatePictures(kCell * c.columns, kCell * c.rows);
    std::discrete_distribution<int> code({50, 30, 15, 5});
    for (int y = 0; y < c.rows; ++y) {
        for (int x = 0; x < c.columns; ++x) {
            const int cell = code(random);
            if (cell < 2) {
                Draw(kEmpty + cell, kCell * x, kCell * y, true);
            }
        }
    }
    Draw(kPlayerOne, kCell, kCell, true);

    view::ScaledView view(view::kBlack);
    view.SetPicture(&fast, c.columns, c.rows);
    Resize(view, c.canvasWidth, c.canvasHeight);
    ASSERT_TRUE(ShowAndCompare(view, *wxBLACK, c.columns, c.rows)) << "first frame";

    // Sprites leave and enter cells, some outside the board; the enemy and ball pictures let
    // the cell underneath show through.
    std::uniform_int_distribution<int> column(-1, c.columns);
    std::uniform_int_distribution<int> row(-1, c.rows);
    std::uniform_int_distribution<int> sprite(kPlayerOne, kNoise);
    auto tick = [&] {
        for (int change = 0; change < 6; ++change) {
            const int x = column(random);
            const int y = row(random);
            Draw(change % 2 == 0 ? kEmpty : sprite(random), kCell * x, kCell * y, true);
        }
    };
    for (int frameNumber = 0; frameNumber < 4; ++frameNumber) {
        tick();
        ASSERT_TRUE(ShowAndCompare(view, *wxBLACK, c.columns, c.rows)) << "tick " << frameNumber;
    }

    Resize(view, c.resizedWidth, c.resizedHeight);
    ASSERT_TRUE(ShowAndCompare(view, *wxBLACK, c.columns, c.rows)) << "after resize";
    tick();
    EXPECT_TRUE(ShowAndCompare(view, *wxBLACK, c.columns, c.rows)) << "tick after resize";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, GameViewTest,
    ::testing::Values(ViewCase{15, 15, 800, 500, 480, 480},  // then shown at its own size
                      ViewCase{24, 16, 800, 500, 800, 600},  // bands at the sides, then above
                      ViewCase{24, 16, 384, 256, 192, 128},  // shrinks by 2, then by 4
                      ViewCase{100, 100, 790, 520, 333, 1000},
                      ViewCase{100, 100, 800, 800, 400, 400},  // whole shrinks: 4, 8
                      ViewCase{7, 3, 801, 499, 1000, 900},     // enlarged
                      ViewCase{1, 1, 600, 400, 3, 3},          // enlarged, then tiny
                      ViewCase{2, 1, 5, 200, 1, 1},            // flat, then one pixel
                      ViewCase{3, 5, 2, 300, 1, 40},           // narrow canvases
                      ViewCase{33, 17, 64, 1, 777, 333},       // a canvas one pixel high
                      ViewCase{100, 1, 50, 300, 2, 2}));       // too flat to show the board

// Where the drawing context antialiases (GTK), the frame's corner pixels are blended with
// what lies under them, which only a picture reaching into the corners shows: here every grey
// level in turn.
TEST_F(ViewIdentityTest, FrameCornersMatchOverEveryGrey) {
    view::ScaledView view(view::kWhite);
    CreatePictures(kCell, kCell);
    view.SetPicture(&fast, 1, 1);
    Resize(view, 4, 4);
    for (int grey = 0; grey < 256; ++grey) {
        const auto level = static_cast<unsigned char>(grey);
        prescribed::Clear(reference, wxColour(level, level, level));
        fast.Fill(view::Rgb{level, level, level});
        ASSERT_TRUE(ShowAndCompare(view, *wxWHITE, 1, 1)) << "grey " << grey;
    }
}

// Changes composed while the canvas could not show them must not reach it once something
// else, such as the game's message screen, has been drawn into the back buffer.
TEST_F(ViewIdentityTest, PendingChangesNeverCoverWhatReplacedTheBackBuffer) {
    view::ScaledView view(view::kBlack);
    CreatePictures(2 * kCell, kCell);
    view.SetPicture(&fast, 2, 1);
    Resize(view, 90, 40);
    view.Compose();
    Draw(kWall, kCell, 0, false);
    view.Compose();
    {
        wxMemoryDC dc(view.BackBuffer());
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    view.Invalidate();
    {
        wxClientDC canvasDc(canvas);
        view.Present(canvasDc, true);
    }
    const wxImage shown = view.BackBuffer().ConvertToImage();
    wxImage white(90, 40);
    white.SetRGB(wxRect(0, 0, 90, 40), 255, 255, 255);
    EXPECT_TRUE(SameImage(white, shown));

    // Composed again, the view shows the whole picture once more.
    Draw(kEnemy, 0, 0, true);
    EXPECT_TRUE(ShowAndCompare(view, *wxBLACK, 2, 1));
}

// The editor's level: 33-pixel pitch with grey grid lines over black, cells drawn with the
// empty picture and then their own, cells painted over what they showed, white margins, and
// the fit taken from the cell counts rather than the picture's pixel size.
using EditorViewTest = ViewIdentityTest;

TEST_P(EditorViewTest, MatchesTheDrawingContextThroughPaintingAndResize) {
    const ViewCase c = GetParam();
    constexpr int kPitch = view::kGridPitch;
    std::uniform_int_distribution<int> code(-1, 6);
    std::vector<int> cells(c.columns * c.rows);
    for (int& cell : cells) {
        cell = code(random);
    }
    CreatePictures(kPitch * c.columns + 1, kPitch * c.rows + 1);
    auto renderLevel = [&] {
        prescribed::Clear(reference, *wxBLACK);
        fast.Fill(view::kBlack);
        for (int x = 0; x < c.columns; ++x) {
            for (int y = 0; y < c.rows; ++y) {
                const int cell = cells[x * c.rows + y];
                if (cell >= 0 && cell <= 4) {
                    Draw(kEmpty, kPitch * x + 1, kPitch * y + 1, false);
                    Draw(cell, kPitch * x + 1, kPitch * y + 1, true);
                }
            }
        }
        prescribed::DrawGridLines(reference, c.columns, c.rows);
        view::DrawGridLines(fast, c.columns, c.rows);
    };
    renderLevel();

    view::ScaledView view(view::kWhite);
    view.SetPicture(&fast, c.columns, c.rows);
    Resize(view, c.canvasWidth, c.canvasHeight);
    ASSERT_TRUE(ShowAndCompare(view, *wxWHITE, c.columns, c.rows)) << "level shown";

    std::uniform_int_distribution<int> column(0, c.columns - 1);
    std::uniform_int_distribution<int> row(0, c.rows - 1);
    std::uniform_int_distribution<int> tool(kEmpty, kNoise);
    for (int stroke = 0; stroke < 5; ++stroke) {
        const int x = column(random);
        const int y = row(random);
        const int picture = tool(random);
        cells[x * c.rows + y] = picture <= kPlayerTwo ? picture : kEmpty;
        Draw(picture, kPitch * x + 1, kPitch * y + 1, true);
        ASSERT_TRUE(ShowAndCompare(view, *wxWHITE, c.columns, c.rows)) << "cell painted";
    }

    // The whole level is drawn anew, as when the mouse leaves it.
    renderLevel();
    ASSERT_TRUE(ShowAndCompare(view, *wxWHITE, c.columns, c.rows)) << "level drawn anew";

    Resize(view, c.resizedWidth, c.resizedHeight);
    EXPECT_TRUE(ShowAndCompare(view, *wxWHITE, c.columns, c.rows)) << "after resize";
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, EditorViewTest,
    ::testing::Values(ViewCase{15, 15, 765, 540, 496, 496}, ViewCase{24, 16, 765, 540, 400, 700},
                      ViewCase{100, 100, 765, 540, 1000, 950},
                      ViewCase{100, 50, 1001, 500, 101, 51},  // fit by cells: 1000 x 500
                      ViewCase{2, 2, 67, 67, 134, 134},       // its own size, then twice it
                      ViewCase{1, 1, 300, 200, 1, 1}, ViewCase{3, 7, 2, 2, 1, 30},
                      ViewCase{100, 1, 60, 60, 1000, 9}));

}  // namespace
