#pragma once

#include "view/Tile.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

#include <functional>
#include <random>
#include <vector>

namespace viewtest {

// One picture in both forms: the masked bitmap the drawing context draws and the tile the
// raw picture draws.
struct TestPicture {
    wxBitmap bitmap;
    view::Tile tile;
};

// Makes white transparent and converts to a screen-depth bitmap, as the programs load pictures.
TestPicture MaskedPicture(wxImage image);

// The six built-in pictures by tile code order of the game (empty, wall, player one, enemy,
// player two, ball), followed by a 32 x 32 picture of random colours with white holes, which
// catches any pixel taken from the wrong place.
std::vector<TestPicture> AllPictures(std::mt19937& random);

// What the canvas shows in its client area from (0, 0), read back from the screen.
wxImage CaptureCanvas(wxWindow& canvas, const wxSize& size);

// Handles events until the comparison holds, since the toolkit shows and resizes windows
// and paints what a resize uncovered when the X server answers, not at once; gives the
// comparison's last result, once it holds or when the wait bound has passed.
::testing::AssertionResult WhenSettled(const std::function<::testing::AssertionResult()>& compare);

}  // namespace viewtest
