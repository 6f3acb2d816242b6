// The picture comparison behind the drawing tests: its message is all a failing run shows of
// two large images, so it must name the right pixel.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

#include "tests/support/SameImage.h"

namespace {

wxImage Grey(int width, int height) {
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 9, 9, 9);
    return image;
}

TEST(SameImage, NamesTheCountAndTheFirstDifferingPixelInRowOrder) {
    const wxImage expected = Grey(3, 2);
    EXPECT_TRUE(testsupport::SameImage(expected, Grey(3, 2)));

    wxImage actual = Grey(3, 2);
    actual.SetRGB(0, 1, 1, 2, 3);
    actual.SetRGB(2, 0, 4, 5, 6);
    const ::testing::AssertionResult result = testsupport::SameImage(expected, actual);
    EXPECT_FALSE(result);
    EXPECT_EQ(std::string(result.message()),
              "2 pixels differ, first at (2, 0): (4, 5, 6), expected (9, 9, 9)");

    actual = Grey(3, 2);
    actual.SetRGB(1, 1, 9, 9, 8);  // one channel of the last row
    EXPECT_EQ(std::string(testsupport::SameImage(expected, actual).message()),
              "1 pixels differ, first at (1, 1): (9, 9, 8), expected (9, 9, 9)");
}

TEST(SameImage, NamesBothSizesWhenTheyDiffer) {
    const ::testing::AssertionResult result = testsupport::SameImage(Grey(3, 2), Grey(2, 3));
    EXPECT_FALSE(result);
    EXPECT_EQ(std::string(result.message()), "size 2x3, expected 3x2");
}

}  // namespace
