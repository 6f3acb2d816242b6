// Load Game and the records, through the real menu commands and the end screen.
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>

#include "game/HighscoreFile.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LittleEndian.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace game {
namespace {

using gametest::RunCommand;
using Rows = std::vector<std::string>;

std::int32_t FirstInt(const std::string& bytes) {
    // at() fails the test on bytes too short to hold a word.
    static_cast<void>(bytes.at(3));
    return testsupport::Int32At(reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

bool Exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

class HighscoreTest : public ::testing::Test {
protected:
    HighscoreTest() : cwd(work.Path()) {
        services.now.tm_sec = 9;
        services.now.tm_min = 5;
        services.now.tm_hour = 14;
        services.now.tm_mday = 1;
        services.now.tm_mon = 2;
        services.now.tm_year = 125;
        window = gametest::MakeWindow(services);
        window->Show();
        testsupport::PumpEvents();
        window->Timer().Stop();
    }
    ~HighscoreTest() override { gametest::DestroyWindow(window); }

    // Writes a one-level archive with one enemy and plays it through Load Game.
    void LoadGame(const std::filesystem::path& path) {
        gametest::WriteArchiveFile(path, {{"1.E"}});
        services.chosen = path;
        RunCommand(*window, kLoadGameId);
        window->Timer().Stop();
    }

    // Ends the running game at clock reading `now`: Won by taking the enemy's life, or
    // GameOver by taking the player's. The tick that ends it draws the end screen.
    void EndGame(GameState end, std::int32_t now) {
        if (end == GameState::Won) {
            for (const Board::Entry& entry : window->GetBoard()->Sprites()) {
                if (entry.sprite->kind == SpriteKind::Enemy) {
                    entry.sprite->lives = 0;
                }
            }
            window->Clock().Set(1);  // the enemy stands still and goes at its turn
            window->Tick();
        } else {
            window->PlayerOne()->lives = 0;
        }
        window->Clock().Set(now);
        window->Tick();
        ASSERT_EQ(window->State(), end);
    }

    // Draws the end screen at the clock reading, as a repaint does.
    void DrawEndScreen(std::int32_t now) {
        window->Clock().Set(now);
        window->UpdateView();
    }

    void StoreRecord(const std::string& path, std::int32_t score) {
        std::string error;
        ASSERT_TRUE(WriteHighscoreRecord(path, score, std::tm{}, error)) << error;
    }

    testsupport::TempDir work;
    testsupport::WorkingDir cwd;
    gametest::FakeServices services;
    Hovedvindu* window = nullptr;
};

TEST_F(HighscoreTest, LoadGamePlaysTheChosenArchiveWithRecords) {
    gametest::WriteArchiveFile(work.File("other.sgc"), {{"1E"}, {"1E"}});
    window->StartArchiveGame(work.File("other.sgc"), 2);
    ASSERT_EQ(window->LevelNumber(), 2);
    EXPECT_EQ(window->RecordMode(), 0);

    testsupport::TempDir folder;
    LoadGame(folder.File("castle.sgc"));
    EXPECT_EQ(services.dialogCalls, 1);
    EXPECT_EQ(window->State(), GameState::Running);
    EXPECT_EQ(window->LevelNumber(), 1);
    EXPECT_EQ(window->PlayerOne()->lives, 5);
    EXPECT_EQ(window->ArchiveName(), "castle.sgc");
    EXPECT_EQ(window->RecordPath(), "castle.hsl");
    EXPECT_EQ(window->RecordMode(), 2);
    EXPECT_EQ(window->EnemyTotal(), 2) << "carried over from the first game";
    EXPECT_EQ(window->LoadTime().tm_hour, 14);
}

TEST_F(HighscoreTest, BeatenRecordIsStoredOnceWithTheLoadTime) {
    StoreRecord("Level1.hsl", 500);
    LoadGame(work.File("Level1.sgc"));
    // 1 enemy in 598 ms, won: 100000 / 598 x 3 = 501.
    EndGame(GameState::Won, 598);
    EXPECT_EQ(window->Score(), 501);
    EXPECT_TRUE(window->RecordBeaten());
    EXPECT_EQ(window->MessageScreenText().utf8_string(), "Gratulerer, du slo rekorden!!!!");
    const std::string record = testsupport::ReadFileText("Level1.hsl");
    ASSERT_EQ(record.size(), 44u);
    EXPECT_EQ(FirstInt(record), 501);
    const std::int32_t expected[] = {0, 9, 5, 14, 1, 2};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(FirstInt(record.substr(4 + 4 * i)), expected[i]) << "word " << i + 1;
    }

    // A repaint with the score set does not check again.
    DrawEndScreen(100);
    EXPECT_EQ(window->Score(), 501);

    // Highscore shows the record read last and makes the next redraw check again, which
    // reads back the new record and so finds it not beaten.
    RunCommand(*window, kHighscoreId);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "Highscore for level: Level1.sgc\n\nPoeng:500");
    EXPECT_EQ(services.captions[0], "Highscore");
    EXPECT_EQ(window->Score(), 0);
    DrawEndScreen(598);
    EXPECT_FALSE(window->RecordBeaten());
    EXPECT_EQ(window->StoredRecord(), 501);
    EXPECT_EQ(window->MessageScreenText().utf8_string(), "Du klarte ikke å slå rekorden.");
}

TEST_F(HighscoreTest, EqualScoreIsNoRecord) {
    StoreRecord("Level1.hsl", 500);
    const std::string before = testsupport::ReadFileText("Level1.hsl");
    LoadGame(work.File("Level1.sgc"));
    EndGame(GameState::GameOver, 200);  // 100000 / 200 = 500
    EXPECT_EQ(window->Score(), 500);
    EXPECT_FALSE(window->RecordBeaten());
    EXPECT_EQ(window->MessageScreenText().utf8_string(),
              "Game over. Du klarte ikke å slå rekorden.");
    EXPECT_EQ(testsupport::ReadFileText("Level1.hsl"), before);
}

TEST_F(HighscoreTest, EveryArchiveComparesWithItsStoredRecord) {
    // castle.sgc comes first, while no record has been read yet in this run.
    const std::pair<const char*, const char*> archives[] = {
        {"castle.sgc", "castle.hsl"},     {"Level1.sgc", "Level1.hsl"},
        {"Level2.sgc", "Level2.hsl"},     {"Level3.sgc", "Level3.hsl"},
        {"castle.SGC", "castle.SGC.hsl"},
    };
    testsupport::TempDir folder;
    for (const auto& [archive, recordFile] : archives) {
        SCOPED_TRACE(archive);
        const std::string highscoreText =
            std::string("Highscore for level: ") + archive + "\n\nPoeng:";

        // A record above any score: neither check after the game replaces it.
        StoreRecord(recordFile, 99999);
        const std::string stored = testsupport::ReadFileText(recordFile);
        LoadGame(folder.File(archive));
        // The enemy total carries over from game to game: times in step with it keep the
        // scores the same.
        const std::int32_t enemies = window->EnemyTotal();
        EndGame(GameState::GameOver, 400 * enemies);
        EXPECT_EQ(window->Score(), 250);
        EXPECT_FALSE(window->RecordBeaten());
        EXPECT_EQ(window->StoredRecord(), 99999);
        EXPECT_EQ(window->MessageScreenText().utf8_string(),
                  "Game over. Du klarte ikke å slå rekorden.");
        EXPECT_EQ(testsupport::ReadFileText(recordFile), stored);
        RunCommand(*window, kHighscoreId);
        EXPECT_EQ(services.messages.back(), highscoreText + "99999");
        DrawEndScreen(1000 * enemies);
        EXPECT_EQ(window->Score(), 100);
        EXPECT_FALSE(window->RecordBeaten());
        EXPECT_EQ(testsupport::ReadFileText(recordFile), stored);

        // A beaten record is replaced once: the check after Highscore reads the new record
        // back and so never stores its smaller score.
        StoreRecord(recordFile, 100);
        LoadGame(folder.File(archive));
        const std::int32_t more = window->EnemyTotal();
        EndGame(GameState::GameOver, 400 * more);
        EXPECT_TRUE(window->RecordBeaten());
        EXPECT_EQ(FirstInt(testsupport::ReadFileText(recordFile)), 250);
        RunCommand(*window, kHighscoreId);
        EXPECT_EQ(services.messages.back(), highscoreText + "100");
        DrawEndScreen(2000 * more);
        EXPECT_EQ(window->Score(), 50);
        EXPECT_FALSE(window->RecordBeaten());
        EXPECT_EQ(window->StoredRecord(), 250);
        EXPECT_EQ(FirstInt(testsupport::ReadFileText(recordFile)), 250);
    }
}

TEST_F(HighscoreTest, ArchiveWithoutRecordFileHasNoRecordToBeat) {
    StoreRecord("castle.hsl", 99999);
    LoadGame(work.File("castle.sgc"));
    EndGame(GameState::GameOver, 1000);
    ASSERT_EQ(window->StoredRecord(), 99999);

    // The record just read belongs to castle.sgc, not to an archive without records.
    LoadGame(work.File("fresh.sgc"));
    const std::int32_t enemies = window->EnemyTotal();
    EndGame(GameState::GameOver, 400 * enemies);
    EXPECT_TRUE(window->RecordBeaten());
    EXPECT_EQ(FirstInt(testsupport::ReadFileText("fresh.hsl")), 250);
    RunCommand(*window, kHighscoreId);
    EXPECT_EQ(services.messages.back(), "Highscore for level: fresh.sgc\n\nPoeng:0");
}

TEST_F(HighscoreTest, ArchiveWithoutSgcKeepsItsOwnFile) {
    LoadGame(work.File("castle.SGC"));
    const std::string archive = testsupport::ReadFileText("castle.SGC");
    EXPECT_EQ(window->RecordPath(), "castle.SGC.hsl");
    EndGame(GameState::Won, 1000);
    EXPECT_TRUE(window->RecordBeaten());
    EXPECT_EQ(testsupport::ReadFileText("castle.SGC"), archive);
    EXPECT_EQ(testsupport::ReadFileText("castle.SGC.hsl").size(), 44u);
}

TEST_F(HighscoreTest, RecordFileThatCannotBeUsedIsReportedAfterThePaint) {
    ASSERT_TRUE(std::filesystem::create_directories("stuck.hsl/inside"));  // where the record goes
    LoadGame(work.File("stuck.sgc"));
    EndGame(GameState::Won, 1000);
    EXPECT_FALSE(window->RecordBeaten()) << "a record that cannot be read is not beaten";
    EXPECT_TRUE(services.messages.empty()) << "nothing is shown while drawing";
    testsupport::PumpEvents();
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_NE(services.messages[0].find("stuck.hsl"), std::string::npos) << services.messages[0];
    DrawEndScreen(1000);
    testsupport::PumpEvents();
    EXPECT_EQ(services.messages.size(), 1u) << "reported once";

    // Each redraw after Highscore checks the record again and fails to store it again:
    // still reported once.
    for (int redraw = 0; redraw < 3; ++redraw) {
        RunCommand(*window, kHighscoreId);
        DrawEndScreen(2000 + redraw);
        testsupport::PumpEvents();
        EXPECT_FALSE(window->RecordBeaten());
    }
    const auto failures = std::count_if(
        services.messages.begin(), services.messages.end(),
        [](const std::string& message) { return message.find("stuck.hsl") != std::string::npos; });
    EXPECT_EQ(failures, 1);
}

TEST_F(HighscoreTest, RecordFileThatIsNoOrdinaryFileIsNeitherWaitedOnNorReplaced) {
    using testsupport::SpecialFile;
    const std::pair<SpecialFile, const char*> cases[] = {
        {SpecialFile::NamedPipe, "it is a named pipe"},
        {SpecialFile::Folder, "it is a folder"},
        {SpecialFile::Device, "it is a device"},
    };
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(kind);
        if (!testsupport::MakeSpecialFile(type, "Level1.hsl")) {
            continue;  // a device needs root; Windows has no named pipe or device files
        }
        LoadGame(work.File("Level1.sgc"));
        const std::size_t messagesBefore = services.messages.size();
        EXPECT_FALSE(testsupport::BlockedOnPipe("Level1.hsl", [&] {
            EndGame(GameState::Won, 1000);
        })) << "the end screen waited for a writer";
        // Nothing was read: the record is unknown, and an unknown record is not beaten.
        EXPECT_EQ(window->StoredRecord(), 0);
        EXPECT_FALSE(window->RecordBeaten());
        EXPECT_EQ(window->MessageScreenText().utf8_string().find("slo rekorden"),
                  std::string::npos);
        testsupport::PumpEvents();
        ASSERT_EQ(services.messages.size(), messagesBefore + 1);
        const std::string& message = services.messages.back();
        EXPECT_NE(message.find("Level1.hsl"), std::string::npos) << message;
        EXPECT_NE(message.find(kind), std::string::npos) << message;
        EXPECT_EQ(testsupport::SpecialFileAt("Level1.hsl"), type) << "replaced by the record";
        std::filesystem::remove("Level1.hsl");
    }
}

TEST_F(HighscoreTest, HighscoreOnlyAtTheEndOfAGame) {
    RunCommand(*window, kHighscoreId);
    gametest::WriteArchiveFile(work.File("a.sgc"), {{"1E"}});
    window->StartArchiveGame(work.File("a.sgc"), 1);
    window->Timer().Stop();
    RunCommand(*window, kHighscoreId);
    EXPECT_TRUE(services.messages.empty());

    // A command-line game keeps no records, but Highscore works at its end.
    EndGame(GameState::GameOver, 1000);
    EXPECT_EQ(window->Score(), 0);
    EXPECT_EQ(window->MessageScreenText().utf8_string(), "Game over \n");
    RunCommand(*window, kHighscoreId);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], "Highscore for level: \n\nPoeng:0");
}

// Highscore has something to show only once a game has ended: its item is enabled then and
// only then, through every way into and out of each state.
TEST_F(HighscoreTest, HighscoreIsEnabledOnlyAtTheEndOfAGame) {
    gametest::WriteArchiveFile(work.File("a.sgc"), {{"1.E"}});
    const std::function<void()> play = [this] {
        window->StartArchiveGame(work.File("a.sgc"), 1);
        window->Timer().Stop();
    };
    const struct {
        const char* what;
        std::function<void()> step;
        GameState state;
        bool enabled;
    } steps[] = {
        {"the welcome screen", [] {}, GameState::Welcome, false},
        {"a game from the command line", play, GameState::Running, false},
        {"its game over", [this] { EndGame(GameState::GameOver, 1000); }, GameState::GameOver,
         true},
        {"a game after it", play, GameState::Running, false},
        {"a cleared last level", [this] { EndGame(GameState::Won, 1000); }, GameState::Won, true},
        {"Load Game", [this] { LoadGame(work.File("b.sgc")); }, GameState::Running, false},
        {"a cancelled Load Game",
         [this] {
             services.chosen.reset();
             RunCommand(*window, kLoadGameId);
         },
         GameState::Running, false},
        {"a level number past the last",
         [this] { window->StartArchiveGame(work.File("a.sgc"), 2); }, GameState::Won, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        ASSERT_EQ(window->State(), s.state);
        EXPECT_EQ(window->GetMenuBar()->IsEnabled(kHighscoreId), s.enabled);
    }
}

// An archive without levels is named in a message, and the game then ends as won at once,
// with its record checked as at any end.
TEST_F(HighscoreTest, LoadGameOfAnArchiveWithoutLevelsSaysSo) {
    testsupport::TempDir folder;
    const std::filesystem::path empty = folder.File("empty.sgc");
    gametest::WriteArchiveFile(empty, {});
    services.chosen = empty;
    RunCommand(*window, kLoadGameId);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_EQ(services.messages[0], empty.u8string() + " holds no levels.");
    EXPECT_EQ(services.captions[0], "Vexmire");
    EXPECT_EQ(window->State(), GameState::Won);
    EXPECT_EQ(window->ArchiveName(), "empty.sgc");
    EXPECT_EQ(window->RecordPath(), "empty.hsl");
    DrawEndScreen(1000);
    EXPECT_EQ(window->MessageScreenText().utf8_string(), "Du klarte ikke å slå rekorden.");
    EXPECT_EQ(services.messages.size(), 1u);
}

TEST_F(HighscoreTest, CancelledOrFailedLoadGameLeavesTheGameRunning) {
    gametest::WriteArchiveFile(work.File("a.sgc"), {{"1..E"}});
    // Cancelling the dialog, and choosing an archive that cannot be read.
    for (const std::optional<std::filesystem::path>& answer :
         {std::optional<std::filesystem::path>(),
          std::optional<std::filesystem::path>(work.File("missing.sgc"))}) {
        SCOPED_TRACE(answer ? answer->u8string() : "cancelled");
        window->StartArchiveGame(work.File("a.sgc"), 1);
        window->Timer().Stop();
        const Board* running = window->GetBoard();
        const std::size_t messagesBefore = services.messages.size();
        const int dialogsBefore = services.dialogCalls;
        services.chosen = answer;
        RunCommand(*window, kLoadGameId);
        EXPECT_EQ(services.dialogCalls, dialogsBefore + 1);
        EXPECT_EQ(services.messages.size(), messagesBefore + (answer ? 1 : 0));
        EXPECT_EQ(window->State(), GameState::Running);
        EXPECT_EQ(window->GetBoard(), running);
        EXPECT_EQ(window->RecordMode(), 2);
        EXPECT_EQ(window->RecordPath(), "");
        EXPECT_EQ(window->ArchiveName(), "");

        // Its end now counts a score, but there is no file to store a record in.
        EndGame(GameState::Won, 1000);
        EXPECT_EQ(window->Score(), window->EnemyTotal() * 100 * 3);
        EXPECT_TRUE(window->RecordBeaten());
        EXPECT_EQ(window->MessageScreenText().utf8_string(), "Gratulerer, du slo rekorden!!!!");
        testsupport::PumpEvents();
        EXPECT_EQ(services.messages.size(), messagesBefore + (answer ? 1 : 0));
        EXPECT_FALSE(Exists(".hsl"));
        EXPECT_FALSE(Exists("a.hsl"));
        EXPECT_FALSE(Exists("missing.hsl"));
    }
}

}  // namespace
}  // namespace game
