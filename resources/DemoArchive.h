#pragma once

#include <optional>
#include <string>
#include <vector>

#include "leveldata/Level.h"

namespace resources {

// A level drawn as text, one string per row from the top: '.' Empty, '#' Wall,
// '1' PlayerOneStart, '2' PlayerTwoStart, 'E' EnemyStart.
using LevelArt = std::vector<std::string>;

// The level the art shows. Returns nothing and sets error when the art has no rows, its rows
// differ in length, or it holds any other character.
std::optional<leveldata::Level> LevelFromArt(const LevelArt& art, std::string& error);

// The art of the demo levels, in play order.
const std::vector<LevelArt>& DemoLevelArt();

// The demo archive shipped as resources/demo.sgc: every demo level, in play order.
std::optional<leveldata::LevelArchive> MakeDemoArchive(std::string& error);

}  // namespace resources
