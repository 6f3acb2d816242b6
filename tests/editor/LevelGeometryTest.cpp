#include <gtest/gtest.h>

#include <optional>

#include "editor/LevelRendering.h"

namespace {

using editor::CellPosition;
using editor::ImagePlacement;

TEST(LevelGeometry, LevelPictureHasThirtyThreePixelsPerCellAndTheLastLine) {
    EXPECT_EQ(editor::LevelImageSize(1, 1), wxSize(34, 34));
    EXPECT_EQ(editor::LevelImageSize(15, 10), wxSize(496, 331));
    EXPECT_EQ(editor::LevelImageSize(100, 100), wxSize(3301, 3301));
    EXPECT_EQ(editor::CellOrigin(0, 0), wxPoint(1, 1));
    EXPECT_EQ(editor::CellOrigin(2, 5), wxPoint(67, 166));
}

struct FitCase {
    wxSize canvas;
    int columns, rows;
    ImagePlacement expected;
};

TEST(LevelGeometry, FitsByCellCountsAndCentres) {
    const FitCase cases[] = {
        // Wide canvas, square level: fits by height, centred across.
        {{600, 400}, 10, 10, {100, 0, 400, 400}},
        // Tall canvas: fits by width, centred down.
        {{400, 600}, 10, 10, {0, 100, 400, 400}},
        // The cell counts decide, not the pixel size of the picture.
        {{600, 400}, 30, 10, {0, 100, 600, 200}},
        // Exactly equal height goes the height way.
        {{300, 100}, 3, 1, {0, 0, 300, 100}},
        // Truncating divisions, and odd margins rounded down.
        {{581, 505}, 7, 3, {0, 128, 581, 249}},
        {{581, 505}, 3, 7, {182, 0, 216, 505}},
        // Fewer pixels than cells: the picture shrinks to nothing in one direction.
        {{50, 400}, 100, 1, {0, 200, 50, 0}},
        {{0, 0}, 5, 5, {0, 0, 0, 0}},
    };
    for (const FitCase& c : cases) {
        const ImagePlacement p = editor::FitLevelImage(c.canvas, c.columns, c.rows);
        EXPECT_EQ(p.left, c.expected.left) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.top, c.expected.top) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.width, c.expected.width) << c.columns << "x" << c.rows;
        EXPECT_EQ(p.height, c.expected.height) << c.columns << "x" << c.rows;
    }
}

struct HoverCase {
    int x, y;
    std::optional<CellPosition> expected;
};

TEST(LevelGeometry, HoveredCellIncludesRightAndBottomEdgesAndTheLeftoverStrip) {
    // 7 x 3 cells shown at 100 x 50 from (10, 20): cells are 14 x 16 pixels, which leaves
    // a 2-pixel strip at the right and a 2-pixel strip at the bottom.
    const ImagePlacement placement{10, 20, 100, 50};
    const HoverCase cases[] = {
        {10, 20, CellPosition{0, 0}},
        {23, 35, CellPosition{0, 0}},
        {24, 36, CellPosition{1, 1}},
        {107, 67, CellPosition{6, 2}},
        // The strip beyond the last whole cell, and the edges themselves.
        {108, 20, CellPosition{7, 0}},
        {110, 70, CellPosition{7, 3}},
        {10, 68, CellPosition{0, 3}},
        // Outside on every side.
        {9, 30, std::nullopt},
        {30, 19, std::nullopt},
        {111, 30, std::nullopt},
        {30, 71, std::nullopt},
    };
    for (const HoverCase& c : cases) {
        EXPECT_EQ(editor::HoveredCell(placement, 7, 3, c.x, c.y), c.expected)
            << "at " << c.x << "," << c.y;
    }
}

TEST(LevelGeometry, NoCellIsHoveredWhenCellsShrinkBelowOnePixel) {
    // 100 columns in 50 pixels: the cell width truncates to 0.
    EXPECT_EQ(editor::HoveredCell({0, 200, 50, 0}, 100, 1, 10, 200), std::nullopt);
    EXPECT_EQ(editor::HoveredCell({0, 0, 50, 400}, 100, 100, 10, 10), std::nullopt);
    EXPECT_EQ(editor::HoveredCell({0, 0, 0, 0}, 5, 5, 0, 0), std::nullopt);
}

}  // namespace
