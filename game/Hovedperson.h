#pragma once

#include "game/Sprite.h"

namespace game {

// A sprite steered by four movement keys, one cell per key press.
class Hovedperson : public Sprite {
public:
    struct Keys {
        char up;
        char down;
        char left;
        char right;
    };

    // The movement part of the key handling: true when the key moved the sprite.
    bool MoveByKey(char c);

    char upKey;
    char downKey;
    char rightKey;
    char leftKey;

protected:
    Hovedperson(Scene& scene, std::int32_t picture, Keys keys);
};

}  // namespace game
