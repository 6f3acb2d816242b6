/*
 * Keeps a read handle on the file open from construction to destruction; a failed open is what
 * Made reports as false.
 */
#include <windows.h>

#include "tests/game/UnreadableFile.h"

namespace gametest {

struct UnreadableFile::State {
    HANDLE held = INVALID_HANDLE_VALUE;
};

UnreadableFile::UnreadableFile(const std::filesystem::path& path)
    : state_(std::make_unique<State>()) {
    // Without FILE_SHARE_READ, later opens for reading fail with a sharing violation.
    state_->held = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

UnreadableFile::~UnreadableFile() {
    if (state_->held != INVALID_HANDLE_VALUE) {
        ::CloseHandle(state_->held);
    }
}

bool UnreadableFile::Made() const {
    return state_->held != INVALID_HANDLE_VALUE;
}

}  // namespace gametest
