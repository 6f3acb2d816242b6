/*
 * Translates a key into a one-cell step and hands it to Move, whose override in the derived class
 * decides whether the step happens; y grows downwards, so up is -1.
 */
#include "game/Hovedperson.h"

namespace game {

Hovedperson::Hovedperson(Scene& scene, std::int32_t picture, Keys keys)
    : Sprite(SpriteKind::Player, nullptr, scene, 1, 1, picture, 5, 1, 0),
      upKey(keys.up),
      downKey(keys.down),
      rightKey(keys.right),
      leftKey(keys.left) {}

bool Hovedperson::MoveByKey(char c) {
    if (c == upKey) {
        return Move(0, -1);
    }
    if (c == downKey) {
        return Move(0, 1);
    }
    if (c == leftKey) {
        return Move(-1, 0);
    }
    if (c == rightKey) {
        return Move(1, 0);
    }
    return false;
}

}  // namespace game
