/*
 * Turns the named picture resources into tiles and points a scene's slots at them. The slots store
 * the addresses of the GamePictures members, so that object must stay in place for as long as the
 * scene draws.
 */
#include "game/Scene.h"

#include <wx/image.h>

#include "resources/Pictures.h"

namespace game {
namespace {

view::Tile LoadPicture(const char* name) {
    return view::Tile::FromBitmap(wxBitmap(resources::MaskedPicture(name), wxBITMAP_SCREEN_DEPTH));
}

}  // namespace

GamePictures GamePictures::Load() {
    GamePictures pictures;
    pictures.emptyCell = LoadPicture("IMG_EMPTY");
    pictures.wall = LoadPicture("IMG_VEGG");
    // Player two has no resource of its own: player one's picture is recoloured while still an
    // image, before it becomes a tile.
    wxImage second = resources::MaskedPicture("IMG_SPILLER");
    resources::RecolourPlayerTwo(second);
    pictures.playerOne = LoadPicture("IMG_SPILLER");
    pictures.enemy = LoadPicture("IMG_FIENDE");
    pictures.shot = LoadPicture("IMG_BALL");
    pictures.playerTwo = view::Tile::FromBitmap(wxBitmap(second, wxBITMAP_SCREEN_DEPTH));
    return pictures;
}

void GamePictures::FillSlots(Scene& scene, view::RgbPicture& boardPicture) {
    // Slots without a picture (3, 5 to 9 and 12 to 20) stay null.
    scene.pictures.fill(nullptr);
    scene.pictures[kPlayerOneSlot] = &playerOne;
    scene.pictures[kEnemySlot] = &enemy;
    scene.pictures[kShotSlot] = &shot;
    scene.pictures[kPlayerTwoSlot] = &playerTwo;
    scene.pictures[kEmptySlot] = &emptyCell;
    scene.pictures[kWallSlot] = &wall;
    scene.boardPicture = &boardPicture;
}

}  // namespace game
