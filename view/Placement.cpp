#include "view/Placement.h"

namespace view {

Placement FitIntoCanvas(int canvasWidth, int canvasHeight, int columns, int rows) {
    Placement placement;
    if (columns < 1 || rows < 1) {
        return placement;
    }
    const int fittedHeight = canvasWidth * rows / columns;
    if (fittedHeight < canvasHeight) {
        placement.width = canvasWidth;
        placement.height = fittedHeight;
    } else {
        placement.width = columns * canvasHeight / rows;
        placement.height = canvasHeight;
    }
    placement.left = (canvasWidth - placement.width) / 2;
    placement.top = (canvasHeight - placement.height) / 2;
    return placement;
}

}  // namespace view
