#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>

namespace testsupport {

// Empty unless both images have the same size and pixels; otherwise says how many pixels
// differ and the first of them, with both colours.
::testing::AssertionResult SameImage(const wxImage& expected, const wxImage& actual);

}  // namespace testsupport
