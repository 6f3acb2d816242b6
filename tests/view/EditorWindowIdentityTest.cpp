// The real editor window against the drawing-context path: the level picture it keeps and
// the back buffer and canvas it shows, through painting, dragging, leaving the level and
// resizing, for levels of several sizes.
#include <gtest/gtest.h>

#include "leveldata/Level.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/SameImage.h"
#include "tests/support/WxTestSupport.h"
#include "tests/view/PrescribedDrawing.h"
#include "tests/view/TestPictures.h"

#include <cstdint>
#include <vector>

namespace {

using editortest::EditorWindow;
using testsupport::SameImage;

constexpr int kPitch = 33;

// The level picture as the drawing context draws it, following the window's level.
class ReferenceLevel {
public:
    explicit ReferenceLevel(EditorWindow& editor) : editor(editor) { Render(); }

    // The whole picture from the cells: black, each known cell's tile over the empty tile,
    // then the grid lines.
    void Render() {
        const leveldata::Level& level = editor.Current();
        picture = prescribed::NewPicture(kPitch * level.width + 1, kPitch * level.height + 1);
        for (int column = 0; column < level.width; ++column) {
            for (int row = 0; row < level.height; ++row) {
                const auto code = static_cast<std::int8_t>(level.At(column, row));
                if (code >= 0 && code <= 4) {
                    Draw(column, row, 0, false);
                    Draw(column, row, code, true);
                }
            }
        }
        prescribed::DrawGridLines(picture, level.width, level.height);
        cells = level.cells;
    }

    // Paints, over what they showed, the cells whose code the window changed since.
    void FollowPainting() {
        const leveldata::Level& level = editor.Current();
        for (int column = 0; column < level.width; ++column) {
            for (int row = 0; row < level.height; ++row) {
                const std::size_t index = static_cast<std::size_t>(column) * level.height + row;
                if (level.cells[index] != cells[index]) {
                    Draw(column, row, level.cells[index], true);
                }
            }
        }
        cells = level.cells;
    }

    // Compares the window's level picture, back buffer and canvas with the reference.
    ::testing::AssertionResult Compare() {
        const leveldata::Level& level = editor.Current();
        ::testing::AssertionResult result =
            SameImage(picture.ConvertToImage(), editor.Window().LevelImage()->ConvertToImage());
        if (!result) {
            return result << " (level picture)";
        }
        if (editor.Window().BackBuffer() == nullptr) {
            return ::testing::AssertionFailure() << "no back buffer";
        }
        const wxSize canvasSize = editor.Window().Canvas()->GetClientSize();
        wxBitmap backBuffer(canvasSize, wxBITMAP_SCREEN_DEPTH);
        prescribed::ComposeBackBuffer(backBuffer, picture, level.width, level.height, *wxWHITE);
        const wxImage expected = backBuffer.ConvertToImage();
        result = SameImage(expected, editor.Window().BackBuffer()->ConvertToImage());
        if (!result) {
            return result << " (back buffer)";
        }
        return SameImage(expected, viewtest::CaptureCanvas(*editor.Window().Canvas(), canvasSize))
               << " (canvas)";
    }

private:
    void Draw(int column, int row, int code, bool useMask) {
        prescribed::DrawPicture(picture, editor.Window().Tiles()[code], kPitch * column + 1,
                                kPitch * row + 1, useMask);
    }

    EditorWindow& editor;
    wxBitmap picture;
    std::vector<std::uint8_t> cells;
};

struct EditorCase {
    int columns, rows;
    wxSize windowSize, resizedWindowSize;
};

void PrintTo(const EditorCase& c, std::ostream* out) {
    *out << c.columns << "x" << c.rows << " cells";
}

class EditorWindowIdentityTest : public ::testing::TestWithParam<EditorCase> {};

TEST_P(EditorWindowIdentityTest, ShowsTheSamePixelsAsTheDrawingContext) {
    const EditorCase c = GetParam();
    EditorWindow editor;
    editor.Window().SetSize(c.windowSize);
    editor.NewArchive(c.columns, c.rows);
    ReferenceLevel reference(editor);
    ASSERT_TRUE(viewtest::WhenSettled([&] { return reference.Compare(); })) << "new level";

    // Drag each tool along a diagonal, then click player starts (the third is refused).
    const int steps = std::min(c.columns, c.rows);
    const int stride = std::max(2, steps / 6);
    for (int tool : {1, 3, 0, 3}) {
        editor.ClickTool(tool);
        for (int i = 0; i < steps; i += stride) {
            const wxPoint point = editor.CellCentre(i, (i + tool) % c.rows);
            editor.MoveTo(point.x, point.y, true);
            reference.FollowPainting();
            ASSERT_TRUE(reference.Compare()) << "tool " << tool << " at " << i;
        }
    }
    editor.ClickTool(2);
    for (int i = 0; i < 3; ++i) {
        editor.ClickCell((c.columns - 1) * i / 2, (c.rows - 1) * (2 - i) / 2);
        reference.FollowPainting();
        ASSERT_TRUE(reference.Compare()) << "player " << i;
    }

    // Leaving the level redraws it whole: the enemies painted over walls lose the walls.
    editor.MoveTo(0, 0);
    reference.Render();
    ASSERT_TRUE(reference.Compare()) << "mouse left the level";

    const wxSize before = editor.Window().Canvas()->GetClientSize();
    editor.Window().SetSize(c.resizedWindowSize);
    EXPECT_TRUE(viewtest::WhenSettled([&] {
        if (editor.Window().Canvas()->GetClientSize() == before) {
            return ::testing::AssertionFailure() << "the canvas kept its size";
        }
        return reference.Compare();
    })) << "after resize";
}

INSTANTIATE_TEST_SUITE_P(Levels, EditorWindowIdentityTest,
                         ::testing::Values(EditorCase{15, 15, {800, 600}, {1001, 733}},
                                           EditorCase{24, 16, {800, 600}, {500, 900}},
                                           EditorCase{100, 100, {800, 600}, {1100, 950}},
                                           EditorCase{3, 1, {800, 600}, {311, 207}},
                                           EditorCase{1, 100, {640, 480}, {900, 900}}));

}  // namespace
