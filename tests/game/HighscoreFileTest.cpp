#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "game/GameRules.h"
#include "game/HighscoreFile.h"
#include "game/LocalTime.h"
#include "tests/game/UnreadableFile.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/FileBytes.h"
#include "tests/support/LittleEndian.h"
#include "tests/support/TestFiles.h"

namespace game {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(RecordPath, ReplacesTheArchiveExtension) {
    // Each ".sgc" in the name is replaced, not just the last, and case counts. A name without one
    // gets ".hsl" appended, so castle.SGC becomes castle.SGC.hsl.
    const std::pair<std::string, std::string> cases[] = {
        {"castle.sgc", "castle.hsl"},
        {"my.sgc.sgc", "my.hsl.hsl"},
        {"castle.SGC", "castle.SGC.hsl"},
        {"castle", "castle.hsl"},
        {"levels/castle.sgc", "levels/castle.hsl"},
        {"a.sgcx.sgc", "a.hslx.hsl"},
    };
    for (const auto& [archive, record] : cases) {
        EXPECT_EQ(RecordPathFor(archive), record) << archive;
    }
}

TEST(FinalScore, ComputedIn64BitsAndClamped) {
    struct Case {
        std::int32_t enemies, elapsed;
        bool won;
        std::int32_t score;
    };
    // The results fit enemies * 100000 / elapsed, tripled for a win: 10 enemies in 50000 ms give
    // 20, or 60 when won. Zero elapsed time counts as 1 ms. 21474 enemies in 1 ms still fit in 32
    // bits, but tripled they do not and stop at kMax.
    const Case cases[] = {
        {10, 50000, true, 60},         {10, 50000, false, 20},
        {1, 598, true, 501},           {0, 50000, true, 0},
        {10, 0, false, 1000000},       {10, 1, false, 1000000},
        {21474, 1, false, 2147400000}, {21474, 1, true, kMax},
        {100000, 1, false, kMax},      {kMax, 1, true, kMax},
        {10, -1, false, -1000000},     {kMax, -1, false, std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FinalScore(c.enemies, c.elapsed, c.won), c.score)
            << c.enemies << " enemies, " << c.elapsed << " ms, won " << c.won;
    }
}

TEST(HighscoreRecord, LaysOutScoreReservedWordAndTime) {
    std::tm time{};
    time.tm_sec = 9;
    time.tm_min = 5;
    time.tm_hour = 14;
    time.tm_mday = 1;
    time.tm_mon = 2;
    time.tm_year = 125;
    time.tm_wday = 6;
    time.tm_yday = 59;
    time.tm_isdst = 0;
    const auto record = EncodeHighscoreRecord(-2, time);
    ASSERT_EQ(record.size(), 44u);
    const std::int32_t expected[] = {-2, 0, 9, 5, 14, 1, 2, 125, 6, 59, 0};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(testsupport::Int32At(record.data() + 4 * i), expected[i]) << "field " << i;
    }
    EXPECT_EQ(record[0], 0xFE) << "little-endian";
}

TEST(HighscoreRecord, ReadsOnlyWhatIsThere) {
    testsupport::TempDir dir;
    EXPECT_FALSE(ReadStoredRecord(dir.File("missing.hsl")));

    const std::filesystem::path shortFile = dir.File("short.hsl");
    std::ofstream(shortFile, std::ios::binary).write("\x01\x02\x03", 3);
    EXPECT_FALSE(ReadStoredRecord(shortFile));

    const std::filesystem::path path = dir.File("Level1.hsl");
    std::string error;
    ASSERT_TRUE(WriteHighscoreRecord(path, 501, std::tm{}, error)) << error;
    EXPECT_EQ(testsupport::ReadFileBytes(path).size(), 44u);
    // Opened for reading only: a read-only record file is read all the same.
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(ReadStoredRecord(path), 501);
}

// A named pipe without a writer, a folder or a device where the record file should be is
// neither waited on nor read, and no record replaces it.
TEST(HighscoreRecord, WhatIsNotAnOrdinaryFileIsNeitherReadNorReplaced) {
    testsupport::TempDir dir;
    for (const auto& special : testsupport::SpecialPaths(dir)) {
        SCOPED_TRACE(special.path);
        std::optional<std::int32_t> stored;
        EXPECT_FALSE(testsupport::BlockedOnPipe(special.path, [&] {
            stored = ReadStoredRecord(special.path);
        })) << "the reader waited on the file";
        // The streamed `*stored` is evaluated only when the check fails, which is when it holds a
        // value.
        EXPECT_FALSE(stored) << *stored;
        // A faulty writer could replace only the test's own files.
        if (!special.theTestsOwn) {
            continue;
        }
        std::error_code ignored;
        // symlink_status does not follow links, so the type compared after the write is that of
        // the path itself, and a link replaced by a file would be noticed too.
        const auto type = std::filesystem::symlink_status(special.path, ignored).type();
        std::string error;
        EXPECT_FALSE(WriteHighscoreRecord(special.path, 501, std::tm{}, error));
        EXPECT_NE(error.find(special.path.u8string()), std::string::npos) << error;
        EXPECT_NE(error.find(special.kind), std::string::npos) << error;
        EXPECT_EQ(std::filesystem::symlink_status(special.path, ignored).type(), type);
    }
}

TEST(HighscoreRecord, RecordWrittenThroughALinkLandsInTheLinkedFile) {
    testsupport::TempDir dir;
    std::filesystem::create_directory(dir.File("records"));
    // The link's target is relative to the folder the link lies in, so it points at
    // records/Level1.hsl inside the temporary folder. That file does not exist yet; the write has
    // to create it through the link.
    if (!testsupport::MakeSymlink("records/Level1.hsl", dir.File("Level1.hsl"))) {
        GTEST_SKIP() << "the system or the user's rights allow no symbolic links";
    }
    testsupport::WorkingDir work(dir.Path());
    std::string error;
    ASSERT_TRUE(WriteHighscoreRecord("Level1.hsl", 501, std::tm{}, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("Level1.hsl")));
    EXPECT_EQ(std::filesystem::file_size(dir.File("records/Level1.hsl")), 44u);
    EXPECT_EQ(ReadStoredRecord("Level1.hsl"), 501);
}

TEST(HighscoreRecord, FailedWriteNamesTheFile) {
    testsupport::TempDir dir;
    std::string error;
    EXPECT_FALSE(WriteHighscoreRecord(dir.File("no/such/folder/x.hsl"), 1, std::tm{}, error));
    EXPECT_NE(error.find("x.hsl"), std::string::npos) << error;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The record file as the end screen finds it, and what comparing a score of 300 with it
// does: only a file that holds a lower record, or none, is written. A file that is there
// but cannot be read may hold a higher record: it is kept, the score does not beat it, and
// that is reported, naming the file in the working folder by its full path.
TEST(RecordFile, OnlyARecordKnownToBeLowerIsReplaced) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> stored;  // nothing: no record written
        const char* bytes;                   // else the file's bytes, when there is a file
        bool unreadable;
        std::int32_t storedAfter;
        bool beaten;
    };
    const Case cases[] = {
        {"no record file", std::nullopt, nullptr, false, 0, true},
        {"a lower record", 299, nullptr, false, 299, true},
        {"an equal record", 300, nullptr, false, 300, false},
        {"a higher record", 301, nullptr, false, 301, false},
        {"a file too short for a record", std::nullopt, "\x01\x02\x03", false, 0, true},
        {"a file of just the record's 4 bytes", std::nullopt, "\x2d\x01\x01\x01", false, 0x0101012d,
         false},
        {"a record file that cannot be read", 400, nullptr, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        testsupport::WorkingDir work(dir.Path());
        const std::filesystem::path path = "Level1.hsl";
        const std::filesystem::path full = std::filesystem::canonical(dir.Path()) / path;
        std::string error;
        if (c.stored) {
            ASSERT_TRUE(WriteHighscoreRecord(path, *c.stored, std::tm{}, error)) << error;
        } else if (c.bytes != nullptr) {
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        RecordCheck check;
        {
            std::optional<gametest::UnreadableFile> unreadable;
            if (c.unreadable) {
                unreadable.emplace(path);
                ASSERT_TRUE(unreadable->Made());
            }
            check = CheckRecordFile(path, 300, std::tm{});
        }
        EXPECT_EQ(check.stored, c.storedAfter);
        EXPECT_EQ(check.beaten, c.beaten);
        if (c.unreadable) {
            EXPECT_TRUE(
                filetests::HasReasonAfter(check.error, "Cannot open " + full.u8string() + ": "))
                << check.error;
            EXPECT_EQ(ReadStoredRecord(path), c.stored) << "the record was replaced";
        } else {
            EXPECT_EQ(check.error, "");
            EXPECT_EQ(ReadStoredRecord(path), c.beaten ? 300 : c.storedAfter);
        }
    }
}

// The record file's name is the program's choice in a working folder that may be another
// user's: another user's link there is not followed, and the message names the full path.
TEST(RecordFile, AnotherUsersLinkIsNotFollowedAndTheFullPathIsNamed) {
    testsupport::TempDir dir;
    testsupport::WorkingDir work(dir.Path());
    if (!testsupport::MakeAnotherUsersSymlink("theirs.hsl", "Level1.hsl")) {
        GTEST_SKIP() << "giving a link to another user needs root and links with owners";
    }
    const RecordCheck check = CheckRecordFile("Level1.hsl", 300, std::tm{});
    EXPECT_TRUE(check.beaten) << "the link leads nowhere yet: there is no record";
    const std::filesystem::path full = std::filesystem::canonical(dir.Path()) / "Level1.hsl";
    EXPECT_EQ(check.error.rfind("Cannot save " + full.u8string() + ": it is another user's", 0), 0u)
        << check.error;
    EXPECT_FALSE(std::filesystem::exists(dir.File("theirs.hsl")));
}

// The record's time is the local time of the moment, not the time at Greenwich.
TEST(RecordTime, IsLocalTime) {
    const char* before = std::getenv("TZ");
    // Copied because the text getenv points to may change once the environment is altered.
    const std::string saved = before != nullptr ? before : "";
    testsupport::SetEnvironment("TZ", "XYZ-5");  // five hours east of Greenwich
    tzset();
    // Time 0 is midnight UTC. In a POSIX TZ value the sign is reversed, so "XYZ-5" lies ahead of
    // UTC and the hour must be 5 on the same day. The tzset() before it makes the C library take
    // up the new zone.
    const std::tm local = LocalTime(0);
    testsupport::SetEnvironment("TZ", saved);
    tzset();
    EXPECT_EQ(local.tm_hour, 5);
    EXPECT_EQ(local.tm_year, 70);
    EXPECT_EQ(local.tm_yday, 0);
}

}  // namespace
}  // namespace game
