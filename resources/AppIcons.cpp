/*
 * Turns XPM drawings compiled into the program into icon images and bundles. DrawingsOf pairs an
 * icon with two small drawings and the name of a larger picture. AppIconImage picks one of these
 * by size, gives it transparency and scales it, and AppIconBundle repeats that for each listed
 * size.
 */
#include "resources/AppIcons.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/icon.h>

#include "resources/Pictures.h"

// The small drawings, made by make_pictures.py beside them.
#include "resources/img_spiller_16.xpm"
#include "resources/img_spiller_24.xpm"
#include "resources/img_vegg_16.xpm"
#include "resources/img_vegg_24.xpm"
#include "resources/img_visk_16.xpm"
#include "resources/img_visk_24.xpm"

namespace resources {
namespace {

struct IconDrawings {
    const char* pictureName;
    const char* const* small16;
    const char* const* small24;
};

IconDrawings DrawingsOf(AppIcon icon) {
    switch (icon) {
        case AppIcon::Game:
            return {"IMG_SPILLER", img_spiller_16_xpm, img_spiller_24_xpm};
        case AppIcon::Editor:
            return {"IMG_VISK", img_visk_16_xpm, img_visk_24_xpm};
        case AppIcon::Archive:
            return {"IMG_VEGG", img_vegg_16_xpm, img_vegg_24_xpm};
    }
    return {"", nullptr, nullptr};
}

}  // namespace

wxImage AppIconImage(AppIcon icon, int size) {
    // A size outside the list, such as 20, ends here, so the branches below need only tell the
    // listed sizes apart.
    if (std::find(kAppIconSizes.begin(), kAppIconSizes.end(), size) == kAppIconSizes.end()) {
        return wxImage();
    }
    const IconDrawings drawings = DrawingsOf(icon);
    wxImage image;
    if (size == 16) {
        image = wxImage(drawings.small16);
    } else if (size == 24 || size == 48) {
        image = wxImage(drawings.small24);
    } else {
        image = PictureImage(drawings.pictureName);
    }
    // InitAlpha turns pixels of the mask colour fully transparent, so the mask has to be set
    // first.
    image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    image.InitAlpha();
    return image.Scale(size, size, wxIMAGE_QUALITY_NEAREST);
}

wxIconBundle AppIconBundle(AppIcon icon) {
    wxIconBundle bundle;
    for (const int size : kAppIconSizes) {
        wxIcon frameIcon;
        frameIcon.CopyFromBitmap(wxBitmap(AppIconImage(icon, size)));
        bundle.AddIcon(frameIcon);
    }
    return bundle;
}

}  // namespace resources
