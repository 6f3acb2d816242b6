#include "view/GridLines.h"
#include "view/LineEnds.h"

namespace view {

// The pen covers the corner nearly but not fully.
unsigned char FrameCornerChannel(unsigned char under) {
    return static_cast<unsigned char>((under * 257 + 2032) >> 12);
}

// Both come out slightly darker than the line.
Rgb GridLineEnd() {
    return Rgb{126, 126, 126};
}

}  // namespace view
