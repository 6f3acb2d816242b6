#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "app/FileNames.h"

namespace app {
namespace {

// The library's messages name files in UTF-8 whatever the locale: under the C locale, the
// locale's own conversion would turn a message naming "Nivåer" into an empty box.
TEST(FileNames, MessagesNamingFilesBeyondAsciiShowUnderAnyLocale) {
    const std::string message =
        "Cannot save /levels/Niv\xC3\xA5"
        "er/\xE3\x83\xAC.sgc: Disk full.";
    const std::string before = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const wxString shown = ErrorText(message);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(shown, wxString::FromUTF8(message));
    EXPECT_EQ(shown.utf8_string(), message);
}

}  // namespace
}  // namespace app
