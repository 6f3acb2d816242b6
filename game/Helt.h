#pragma once

#include <memory>

#include "game/Hovedperson.h"

namespace game {

// A player: five lives, moves one cell per key, fires shots in the direction of its
// last move. The window owns both players for the whole game; boards only refer to them.
class Helt : public Hovedperson {
public:
    Helt(Scene& scene, std::int32_t picture, Keys keys, char fireKey);

    // Player one: W, S, A, D and space. Player two: I, K, J, L and minus.
    static std::unique_ptr<Helt> MakePlayerOne(Scene& scene);
    static std::unique_ptr<Helt> MakePlayerTwo(Scene& scene);

    // A lost life that leaves lives sends the players on the board back to their start
    // cells; a player already taken off the board stays off.
    void AddLives(std::int32_t amount) override;
    // Blocked by the board's edges, walls and every sprite, itself included.
    bool Move(float dx, float dy) override;
    // True when the player used the key; the fire key counts as used even when no shot
    // could be made.
    virtual bool HandleKey(char c);
    // Launches a shot from the player's cell unless the cell ahead is off the board or a
    // wall.
    void Fire();

    char fireKey;
};

}  // namespace game
