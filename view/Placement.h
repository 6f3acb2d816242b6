#pragma once

namespace view {

// Where a scaled picture lies in the canvas.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Fits a grid of columns x rows cells into a canvas keeping the cells' proportions, centred.
// Integer arithmetic, products first: when canvasWidth x rows / columns is less than the
// canvas height the width is filled, otherwise the height is. A grid without cells gets an
// empty placement.
Placement FitIntoCanvas(int canvasWidth, int canvasHeight, int columns, int rows);

}  // namespace view
