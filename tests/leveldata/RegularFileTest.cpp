#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "leveldata/AtomicFile.h"
#include "leveldata/RegularFile.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using namespace filetests;

TEST(RegularFile, ReadsExactlyWhatIsAskedAndNamesTheFileWhenItEnds) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("five.sgc");
    struct Case {
        const char* name;
        std::uintmax_t cutTo;  // the file's size once it is open
        const char* problem;
    };
    const Case cases[] = {
        {"asked past the end", 5, "the file ends at byte 5"},
        {"cut short while open", 2, "the file became shorter while it was read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, {'1', '2', '3', '4', '5'});
        leveldata::RegularFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path, error)) << error;
        EXPECT_EQ(file.Size(), 5u);
        fs::resize_file(path, c.cutTo);
        char bytes[4] = {};
        ASSERT_TRUE(file.Read(bytes, 2, error)) << error;
        EXPECT_EQ(std::string(bytes, 2), "12");
        EXPECT_FALSE(file.Read(bytes, 4, error));
        EXPECT_EQ(error, "Cannot read " + path.u8string() + ": " + c.problem + ".");
    }
}

// A save while a reader has the file open replaces it, as on every system: the reader
// goes on with the old bytes. (On Windows the old file's name may stay, pending deletion,
// until the reader closes it.)
TEST(RegularFile, OpenFileMayBeReplacedWhileItIsRead) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("open.sgc");
    WriteFileBytes(path, {'o', 'l', 'd'});
    const Bytes fresh = {'n', 'e', 'w', '!'};
    {
        leveldata::RegularFile file;
        std::string error;
        ASSERT_TRUE(file.Open(path, error)) << error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error))
            << error;
        char bytes[3] = {};
        ASSERT_TRUE(file.Read(bytes, 3, error)) << error;
        EXPECT_EQ(std::string(bytes, 3), "old");
        EXPECT_EQ(ReadFileBytes(path), fresh);
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}
