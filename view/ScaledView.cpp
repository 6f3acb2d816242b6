/*
 * Scales a picture into canvasPixels, frames it, and brings it through a screen-depth bitmap onto
 * a drawing context. SetPicture and SetCanvasSize rebuild the scaling tables in UpdateLayout and
 * request a full compose. Compose redoes the whole canvas or rescales just the rectangles taken
 * from the picture, and notes the results in unpresented. Present empties that list, so Compose
 * has to run first for new drawing to show. The tables fit the picture's size when they were
 * built, so a picture that changes size has to be set again.
 */
#include "view/ScaledView.h"

#include "view/LineEnds.h"
#include "view/NearestMap.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>

namespace view {

namespace {

// Walks the table backwards so that the lowest target of a source is written last; the second pass
// gives a skipped source the start of the next one shown. Sources {0, 0, 1, 3} with size 4 give
// {0, 2, 3, 3, 4}: source 0 fills targets 0 and 1, and source 2 has the empty range from 3 to 3.
std::vector<int> FirstTargets(const std::vector<int>& sources, int sourceSize) {
    std::vector<int> firsts(sourceSize + 1, static_cast<int>(sources.size()));
    for (int target = static_cast<int>(sources.size()) - 1; target >= 0; --target) {
        firsts[sources[target]] = target;
    }
    for (int source = sourceSize - 1; source >= 0; --source) {
        firsts[source] = std::min(firsts[source], firsts[source + 1]);
    }
    return firsts;
}

}  // namespace

ScaledView::ScaledView(Rgb margin) : margin(margin) {}

void ScaledView::SetPicture(RgbPicture* picture, int columns, int rows) {
    this->picture = picture;
    this->columns = columns;
    this->rows = rows;
    UpdateLayout();
}

void ScaledView::SetCanvasSize(int width, int height) {
    canvasWidth = std::max(width, 0);
    canvasHeight = std::max(height, 0);
    canvasPixels = RgbPicture(canvasWidth, canvasHeight);
    backBuffer = canvasWidth > 0 && canvasHeight > 0
                     ? wxBitmap(canvasWidth, canvasHeight, wxBITMAP_SCREEN_DEPTH)
                     : wxBitmap();
    UpdateLayout();
}

void ScaledView::Invalidate() {
    composeAll = true;
    // What was composed but not yet presented belongs to a back buffer that no longer
    // holds it: brought onto the canvas now it would cover whatever replaced it.
    unpresented.Take();
}

void ScaledView::UpdateLayout() {
    placement = FitIntoCanvas(canvasWidth, canvasHeight, columns, rows);
    if (picture == nullptr || picture->GetWidth() < 1 || picture->GetHeight() < 1) {
        placement = Placement{};
    }
    sourceColumns.clear();
    sourceRows.clear();
    // With nothing to show, the source tables stay empty. Compose steps test sourceColumns for
    // this, so the first-target tables may keep their old contents.
    if (placement.width > 0 && placement.height > 0) {
        sourceColumns = NearestSourceIndices(picture->GetWidth(), placement.width);
        sourceRows = NearestSourceIndices(picture->GetHeight(), placement.height);
        firstTargetColumns = FirstTargets(sourceColumns, picture->GetWidth());
        firstTargetRows = FirstTargets(sourceRows, picture->GetHeight());
    }
    Invalidate();
}

void ScaledView::Compose() {
    if (canvasWidth < 1 || canvasHeight < 1) {
        return;
    }
    // DrawFrame cannot frame a canvas one pixel wide or high, so such a canvas is composed whole
    // each time.
    if (composeAll || canvasWidth < 2 || canvasHeight < 2) {
        ComposeAll();
        return;
    }
    if (picture == nullptr) {
        return;
    }
    for (const wxRect& source : picture->TakeChanges()) {
        ScaleSourceRect(source);
    }
}

void ScaledView::ComposeAll() {
    composeAll = false;
    canvasPixels.Fill(margin);
    if (picture != nullptr) {
        // Everything is about to be scaled, so the pending changes are dropped; otherwise the next
        // Compose would scale them again.
        picture->TakeChanges();
        if (!sourceColumns.empty()) {
            ScaleTargetRect(0, placement.width, 0, placement.height);
        }
    }
    if (canvasWidth < 2 || canvasHeight < 2) {
        DrawFrameWithDrawingContext();
    } else {
        DrawFrame(wxRect(0, 0, canvasWidth, canvasHeight));
    }
    unpresented.Take();
    unpresented.Add(wxRect(0, 0, canvasWidth, canvasHeight));
}

void ScaledView::ScaleSourceRect(const wxRect& source) {
    if (sourceColumns.empty()) {
        return;
    }
    // Changes come clipped to the picture, so the end index is at most the picture size, the
    // table's last entry. With the table {0, 2, 3, 3, 4}, source column 1 covers target 2 alone
    // and column 2 covers nothing.
    const int firstColumn = firstTargetColumns[source.x];
    const int endColumn = firstTargetColumns[source.x + source.width];
    const int firstRow = firstTargetRows[source.y];
    const int endRow = firstTargetRows[source.y + source.height];
    if (firstColumn >= endColumn || firstRow >= endRow) {
        return;
    }
    ScaleTargetRect(firstColumn, endColumn, firstRow, endRow);
    const wxRect target(placement.left + firstColumn, placement.top + firstRow,
                        endColumn - firstColumn, endRow - firstRow);
    DrawFrame(target);
    unpresented.Add(target);
}

void ScaledView::ScaleTargetRect(int firstColumn, int endColumn, int firstRow, int endRow) {
    const size_t rowBytes = 3 * static_cast<size_t>(endColumn - firstColumn);
    const unsigned char* previousTarget = nullptr;
    // No source row has index -1, so the first row is scaled before previousTarget is ever read.
    int previousSource = -1;
    for (int row = firstRow; row < endRow; ++row) {
        unsigned char* target =
            canvasPixels.Row(placement.top + row) + 3 * (placement.left + firstColumn);
        // Enlarged pictures repeat source rows: copy the row already scaled.
        if (sourceRows[row] == previousSource) {
            std::memcpy(target, previousTarget, rowBytes);
            continue;
        }
        const unsigned char* source = picture->Row(sourceRows[row]);
        unsigned char* pixel = target;
        for (int column = firstColumn; column < endColumn; ++column, pixel += 3) {
            const unsigned char* from = source + 3 * sourceColumns[column];
            pixel[0] = from[0];
            pixel[1] = from[1];
            pixel[2] = from[2];
        }
        previousTarget = target;
        previousSource = sourceRows[row];
    }
}

void ScaledView::DrawFrame(const wxRect& rect) {
    const int right = canvasWidth - 1;
    const int bottom = canvasHeight - 1;
    // A corner is computed from the pixel now there, so rect must hold freshly scaled or margin
    // pixels; a second pass over a corner would feed it its own result.
    auto edge = [&](int x, int y) {
        if (!rect.Contains(x, y)) {
            return;
        }
        unsigned char* pixel = canvasPixels.Row(y) + 3 * x;
        const bool corner = (x == 0 || x == right) && (y == 0 || y == bottom);
        for (int channel = 0; channel < 3; ++channel) {
            pixel[channel] = corner ? FrameCornerChannel(pixel[channel]) : 0;
        }
    };
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
        edge(x, 0);
        edge(x, bottom);
    }
    // The top and bottom rows are left out because the loop above has done them, corners included.
    for (int y = std::max(rect.y, 1); y < std::min(rect.y + rect.height, bottom); ++y) {
        edge(0, y);
        edge(right, y);
    }
}

// A canvas one pixel wide or high gets a frame whose overlapping sides no formula here
// covers; it is at most a row or column of pixels, so the drawing context draws it.
void ScaledView::DrawFrameWithDrawingContext() {
    wxBitmap bitmap(canvasPixels.ConvertToImage(), wxBITMAP_SCREEN_DEPTH);
    {
        // The inner block destroys the context, which releases the bitmap before it is read back.
        wxMemoryDC dc(bitmap);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(0, 0, canvasWidth, canvasHeight);
    }
    const wxImage framed = bitmap.ConvertToImage();
    std::memcpy(canvasPixels.Row(0), framed.GetData(), 3 * canvasWidth * canvasHeight);
}

void ScaledView::CopyToBackBuffer(wxDC& backBufferDc, const wxRect& rect) {
    const size_t rowBytes = 3 * static_cast<size_t>(rect.width);
    staging.resize(rowBytes * rect.height);
    for (int y = 0; y < rect.height; ++y) {
        std::memcpy(staging.data() + rowBytes * y, canvasPixels.Row(rect.y + y) + 3 * rect.x,
                    rowBytes);
    }
    // The last argument leaves the buffer with staging: the image neither copies nor frees it, so
    // staging must stay unchanged until the bitmap is made.
    const wxImage image(rect.width, rect.height, staging.data(), true);
    backBufferDc.DrawBitmap(wxBitmap(image, wxBITMAP_SCREEN_DEPTH), rect.x, rect.y, false);
}

void ScaledView::Present(wxDC& canvas, bool whole) {
    if (!backBuffer.IsOk()) {
        return;
    }
    // Taken with whole too, as the back buffer must receive these rectangles before it is copied
    // to the canvas.
    const std::vector<wxRect> rects = unpresented.Take();
    if (rects.empty() && !whole) {
        return;
    }
    wxMemoryDC backBufferDc(backBuffer);
    for (const wxRect& rect : rects) {
        CopyToBackBuffer(backBufferDc, rect);
    }
    if (whole) {
        canvas.Blit(0, 0, canvasWidth, canvasHeight, &backBufferDc, 0, 0);
        return;
    }
    for (const wxRect& rect : rects) {
        canvas.Blit(rect.x, rect.y, rect.width, rect.height, &backBufferDc, rect.x, rect.y);
    }
}

}  // namespace view
