/*
 * Compares a window's icon bundle with the expected images, stopping at the first difference. The
 * count is checked first, then each listed size is looked up and compared by transparency and
 * colour.
 */
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/toplevel.h>

#include "resources/AppIcons.h"

namespace testsupport {

// True when the window's icons are the given icon at every size, pixel for pixel.
inline bool ShowsIcon(const wxTopLevelWindow& window, resources::AppIcon icon) {
    const wxIconBundle& bundle = window.GetIcons();
    if (bundle.GetIconCount() != resources::kAppIconSizes.size()) {
        return false;
    }
    for (const int size : resources::kAppIconSizes) {
        // An exact lookup gives an invalid icon for a missing size, where a nearest match could
        // hide the gap.
        const wxIcon shown = bundle.GetIconOfExactSize(wxSize(size, size));
        if (!shown.IsOk()) {
            return false;
        }
        wxBitmap bitmap;
        bitmap.CopyFromIcon(shown);
        const wxImage image = bitmap.ConvertToImage();
        const wxImage expected = resources::AppIconImage(icon, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const bool clear = expected.GetAlpha(x, y) == 0;
                // Only full transparency is compared: expected alpha 128 against shown alpha 255
                // agrees here, while 0 against 255 fails. An image without an alpha channel counts
                // as opaque everywhere.
                if (clear != (image.HasAlpha() && image.GetAlpha(x, y) == 0)) {
                    return false;
                }
                // The colour beneath a fully transparent pixel is invisible, so it may differ.
                if (!clear && (image.GetRed(x, y) != expected.GetRed(x, y) ||
                               image.GetGreen(x, y) != expected.GetGreen(x, y) ||
                               image.GetBlue(x, y) != expected.GetBlue(x, y))) {
                    return false;
                }
            }
        }
    }
    return true;
}

}  // namespace testsupport
