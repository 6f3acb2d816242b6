/*
 * Looks up compiled-in XPM pictures by name and hands them out as bitmaps or images. Every lookup
 * goes through PictureData, whose null for an unknown name becomes an invalid bitmap or image.
 * RecolourPlayerTwo works separately, changing in place an image its caller holds.
 */
#include "resources/Pictures.h"

#include <map>

// The pictures are compiled in as XPM text, drawn by make_pictures.py beside them.
#include "resources/img_ball.xpm"
#include "resources/img_empty.xpm"
#include "resources/img_fiende.xpm"
#include "resources/img_spiller.xpm"
#include "resources/img_vegg.xpm"
#include "resources/img_visk.xpm"

namespace resources {

namespace {

const char* const* PictureData(const std::string& name) {
    static const std::map<std::string, const char* const*> pictures = {
        {"IMG_EMPTY", img_empty_xpm},     {"IMG_VEGG", img_vegg_xpm},
        {"IMG_SPILLER", img_spiller_xpm}, {"IMG_FIENDE", img_fiende_xpm},
        {"IMG_BALL", img_ball_xpm},       {"IMG_VISK", img_visk_xpm},
    };
    const auto found = pictures.find(name);
    return found == pictures.end() ? nullptr : found->second;
}

}  // namespace

wxBitmap FindPicture(const std::string& name) {
    const char* const* data = PictureData(name);
    return data ? wxBitmap(data) : wxBitmap();
}

wxImage PictureImage(const std::string& name) {
    const char* const* data = PictureData(name);
    return data ? wxImage(data) : wxImage();
}

wxImage MaskedPicture(const std::string& name) {
    const wxBitmap bitmap = FindPicture(name);
    // ConvertToImage needs a valid bitmap, so an unknown name has to leave here.
    if (!bitmap.IsOk()) {
        return wxImage();
    }
    wxImage image = bitmap.ConvertToImage();
    image.SetMaskColour(kMaskColour.Red(), kMaskColour.Green(), kMaskColour.Blue());
    return image;
}

void RecolourPlayerTwo(wxImage& image) {
    // Replace matches exact colours only, and no new colour equals one replaced later, so each
    // pixel changes at most once.
    image.Replace(153, 255, 0, 153, 0, 255);
    image.Replace(0, 153, 0, 0, 0, 153);
    image.Replace(0, 72, 0, 0, 0, 102);
}

}  // namespace resources
