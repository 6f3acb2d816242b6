/*
 * Drives a real editor window with simulated clicks, moves and resizes, and compares what it draws
 * and stores with expected pictures and cell codes. A painted cell is followed through its stages:
 * the code in the level, the unscaled level picture with 33 pixels from cell to cell, the scaled
 * back buffer, and the screen. The helpers rebuild expected tiles by applying masks themselves, so
 * the window's drawing is checked against a separate computation. Tests that depend on a new size
 * let the events run before they look at the canvas.
 */
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "editor/TilePictures.h"
#include "leveldata/Archive.h"
#include "leveldata/TileCode.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/SameImage.h"
#include "tests/support/StderrCapture.h"
#include "tests/support/WxTestSupport.h"

namespace {

using editortest::EditorWindow;
using leveldata::TileCode;
using testsupport::SameImage;

using Rgb = std::tuple<int, int, int>;

// These values are the ids of the tool buttons and, at the same time, the tile codes the tools
// write. The player tool is the exception: it starts as 2 and turns into 4, player two's code,
// once it has placed that start.
constexpr int kEraser = 0;
constexpr int kWall = 1;
constexpr int kPlayer = 2;
constexpr int kEnemy = 3;

// A tuple lets a whole pixel be compared in one expectation, and a failure prints its three
// channels together.
Rgb PixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

int Code(TileCode code) {
    return leveldata::ToByte(code);
}

// What a tile drawn with its mask over another tile shows.
wxImage Over(const wxImage& below, const wxImage& above) {
    // Starting from a copy keeps the lower tile wherever the upper one is transparent. The upper
    // image must not be larger than the lower one, because its coordinates are used unchanged in
    // the result.
    wxImage result = below.Copy();
    const Rgb transparent{above.GetMaskRed(), above.GetMaskGreen(), above.GetMaskBlue()};
    for (int y = 0; y < above.GetHeight(); ++y) {
        for (int x = 0; x < above.GetWidth(); ++x) {
            // The mask colour means something only when the image has a mask; without one the
            // upper tile covers everything.
            if (!above.HasMask() || PixelAt(above, x, y) != transparent) {
                result.SetRGB(x, y, above.GetRed(x, y), above.GetGreen(x, y), above.GetBlue(x, y));
            }
        }
    }
    return result;
}

wxImage TileImage(EditorWindow& editor, int code) {
    // The tile list is indexed by tile code, so 0 is the empty tile and 4 is player two.
    return editor.Window().Tiles()[static_cast<std::size_t>(code)].ConvertToImage();
}

// The 32 x 32 tile of a cell in the level picture.
wxImage CellPicture(EditorWindow& editor, int column, int row) {
    const wxImage level = editor.Window().LevelImage()->ConvertToImage();
    // A cell takes 32 pixels and one grid line, with a further line before the first cell. Column
    // 2 thus starts at 33 * 2 + 1 = 67 and ends at 98, and the next line lies at 99.
    return level.GetSubImage(wxRect(33 * column + 1, 33 * row + 1, 32, 32));
}

int CountCells(const leveldata::Level& level, TileCode code) {
    return static_cast<int>(std::count(level.cells.begin(), level.cells.end(), Code(code)));
}

TEST(Canvas, LevelPictureHasTilesOverEmptyGreyGridAndBlackForUnknownCodes) {
    EditorWindow editor;
    // 3 x 2: top row Wall, Empty, Wall; bottom row PlayerOne, Enemy, PlayerTwo; plus a
    // fourth column of codes 7 and 255.
    const std::filesystem::path path = editor.Dir().File("codes.sgc");
    // After the count, the width 4 and the height 2, the cells follow column by column from top to
    // bottom: (1, 2), (0, 3), (1, 4), (7, 255). The top row therefore reads 1, 0, 1, 7.
    editortest::WriteFileBytes(path,
                               {1, 0, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 3, 1, 4, 7, 255});
    editor.OpenFile(path);
    ASSERT_TRUE(editor.Prompts().errors.empty());

    const wxImage level = editor.Window().LevelImage()->ConvertToImage();
    // Four columns give 33 * 4 + 1 = 133 pixels and two rows give 33 * 2 + 1 = 67, the closing
    // grid line included.
    ASSERT_EQ(level.GetSize(), wxSize(133, 67));
    const Rgb grey{128, 128, 128};
    // Along the lines; where a line ends the library may blend its last pixel.
    for (int x : {0, 33, 66, 99, 132}) {
        for (int y : {1, 32, 33, 50, 65}) {
            EXPECT_EQ(PixelAt(level, x, y), grey) << x << "," << y;
        }
    }
    for (int y : {0, 33, 66}) {
        for (int x : {1, 20, 100, 131}) {
            EXPECT_EQ(PixelAt(level, x, y), grey) << x << "," << y;
        }
    }
    const wxImage empty = TileImage(editor, 0);
    const struct {
        int column, row, code;
    } cells[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 1}, {0, 1, 2}, {1, 1, 3}, {2, 1, 4}};
    for (const auto& c : cells) {
        // The expected cell is laid over the empty tile because the other tiles have transparent
        // parts, through which the empty tile has to show.
        EXPECT_TRUE(
            SameImage(Over(empty, TileImage(editor, c.code)), CellPicture(editor, c.column, c.row)))
            << c.column << "," << c.row;
    }
    for (int row : {0, 1}) {
        const wxImage cell = CellPicture(editor, 3, row);
        // Three bytes per pixel, all zero for black. The assertion ends the test at the first
        // wrong byte, which spares up to 3072 failure messages.
        for (int i = 0; i < 32 * 32 * 3; ++i) {
            ASSERT_EQ(cell.GetData()[i], 0) << "unknown code drawn at row " << row;
        }
    }
}

// Whether each pixel is see-through, as the mask of the image says.
std::vector<bool> Transparency(const wxImage& image) {
    // The result runs row by row, so the pixel (x, y) is found at y * width + x.
    std::vector<bool> clear;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            clear.push_back(image.HasMask() &&
                            PixelAt(image, x, y) ==
                                Rgb{image.GetMaskRed(), image.GetMaskGreen(), image.GetMaskBlue()});
        }
    }
    return clear;
}

TEST(Canvas, PlayerTwoPictureDiffersFromPlayerOnesOnlyInTheThreeGreens) {
    EditorWindow editor;
    const wxImage one = TileImage(editor, 2);
    const wxImage two = TileImage(editor, 4);
    ASSERT_EQ(one.GetSize(), wxSize(32, 32));
    ASSERT_EQ(two.GetSize(), wxSize(32, 32));
    const std::vector<bool> clear = Transparency(one);
    // If no pixel were transparent, the comparison of the two masks below would hold without
    // showing anything.
    ASSERT_NE(std::count(clear.begin(), clear.end(), true), 0) << "white is transparent";
    EXPECT_EQ(Transparency(two), clear);

    const std::pair<Rgb, Rgb> replaced[] = {
        {{153, 255, 0}, {153, 0, 255}}, {{0, 153, 0}, {0, 0, 153}}, {{0, 72, 0}, {0, 0, 102}}};
    int recoloured = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Transparent pixels are left out, since their colour is never seen and the masks have
            // already been compared.
            if (clear[static_cast<std::size_t>(y * 32 + x)]) {
                continue;
            }
            Rgb expected = PixelAt(one, x, y);
            for (const auto& [from, to] : replaced) {
                // The replacement changes the very value that the loop compares, so the loop stops
                // at the first match and a pixel is replaced at most once.
                if (expected == from) {
                    expected = to;
                    ++recoloured;
                    break;
                }
            }
            EXPECT_EQ(PixelAt(two, x, y), expected) << x << "," << y;
        }
    }
    // Guards against a picture that holds none of the three greens, for which two identical
    // pictures would pass the loop.
    EXPECT_GT(recoloured, 0);
}

TEST(Canvas, BackBufferHoldsTheScaledLevelCentredOnWhiteWithABlackFrame) {
    EditorWindow editor;
    // Twenty columns by five rows is much wider than the canvas in proportion, so the width limits
    // the scale and white is left above and below.
    editor.NewArchive(20, 5);
    const wxSize canvas = editor.Window().Canvas()->GetClientSize();
    ASSERT_TRUE(editor.Window().BackBuffer());
    const wxImage back = editor.Window().BackBuffer()->ConvertToImage();
    ASSERT_EQ(back.GetSize(), canvas);
    const editor::ImagePlacement& p = editor.Window().Placement();
    const editor::ImagePlacement expected = editor::FitLevelImage(canvas, 20, 5);
    EXPECT_EQ(std::tie(p.left, p.top, p.width, p.height),
              std::tie(expected.left, expected.top, expected.width, expected.height));
    // With more than two rows of margin, row 1 and row p.top - 1 are different rows, and both lie
    // between the black frame and the picture.
    ASSERT_GT(p.top, 2) << "a wide level leaves margins above and below";

    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // The frame along the middle of each edge (the library may blend its corners).
    for (const wxPoint& edge : {wxPoint(canvas.x / 2, 0), wxPoint(canvas.x / 2, canvas.y - 1),
                                wxPoint(0, canvas.y / 3), wxPoint(canvas.x - 1, canvas.y / 3)}) {
        EXPECT_EQ(PixelAt(back, edge.x, edge.y), black) << edge.x << "," << edge.y;
    }
    EXPECT_EQ(PixelAt(back, canvas.x / 2, 1), white);
    EXPECT_EQ(PixelAt(back, canvas.x / 2, p.top - 1), white);
    EXPECT_EQ(PixelAt(back, canvas.x / 2, p.top + p.height), white);
    // Inside an empty cell the scaled picture is black.
    const wxPoint centre = editor.CellCentre(3, 2);
    EXPECT_EQ(PixelAt(back, centre.x, centre.y), black);

    // Resizing re-fits the level into a new back buffer of the new size.
    editor.Window().SetSize(700, 700);
    // The size event has to be handled before the canvas has its new size and the new back buffer
    // exists.
    testsupport::PumpEvents();
    const wxSize resized = editor.Window().Canvas()->GetClientSize();
    // Had the canvas kept its size, the old back buffer would satisfy the checks that follow.
    ASSERT_NE(resized, canvas);
    EXPECT_EQ(editor.Window().BackBuffer()->GetSize(), resized);
    const editor::ImagePlacement refit = editor::FitLevelImage(resized, 20, 5);
    EXPECT_EQ(editor.Window().Placement().top, refit.top);
    EXPECT_EQ(editor.Window().Placement().width, refit.width);
}

// What the canvas shows on screen now.
wxImage OnScreen(wxWindow* canvas) {
    const wxSize size = canvas->GetClientSize();
    wxBitmap copy(size.x, size.y);
    {
        // The inner block ends both device contexts before the bitmap is converted, because a
        // bitmap should not be read while it is still selected into a memory DC.
        wxClientDC screen(canvas);
        wxMemoryDC target(copy);
        target.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    return copy.ConvertToImage();
}

void Repaint(wxWindow* canvas) {
    // Refresh only marks the canvas as needing a repaint. Update carries the repaint out at once,
    // and the events that remain are handled before anyone reads the screen.
    canvas->Refresh();
    canvas->Update();
    testsupport::PumpEvents();
}

TEST(Canvas, ShowsAWhiteAreaBeforeAnyLevelAndThenEveryChangeThroughTheBackBuffer) {
    EditorWindow editor;
    wxWindow* canvas = editor.Window().Canvas();
    Repaint(canvas);
    const wxSize size = canvas->GetClientSize();
    const wxImage blank = OnScreen(canvas);
    const Rgb black{0, 0, 0};
    EXPECT_EQ(PixelAt(blank, size.x / 2, size.y / 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(PixelAt(blank, size.x / 2, 0), black);
    EXPECT_EQ(PixelAt(blank, size.x / 2, size.y - 1), black);
    EXPECT_EQ(PixelAt(blank, 0, size.y / 2), black);
    EXPECT_EQ(PixelAt(blank, size.x - 1, size.y / 2), black);

    // New level, painted cell, full redraw on leaving, then a repaint from the system.
    editor.NewArchive(6, 4);
    EXPECT_TRUE(SameImage(editor.Window().BackBuffer()->ConvertToImage(), OnScreen(canvas)));
    editor.ClickTool(kWall);
    editor.ClickCell(2, 1);
    const wxImage painted = editor.Window().BackBuffer()->ConvertToImage();
    EXPECT_TRUE(SameImage(painted, OnScreen(canvas)));
    const wxPoint wall = editor.CellCentre(2, 1);
    // An empty cell is black at its centre, so another colour there proves that the wall reached
    // the back buffer.
    EXPECT_NE(PixelAt(painted, wall.x, wall.y), black);
    editor.MoveTo(0, 0);
    EXPECT_TRUE(SameImage(editor.Window().BackBuffer()->ConvertToImage(), OnScreen(canvas)));
    Repaint(canvas);
    // The comparison is with the picture taken before the mouse left. For a wall on an empty cell,
    // the quick drawing of one tile and the full redraw must give the same pixels.
    EXPECT_TRUE(SameImage(painted, OnScreen(canvas)));
}

TEST(Canvas, ToolButtonsFromTopToBottomSelectPlayerEnemyWallEraser) {
    EditorWindow editor;
    wxWindow* first = wxWindow::FindWindowById(kPlayer, &editor.Window());
    ASSERT_NE(first, nullptr);
    // The sizer lays out its children in list order, so the order of the list is the order on
    // screen from top to bottom.
    const wxSizerItemList& items = first->GetParent()->GetSizer()->GetChildren();
    std::vector<int> ids;
    for (const wxSizerItem* item : items) {
        ids.push_back(item->GetWindow()->GetId());
    }
    EXPECT_EQ(ids, (std::vector<int>{kPlayer, kEnemy, kWall, kEraser}));
    // Each face is the picture of the tile the tool writes, the eraser showing its own, and
    // each tooltip names the tool.
    const std::pair<int, wxString> tools[] = {
        {kPlayer,
         "Player start: the first click places player 1, the next player 2; erase one to place "
         "it again"},
        {kEnemy, "Enemy"},
        {kWall, "Wall"},
        {kEraser, "Eraser"},
    };
    for (const auto& [id, tip] : tools) {
        auto* button =
            wxDynamicCast(wxWindow::FindWindowById(id, &editor.Window()), wxBitmapButton);
        ASSERT_NE(button, nullptr) << id;
        const wxImage face = button->GetBitmapLabel().ConvertToImage();
        // The eraser writes the empty tile, but its button has a picture of its own. For the other
        // tools the id doubles as the index of the tile picture.
        const wxImage expected = id == kEraser ? editor::PreparePicture("IMG_VISK").ConvertToImage()
                                               : TileImage(editor, id);
        EXPECT_TRUE(SameImage(expected, face)) << id;
        EXPECT_EQ(button->GetToolTipText(), tip) << id;
    }
    // Unless these two pictures differ, the loop could not tell an eraser button that shows its
    // own picture from one that shows the empty tile.
    EXPECT_FALSE(
        SameImage(TileImage(editor, kEraser), editor::PreparePicture("IMG_VISK").ConvertToImage()));
    // Each id differs from the one before it, so every click has to change the current tool.
    for (int id : {kEnemy, kEraser, kWall, kPlayer}) {
        editor.ClickTool(id);
        EXPECT_EQ(editor.Window().CurrentTool(), id);
    }
}

// At 150 % the library would keep a single picture at its own size and at 200 % smooth it;
// the faces follow every scale, pixel by pixel, in all four pictures.
TEST(Canvas, ToolFacesFollowEveryDpiScaleByWholePixels) {
    const wxBitmap picture = editor::PreparePicture("IMG_SPILLER");
    const wxImage source = picture.ConvertToImage();
    const wxBitmapBundle face = editor::ToolFace(picture);
    ASSERT_TRUE(face.IsOk());
    EXPECT_EQ(face.GetDefaultSize(), wxSize(32, 32));
    // The expected side is 32 times the scale: 1.25 gives 40 and 1.75 gives 56.
    const std::pair<double, int> scales[] = {{1.0, 32},  {1.25, 40}, {1.5, 48},
                                             {1.75, 56}, {2.0, 64},  {3.0, 96}};
    for (const auto& [scale, side] : scales) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(face.GetPreferredBitmapSizeAtScale(scale), wxSize(side, side));
        const wxImage shown = face.GetBitmap(wxSize(side, side)).ConvertToImage();
        ASSERT_EQ(shown.GetSize(), wxSize(side, side));
        // Nearest-neighbour scaling only repeats source pixels. Smoothing would mix the white mask
        // colour into the outlines and leave a pale rim that is no longer transparent.
        EXPECT_TRUE(SameImage(source.Scale(side, side, wxIMAGE_QUALITY_NEAREST), shown));
        EXPECT_TRUE(shown.HasMask()) << "white stays transparent";
    }
    EXPECT_FALSE(editor::ToolFace(wxBitmap()).IsOk()) << "a blank picture gives a blank face";
}

TEST(Canvas, WithoutToolOrLevelTheMouseChangesNothing) {
    EditorWindow editor;
    // The last argument holds the left button down during the move, so this is a drag over a
    // canvas that has no level yet.
    editor.MoveTo(100, 100, true);
    editor.LeftDown(100, 100);
    EXPECT_EQ(editor.Window().Hover().column, editor::kNoCell);

    editor.NewArchive(5, 5);
    for (int column = 0; column < 5; ++column) {
        const wxPoint point = editor.CellCentre(column, 2);
        editor.MoveTo(point.x, point.y, true);
        editor.LeftDown(point.x, point.y);
    }
    EXPECT_EQ(CountCells(editor.Current(), TileCode::Empty), 25);
    // The hovered cell follows the mouse even when no tool is chosen, and it stays at the last
    // cell visited, column 4 of row 2.
    EXPECT_EQ(editor.Window().Hover(), (editor::CellPosition{4, 2}));
}

TEST(Canvas, PlayerToolPlacesPlayerOneThenPlayerTwoThenNothing) {
    EditorWindow editor;
    editor.NewArchive(6, 6);
    editor.ClickTool(kPlayer);
    editor.ClickCell(1, 1);
    EXPECT_EQ(editor.Current().At(1, 1), Code(TileCode::PlayerOneStart));
    EXPECT_EQ(editor.Window().CurrentTool(), kPlayer);
    editor.ClickCell(4, 2);
    EXPECT_EQ(editor.Current().At(4, 2), Code(TileCode::PlayerTwoStart));
    // Placing player two's start moves the tool from 2 to 4. Player one's start, placed before,
    // had left it at 2.
    EXPECT_EQ(editor.Window().CurrentTool(), 4);
    // Taken before the third click, so that the comparison below also catches a tile drawn without
    // a cell being written.
    const wxImage picture = editor.Window().LevelImage()->ConvertToImage();
    editor.ClickCell(5, 5);
    EXPECT_EQ(editor.Current().At(5, 5), Code(TileCode::Empty));
    EXPECT_EQ(CountCells(editor.Current(), TileCode::PlayerOneStart), 1);
    EXPECT_EQ(CountCells(editor.Current(), TileCode::PlayerTwoStart), 1);
    EXPECT_EQ(editor.Window().CurrentTool(), 4);
    EXPECT_TRUE(SameImage(picture, editor.Window().LevelImage()->ConvertToImage()));
    EXPECT_TRUE(
        SameImage(Over(TileImage(editor, 0), TileImage(editor, 4)), CellPicture(editor, 4, 2)));

    // Erasing player two's start lets the tool, still 4, place it again.
    editor.ClickTool(kEraser);
    editor.ClickCell(4, 2);
    editor.ClickTool(kPlayer);
    editor.ClickCell(0, 5);
    EXPECT_EQ(editor.Current().At(0, 5), Code(TileCode::PlayerTwoStart));
}

TEST(Canvas, PlayerToolOnTheOnlyPlayerOneCellTurnsItIntoPlayerTwo) {
    EditorWindow editor;
    editor.NewArchive(3, 3);
    editor.ClickTool(kPlayer);
    editor.ClickCell(1, 1);
    editor.ClickCell(2, 2);
    editor.ClickTool(kEraser);
    editor.ClickCell(2, 2);
    editor.ClickTool(kPlayer);
    // The level holds player one's start, in this very cell, and none of player two's. The tool
    // therefore goes on to player two and overwrites the start it counted, which leaves no player
    // one at all.
    editor.ClickCell(1, 1);
    EXPECT_EQ(editor.Current().At(1, 1), Code(TileCode::PlayerTwoStart));
    EXPECT_EQ(CountCells(editor.Current(), TileCode::PlayerOneStart), 0);

    // Without player one's start the tool, still 4, places more of player two's; chosen
    // again, it places player one's and then nothing: a level with three start cells.
    editor.ClickCell(0, 2);
    editor.ClickTool(kPlayer);
    editor.ClickCell(2, 0);
    editor.ClickCell(0, 0);
    // Cells are stored column by column, so in a level three rows high the cell (column, row) has
    // the index 3 * column + row. Player two's starts at (0, 2) and (1, 1) are at 2 and 4, and
    // player one's start at (2, 0) is at 6.
    const std::vector<std::uint8_t> expected = {0, 0, 4, 0, 4, 0, 2, 0, 0};
    EXPECT_EQ(editor.Current().cells, expected);
}

TEST(Canvas, PlayerToolOnLevelsReadFromAFile) {
    // Levels of 4 x 1 cells as written by another program. The player tool is either
    // clicked on the level (2) or still 4 from painting player two's start on level 1.
    const struct {
        const char* what;
        std::vector<int> cells;
        int tool;
        int painted;
    } cases[] = {
        {"two player-one starts", {2, 2, 0, 0}, kPlayer, 2},
        {"two player-one starts", {2, 2, 0, 0}, 4, 4},
        {"player two's start only", {4, 0, 0, 0}, kPlayer, 2},
        {"player two's start only", {4, 0, 0, 0}, 4, 4},
    };
    // These levels hold two starts of player one or none, never exactly one, and in each row the
    // click writes the tool's own code. Tool 2 adds a third start of player one beside two others,
    // and tool 4 adds a second one of player two.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", tool " << c.tool);
        EditorWindow editor;
        leveldata::LevelArchive archive;
        archive.push_back(leveldata::MakeLevel(4, 1));
        // With exactly one player-one start on level 1, the first click of the player tool there
        // writes player two's start and leaves the tool at 4.
        archive[0].At(0, 0) = Code(TileCode::PlayerOneStart);
        archive.push_back(leveldata::MakeLevel(4, 1));
        for (int column = 0; column < 4; ++column) {
            archive[1].At(column, 0) = static_cast<std::uint8_t>(c.cells[column]);
        }
        const std::filesystem::path path = editor.Dir().File("players.sgc");
        std::string error;
        ASSERT_TRUE(leveldata::WriteArchive(path, archive, error)) << error;
        editor.OpenFile(path);
        if (c.tool == 4) {
            editor.ClickTool(kPlayer);
            editor.ClickCell(3, 0);
            ASSERT_EQ(editor.Window().CurrentTool(), 4);
            // Changing the level must not reset the tool, or the rows that begin with tool 4 would
            // really be testing tool 2.
            editor.Command(editor::kNextId);
        } else {
            editor.Command(editor::kNextId);
            editor.ClickTool(kPlayer);
        }
        // The document counts its levels from 1, so 2 is archive[1].
        ASSERT_EQ(editor.Window().Document().CurrentIndex(), 2);
        editor.ClickCell(3, 0);
        std::vector<int> expected = c.cells;
        // Only the clicked cell may differ; the starts read from the file stay as they were.
        expected[3] = c.painted;
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(editor.Current().At(column, 0), expected[column]) << column;
        }
        EXPECT_EQ(editor.Window().CurrentTool(), c.painted);
    }
}

TEST(Canvas, DraggingPaintsEachCellOnceAsTheMouseEntersIt) {
    EditorWindow editor;
    editor.NewArchive(8, 4);
    // The player tool shows a repaint: a second paint of the same cell would turn
    // player one's start into player two's.
    editor.ClickTool(kPlayer);
    const wxPoint start = editor.CellCentre(2, 1);
    editor.MoveTo(start.x, start.y);
    editor.LeftDown(start.x, start.y);
    // Offsets of one or two pixels from the centre stay within the same cell, so these drags must
    // not count as entering it again.
    editor.MoveTo(start.x + 1, start.y, true);
    editor.MoveTo(start.x - 2, start.y + 1, true);
    EXPECT_EQ(editor.Current().At(2, 1), Code(TileCode::PlayerOneStart));

    editor.ClickTool(kWall);
    for (int column = 0; column < 8; ++column) {
        const wxPoint point = editor.CellCentre(column, 3);
        // The first move enters the cell and paints it. The second stays inside, so the drag
        // passes through all eight columns without a separate click.
        editor.MoveTo(point.x, point.y, true);
        editor.MoveTo(point.x + 1, point.y + 1, true);
    }
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(editor.Current().At(column, 3), Code(TileCode::Wall)) << column;
    }
    // Moving without the button paints nothing.
    const wxPoint free = editor.CellCentre(5, 0);
    editor.MoveTo(free.x, free.y, false);
    EXPECT_EQ(editor.Current().At(5, 0), Code(TileCode::Empty));
    EXPECT_EQ(CountCells(editor.Current(), TileCode::Wall), 8);
}

TEST(Canvas, EnemyOverWallShowsTheWallUntilTheMouseLeavesTheLevel) {
    EditorWindow editor;
    editor.NewArchive(5, 5);
    editor.ClickTool(kWall);
    editor.ClickCell(2, 2);
    editor.ClickTool(kEnemy);
    editor.ClickCell(2, 2);
    const wxImage empty = TileImage(editor, 0);
    const wxImage wall = TileImage(editor, 1);
    const wxImage enemy = TileImage(editor, 3);
    // Painting draws the new tile onto the existing picture, so the old wall shows through the
    // transparent parts of the enemy although the cell now holds the enemy's code alone.
    EXPECT_TRUE(SameImage(Over(Over(empty, wall), enemy), CellPicture(editor, 2, 2)));

    editor.MoveTo(0, 0);  // on the frame, outside the level
    EXPECT_EQ(editor.Window().Hover().column, editor::kNoCell);
    // Leaving the level redraws the picture from the stored codes, and the wall that exists only
    // as old pixels disappears.
    EXPECT_TRUE(SameImage(Over(empty, enemy), CellPicture(editor, 2, 2)));

    editor.ClickTool(kEraser);
    editor.ClickCell(2, 2);
    EXPECT_EQ(editor.Current().At(2, 2), Code(TileCode::Empty));
    // The empty tile covers the whole cell, so erasing needs no full redraw to remove what was
    // there.
    EXPECT_TRUE(SameImage(empty, CellPicture(editor, 2, 2)));
}

TEST(Canvas, EdgesAndLeftoverStripWriteNoCell) {
    constexpr int kColumns = 7;
    constexpr int kRows = 100;
    EditorWindow editor;
    editor.NewArchive(kColumns, kRows);
    editor.ClickTool(kWall);
    const editor::ImagePlacement p = editor.Window().Placement();
    // The division drops the remainder. A picture 500 pixels wide, for instance, gives cells of
    // 500 / 7 = 71 pixels; seven of them cover 497, and the rest is the leftover strip.
    const int cellWidth = p.width / kColumns;
    const int cellHeight = p.height / kRows;
    ASSERT_GT(cellWidth, 0);
    ASSERT_GT(cellHeight, 0);
    // Spare bytes after the grid show a write past it in any build, not only under a
    // sanitizer. The level itself is not const, only the window's view of it.
    auto& level = const_cast<leveldata::Level&>(editor.Current());
    const std::size_t gridSize = kColumns * kRows;
    constexpr std::uint8_t kSpare = 0xA5;
    // With column-wise storage, a write to column 7 lands at 700 + row, just past the 700 cells of
    // the grid. Two spare columns of 100 bytes hold such a write, and even one a column further
    // on, within the vector.
    level.cells.resize(gridSize + 2 * kRows, kSpare);

    // The right and bottom edges, and the leftover strip the truncated cell size leaves
    // inside them, lie inside the picture but beyond the last cells.
    const auto click = [&](int x, int y) {
        editor.MoveTo(x, y);
        editor.LeftDown(x, y);
        // The hover must be set here: it shows that the click was taken as inside the picture, so
        // that the missing paint comes from the cell check and not from a click that missed.
        EXPECT_NE(editor.Window().Hover().column, editor::kNoCell) << x << "," << y;
    };
    for (int row = 0; row < kRows; ++row) {
        const int y = p.top + row * cellHeight;
        // The loop includes p.left + p.width itself, because the right edge still counts as inside
        // the picture.
        for (int x = p.left + kColumns * cellWidth; x <= p.left + p.width; ++x) {
            click(x, y);
        }
    }
    for (int column = 0; column < kColumns; ++column) {
        const int x = p.left + column * cellWidth;
        for (int y = p.top + kRows * cellHeight; y <= p.top + p.height; ++y) {
            click(x, y);
        }
    }
    click(p.left + p.width, p.top + p.height);
    ASSERT_EQ(level.cells.size(), gridSize + 2 * kRows) << "the grid keeps its size";
    EXPECT_TRUE(std::all_of(level.cells.begin() + gridSize, level.cells.end(),
                            [](std::uint8_t byte) { return byte == kSpare; }))
        << "written past the grid";
    // The spare bytes go before the cells are counted. The count matters as well, since row 100 of
    // a column has the same index as row 0 of the next one: a wrong write there stays inside the
    // grid and leaves the spare bytes untouched.
    level.cells.resize(gridSize);
    EXPECT_EQ(CountCells(level, TileCode::Wall), 0) << "written into a cell of the grid";

    // The last pixels of the last whole cells paint the cells along the edges, and only
    // those.
    for (int row = 0; row < kRows; ++row) {
        // One pixel left of the strip and on the last line of the row, so the click falls on the
        // outermost pixel that still belongs to the cell.
        click(p.left + kColumns * cellWidth - 1, p.top + row * cellHeight + cellHeight - 1);
    }
    for (int column = 0; column < kColumns; ++column) {
        click(p.left + column * cellWidth + cellWidth - 1, p.top + kRows * cellHeight - 1);
    }
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const bool edge = column == kColumns - 1 || row == kRows - 1;
            EXPECT_EQ(level.At(column, row), Code(edge ? TileCode::Wall : TileCode::Empty))
                << column << "," << row;
        }
    }
    EXPECT_EQ(level.cells.size(), gridSize);
}

TEST(Canvas, TinyAndZeroSizeCanvasesHoverNothingAndDoNotCrash) {
    EditorWindow editor;
    editor.NewArchive(100, 100);
    editor.ClickTool(kWall);
    editor.ClickCell(0, 0);
    // This one wall is the baseline: the final count must still be 1 after all the clicks on the
    // shrunken canvas.
    ASSERT_EQ(CountCells(editor.Current(), TileCode::Wall), 1);

    // Shrink the canvas below one pixel per cell, then to nothing at all, through the
    // window's size: the window's sizer lays the canvas out again on every size event, so
    // a size given to the canvas alone would not last.
    wxWindow* canvas = editor.Window().Canvas();
    // Both the sizer item and the canvas have a minimum size, and either one would keep the canvas
    // from shrinking to the widths tried below.
    canvas->GetContainingSizer()->SetItemMinSize(canvas, 0, 0);
    canvas->SetMinSize(wxSize(0, 0));
    const wxSize around = editor.Window().GetSize() - canvas->GetSize();
    // At 60 pixels for 100 columns, the whole-number cell width is 0, which must not be used as a
    // divisor. At 0 there is no canvas area to draw on.
    for (int width : {60, 0}) {
        editor.Window().SetSize(around.x + width, 300);
        // The size event arrives when GTK lays the window out, which may take a while.
        const bool shrunk = testsupport::PumpUntil([&] {
            return canvas->GetSize().x == width &&
                   (width > 0 || editor.Window().BackBuffer() == nullptr);
        });
        ASSERT_TRUE(shrunk) << "the canvas is " << canvas->GetSize().x << " wide, not " << width;
        const wxSize size = canvas->GetClientSize();
        // The lower bound of 1 makes sure that the zero-wide canvas still gets one move and one
        // click.
        for (int x = 0; x < std::max(size.x, 1); x += 3) {
            editor.MoveTo(x, 50, true);
            editor.LeftDown(x, 50);
        }
        canvas->Refresh();
        canvas->Update();
        testsupport::PumpEvents();
        EXPECT_EQ(editor.Window().Hover().column, editor::kNoCell) << "width " << size.x;
        if (width == 0) {
            EXPECT_EQ(editor.Window().BackBuffer(), nullptr);
        }
    }
    EXPECT_EQ(CountCells(editor.Current(), TileCode::Wall), 1);
}

}  // namespace

// Shrinks the window step by step to nothing while it keeps changing levels, painting and taking
// mouse input. The drawing libraries report a rectangle of negative size as text on standard error
// and not as a failure the caller sees, so that output is captured and searched at the end. Along
// the way the placed picture must stay within the canvas.
TEST(Canvas, ResizingThroughTheSmallestSizesPassesOnlyValidRectangles) {
    EditorWindow editor;
    editor.NewArchive(7, 5);
    // The second level is tall where the first is wide, so both the width and the height get to
    // limit the scale.
    editor.NewLevel(2, 9);
    editor.ClickTool(kWall);
    editor::Hovedvindu& window = editor.Window();
    wxWindow* canvas = window.Canvas();
    // What the window needs around the canvas, so that the canvas itself runs through the
    // small sizes too, and then the whole window does.
    const wxSize around = window.GetSize() - canvas->GetSize();
    testsupport::StderrCapture capture;
    for (int side = 60; side >= 0; --side) {
        // Three shapes for each side: a canvas that is narrow, one that is low, and a window that
        // is itself that small, which leaves the canvas less room than its surroundings need.
        for (const wxSize size :
             {wxSize(around.x + side, 400), wxSize(600, around.y + side), wxSize(side, side)}) {
            window.SetSize(size);
            testsupport::PumpEvents();
            // Each level change writes the status bar, each paint and motion draws.
            editor.Command(side % 2 == 0 ? editor::kPreviousId : editor::kNextId);
            window.Refresh();
            window.Update();
            editor.MoveTo(1, 1, true);
            editor.LeftDown(0, 0);
            const editor::ImagePlacement& placement = window.Placement();
            const wxSize shown = canvas->GetClientSize();
            // A width or height of 0 is allowed, a negative one is not, and the right and bottom
            // edges may touch the border of the client area but not pass it.
            EXPECT_TRUE(placement.width >= 0 && placement.height >= 0 && placement.left >= 0 &&
                        placement.top >= 0 && placement.left + placement.width <= shown.x &&
                        placement.top + placement.height <= shown.y)
                << "window " << size.x << " x " << size.y;
        }
    }
    const std::string errors = capture.Stop();
    EXPECT_TRUE(errors.find("Invalid rectangle") == std::string::npos &&
                errors.find("*** BUG ***") == std::string::npos)
        << errors;
}
