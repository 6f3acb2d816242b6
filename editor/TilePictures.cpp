#include "editor/TilePictures.h"

#include <wx/image.h>
#include <wx/math.h>

#include "leveldata/TileCode.h"
#include "resources/Pictures.h"
#include "view/CellGeometry.h"

namespace editor {
namespace {

// The picture as an image of 32 x 32 pixels with its mask colour set; invalid when the
// picture cannot be found.
wxImage PreparedImage(const std::string& name) {
    wxImage image = resources::MaskedPicture(name);
    if (!image.IsOk()) {
        return image;
    }
    // Scaling keeps the mask colour; the built-in pictures are 32 x 32 already.
    image.Rescale(view::kCellPixels, view::kCellPixels);
    return image;
}

wxBitmap ToBitmap(const wxImage& image) {
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

std::size_t Slot(leveldata::TileCode code) {
    return leveldata::ToByte(code);
}

class NearestPixelFace : public wxBitmapBundleImpl {
public:
    explicit NearestPixelFace(const wxBitmap& picture) : picture(picture.ConvertToImage()) {}

    wxSize GetDefaultSize() const override { return picture.GetSize(); }
    wxSize GetPreferredBitmapSizeAtScale(double scale) const override {
        return wxSize(wxRound(picture.GetWidth() * scale), wxRound(picture.GetHeight() * scale));
    }
    wxBitmap GetBitmap(const wxSize& size) override {
        // The mask colour stays exact, as nearest-pixel scaling makes no new colours.
        return wxBitmap(picture.Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST));
    }

private:
    wxImage picture;
};

}  // namespace

wxBitmap PreparePicture(const std::string& name) {
    return ToBitmap(PreparedImage(name));
}

TilePictures PrepareTilePictures() {
    TilePictures pictures;
    pictures.tiles[Slot(leveldata::TileCode::Wall)] = PreparePicture("IMG_VEGG");
    pictures.tiles[Slot(leveldata::TileCode::Empty)] = PreparePicture("IMG_EMPTY");
    pictures.eraser = PreparePicture("IMG_VISK");
    pictures.tiles[Slot(leveldata::TileCode::EnemyStart)] = PreparePicture("IMG_FIENDE");
    wxImage player = PreparedImage("IMG_SPILLER");
    pictures.tiles[Slot(leveldata::TileCode::PlayerOneStart)] = ToBitmap(player);
    if (player.IsOk()) {
        resources::RecolourPlayerTwo(player);
    }
    pictures.tiles[Slot(leveldata::TileCode::PlayerTwoStart)] = ToBitmap(player);
    return pictures;
}

wxBitmapBundle ToolFace(const wxBitmap& picture) {
    if (!picture.IsOk()) {
        return wxBitmapBundle();
    }
    // The bundle owns its implementation, which wx counts references to.
    return wxBitmapBundle::FromImpl(new NearestPixelFace(picture));
}

}  // namespace editor
