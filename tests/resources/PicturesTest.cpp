/*
 * Checks the game's pictures pixel by pixel, as resources::FindPicture and
 * resources::MaskedPicture return them for a name. The parameterised suites run one test body over
 * a table of names: the whole set for loading and size, the four sprites for the mask. PixelAt
 * turns a pixel into a tuple, so that colours can be compared and gathered in sets. The sprite
 * test compares the masked image with what DrawOverMagenta really shows, and the last tests pin
 * the tile colours and the recolouring for player two.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <set>
#include <string>
#include <tuple>

#include "resources/Pictures.h"

namespace {

using Rgb = std::tuple<unsigned char, unsigned char, unsigned char>;

const Rgb kWhite{255, 255, 255};
const Rgb kLightGreen{153, 255, 0};
const Rgb kMidGreen{0, 153, 0};
const Rgb kDarkGreen{0, 72, 0};

Rgb PixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Draws the bitmap with its mask over a magenta square and returns what it shows.
wxImage DrawOverMagenta(const wxBitmap& bitmap) {
    wxBitmap target(32, 32, 24);
    {
        // The inner block ends the device context, which releases the bitmap, before
        // ConvertToImage reads it; a bitmap still selected into a wxMemoryDC should not be used
        // elsewhere.
        wxMemoryDC dc(target);
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        dc.DrawBitmap(bitmap, 0, 0, true);
    }
    return target.ConvertToImage();
}

const char* const kAllNames[] = {"IMG_EMPTY",  "IMG_VEGG", "IMG_SPILLER",
                                 "IMG_FIENDE", "IMG_BALL", "IMG_VISK"};
const char* const kSpriteNames[] = {"IMG_SPILLER", "IMG_FIENDE", "IMG_BALL", "IMG_VISK"};

class EveryPicture : public testing::TestWithParam<const char*> {};

TEST_P(EveryPicture, LoadsByNameAt32By32) {
    const wxBitmap bitmap = resources::FindPicture(GetParam());
    ASSERT_TRUE(bitmap.IsOk());
    EXPECT_EQ(bitmap.GetWidth(), 32);
    EXPECT_EQ(bitmap.GetHeight(), 32);
}

INSTANTIATE_TEST_SUITE_P(Pictures, EveryPicture, testing::ValuesIn(kAllNames));

TEST(FindPicture, UnknownNamesGiveAnInvalidBitmap) {
    // The lookup has to be exact: the empty name, the bare prefix, another letter case, a trailing
    // space and an unlisted name must each fail.
    for (const char* name : {"", "IMG_", "img_spiller", "IMG_SPILLER ", "IMG_HELT"}) {
        EXPECT_FALSE(resources::FindPicture(name).IsOk()) << '"' << name << '"';
    }
}

class SpritePicture : public testing::TestWithParam<const char*> {};

TEST_P(SpritePicture, WhiteBackgroundIsTransparentOnceMasked) {
    const wxImage image = resources::MaskedPicture(GetParam());
    ASSERT_TRUE(image.HasMask());
    EXPECT_EQ(PixelAt(image, 0, 0), kWhite) << "the background is pure white";

    const wxImage shown = DrawOverMagenta(wxBitmap(image));
    int transparent = 0;
    int opaque = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // White in the masked image must come out as magenta, and other pixels must come out
            // unchanged. A figure pixel of pure white would therefore count as background.
            const Rgb expected =
                PixelAt(image, x, y) == kWhite ? Rgb{255, 0, 255} : PixelAt(image, x, y);
            ASSERT_EQ(PixelAt(shown, x, y), expected) << "at " << x << ", " << y;
            (PixelAt(image, x, y) == kWhite ? transparent : opaque)++;
        }
    }
    EXPECT_GT(transparent, 0);
    // The cell has 1024 pixels, so the figure needs roughly a tenth of them.
    EXPECT_GT(opaque, 100) << "the figure covers a fair part of the cell";
}

INSTANTIATE_TEST_SUITE_P(Pictures, SpritePicture, testing::ValuesIn(kSpriteNames));

TEST(TilePictures, EmptyIsSolidBlackAndTheWallIsGreyWithoutWhite) {
    const wxImage empty = resources::FindPicture("IMG_EMPTY").ConvertToImage();
    const wxImage wall = resources::FindPicture("IMG_VEGG").ConvertToImage();
    std::set<Rgb> wallColours;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            EXPECT_EQ(PixelAt(empty, x, y), Rgb(0, 0, 0)) << "at " << x << ", " << y;
            const Rgb wallPixel = PixelAt(wall, x, y);
            EXPECT_NE(wallPixel, kWhite) << "at " << x << ", " << y;
            EXPECT_TRUE(std::get<0>(wallPixel) == std::get<1>(wallPixel) &&
                        std::get<1>(wallPixel) == std::get<2>(wallPixel))
                << "at " << x << ", " << y;
            wallColours.insert(wallPixel);
        }
    }
    EXPECT_GE(wallColours.size(), 2u) << "the wall shows its bricks";
}

TEST(PlayerPicture, HoldsExactlyTheThreeGreens) {
    const wxImage image = resources::FindPicture("IMG_SPILLER").ConvertToImage();
    std::set<Rgb> greens;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const auto [r, g, b] = PixelAt(image, x, y);
            // Green must beat both other channels: (0, 72, 0) counts, while greys and white, with
            // equal channels, do not.
            if (g > r && g > b) {
                greens.insert(PixelAt(image, x, y));
            }
        }
    }
    // Comparing whole sets fails on a missing green as well as on an extra one.
    EXPECT_EQ(greens, (std::set<Rgb>{kLightGreen, kMidGreen, kDarkGreen}));
}

TEST(PlayerPicture, PlayerTwoRecolouringChangesExactlyTheGreens) {
    const wxImage playerOne = resources::MaskedPicture("IMG_SPILLER");
    // Plain assignment of a wxImage shares the pixel data. Copy gives player two pixels of its
    // own, so playerOne still holds the colours from before.
    wxImage playerTwo = playerOne.Copy();
    resources::RecolourPlayerTwo(playerTwo);

    int changed = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const Rgb before = PixelAt(playerOne, x, y);
            Rgb expected = before;
            if (before == kLightGreen) {
                expected = {153, 0, 255};
            } else if (before == kMidGreen) {
                expected = {0, 0, 153};
            } else if (before == kDarkGreen) {
                expected = {0, 0, 102};
            }
            ASSERT_EQ(PixelAt(playerTwo, x, y), expected) << "at " << x << ", " << y;
            // The comparison adds 1 or 0, so the test cannot pass on a picture without greens.
            changed += expected != before;
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(playerTwo.HasMask());
    EXPECT_EQ(Rgb(playerTwo.GetMaskRed(), playerTwo.GetMaskGreen(), playerTwo.GetMaskBlue()),
              kWhite);
}

}  // namespace
