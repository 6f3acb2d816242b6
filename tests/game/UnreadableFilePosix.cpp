#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/game/UnreadableFile.h"

namespace gametest {

struct UnreadableFile::State {
    bool made = false;
    bool actingAsAnother = false;
};

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

UnreadableFile::UnreadableFile(const std::filesystem::path& path)
    : state_(std::make_unique<State>()) {
    if (::chmod(path.c_str(), 0200) != 0) {
        return;
    }
    if (::geteuid() == 0) {
        // The file and its folder become the other user's, so that the user may replace
        // the file but not read it, as its owner could.
        const std::string folder = path.parent_path().empty() ? "." : path.parent_path().string();
        if (::chown(path.c_str(), kNobody, kNobody) != 0 || ::chmod(folder.c_str(), 0777) != 0 ||
            ::seteuid(kNobody) != 0) {
            return;
        }
        state_->actingAsAnother = true;
    }
    state_->made = true;
}

UnreadableFile::~UnreadableFile() {
    if (state_->actingAsAnother) {
        if (::seteuid(0) != 0) {
            std::abort();  // the tests that follow would run as the other user
        }
    }
}

bool UnreadableFile::Made() const {
    return state_->made;
}

}  // namespace gametest
