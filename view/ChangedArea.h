#pragma once

#include <wx/gdicmn.h>

#include <vector>

namespace view {

// The rectangles of a picture that changed and still have to be shown. Rectangles inside
// one already kept are dropped; past a few dozen, all of them become their bounding box.
class ChangedArea {
public:
    void Add(const wxRect& rect);
    bool IsEmpty() const { return rects.empty(); }
    std::vector<wxRect> Take();

private:
    std::vector<wxRect> rects;
};

}  // namespace view
