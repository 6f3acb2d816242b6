/*
 * Turns a player's key presses into steps and shots on the board. HandleKey tries the movement
 * keys first, which end in Move, and only then the fire key, which calls Fire. Fire aims along
 * lastDx and lastDy, so a player must have moved since it was last placed before it can shoot.
 */
#include "game/Helt.h"

#include "game/Board.h"
#include "game/BoardRendering.h"
#include "game/Vapen.h"

namespace game {

Helt::Helt(Scene& scene, std::int32_t picture, Keys keys, char fireKey)
    : Hovedperson(scene, picture, keys), fireKey(fireKey) {}

std::unique_ptr<Helt> Helt::MakePlayerOne(Scene& scene) {
    // Keys are lower case because the window sets bit 0x20 in each key code before passing it on.
    return std::make_unique<Helt>(scene, kPlayerOneSlot, Keys{'w', 's', 'a', 'd'}, ' ');
}

std::unique_ptr<Helt> Helt::MakePlayerTwo(Scene& scene) {
    return std::make_unique<Helt>(scene, kPlayerTwoSlot, Keys{'i', 'k', 'j', 'l'}, '-');
}

void Helt::AddLives(std::int32_t amount) {
    lives += amount;
    // With no lives left nobody is moved; otherwise both players go back, whichever of them this
    // was called on.
    if (lives <= 0 || board == nullptr) {
        return;
    }
    Helt* two = board->PlayerTwo();
    if (board->PlayerCount() == 2 && two != nullptr && board->Holds(*two)) {
        two->PlaceAt(board->StartTwo());
    }
    Helt* one = board->PlayerOne();
    if (one != nullptr && board->Holds(*one)) {
        one->PlaceAt(board->StartOne());
    }
    Draw();
}

bool Helt::Move(float dx, float dy) {
    const Cell target = CellOf(x + dx, y + dy);
    if (!IsOpen(target) || board->AnySpriteAt(target)) {
        return false;
    }
    Step(dx, dy);
    return true;
}

bool Helt::HandleKey(char c) {
    const bool moved = MoveByKey(c);
    if (!moved && c == fireKey) {
        Fire();
        return true;
    }
    // A blocked step gives false, so the window then offers player one's key to player two.
    return moved;
}

void Helt::Fire() {
    // A placed player has no direction yet. Its last move of (-100, -100) points off the
    // board only on levels up to 100 cells a side, so it is not left to the cell test.
    const bool placed = lastDx == kPlacedMove && lastDy == kPlacedMove;
    if (board == nullptr || placed || !IsOpen(CellOf(x + lastDx, y + lastDy))) {
        return;
    }
    const Cell cell = GetCell();
    board->Add(std::make_unique<Vapen>(*board, static_cast<float>(cell.x),
                                       static_cast<float>(cell.y), lastDx, lastDy));
    DrawPicture(*scene, cell.x, cell.y, picture);
}

}  // namespace game
