/*
 * Tests the two calculations that scaling a picture rests on: which source pixel each target pixel
 * shows, and where the scaled picture lies in its canvas. The pixel mapping is compared with the
 * image library's own result on random pictures, and with exact indices for a shrink where the
 * library would average instead. The placement is compared with fixed figures for each canvas and
 * grid.
 */
#include <gtest/gtest.h>

#include "tests/support/SameImage.h"
#include "tests/view/TestPictures.h"
#include "view/NearestMap.h"
#include "view/Placement.h"

#include <wx/image.h>

#include <random>

namespace {

struct ScaleCase {
    int sourceWidth, sourceHeight, targetWidth, targetHeight;
};

// Every case is one where the image library picks the nearest pixel (not both axes shrinking
// by a whole number): enlargements, odd shrinks, one axis whole and the other not.
class NearestMapTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NearestMapTest, PicksTheSamePixelsAsTheImageLibrary) {
    const ScaleCase c = GetParam();
    // The seed comes from the widths, so a failing case repeats with the same pixels.
    std::mt19937 random(c.sourceWidth * 1000 + c.targetWidth);
    std::uniform_int_distribution<int> byte(0, 255);
    wxImage source(c.sourceWidth, c.sourceHeight, false);
    unsigned char* data = source.GetData();
    for (int i = 0; i < 3 * c.sourceWidth * c.sourceHeight; ++i) {
        data[i] = static_cast<unsigned char>(byte(random));
    }

    // Each axis is mapped on its own. Shrinking 32 to 3 gives a step of (32 << 16) / 3 = 699050,
    // so targets 0, 1 and 2 read sources 0, 10 and 21.
    const std::vector<int> columns = view::NearestSourceIndices(c.sourceWidth, c.targetWidth);
    const std::vector<int> rows = view::NearestSourceIndices(c.sourceHeight, c.targetHeight);
    wxImage mapped(c.targetWidth, c.targetHeight, false);
    for (int y = 0; y < c.targetHeight; ++y) {
        for (int x = 0; x < c.targetWidth; ++x) {
            mapped.SetRGB(x, y, source.GetRed(columns[x], rows[y]),
                          source.GetGreen(columns[x], rows[y]),
                          source.GetBlue(columns[x], rows[y]));
        }
    }
    EXPECT_TRUE(testsupport::SameImage(source.Scale(c.targetWidth, c.targetHeight), mapped));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, NearestMapTest,
    ::testing::Values(ScaleCase{32, 32, 600, 400}, ScaleCase{32, 32, 3, 3},
                      ScaleCase{480, 480, 479, 479}, ScaleCase{768, 512, 750, 500},
                      ScaleCase{768, 512, 800, 533}, ScaleCase{3200, 3200, 790, 790},
                      ScaleCase{3200, 3200, 400, 333}, ScaleCase{3301, 3301, 540, 540},
                      ScaleCase{3301, 34, 771, 7}, ScaleCase{224, 96, 801, 343},
                      ScaleCase{67, 67, 1000, 999}));

// The step is exactly 4 << 16, so no fraction is lost and the last target reads 3196. The size is
// asserted first because the loop indexes the vector unchecked.
TEST(NearestSourceIndices, ShrinkByAWholeNumberTakesEveryNthPixel) {
    const std::vector<int> indices = view::NearestSourceIndices(3200, 800);
    ASSERT_EQ(indices.size(), 800u);
    for (int i = 0; i < 800; ++i) {
        EXPECT_EQ(indices[i], 4 * i);
    }
    // A target of no pixels gives no indices, although the step would divide by zero.
    EXPECT_TRUE(view::NearestSourceIndices(32, 0).empty());
}

struct FitCase {
    int canvasWidth, canvasHeight, columns, rows;
    view::Placement expected;
};

class FitIntoCanvasTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitIntoCanvasTest, KeepsTheCellProportionsAndCentres) {
    const FitCase c = GetParam();
    const view::Placement p = view::FitIntoCanvas(c.canvasWidth, c.canvasHeight, c.columns, c.rows);
    EXPECT_EQ(p.left, c.expected.left);
    EXPECT_EQ(p.top, c.expected.top);
    EXPECT_EQ(p.width, c.expected.width);
    EXPECT_EQ(p.height, c.expected.height);
}

// For 24 x 16 cells on 800 x 500, filling the width would take 800 x 16 / 24 = 533 rows, so the
// height is filled: width 500 x 24 / 16 = 750, left (800 - 750) / 2 = 25. On 800 x 600 the 533
// rows fit, and the 67 spare ones put top at 33.
INSTANTIATE_TEST_SUITE_P(
    Canvases, FitIntoCanvasTest,
    ::testing::Values(FitCase{800, 500, 24, 16, {25, 0, 750, 500}},  // bands left and right
                      FitCase{800, 600, 24, 16, {0, 33, 800, 533}},  // bands above and below
                      FitCase{800, 400, 2, 1, {0, 0, 800, 400}},     // exact fit takes the height
                      FitCase{801, 400, 2, 1, {0, 0, 800, 400}},     // one pixel left over
                      FitCase{100, 100, 1, 1, {0, 0, 100, 100}},
                      FitCase{790, 510, 100, 100, {140, 0, 510, 510}},
                      FitCase{50, 300, 100, 1, {0, 150, 50, 0}},  // too flat to show
                      FitCase{3, 1, 100, 1, {0, 0, 3, 0}},
                      FitCase{3, 1, 1, 5, {1, 0, 0, 1}},        // too narrow to show
                      FitCase{0, 0, 10, 10, {0, 0, 0, 0}},      // no canvas yet
                      FitCase{100, 100, 0, 5, {0, 0, 0, 0}}));  // no cells

}  // namespace
