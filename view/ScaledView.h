#pragma once

#include "view/ChangedArea.h"
#include "view/Placement.h"
#include "view/Rgb.h"
#include "view/RgbPicture.h"

#include <wx/bitmap.h>
#include <wx/dc.h>

#include <vector>

namespace view {

// Shows a raw picture scaled to fit a canvas, centred on a margin colour, with a one-pixel
// black frame along the canvas edge, exactly as the drawing context and the image library's
// nearest-pixel scaling would draw it. The canvas is kept as raw pixels too; only the parts
// whose picture pixels changed are scaled again, and only those reach the screen-depth back
// buffer and from there the canvas.
class ScaledView {
public:
    explicit ScaledView(Rgb margin);

    // From now on shows `picture`, a drawing of columns x rows cells (the fit keeps the
    // proportions of the cell counts). The view refers to the picture without owning it;
    // nullptr shows the margin and the frame only.
    void SetPicture(RgbPicture* picture, int columns, int rows);
    // Re-creates the back buffer at the canvas's new client size.
    void SetCanvasSize(int width, int height);
    // The back buffer no longer shows what was composed, for instance because something else
    // was drawn into it: nothing composed so far reaches the canvas, and everything is
    // composed and presented anew next time.
    void Invalidate();

    // Scales what changed in the picture since the last compose into the canvas pixels.
    void Compose();
    // Copies the composed changes into the back buffer and those rectangles onto the canvas's
    // drawing context; with `whole`, the canvas receives the whole back buffer (in a paint
    // event, or after it lost its content).
    void Present(wxDC& canvas, bool whole = false);

    const Placement& GetPlacement() const { return placement; }
    wxBitmap& BackBuffer() { return backBuffer; }
    const wxBitmap& BackBuffer() const { return backBuffer; }
    const RgbPicture& CanvasPixels() const { return canvasPixels; }

private:
    void UpdateLayout();
    void ComposeAll();
    void ScaleSourceRect(const wxRect& source);
    void ScaleTargetRect(int firstColumn, int endColumn, int firstRow, int endRow);
    void DrawFrame(const wxRect& rect);
    void DrawFrameWithDrawingContext();
    void CopyToBackBuffer(wxDC& backBufferDc, const wxRect& rect);

    Rgb margin;
    RgbPicture* picture = nullptr;
    int columns = 0;
    int rows = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    Placement placement;
    // For each target column and row of the placement, the picture column and row it shows,
    // and for each picture column and row (and one past the end) the first target one showing
    // it or anything after it.
    std::vector<int> sourceColumns;
    std::vector<int> sourceRows;
    std::vector<int> firstTargetColumns;
    std::vector<int> firstTargetRows;
    RgbPicture canvasPixels;
    wxBitmap backBuffer;
    bool composeAll = true;
    ChangedArea unpresented;
    std::vector<unsigned char> staging;
};

}  // namespace view
