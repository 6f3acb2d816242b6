/*
 * Builds blank levels of a requested size.
 */
#include "leveldata/Level.h"

namespace leveldata {

Level MakeLevel(std::int32_t width, std::int32_t height) {
    Level level;
    level.width = width;
    level.height = height;
    if (width > 0 && height > 0) {
        // Widened before multiplying: 50000 x 50000 cells would overflow a 32-bit int.
        level.cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                           ToByte(TileCode::Empty));
    }
    return level;
}

}  // namespace leveldata
