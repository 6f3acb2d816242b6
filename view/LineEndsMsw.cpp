/*
 * Returns unblended pen colours, whatever pixel lies underneath.
 */
#include "view/GridLines.h"
#include "view/LineEnds.h"

namespace view {

unsigned char FrameCornerChannel(unsigned char) {
    return 0;
}

Rgb GridLineEnd() {
    return kGridColour;
}

}  // namespace view
