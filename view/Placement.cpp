/*
 * Fills one side of the canvas, derives the other from the grid's proportions and halves what is
 * left over.
 */
#include "view/Placement.h"

namespace view {

Placement FitIntoCanvas(int canvasWidth, int canvasHeight, int columns, int rows) {
    Placement placement;
    if (columns < 1 || rows < 1) {
        return placement;
    }
    // Wide enough that no canvas and grid size overflow the products.
    const long long fittedHeight = static_cast<long long>(canvasWidth) * rows / columns;
    // 15 x 15 cells on 800 x 500: 800 is not below 500, so the height is filled, width is 500 and
    // left 150.
    if (fittedHeight < canvasHeight) {
        placement.width = canvasWidth;
        placement.height = static_cast<int>(fittedHeight);
    } else {
        placement.width = static_cast<int>(static_cast<long long>(columns) * canvasHeight / rows);
        placement.height = canvasHeight;
    }
    placement.left = (canvasWidth - placement.width) / 2;
    placement.top = (canvasHeight - placement.height) / 2;
    return placement;
}

}  // namespace view
