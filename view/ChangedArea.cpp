#include "view/ChangedArea.h"

namespace view {

namespace {

// Beyond this many separate rectangles one bounding box is cheaper to keep and to show.
constexpr size_t kMaxRects = 64;

}  // namespace

void ChangedArea::Add(const wxRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    for (wxRect& kept : rects) {
        if (kept.Contains(rect)) {
            return;
        }
        if (rect.Contains(kept)) {
            kept = rect;
            return;
        }
    }
    if (rects.size() < kMaxRects) {
        rects.push_back(rect);
        return;
    }
    wxRect all = rect;
    for (const wxRect& kept : rects) {
        all.Union(kept);
    }
    rects.assign(1, all);
}

std::vector<wxRect> ChangedArea::Take() {
    std::vector<wxRect> taken;
    taken.swap(rects);
    return taken;
}

}  // namespace view
