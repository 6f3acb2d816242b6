#pragma once

namespace view {

// Pixels per cell side in every picture of a level: the game's board picture and the
// editor's tiles alike.
inline constexpr int kCellPixels = 32;
// Pixels from one cell's top-left corner to the next one's in the editor's level picture: a
// cell and the one-pixel grid line after it.
inline constexpr int kGridPitch = kCellPixels + 1;

}  // namespace view
