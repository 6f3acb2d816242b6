/*
 * Builds the pictures the view tests draw and reads back what a window shows. Each picture goes
 * through one masking step, which makes the tile from the finished bitmap, so both forms share one
 * source.
 */
#include <gtest/gtest.h>

#include "tests/view/TestPictures.h"

#include "resources/Pictures.h"
#include "tests/support/WxTestSupport.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

namespace viewtest {

TestPicture MaskedPicture(wxImage image) {
    image.SetMaskColour(255, 255, 255);
    TestPicture picture;
    // The mask must be set by now, since the bitmap takes it over from the image.
    picture.bitmap = wxBitmap(image, wxBITMAP_SCREEN_DEPTH);
    picture.tile = view::Tile::FromBitmap(picture.bitmap);
    return picture;
}

std::vector<TestPicture> AllPictures(std::mt19937& random) {
    std::vector<TestPicture> pictures;
    for (const char* name : {"IMG_EMPTY", "IMG_VEGG", "IMG_SPILLER", "IMG_FIENDE"}) {
        pictures.push_back(MaskedPicture(resources::FindPicture(name).ConvertToImage()));
    }
    wxImage playerTwo = resources::FindPicture("IMG_SPILLER").ConvertToImage();
    resources::RecolourPlayerTwo(playerTwo);
    // Goes between enemy and ball because ViewIdentityTest's PictureIndex selects pictures by
    // position.
    pictures.push_back(MaskedPicture(playerTwo));
    pictures.push_back(MaskedPicture(resources::FindPicture("IMG_BALL").ConvertToImage()));

    wxImage noise(32, 32, false);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // 64 of 256 values, so about a quarter of the pixels become holes.
            if (byte(random) < 64) {
                noise.SetRGB(x, y, 255, 255, 255);
            } else {
                noise.SetRGB(x, y, byte(random), byte(random), byte(random));
            }
        }
    }
    pictures.push_back(MaskedPicture(noise));
    return pictures;
}

wxImage CaptureCanvas(wxWindow& canvas, const wxSize& size) {
    wxBitmap capture(size, wxBITMAP_SCREEN_DEPTH);
    wxMemoryDC captureDc(capture);
    wxClientDC canvasDc(&canvas);
    captureDc.Blit(0, 0, size.GetWidth(), size.GetHeight(), &canvasDc, 0, 0);
    // The context lets go of the bitmap before its pixels are read.
    captureDc.SelectObject(wxNullBitmap);
    return capture.ConvertToImage();
}

::testing::AssertionResult WhenSettled(const std::function<::testing::AssertionResult()>& compare) {
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    // Each result is kept outside the predicate, so running out of time still returns the last
    // mismatch with its message.
    testsupport::PumpUntil([&] {
        result = compare();
        return static_cast<bool>(result);
    });
    return result;
}

}  // namespace viewtest
