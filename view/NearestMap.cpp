/*
 * Walks the source in 16.16 fixed point, one equal step per target pixel.
 */
#include "view/NearestMap.h"

namespace view {

std::vector<int> NearestSourceIndices(int sourceSize, int targetSize) {
    std::vector<int> indices(targetSize > 0 ? targetSize : 0);
    if (indices.empty()) {
        return indices;
    }
    // Rounds down, so no index reaches sourceSize: 3 onto 2 steps by 98304, giving 0 and 1.
    const unsigned long step = (static_cast<unsigned long>(sourceSize) << 16) / targetSize;
    unsigned long position = 0;
    for (int& index : indices) {
        index = static_cast<int>(position >> 16);
        position += step;
    }
    return indices;
}

}  // namespace view
