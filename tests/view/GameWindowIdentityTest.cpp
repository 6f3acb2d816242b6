// The real game window against the drawing-context path: its cell drawing against
// wxMemoryDC on bitmaps, and what it shows of its board picture against the picture
// converted to an image, scaled with wxImage and framed by the drawing context, through
// ticks, moves, shots, resizes and level changes.
#include <gtest/gtest.h>

#include "game/BoardRendering.h"
#include "game/Hovedvindu.h"
#include "game/Scene.h"
#include "leveldata/Level.h"
#include "resources/Pictures.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/SameImage.h"
#include "tests/support/TestFiles.h"
#include "tests/view/PrescribedDrawing.h"
#include "tests/view/TestPictures.h"

#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::SameImage;

constexpr int kCell = 32;

// A walled level with scattered walls and enemy cells and both players' start cells.
std::vector<std::string> LevelRows(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<std::string> rows(height, std::string(width, '.'));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            const int roll = percent(random);
            rows[y][x] = edge || roll < 15 ? '#' : roll < 22 ? 'E' : '.';
        }
    }
    if (width > 2 && height > 2) {
        rows[1][1] = '1';
        rows[height - 2][width - 2] = '2';
    }
    return rows;
}

// The picture of each drawing slot as the game loads it, as a masked bitmap.
wxBitmap SlotBitmap(int slot) {
    const char* names[] = {"IMG_SPILLER", "IMG_FIENDE", "IMG_BALL"};
    wxImage image = resources::FindPicture(slot == game::kEmptySlot       ? "IMG_EMPTY"
                                           : slot == game::kWallSlot      ? "IMG_VEGG"
                                           : slot == game::kPlayerTwoSlot ? "IMG_SPILLER"
                                                                          : names[slot])
                        .ConvertToImage();
    image.SetMaskColour(255, 255, 255);
    if (slot == game::kPlayerTwoSlot) {
        resources::RecolourPlayerTwo(image);
    }
    return wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
}

TEST(GameCellDrawing, DrawsTheSamePixelsAsTheDrawingContext) {
    const leveldata::Level level = gametest::LevelFromRows(LevelRows(9, 7, 3));
    game::Scene scene;
    game::GamePictures pictures = game::GamePictures::Load();
    view::RgbPicture board(9 * kCell, 7 * kCell);
    pictures.FillSlots(scene, board);
    scene.grid = &level.cells;
    scene.width = level.width;
    scene.height = level.height;
    wxBitmap reference = prescribed::NewPicture(9 * kCell, 7 * kCell);

    // The grid drawing leaves enemy cells as the fresh picture had them.
    game::DrawGrid(scene);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            const int code = level.At(x, y);
            if (code <= 1) {
                prescribed::DrawPicture(reference, SlotBitmap(game::kEmptySlot + code), kCell * x,
                                        kCell * y, true);
            }
        }
    }
    ASSERT_TRUE(SameImage(reference.ConvertToImage(), board.ConvertToImage())) << "grid";

    // Sprites over walls and each other, on the edge and outside the picture.
    const struct {
        int x, y, slot;
    } draws[] = {{0, 0, game::kEnemySlot}, {1, 1, game::kPlayerOneSlot},  {8, 6, game::kShotSlot},
                 {1, 1, game::kEnemySlot}, {-1, 3, game::kPlayerTwoSlot}, {9, 0, game::kShotSlot},
                 {4, 7, game::kEnemySlot}, {2, 3, game::kPlayerTwoSlot}};
    for (const auto& draw : draws) {
        game::DrawPicture(scene, draw.x, draw.y, draw.slot);
        prescribed::DrawPicture(reference, SlotBitmap(draw.slot), kCell * draw.x, kCell * draw.y,
                                true);
    }
    game::EraseCell(scene, 1, 1);
    prescribed::DrawPicture(reference, SlotBitmap(game::kEmptySlot), kCell, kCell, true);
    EXPECT_TRUE(SameImage(reference.ConvertToImage(), board.ConvertToImage())) << "sprites";
}

struct GameCase {
    int width, height;
    wxSize resizedWindow;
};

void PrintTo(const GameCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " cells";
}

class GameWindowIdentityTest : public ::testing::TestWithParam<GameCase> {
protected:
    void TearDown() override {
        if (window != nullptr) {
            gametest::DestroyWindow(window);
        }
    }

    // The window's back buffer and canvas against its board picture composed the
    // prescribed way.
    ::testing::AssertionResult Compare() {
        const game::Board& board = *window->GetBoard();
        const wxBitmap picture(window->BoardBitmap().ConvertToImage(), wxBITMAP_SCREEN_DEPTH);
        const wxSize canvasSize = window->Canvas()->GetClientSize();
        if (canvasSize.GetWidth() < 1 || canvasSize.GetHeight() < 1) {
            return ::testing::AssertionFailure() << "the canvas has no pixels";
        }
        wxBitmap backBuffer(canvasSize, wxBITMAP_SCREEN_DEPTH);
        prescribed::ComposeBackBuffer(backBuffer, picture, board.Width(), board.Height(), *wxBLACK);
        const wxImage expected = backBuffer.ConvertToImage();
        ::testing::AssertionResult result =
            SameImage(expected, window->BackBuffer().ConvertToImage());
        if (!result) {
            return result << " (back buffer)";
        }
        return SameImage(expected, viewtest::CaptureCanvas(*window->Canvas(), canvasSize))
               << " (canvas)";
    }

    // One timer step after the players moved and fired, with time enough for the enemies.
    void Tick(int step) {
        static const int keys[] = {'D', 'S', ' ', 'L', 'K', '-', 'A', 'W', 'J', 'I'};
        gametest::PressKey(*window, keys[step % 10]);
        gametest::PressKey(*window, keys[(step + 3) % 10]);
        clock += 70;
        window->Clock().Set(clock);
        window->Tick();
    }

    testsupport::TempDir dir;
    gametest::FakeServices services;
    game::Hovedvindu* window = nullptr;
    int clock = 1000;
};

TEST_P(GameWindowIdentityTest, ShowsTheSamePixelsAsTheDrawingContext) {
    const GameCase c = GetParam();
    const std::filesystem::path archive = dir.File("levels.sgc");
    gametest::WriteArchiveFile(
        archive, {LevelRows(c.width, c.height, 1), LevelRows(c.height + 2, c.width + 1, 2)});
    window = gametest::MakeWindow(services, archive, 1);
    window->Show();
    // The test steps the game itself.
    window->Timer().Stop();
    ASSERT_EQ(window->State(), game::GameState::Running);
    window->UpdateView();
    ASSERT_TRUE(viewtest::WhenSettled([&] { return Compare(); })) << "first frame";

    for (int step = 0; step < 8; ++step) {
        Tick(step);
        ASSERT_TRUE(Compare()) << "tick " << step;
    }

    const wxSize before = window->Canvas()->GetClientSize();
    window->SetSize(c.resizedWindow);
    ASSERT_TRUE(viewtest::WhenSettled([&] {
        if (window->Canvas()->GetClientSize() == before) {
            return ::testing::AssertionFailure() << "the canvas kept its size";
        }
        return Compare();
    })) << "after resize";
    for (int step = 8; step < 12; ++step) {
        Tick(step);
        ASSERT_TRUE(Compare()) << "tick " << step;
    }

    // The next level gets a new board picture of another size.
    window->StartArchiveGame(archive, 2);
    window->Timer().Stop();
    window->UpdateView();
    ASSERT_TRUE(Compare()) << "second level";
    Tick(0);
    ASSERT_TRUE(Compare()) << "tick on the second level";

    // A level past the last one ends the game on the message screen, drawn into the back
    // buffer; the next game shows its board there again.
    window->StartArchiveGame(archive, 3);
    ASSERT_EQ(window->State(), game::GameState::Won);
    window->UpdateView();
    window->StartArchiveGame(archive, 1);
    window->Timer().Stop();
    window->UpdateView();
    EXPECT_TRUE(Compare()) << "new game after the end screen";
}

INSTANTIATE_TEST_SUITE_P(Levels, GameWindowIdentityTest,
                         ::testing::Values(GameCase{24, 16, {700, 900}},
                                           GameCase{15, 15, {1000, 500}},
                                           GameCase{100, 100, {1111, 777}},
                                           // A flat canvas; Windows counts the title bar and
                                           // borders in the size, so 260 would leave none.
                                           GameCase{3, 40, {300, 300}}));

}  // namespace
