// The game's real dialogs, as its commands build them, looked at instead of shown.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <vector>

#include "tests/game/GameTestSupport.h"
#include "tests/support/ShownDialog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace game {
namespace {

using Shown = testsupport::ShownDialog;
using testsupport::LookAt;

class RealDialogsTest : public ::testing::Test {
protected:
    // The window with the real dialogs; every dialog is answered with Cancel.
    void Open(const std::filesystem::path& archive, std::int32_t level) {
        window = new Hovedvindu("Vexmire", wxPoint(60, 70), wxSize(800, 600), archive, level,
                                GameServices::Default([this](wxDialog& dialog) {
                                    shown.push_back(LookAt(dialog));
                                    return static_cast<int>(wxID_CANCEL);
                                }));
        window->Timer().Stop();
        // A dialog takes a hidden window for no parent at all.
        window->Show();
        testsupport::PumpEvents();
    }
    ~RealDialogsTest() override {
        if (window != nullptr) {
            gametest::DestroyWindow(window);
        }
    }

    testsupport::TempDir dir;
    std::vector<Shown> shown;
    Hovedvindu* window = nullptr;
};

TEST_F(RealDialogsTest, LoadGameAsksForAnArchive) {
    Open("", 0);
    gametest::RunCommand(*window, kLoadGameId);
    ASSERT_EQ(shown.size(), 1u);
    const Shown& load = shown[0];
    EXPECT_TRUE(load.isFileDialog);
    EXPECT_EQ(load.parent, window);
    EXPECT_EQ(load.message, "Hent fil");
    EXPECT_EQ(load.wildcard, "Level (*.sgc)|*.sgc");
    EXPECT_EQ(load.directory, wxGetCwd()) << "opens in the working folder on every system";
    EXPECT_EQ(load.fileName, "");
    // A file dialog asked for no mode opens: wxMSW keeps that wxFD_OPEN in its style, wxGTK
    // keeps the style as given.
    EXPECT_EQ(load.style & ~wxFD_OPEN, 0)
        << "opens one file, need not exist, keeps the working folder";
    EXPECT_EQ(window->State(), GameState::Welcome) << "cancelled";
}

TEST_F(RealDialogsTest, HighscoreAndErrorsShowMessageBoxes) {
    const std::filesystem::path path = dir.File("won.sgc");
    gametest::WriteArchiveFile(path, {{"1E"}});
    Open(path, 2);
    ASSERT_EQ(window->State(), GameState::Won);
    gametest::RunCommand(*window, kHighscoreId);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Highscore");
    EXPECT_EQ(shown[0].message, "Highscore for level: \n\nPoeng:0");
    EXPECT_EQ(shown[0].style & (wxOK | wxYES_NO | wxCANCEL), wxOK);
    EXPECT_EQ(shown[0].style & wxICON_MASK, wxICON_INFORMATION);

    window->StartArchiveGame(dir.File("missing.sgc"), 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].parent, window);
    EXPECT_EQ(shown[1].title, "Vexmire");
    EXPECT_NE(shown[1].message.find("missing.sgc"), wxString::npos) << shown[1].message;
    EXPECT_EQ(shown[1].style & (wxOK | wxYES_NO | wxCANCEL), wxOK);
    EXPECT_EQ(shown[1].style & wxICON_MASK, wxICON_ERROR);
}

}  // namespace
}  // namespace game
