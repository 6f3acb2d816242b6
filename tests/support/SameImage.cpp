/*
 * Compares two images in stages: first the sizes, then the whole RGB buffers at once, and only
 * when those differ a walk over the pixels that counts the differences and remembers the first.
 * Alpha and mask are not looked at.
 */
#include "tests/support/SameImage.h"

#include <cstddef>
#include <cstring>

namespace testsupport {

::testing::AssertionResult SameImage(const wxImage& expected, const wxImage& actual) {
    if (expected.GetSize() != actual.GetSize()) {
        return ::testing::AssertionFailure()
               << "size " << actual.GetWidth() << "x" << actual.GetHeight() << ", expected "
               << expected.GetWidth() << "x" << expected.GetHeight();
    }
    // Over the raw RGB data: the images are large, and reading them pixel by pixel through
    // wxImage's accessors took most of these tests' time.
    const unsigned char* want = expected.GetData();
    const unsigned char* got = actual.GetData();
    // Three bytes a pixel; the cast comes first so that the product is worked out in size_t rather
    // than int.
    const std::size_t bytes = std::size_t(expected.GetWidth()) * expected.GetHeight() * 3;
    // With zero bytes the images count as equal, and memcmp is not called.
    if (bytes == 0 || std::memcmp(want, got, bytes) == 0) {
        return ::testing::AssertionSuccess();
    }
    long differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < bytes; i += 3) {
        if (want[i] != got[i] || want[i + 1] != got[i + 1] || want[i + 2] != got[i + 2]) {
            if (differing++ == 0) {
                // The loop steps over whole pixels, so i / 3 is the pixel's index in row order.
                first = i / 3;
            }
        }
    }
    // Rows lie one after another: in an image 3 pixels wide, index 2 is (2, 0) and index 4 is (1,
    // 1).
    const int firstX = static_cast<int>(first % std::size_t(expected.GetWidth()));
    const int firstY = static_cast<int>(first / std::size_t(expected.GetWidth()));
    return ::testing::AssertionFailure()
           << differing << " pixels differ, first at (" << firstX << ", " << firstY << "): ("
           << int(actual.GetRed(firstX, firstY)) << ", " << int(actual.GetGreen(firstX, firstY))
           << ", " << int(actual.GetBlue(firstX, firstY)) << "), expected ("
           << int(expected.GetRed(firstX, firstY)) << ", " << int(expected.GetGreen(firstX, firstY))
           << ", " << int(expected.GetBlue(firstX, firstY)) << ")";
}

}  // namespace testsupport
