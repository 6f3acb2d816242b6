#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <string>

#include "resources/AppIcons.h"
#include "resources/Pictures.h"

namespace {

using resources::AppIcon;
using resources::AppIconImage;

struct Kind {
    AppIcon icon;
    const char* picture;
};
const Kind kKinds[] = {
    {AppIcon::Game, "IMG_SPILLER"}, {AppIcon::Editor, "IMG_VISK"}, {AppIcon::Archive, "IMG_VEGG"}};

// The colour of a pixel, or 0 x FF000000 for a transparent one.
unsigned long Pixel(const wxImage& image, int x, int y) {
    if (image.HasAlpha() && image.GetAlpha(x, y) == 0) {
        return 0xFF000000;
    }
    if (image.HasMask() && image.GetRed(x, y) == image.GetMaskRed() &&
        image.GetGreen(x, y) == image.GetMaskGreen() &&
        image.GetBlue(x, y) == image.GetMaskBlue()) {
        return 0xFF000000;
    }
    return (static_cast<unsigned long>(image.GetRed(x, y)) << 16) |
           (static_cast<unsigned long>(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

// True when every pixel of large is the pixel of small at (x / factor, y / factor).
bool IsEnlargement(const wxImage& large, const wxImage& small, int factor) {
    if (large.GetWidth() != small.GetWidth() * factor ||
        large.GetHeight() != small.GetHeight() * factor) {
        return false;
    }
    for (int y = 0; y < large.GetHeight(); ++y) {
        for (int x = 0; x < large.GetWidth(); ++x) {
            if (Pixel(large, x, y) != Pixel(small, x / factor, y / factor)) {
                return false;
            }
        }
    }
    return true;
}

TEST(AppIcons, AreThePicturesEnlargedPixelByPixel) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.picture);
        // The 32-pixel icon is the picture itself, its white background transparent.
        wxImage picture = resources::PictureImage(kind.picture);
        picture.SetMaskColour(255, 255, 255);
        const wxImage icon32 = AppIconImage(kind.icon, 32);
        ASSERT_TRUE(icon32.IsOk());
        EXPECT_TRUE(icon32.HasAlpha());
        EXPECT_TRUE(IsEnlargement(icon32, picture, 1));
        for (const int factor : {2, 4, 8}) {
            EXPECT_TRUE(IsEnlargement(AppIconImage(kind.icon, 32 * factor), icon32, factor))
                << factor;
        }
        const wxImage icon24 = AppIconImage(kind.icon, 24);
        ASSERT_TRUE(icon24.IsOk());
        EXPECT_TRUE(IsEnlargement(AppIconImage(kind.icon, 48), icon24, 2));
        EXPECT_EQ(AppIconImage(kind.icon, 16).GetSize(), wxSize(16, 16));
        // No size between the listed ones is drawn.
        EXPECT_FALSE(AppIconImage(kind.icon, 20).IsOk());
        EXPECT_FALSE(AppIconImage(kind.icon, 96).IsOk());
    }
}

TEST(AppIcons, SmallDrawingsKeepTheTransparentBackground) {
    for (const int size : {16, 24}) {
        SCOPED_TRACE(size);
        // The face and the eraser stand on a transparent ground; the wall fills its square.
        EXPECT_EQ(Pixel(AppIconImage(AppIcon::Game, size), 0, 0), 0xFF000000u);
        EXPECT_EQ(Pixel(AppIconImage(AppIcon::Editor, size), 0, 0), 0xFF000000u);
        EXPECT_NE(Pixel(AppIconImage(AppIcon::Archive, size), 0, 0), 0xFF000000u);
        // The face's middle is player one's light green.
        EXPECT_EQ(Pixel(AppIconImage(AppIcon::Game, size), size / 2, size / 4), 0x99FF00u);
    }
}

TEST(AppIcons, BundleHoldsEverySize) {
    const wxIconBundle bundle = resources::AppIconBundle(AppIcon::Editor);
    ASSERT_EQ(bundle.GetIconCount(), resources::kAppIconSizes.size());
    for (const int size : resources::kAppIconSizes) {
        const wxIcon icon = bundle.GetIconOfExactSize(wxSize(size, size));
        ASSERT_TRUE(icon.IsOk()) << size;
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        EXPECT_TRUE(IsEnlargement(bitmap.ConvertToImage(), AppIconImage(AppIcon::Editor, size), 1))
            << size;
    }
}

}  // namespace
