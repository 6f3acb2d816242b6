#pragma once

#include <vector>

namespace view {

// For each of targetSize pixels along one axis, the source pixel it shows: the mapping of the
// image library's nearest-pixel scaling, (i x ((sourceSize << 16) / targetSize)) >> 16 in
// unsigned long arithmetic. The same mapping is used when the picture shrinks by a whole
// number, where the library would average boxes of pixels instead.
std::vector<int> NearestSourceIndices(int sourceSize, int targetSize);

}  // namespace view
