/*
 * Draws through wxMemoryDC on wxBitmap targets to give reference pixels. Pictures are built with
 * NewPicture, DrawPicture and DrawGridLines, then passed to ComposeBackBuffer, which scales them
 * with ScaleNearest and centres them in a back buffer that PresentBackBuffer can copy to a window.
 * No state is kept between calls. Each function deselects its bitmap before returning, because a
 * bitmap should be selected into only one memory context at a time.
 */
#include "tests/view/PrescribedDrawing.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

namespace prescribed {

wxBitmap NewPicture(int width, int height) {
    wxBitmap picture(width, height, wxBITMAP_SCREEN_DEPTH);
    Clear(picture, *wxBLACK);
    return picture;
}

void Clear(wxBitmap& target, const wxColour& colour) {
    wxMemoryDC dc(target);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
}

void DrawPicture(wxBitmap& target, const wxBitmap& picture, int left, int top, bool useMask) {
    wxMemoryDC dc(target);
    dc.DrawBitmap(picture, left, top, useMask);
    dc.SelectObject(wxNullBitmap);
}

void DrawGridLines(wxBitmap& levelPicture, int columns, int rows) {
    wxMemoryDC dc(levelPicture);
    dc.SetPen(wxPen(wxColour(128, 128, 128), 1, wxPENSTYLE_SOLID));
    for (int c = 0; c <= columns; ++c) {
        // DrawLine leaves out its end point. For 3 x 1 cells these lines cover y 0 to 32, and the
        // horizontal line at y = 33, drawn to x = 100 exclusive, fills the bottom row including
        // the corner at x = 99.
        dc.DrawLine(33 * c, 0, 33 * c, 33 * rows);
    }
    for (int r = 0; r <= rows; ++r) {
        dc.DrawLine(0, 33 * r, 33 * columns + 1, 33 * r);
    }
    dc.SelectObject(wxNullBitmap);
}

wxImage ScaleNearest(const wxImage& image, int width, int height) {
    const int oldWidth = image.GetWidth();
    const int oldHeight = image.GetHeight();
    // Both sizes must be above zero, since they divide here. From 3200 x 3200, a target of 800 x
    // 800 steps by 4, while 400 x 333 goes to Scale because only the width divides evenly.
    const bool wholeShrink = oldWidth % width == 0 && oldWidth >= width &&
                             oldHeight % height == 0 && oldHeight >= height;
    if (!wholeShrink) {
        return image.Scale(width, height);
    }
    const int stepX = oldWidth / width;
    const int stepY = oldHeight / height;
    wxImage scaled(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            scaled.SetRGB(x, y, image.GetRed(x * stepX, y * stepY),
                          image.GetGreen(x * stepX, y * stepY),
                          image.GetBlue(x * stepX, y * stepY));
        }
    }
    return scaled;
}

void ComposeBackBuffer(wxBitmap& backBuffer, const wxBitmap& picture, int columns, int rows,
                       const wxColour& margin) {
    const int canvasWidth = backBuffer.GetWidth();
    const int canvasHeight = backBuffer.GetHeight();
    int width = canvasWidth;
    int height = canvasWidth * rows / columns;
    // Full width is tried first. For 24 x 16 cells on an 800 x 500 canvas it needs 533 rows, so
    // the height becomes 500 and the width 24 * 500 / 16 = 750.
    if (height >= canvasHeight) {
        width = columns * canvasHeight / rows;
        height = canvasHeight;
    }
    wxMemoryDC dc(backBuffer);
    dc.SetBackground(wxBrush(margin));
    dc.Clear();
    // Integer division can leave a side at zero, as with 100 x 1 cells on a canvas 50 wide. Then
    // only margin and frame are drawn.
    if (width > 0 && height > 0) {
        wxBitmap scaled(ScaleNearest(picture.ConvertToImage(), width, height),
                        wxBITMAP_SCREEN_DEPTH);
        wxMemoryDC scaledDc(scaled);
        dc.Blit((canvasWidth - width) / 2, (canvasHeight - height) / 2, width, height, &scaledDc, 0,
                0, wxCOPY, false);
        scaledDc.SelectObject(wxNullBitmap);
    }
    // Without the transparent brush the rectangle would fill over the picture. Drawn last, the
    // frame covers the picture's pixels on the canvas edge.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, canvasWidth, canvasHeight);
    dc.SelectObject(wxNullBitmap);
}

void PresentBackBuffer(wxBitmap& backBuffer, wxWindow& canvas) {
    const wxSize size = canvas.GetClientSize();
    wxMemoryDC dc(backBuffer);
    wxClientDC canvasDc(&canvas);
    canvasDc.Blit(0, 0, size.GetWidth(), size.GetHeight(), &dc, 0, 0, wxCOPY, false);
    dc.SelectObject(wxNullBitmap);
}

}  // namespace prescribed
