// What files carry on Windows in the place of POSIX modes: attributes, and the sharing
// that another program's open handle allows.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>

#include "leveldata/AtomicFile.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/TestFiles.h"

using namespace filetests;

namespace {

const Bytes kOld = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 3, 1, 0};
const Bytes kFresh = {0, 0, 0, 0};

DWORD AttributesOf(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str());
}

bool AddAttribute(const std::filesystem::path& path, DWORD attribute) {
    return ::SetFileAttributesW(path.c_str(), AttributesOf(path) | attribute) &&
           (AttributesOf(path) & attribute) != 0;
}

}  // namespace

// The read-only attribute is the file's own refusal to be written; replacing the file
// by renaming would pass over it.
TEST(AtomicFileWindows, ReadOnlyFileIsLeftAsItIs) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("read-only.sgc");
    WriteBytes(path, kOld);
    ASSERT_TRUE(AddAttribute(path, FILE_ATTRIBUTE_READONLY));
    std::string error;
    EXPECT_FALSE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error));
    EXPECT_EQ(error, "Cannot save " + path.u8string() + ": you have no permission to write it.");
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "a temporary file was left behind";
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The counterpart of keeping a replaced file's mode: its attributes stay.
TEST(AtomicFileWindows, ReplacedFileKeepsItsAttributes) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("hidden.sgc");
    WriteBytes(path, kOld);
    if (!AddAttribute(path, FILE_ATTRIBUTE_HIDDEN)) {
        GTEST_SKIP() << "the file system keeps no hidden attribute";
    }
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error)) << error;
    EXPECT_EQ(ReadBytes(path), kFresh);
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Another program that has the file open and lets nobody delete or rename it meanwhile
// makes the replacement fail at its last step: the old file stays whole and nothing of
// the attempt is left.
TEST(AtomicFileWindows, FileThatAnotherProgramHoldsKeepsItsOldBytes) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("held.sgc");
    WriteBytes(path, kOld);
    const HANDLE held =
        ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::string error;
    const bool saved = leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error);
    ::CloseHandle(held);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(
        HasReasonAfter(error, "Cannot save " + path.u8string() + ": cannot replace the file: "))
        << error;
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "a temporary file was left behind";
}
