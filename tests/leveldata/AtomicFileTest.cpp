/*
 * Checks on a real file system that a save replaces a file's bytes while its mode and the links
 * leading to it survive, and that a refused save leaves the folder as it was. The tests save
 * through WriteFileAtomically or WriteArchive, then look at the bytes, the error text and the
 * number of folder entries. The count matters because a leftover temporary file would not show in
 * the saved bytes. Tests that touch files work in a fresh TempDir, so they share constants but no
 * state; the last one compares paths alone and needs no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "leveldata/Archive.h"
#include "leveldata/AtomicFile.h"
#include "leveldata/FileLayer.h"
#include "tests/leveldata/FileTestSupport.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using namespace filetests;

namespace {

// Longer than the four bytes that replace it in the tests below (18 against 4), so a save that
// overwrote the start without dropping the rest would be seen in the comparison.
const Bytes kOld = {1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 2, 0, 3, 1, 0};

// Owner read and write, group read: a mode that no new file gets by default. On Windows
// only the lack of a read-only attribute is kept.
constexpr fs::perms kUnusualMode =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

}  // namespace

TEST(AtomicFile, WritesAndKeepsTheModeOfAReplacedFile) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("a.sgc");
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;
    fs::permissions(path, kUnusualMode);
    // Read back instead of compared with kUnusualMode, since the system may keep just part of what
    // was asked for.
    const fs::perms before = fs::status(path).permissions();
    const Bytes fresh = {0, 0, 0, 0};
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error)) << error;
    EXPECT_EQ(ReadFileBytes(path), fresh);
    EXPECT_EQ(fs::status(path).permissions(), before);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Every name that can be opened can be saved: near the limit of 255 characters to a name
// (bytes on POSIX, UTF-16 units on Windows), where ".NAME.XXXXXX" would not fit, the
// temporary file takes a shorter name. Under Wine a name is held to both limits.
TEST(AtomicFile, NamesUpToTheSystemsLimitSave) {
    // The pattern adds 8 characters to a name: two dots and six X's. With ".sgc", the stem of 243
    // gives 247 + 8 = 255, which just fits; 244 gives 256, one too many; 251 makes the name itself
    // 255 long. The last stem is 250 bytes but 127 UTF-16 units, so the pattern goes past the
    // limit when counted in bytes (258) and stays far below it in units (135).
    testsupport::TempDir dir;
    std::string beyondAscii;
    for (int i = 0; i < 123; ++i) {
        beyondAscii += "\xC3\xB8";  // 246 bytes, 123 UTF-16 units
    }
    for (const std::string& stem :
         {std::string(243, 'n'), std::string(244, 'n'), std::string(251, 'n'), beyondAscii}) {
        SCOPED_TRACE(stem.size());
        const std::filesystem::path path = dir.File(stem + ".sgc");
        std::string error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;
        const Bytes fresh = {0, 0, 0, 0};
        // The first save creates the file and this one replaces it, so the temporary name has to
        // fit in both situations.
        ASSERT_TRUE(leveldata::WriteFileAtomically(path, fresh.data(), fresh.size(), error))
            << error;
        EXPECT_EQ(ReadFileBytes(path), fresh);
        // With the saved file gone, whatever is still in the folder can only be a leftover.
        fs::remove(path);
        EXPECT_EQ(EntriesIn(dir.Path()), 0u) << "a temporary file was left behind";
    }
}

TEST(AtomicFile, SavesAndReadsInFoldersWithNamesBeyondAscii) {
    for (const char* folder : {"Nivåer", "レベル"}) {
        SCOPED_TRACE(folder);
        testsupport::TempDir dir;
        fs::create_directory(dir.File(folder));
        const std::filesystem::path path = dir.File(std::string(folder) + "/Slott.sgc");
        const leveldata::LevelArchive archive = {leveldata::MakeLevel(3, 2)};
        std::string error;
        ASSERT_TRUE(leveldata::WriteArchive(path, archive, error)) << error;
        // Saved twice on purpose: the first call creates the file, the second replaces an existing
        // one under the same non-ASCII path.
        ASSERT_TRUE(leveldata::WriteArchive(path, archive, error)) << error;
        const auto back = leveldata::ReadArchive(path, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(leveldata::EncodeArchive(*back), leveldata::EncodeArchive(archive));
        EXPECT_EQ(EntriesIn(dir.File(folder)), 1u);
        // Messages name the file as it is spelled, in UTF-8.
        const std::filesystem::path missing = dir.File(std::string(folder) + "/saknas/Slott.sgc");
        // The folder "saknas" is not created, so both the save and the read below must fail. They
        // share one error string, and the differing prefixes show that the read put its own
        // message there.
        EXPECT_FALSE(leveldata::WriteArchive(missing, archive, error));
        EXPECT_NE(error.find("Cannot save " + missing.u8string() + ": "), std::string::npos)
            << error;
        EXPECT_FALSE(leveldata::ReadArchive(missing, error));
        EXPECT_NE(error.find("Cannot open " + missing.u8string() + ": "), std::string::npos)
            << error;
    }
}

struct Link {
    const char* at;  // inside the test folder
    // A leading '@' stands for the test folder's path, which is not known until the test runs.
    const char* to;  // as stored in the link
};

struct LinkCase {
    const char* name;
    std::vector<Link> links;
    const char* saveAs;  // relative to the working directory, the test folder's "links"
    const char* target;  // the file that must receive the bytes, inside the test folder
    bool targetExists;
};

TEST(AtomicFile, SavingThroughLinksReplacesTheFileTheyLeadToAndKeepsTheLinks) {
    // The save runs with "links" as its working folder, which makes a wrong base visible. In
    // "chain through folders", a.sgc leads to other/b.sgc, whose stored "t.sgc" must mean
    // other/t.sgc; counted from the working folder it would be links/t.sgc, and the target would
    // keep its old bytes.
    const std::vector<LinkCase> cases = {
        {"absolute link", {{"links/l.sgc", "@/files/t.sgc"}}, "l.sgc", "files/t.sgc", true},
        {"relative link from another folder",
         {{"links/l.sgc", "../files/t.sgc"}},
         "../links/l.sgc",
         "files/t.sgc",
         true},
        // Each relative target counts from its own link's folder.
        {"chain through folders",
         {{"links/a.sgc", "../other/b.sgc"}, {"other/b.sgc", "t.sgc"}},
         "a.sgc",
         "other/t.sgc",
         true},
        {"dangling link", {{"links/d.sgc", "../files/new.sgc"}}, "d.sgc", "files/new.sgc", false},
        {"dangling chain",
         {{"links/a.sgc", "b.sgc"}, {"links/b.sgc", "../other/new.sgc"}},
         "a.sgc",
         "other/new.sgc",
         false},
    };
    const Bytes fresh = {0, 0, 0, 0};
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        for (const char* folder : {"links", "files", "other"}) {
            fs::create_directory(dir.File(folder));
        }
        const std::filesystem::path target = dir.File(c.target);
        std::string error;
        // Stays empty for a dangling link, where there is no earlier mode to compare with.
        fs::perms before{};
        if (c.targetExists) {
            ASSERT_TRUE(leveldata::WriteFileAtomically(target, kOld.data(), kOld.size(), error));
            fs::permissions(target, kUnusualMode);
            before = fs::status(target).permissions();
        }
        for (const Link& link : c.links) {
            std::string to = link.to;
            if (to.front() == '@') {
                // Dropping just the '@' keeps the slash after it: "@/files/t.sgc" becomes the
                // folder's path followed by "/files/t.sgc".
                to = dir.Path().u8string() + to.substr(1);
            }
            // A skip returns from the whole test, so the remaining cases are not run either.
            if (!testsupport::MakeSymlink(fs::u8path(to), dir.File(link.at))) {
                GTEST_SKIP() << "the system or the user's rights allow no symbolic links";
            }
        }

        {
            // The inner block ends the life of work before the checks, and before dir is destroyed
            // at the end of the pass.
            testsupport::WorkingDir work(dir.File("links"));
            ASSERT_TRUE(leveldata::WriteFileAtomically(c.saveAs, fresh.data(), fresh.size(), error))
                << error;
        }
        EXPECT_EQ(ReadFileBytes(target), fresh);
        // symlink_status does not follow links, so this shows that the target itself is a regular
        // file.
        EXPECT_EQ(fs::symlink_status(target).type(), fs::file_type::regular);
        if (c.targetExists) {
            EXPECT_EQ(fs::status(target).permissions(), before)
                << "the replaced file keeps its mode";
        }
        for (const Link& link : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir.File(link.at))) << link.at;
        }
        // Nothing but the links and the target: no temporary file left anywhere.
        std::size_t entries = 0;
        for (const char* folder : {"links", "files", "other"}) {
            entries += EntriesIn(dir.File(folder));
        }
        // For a chain of two links this expects 3 entries: both links and the one file they lead
        // to.
        EXPECT_EQ(entries, c.links.size() + 1);
    }
}

TEST(AtomicFile, LinksThatGoRoundAreReported) {
    testsupport::TempDir dir;
    if (!testsupport::MakeSymlink("b.sgc", dir.File("a.sgc")) ||
        !testsupport::MakeSymlink("a.sgc", dir.File("b.sgc"))) {
        GTEST_SKIP() << "the system or the user's rights allow no symbolic links";
    }
    std::string error;
    EXPECT_FALSE(
        leveldata::WriteFileAtomically(dir.File("a.sgc"), kOld.data(), kOld.size(), error));
    EXPECT_TRUE(HasReasonAfter(error, "Cannot save " + dir.File("a.sgc").u8string() + ": "))
        << error;
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    // is_symlink looks at the link itself, so it can answer even though following a.sgc would go
    // round for ever.
    EXPECT_TRUE(fs::is_symlink(dir.File("a.sgc")));
    EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(AtomicFile, WhatIsNotAnOrdinaryFileIsLeftAsItIs) {
    testsupport::TempDir dir;
    const auto specials = testsupport::SpecialPaths(dir);
    // Counted after the special paths are made, because those inside the folder belong to the
    // expected number.
    const std::size_t entries = EntriesIn(dir.Path());
    for (const auto& special : specials) {
        // Paths that the tests do not own are passed over, since a save that wrongly went through
        // would change something outside the test.
        if (!special.theTestsOwn) {
            continue;
        }
        SCOPED_TRACE(special.path);
        std::error_code ignored;
        const fs::file_type type = fs::symlink_status(special.path, ignored).type();
        std::string error;
        EXPECT_FALSE(leveldata::WriteFileAtomically(special.path, kOld.data(), kOld.size(), error));
        EXPECT_NE(error.find("Cannot save " + special.path.u8string()), std::string::npos) << error;
        EXPECT_NE(error.find(special.kind), std::string::npos) << error;
        // A save that renamed its temporary file over the special one would turn the type into a
        // regular file.
        EXPECT_EQ(fs::symlink_status(special.path, ignored).type(), type);
    }
    EXPECT_EQ(EntriesIn(dir.Path()), entries) << "a temporary file was left behind";
}

TEST(AtomicFile, MissingFolderIsReported) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("no/such/level.sgc");
    std::string error;
    EXPECT_FALSE(leveldata::WriteArchive(path, {}, error));
    EXPECT_TRUE(HasReasonAfter(error, "Cannot save " + path.u8string() + ": ")) << error;
}

// The kernel follows 40 links on the way to a file and no more: a save follows as many,
// so that the file it has just saved opens again, and refuses one more.
TEST(AtomicFile, FollowsAsManyLinksAsTheSystemDoes) {
    for (const int links : {40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        testsupport::TempDir dir;
        const std::filesystem::path target = dir.File("t.sgc");
        WriteFileBytes(target, kOld);
        for (int i = 0; i < links; ++i) {
            // Builds l0 -> l1 -> ... -> t.sgc. With 40 links the last is l39, for which i + 1 is
            // 40, so it gets "t.sgc" as its target; with 41 the last is l40.
            const std::string next = i + 1 < links ? "l" + std::to_string(i + 1) : "t.sgc";
            if (!testsupport::MakeSymlink(next, dir.File("l" + std::to_string(i)))) {
                GTEST_SKIP() << "the system or the user's rights allow no symbolic links";
            }
        }
        const leveldata::LevelArchive archive = {leveldata::MakeLevel(3, 2)};
        std::string error;
        const std::filesystem::path first = dir.File("l0");
        const bool saved = leveldata::WriteArchive(first, archive, error);
        if (links == 40) {
            ASSERT_TRUE(saved) << error;
            // Reading through l0 makes the system follow the same 40 links, which proves that the
            // saved file can be opened by the name it was saved under.
            const auto back = leveldata::ReadArchive(first, error);
            ASSERT_TRUE(back) << error;
            EXPECT_EQ(leveldata::EncodeArchive(*back), leveldata::EncodeArchive(archive));
        } else {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(HasReasonAfter(
                error, "Cannot save " + first.u8string() + ": cannot follow the symbolic link: "))
                << error;
            // The refused save must not have reached the target at the end of the chain.
            EXPECT_EQ(ReadFileBytes(target), kOld);
        }
        EXPECT_EQ(EntriesIn(dir.Path()), static_cast<std::size_t>(links) + 1);
    }
}

// Where a link leads from the target it stores: a relative one counts from the link's
// own folder, never from the working folder.
TEST(LinkDestination, RelativeTargetsCountFromTheLinksFolder) {
    struct Case {
        const char* link;
        const char* stored;
        // Given apart from the stored text, because that text does not settle it everywhere:
        // "D:/t.sgc" has a root on Windows but is an ordinary relative path on POSIX.
        bool relative;
        const char* destination;
    };
    const Case cases[] = {
        {"C:/levels/l.sgc", "t.sgc", true, "C:/levels/t.sgc"},
        {"C:/levels/l.sgc", "../other/t.sgc", true, "C:/levels/../other/t.sgc"},
        {"levels/l.sgc", "t.sgc", true, "levels/t.sgc"},
        {"l.sgc", "t.sgc", true, "t.sgc"},
        {"C:/levels/l.sgc", "D:/t.sgc", false, "D:/t.sgc"},
        {"C:/levels/l.sgc", "\\??\\D:\\t.sgc", false, "\\\\?\\D:\\t.sgc"},
        {"C:/levels/l.sgc", "\\\\?\\D:\\t.sgc", false, "\\\\?\\D:\\t.sgc"},
    };
    for (const Case& c : cases) {
        // Paths compare element by element, so "C:/levels/../other/t.sgc" and "C:/other/t.sgc"
        // count as different and a shortened result would fail here.
        EXPECT_EQ(leveldata::LinkDestination(c.link, c.stored, c.relative), fs::path(c.destination))
            << c.link << " -> " << c.stored;
    }
}
