#include "editor/TilePictures.h"

#include <wx/image.h>

#include "leveldata/TileCode.h"
#include "resources/Pictures.h"

namespace editor {
namespace {

// The picture as an image of 32 x 32 pixels with its mask colour set; invalid when the
// picture cannot be found.
wxImage PreparedImage(const std::string& name) {
    const wxBitmap bitmap = resources::FindPicture(name);
    if (!bitmap.IsOk()) {
        return wxImage();
    }
    wxImage image = bitmap.ConvertToImage().Scale(kTileSize, kTileSize);
    image.SetMaskColour(resources::kMaskColour.Red(), resources::kMaskColour.Green(),
                        resources::kMaskColour.Blue());
    return image;
}

wxBitmap ToBitmap(const wxImage& image) {
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

std::size_t Slot(leveldata::TileCode code) {
    return leveldata::ToByte(code);
}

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

}  // namespace editor
