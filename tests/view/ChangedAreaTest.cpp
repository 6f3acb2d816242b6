// The rectangles still to be shown: what a second rectangle does to one kept already.
#include <gtest/gtest.h>

#include <vector>

#include "view/ChangedArea.h"

namespace view {
namespace {

TEST(ChangedArea, KeepsEveryPixelOfEachRectangleAdded) {
    struct Row {
        const char* name;
        wxRect second;
        std::vector<wxRect> taken;
    };
    const wxRect kept(10, 10, 20, 20);
    // The kept rectangle covers pixels 10 to 29 on both axes. Only containment merges two: the
    // third row shares just pixels 25 to 29, so both stay whole and in the order added.
    const Row rows[] = {
        {"inside the kept one", wxRect(12, 12, 5, 5), {kept}},
        {"around the kept one", wxRect(5, 5, 40, 40), {wxRect(5, 5, 40, 40)}},
        {"overlapping it only", wxRect(25, 25, 20, 20), {kept, wxRect(25, 25, 20, 20)}},
        {"apart from it", wxRect(50, 0, 4, 4), {kept, wxRect(50, 0, 4, 4)}},
        {"empty", wxRect(12, 12, 0, 5), {kept}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ChangedArea area;
        area.Add(kept);
        area.Add(row.second);
        EXPECT_EQ(area.Take(), row.taken);
        EXPECT_TRUE(area.IsEmpty());
    }
}

TEST(ChangedArea, ManyRectanglesBecomeTheirBoundingBox) {
    ChangedArea area;
    // No rectangle here contains another, so only their number can cause the merging. The last one
    // is at (128, 64), which makes the box 129 wide and 65 high.
    for (int i = 0; i < 65; ++i) {
        area.Add(wxRect(2 * i, i, 1, 1));
    }
    EXPECT_EQ(area.Take(), std::vector<wxRect>{wxRect(0, 0, 129, 65)});
}

}  // namespace
}  // namespace view
