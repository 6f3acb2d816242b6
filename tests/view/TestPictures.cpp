#include <gtest/gtest.h>

#include "tests/view/TestPictures.h"

#include "resources/Pictures.h"
#include "tests/support/WxTestSupport.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <cstddef>
#include <cstring>

namespace viewtest {

TestPicture MaskedPicture(wxImage image) {
    image.SetMaskColour(255, 255, 255);
    TestPicture picture;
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
    pictures.push_back(MaskedPicture(playerTwo));
    pictures.push_back(MaskedPicture(resources::FindPicture("IMG_BALL").ConvertToImage()));

    wxImage noise(32, 32, false);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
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
    captureDc.SelectObject(wxNullBitmap);
    return capture.ConvertToImage();
}

::testing::AssertionResult WhenSettled(const std::function<::testing::AssertionResult()>& compare) {
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    testsupport::PumpUntil([&] {
        result = compare();
        return static_cast<bool>(result);
    });
    return result;
}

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
    const std::size_t bytes = std::size_t(expected.GetWidth()) * expected.GetHeight() * 3;
    if (bytes == 0 || std::memcmp(want, got, bytes) == 0) {
        return ::testing::AssertionSuccess();
    }
    long differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < bytes; i += 3) {
        if (want[i] != got[i] || want[i + 1] != got[i + 1] || want[i + 2] != got[i + 2]) {
            if (differing++ == 0) {
                first = i / 3;
            }
        }
    }
    const int firstX = static_cast<int>(first % std::size_t(expected.GetWidth()));
    const int firstY = static_cast<int>(first / std::size_t(expected.GetWidth()));
    return ::testing::AssertionFailure()
           << differing << " pixels differ, first at (" << firstX << ", " << firstY << "): ("
           << int(actual.GetRed(firstX, firstY)) << ", " << int(actual.GetGreen(firstX, firstY))
           << ", " << int(actual.GetBlue(firstX, firstY)) << "), expected ("
           << int(expected.GetRed(firstX, firstY)) << ", " << int(expected.GetGreen(firstX, firstY))
           << ", " << int(expected.GetBlue(firstX, firstY)) << ")";
}

}  // namespace viewtest
