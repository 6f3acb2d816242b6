// What files carry on Windows in the place of POSIX modes: attributes, and the sharing
// that another program's open handle allows.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "leveldata/Archive.h"
#include "leveldata/AtomicFile.h"
#include "leveldata/RegularFile.h"
#include "leveldata/WindowsFiles.h"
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
    WriteFileBytes(path, kOld);
    ASSERT_TRUE(AddAttribute(path, FILE_ATTRIBUTE_READONLY));
    std::string error;
    EXPECT_FALSE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error));
    EXPECT_EQ(error, "Cannot save " + path.u8string() +
                         ": the file is read-only. Clear Read-only in its Properties (Explorer) "
                         "or run attrib -r on it, then save again.");
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "a temporary file was left behind";
    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The counterpart of keeping a replaced file's mode: its attributes stay.
TEST(AtomicFileWindows, ReplacedFileKeepsItsAttributes) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("hidden.sgc");
    WriteFileBytes(path, kOld);
    if (!AddAttribute(path, FILE_ATTRIBUTE_HIDDEN)) {
        GTEST_SKIP() << "the file system keeps no hidden attribute";
    }
    std::string error;
    ASSERT_TRUE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error)) << error;
    EXPECT_EQ(ReadFileBytes(path), kFresh);
    EXPECT_NE(AttributesOf(path) & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

// Another program that has the file open and lets nobody delete or rename it meanwhile
// makes the replacement fail at its last step: the old file stays whole and nothing of
// the attempt is left.
TEST(AtomicFileWindows, FileThatAnotherProgramHoldsKeepsItsOldBytes) {
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.File("held.sgc");
    WriteFileBytes(path, kOld);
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
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "a temporary file was left behind";
}

namespace {

namespace fs = std::filesystem;

// What the save's system calls meet, one case at a time.
enum class Fault {
    None,
    ArchiveRemoved,      // another program deletes the archive just before it is replaced
    PassingFailure,      // a share drops for a moment: ReplaceFileW and one look-up fail
    MovedAside,          // the old file was moved aside, the new one could not be moved in
    MovedAsideNoReturn,  // the same, and moving the old one back fails too
    MovedAsideRefilled,  // the same, and another program put a file of its own in its place
    Unsupported          // the file system cannot replace files: ERROR_NOT_SUPPORTED and kin
};

Fault fault = Fault::None;
fs::path archive;
bool lookUpFails = false;
DWORD unsupported = ERROR_NOT_SUPPORTED;
const Bytes kOthers = {7, 7, 7};

BOOL WINAPI Replace(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                    LPVOID exclude, LPVOID reserved) {
    switch (fault) {
        case Fault::ArchiveRemoved:
            ::DeleteFileW(replaced);
            break;
        case Fault::PassingFailure:
            lookUpFails = true;
            ::SetLastError(ERROR_NETNAME_DELETED);
            return FALSE;
        case Fault::MovedAside:
        case Fault::MovedAsideNoReturn:
            ::MoveFileExW(replaced, backup, 0);
            ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
            return FALSE;
        case Fault::MovedAsideRefilled:
            ::MoveFileExW(replaced, backup, 0);
            WriteFileBytes(replaced, kOthers);
            ::SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
            return FALSE;
        case Fault::Unsupported:
            ::SetLastError(unsupported);
            return FALSE;
        case Fault::None:
            break;
    }
    return ::ReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
}

DWORD WINAPI Attributes(LPCWSTR name) {
    if (lookUpFails && fs::path(name) == archive) {
        lookUpFails = false;
        ::SetLastError(ERROR_NETNAME_DELETED);
        return INVALID_FILE_ATTRIBUTES;
    }
    return ::GetFileAttributesW(name);
}

BOOL WINAPI Move(LPCWSTR from, LPCWSTR to, DWORD flags) {
    if (fault == Fault::MovedAsideNoReturn && fs::path(to) == archive) {
        ::SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return ::MoveFileExW(from, to, flags);
}

// Points the save's system calls at the fakes above while it lives.
class FakeSaveCalls {
public:
    FakeSaveCalls() : saved_(leveldata::PathSystemCalls()) {
        leveldata::PathSystemCalls().replaceFile = Replace;
        leveldata::PathSystemCalls().getFileAttributes = Attributes;
        leveldata::PathSystemCalls().moveFile = Move;
    }
    ~FakeSaveCalls() { leveldata::PathSystemCalls() = saved_; }

private:
    leveldata::PathCalls saved_;
};

// The files in folder, by name, with their bytes.
std::map<std::string, Bytes> FilesIn(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().u8string()] = ReadFileBytes(entry.path());
    }
    return files;
}

}  // namespace

// Whatever fails in replacing a file, the old bytes stay under the archive's name or,
// when they cannot go back there, under a name that the message gives; an archive that
// another program removed is not brought back as an empty file.
TEST(AtomicFileWindows, FailedReplacementKeepsTheOldBytesWhereTheMessageSays) {
    const std::string netReason = leveldata::SystemReason(ERROR_NETNAME_DELETED);
    struct Case {
        const char* name;
        Fault fault;
        bool saved;
        std::optional<Bytes> left;  // under the archive's name; nothing: no file there
        std::size_t files;          // in the folder
        DWORD unsupported = ERROR_NOT_SUPPORTED;
    };
    const Case cases[] = {
        {"no failure", Fault::None, true, kFresh, 1},
        {"archive removed meanwhile", Fault::ArchiveRemoved, false, std::nullopt, 0},
        {"passing failure and an unreadable look-up", Fault::PassingFailure, false, kOld, 1},
        {"old file moved aside and moved back", Fault::MovedAside, false, kOld, 1},
        {"old file moved aside and kept there", Fault::MovedAsideNoReturn, false, std::nullopt, 2},
        {"another program's file put in its place meanwhile", Fault::MovedAsideRefilled, false,
         kOthers, 3},
        // Moving the new file in stands in for replacing.
        {"file system without replacing", Fault::Unsupported, true, kFresh, 1},
        {"file system without the call", Fault::Unsupported, true, kFresh, 1,
         ERROR_CALL_NOT_IMPLEMENTED},
        {"file system without the function", Fault::Unsupported, true, kFresh, 1,
         ERROR_INVALID_FUNCTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const fs::path path = dir.File("castle.sgc");
        WriteFileBytes(path, kOld);
        archive = leveldata::ExtendedLength(path);
        fault = c.fault;
        unsupported = c.unsupported;
        lookUpFails = false;
        std::string error;
        bool saved = false;
        {
            const FakeSaveCalls fakes;
            saved = leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error);
        }
        EXPECT_EQ(saved, c.saved) << error;
        const auto files = FilesIn(dir.Path());
        EXPECT_EQ(files.size(), c.files);
        const auto there = files.find("castle.sgc");
        EXPECT_EQ(there != files.end() ? std::optional<Bytes>(there->second) : std::nullopt,
                  c.left);
        const std::string prefix = "Cannot save " + path.u8string() + ": cannot replace the file: ";
        switch (c.fault) {
            case Fault::None:
            case Fault::Unsupported:
                EXPECT_EQ(error, "");
                break;
            case Fault::PassingFailure:
                EXPECT_EQ(error, prefix + netReason + ".");
                break;
            case Fault::ArchiveRemoved:
            case Fault::MovedAside:
                EXPECT_TRUE(HasReasonAfter(error, prefix)) << error;
                break;
            case Fault::MovedAsideNoReturn:
            case Fault::MovedAsideRefilled: {
                // Beside whatever stands under the archive's name, one file holds the old
                // bytes and one the new; the message names both.
                std::string oldName, newName;
                for (const auto& [name, bytes] : files) {
                    if (name == "castle.sgc") {
                        continue;
                    }
                    (bytes == kOld ? oldName : newName) =
                        (dir.Path() / fs::u8path(name)).u8string();
                    EXPECT_TRUE(bytes == kOld || bytes == kFresh) << name;
                }
                EXPECT_FALSE(oldName.empty());
                EXPECT_FALSE(newName.empty());
                EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
                EXPECT_NE(error.find("The old contents are kept in " + oldName +
                                     " and the new ones in " + newName + "."),
                          std::string::npos)
                    << error;
                break;
            }
        }
    }
    fault = Fault::None;
}

// Only a name that is taken is worth trying again: any other reason why the temporary
// file cannot be created is reported at once.
TEST(AtomicFileWindows, FolderThatTakesNoNewFileNamesTheReason) {
    static int attempts = 0;
    attempts = 0;
    const auto saved = leveldata::PathSystemCalls();
    leveldata::PathSystemCalls().createFile = [](LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES,
                                                 DWORD, DWORD, HANDLE) -> HANDLE {
        ++attempts;
        ::SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    };
    testsupport::TempDir dir;
    const fs::path path = dir.File("temp.sgc");
    std::string error;
    const bool written = leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error);
    leveldata::PathSystemCalls() = saved;
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "Cannot save " + path.u8string() + ": cannot create a file in its folder: " +
                         leveldata::SystemReason(ERROR_ACCESS_DENIED) + ".");
    EXPECT_EQ(attempts, 1);
}

// Names that lead to no ordinary file, told from the name alone: nothing is opened to
// find out, since opening a device or a pipe may act on it.
TEST(SpecialByName, DevicesPipesAndStreamsAreKnownByTheirNames) {
    using leveldata::FileKind;
    const std::pair<const wchar_t*, std::optional<FileKind>> cases[] = {
        {L"C:\\levels\\castle.sgc", std::nullopt},
        {L"castle.sgc", std::nullopt},
        {L"C:castle.sgc", std::nullopt},
        {L"\\\\?\\C:\\levels\\castle.sgc", std::nullopt},
        {L"\\\\?\\C:\\levels\\NUL", std::nullopt},  // passed to the file system as it is
        {L"\\\\server\\share\\castle.sgc", std::nullopt},
        {L"\\\\?\\UNC\\server\\share\\castle.sgc", std::nullopt},
        {L"C:\\levels\\console.sgc", std::nullopt},
        {L"NUL", FileKind::Device},
        {L"C:\\levels\\nul.txt", FileKind::Device},
        {L"CON .sgc", FileKind::Device},
        {L"nul:", FileKind::Device},
        {L"CONIN$", FileKind::Device},
        {L"COM1", FileKind::Device},
        {L"\\\\.\\COM1", FileKind::Device},
        {L"\\\\?\\GLOBALROOT\\Device\\Null", FileKind::Device},
        {L"\\\\.\\pipe\\x", FileKind::NamedPipe},
        {L"\\\\localhost\\pipe\\x", FileKind::NamedPipe},
        {L"\\\\?\\UNC\\host\\pipe\\x", FileKind::NamedPipe},
        {L"\\\\.\\UNC\\host\\pipe\\x", FileKind::NamedPipe},
        {L"a.sgc:s", FileKind::Other},
        {L"C:\\levels\\a.sgc:s:$DATA", FileKind::Other},
        {L"\\\\?\\C:\\levels\\a.sgc:s", FileKind::Other},
        // Superscript digits count as digits in the device names.
        {L"C:\\levels\\COM\u00B9", FileKind::Device},
        {L"LPT\u00B2.sgc", FileKind::Device},
        {L"C:\\levels\\COM10", std::nullopt},  // reserved only in the device namespace
        // A drive without a path is the whole volume.
        {L"\\\\.\\C:", FileKind::Device},
        // The system's own prefix reaches the same namespace as \\?\.
        {L"\\??\\C:\\levels\\castle.sgc", std::nullopt},
        {L"\\??\\UNC\\server\\share\\castle.sgc", std::nullopt},
        {L"\\??\\pipe\\x", FileKind::NamedPipe},
        {L"\\??\\UNC\\host\\pipe\\x", FileKind::NamedPipe},
        {L"\\??\\GLOBALROOT\\Device\\Null", FileKind::Device},
        {L"\\??\\COM10", FileKind::Device},
        {L"\\??\\Tape0", FileKind::Device},
        // Win32 drops dots and blanks at the end of a share's name.
        {L"\\\\host\\pipe.\\x", FileKind::NamedPipe},
        {L"\\\\host\\pipe \\x", FileKind::NamedPipe},
        {L"\\\\?\\UNC\\host\\PIPE..\\x", FileKind::NamedPipe},
        {L"\\\\host\\pipes\\x", std::nullopt},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(leveldata::SpecialByName(name), kind) << fs::path(name).u8string();
    }
}

// A stream of a file is no file to save: the save is refused and leaves nothing behind.
TEST(AtomicFileWindows, StreamOfAFileIsRefused) {
    testsupport::TempDir dir;
    const fs::path path = dir.File("a.sgc:s");
    std::string error;
    EXPECT_FALSE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error));
    EXPECT_EQ(error,
              "Cannot save " + path.u8string() + ": it is a special file, not an ordinary file.");
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

// NTFS takes any UTF-16 as a name, a surrogate without its pair too; such a name is shown
// with U+FFFD in its place and never ends the program.
TEST(DisplayName, UnpairedSurrogatesBecomeReplacementCharacters) {
    const std::pair<std::wstring, std::string> cases[] = {
        {L"castle.sgc", "castle.sgc"},
        {L"C:\\sp\u00F8k\\\u20AC.sgc", "C:\\sp\xC3\xB8k\\\xE2\x82\xAC.sgc"},
        {L"\U0001F600.sgc", "\xF0\x9F\x98\x80.sgc"},
        {std::wstring(L"a") + wchar_t(0xD800) + L".sgc", "a\xEF\xBF\xBD.sgc"},
        {std::wstring(L"a") + wchar_t(0xDC00), "a\xEF\xBF\xBD"},
        {std::wstring(1, wchar_t(0xDC00)) + wchar_t(0xD800), "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(leveldata::DisplayName(name), shown) << shown;
    }
}

TEST(DisplayName, ArchiveNamedWithAnUnpairedSurrogateIsReportedByName) {
    testsupport::TempDir dir;
    const fs::path missing = fs::path(dir.Path()) / (std::wstring(L"gone") + wchar_t(0xD800));
    const std::string shown = (fs::path(dir.Path()) / L"gone").u8string() + "\xEF\xBF\xBD";
    std::string error;
    EXPECT_FALSE(leveldata::ReadArchive(missing, error));
    EXPECT_EQ(error.rfind("Cannot open " + shown + ": ", 0), 0u) << error;
    const fs::path inMissingFolder = missing / L"castle.sgc";
    EXPECT_FALSE(
        leveldata::WriteFileAtomically(inMissingFolder, kFresh.data(), kFresh.size(), error));
    EXPECT_EQ(error.rfind("Cannot save " + shown + "\\castle.sgc: ", 0), 0u) << error;
}

namespace {

// A pipe of this test's own, listening for one client.
class ListeningPipe {
public:
    explicit ListeningPipe(const std::wstring& name)
        : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          pipe_(::CreateNamedPipeW((L"\\\\.\\pipe\\" + name).c_str(),
                                   PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED, PIPE_TYPE_BYTE, 1,
                                   4096, 4096, 0, nullptr)) {
        connect_.hEvent = event_.Get();
        if (pipe_.Get() != INVALID_HANDLE_VALUE) {
            ::ConnectNamedPipe(pipe_.Get(), &connect_);
        }
    }
    bool Made() const { return pipe_.Get() != INVALID_HANDLE_VALUE; }
    // Whether a client has opened the pipe.
    bool Connected() const { return ::WaitForSingleObject(event_.Get(), 0) == WAIT_OBJECT_0; }

private:
    leveldata::Handle event_;
    leveldata::Handle pipe_;
    OVERLAPPED connect_{};
};

}  // namespace

// A pipe reached through the system's own prefix is refused before anything opens it:
// opening alone would let its server act, and a read could wait on it for ever.
TEST(SpecialByName, PipeUnderTheSystemsPrefixIsRefusedUnopened) {
    const std::wstring name = L"vexmire-test-" + std::to_wstring(::GetCurrentProcessId());
    const ListeningPipe pipe(name);
    ASSERT_TRUE(pipe.Made()) << ::GetLastError();
    const fs::path path = L"\\??\\pipe\\" + name;
    std::string error;
    EXPECT_FALSE(leveldata::ReadArchive(path, error));
    EXPECT_EQ(error,
              "Cannot open " + path.u8string() + ": it is a named pipe, not an ordinary file.");
    EXPECT_FALSE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error));
    EXPECT_EQ(error,
              "Cannot save " + path.u8string() + ": it is a named pipe, not an ordinary file.");
    EXPECT_FALSE(pipe.Connected());
}

namespace {

// The file calls as Windows makes them without long paths turned on: a path of MAX_PATH
// characters or more fails unless it has the extended-length prefix. Wine takes any length.
bool TooLong(LPCWSTR name) {
    if (std::wcslen(name) < MAX_PATH || std::wcsncmp(name, L"\\\\?\\", 4) == 0) {
        return false;
    }
    ::SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return true;
}

class MaxPathCalls {
public:
    MaxPathCalls() : saved_(leveldata::PathSystemCalls()) {
        auto& calls = leveldata::PathSystemCalls();
        calls.createFile = [](LPCWSTR name, DWORD access, DWORD share,
                              LPSECURITY_ATTRIBUTES security, DWORD disposition, DWORD flags,
                              HANDLE model) {
            return TooLong(name)
                       ? INVALID_HANDLE_VALUE
                       : ::CreateFileW(name, access, share, security, disposition, flags, model);
        };
        calls.getFileAttributes = [](LPCWSTR name) {
            return TooLong(name) ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(name);
        };
        calls.replaceFile = [](LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags,
                               LPVOID exclude, LPVOID reserved) -> BOOL {
            return !TooLong(replaced) && !TooLong(replacement) && !TooLong(backup) &&
                   ::ReplaceFileW(replaced, replacement, backup, flags, exclude, reserved);
        };
        calls.moveFile = [](LPCWSTR from, LPCWSTR to, DWORD flags) -> BOOL {
            return !TooLong(from) && !TooLong(to) && ::MoveFileExW(from, to, flags);
        };
    }
    ~MaxPathCalls() { leveldata::PathSystemCalls() = saved_; }

private:
    leveldata::PathCalls saved_;
};

}  // namespace

// Paths past MAX_PATH (260 characters) are saved and read again: one of 252 characters,
// whose temporary file's path is 260, and one of over 300 in folders of 90 characters.
TEST(AtomicFileWindows, PathsLongerThanMaxPathAreSavedAndRead) {
    testsupport::TempDir dir;
    fs::path folder = dir.Path();
    for (int i = 0; i < 3; ++i) {
        folder /= std::wstring(90, wchar_t(L'a' + i));
        ASSERT_TRUE(::CreateDirectoryW((L"\\\\?\\" + folder.native()).c_str(), nullptr))
            << ::GetLastError();
    }
    const std::size_t room = 252 - dir.Path().native().size() - 1;
    const MaxPathCalls limited;
    for (const fs::path& path :
         {fs::path(dir.Path()) / std::wstring(room, L'n'), folder / L"castle.sgc"}) {
        SCOPED_TRACE(path.native().size());
        std::string error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(path, kOld.data(), kOld.size(), error)) << error;
        ASSERT_TRUE(leveldata::WriteFileAtomically(path, kFresh.data(), kFresh.size(), error))
            << error;
        EXPECT_TRUE(leveldata::ReadArchive(path, error)) << error;
    }
}

// The extended-length form is absolute and normal, as the system would make the path, and
// messages show it without its prefix.
TEST(ExtendedLength, PathsGetThePrefixInTheirNormalForm) {
    const fs::path here = fs::current_path();
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"C:\\levels\\castle.sgc", L"\\\\?\\C:\\levels\\castle.sgc"},
        {L"C:/levels/old/../castle.sgc", L"\\\\?\\C:\\levels\\castle.sgc"},
        {L"\\\\server\\share\\castle.sgc", L"\\\\?\\UNC\\server\\share\\castle.sgc"},
        {L"\\\\?\\C:\\levels\\..\\castle.sgc", L"\\\\?\\C:\\levels\\..\\castle.sgc"},
        {L"\\\\.\\COM1", L"\\\\.\\COM1"},
        {L"castle.sgc", L"\\\\?\\" + (here / L"castle.sgc").native()},
    };
    for (const auto& [path, extended] : cases) {
        EXPECT_EQ(leveldata::ExtendedLength(path).native(), extended) << fs::path(path).u8string();
    }
    const std::pair<std::wstring, std::wstring> plain[] = {
        {L"\\\\?\\C:\\levels\\castle.sgc", L"C:\\levels\\castle.sgc"},
        {L"\\\\?\\UNC\\server\\share\\castle.sgc", L"\\\\server\\share\\castle.sgc"},
        {L"\\\\?\\Volume{1}\\castle.sgc", L"\\\\?\\Volume{1}\\castle.sgc"},
        {L"C:\\levels\\castle.sgc", L"C:\\levels\\castle.sgc"},
    };
    for (const auto& [path, shown] : plain) {
        EXPECT_EQ(leveldata::PlainForm(path).native(), shown) << fs::path(path).u8string();
    }
}
