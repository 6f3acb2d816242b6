#pragma once

#include "view/Tile.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/window.h>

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

// Lets the toolkit resize windows and paint what a resize uncovered, which it does on its
// frame clock rather than at once.
void Settle();

// Empty unless both images have the same size and pixels; otherwise says where they differ.
::testing::AssertionResult SameImage(const wxImage& expected, const wxImage& actual);

}  // namespace viewtest
