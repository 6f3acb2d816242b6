#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What tests need of the system beyond ordinary files, one file per platform. Where a
// system cannot have a facility, the function says so and the test leaves that case out.
namespace testsupport {

enum class SpecialFile { NamedPipe, Folder, Device };

// Makes a special file of the kind at path. False when it cannot be made: named pipes and
// devices have no place among ordinary file names on Windows, and a device needs root on
// POSIX.
bool MakeSpecialFile(SpecialFile kind, const std::filesystem::path& path);

// What kind of special file path is now, without following a link; nothing for anything
// else (an ordinary file, or nothing there).
std::optional<SpecialFile> SpecialFileAt(const std::filesystem::path& path);

// A name in folder, ending in `suffix`, that opens a device reading without end: a link to
// /dev/zero on POSIX, the reserved name NUL on Windows ("nul.sgc" is NUL there).
std::filesystem::path EndlessDevice(const std::filesystem::path& folder, const std::string& suffix);

// Takes the right to run the file away; false where files carry no such right (Windows).
bool MakeUnrunnable(const std::filesystem::path& path);

// Sets an environment variable of this process.
void SetEnvironment(const std::string& name, const std::filesystem::path& value);

}  // namespace testsupport
