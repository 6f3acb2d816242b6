#pragma once

#include <array>

#include <wx/iconbndl.h>
#include <wx/image.h>

namespace resources {

// The icons of the two programs and of their archive file type, drawn from the programs'
// own pictures: the game shows the player's face, the editor its eraser, an archive a
// wall block.
enum class AppIcon { Game, Editor, Archive };

// The sizes each icon is drawn in, in pixels (square).
inline constexpr std::array<int, 7> kAppIconSizes{16, 24, 32, 48, 64, 128, 256};

// The icon at one of kAppIconSizes, white made transparent through the alpha channel; an
// invalid image at any other size. 16 and 24 are small drawings of their own, 48 the
// 24-pixel drawing and 64 to 256 the 32 x 32 picture, enlarged pixel by pixel so that
// the pixel art stays sharp. Needs no display.
wxImage AppIconImage(AppIcon icon, int size);

// Every size of the icon, for a window's SetIcons.
wxIconBundle AppIconBundle(AppIcon icon);

}  // namespace resources
