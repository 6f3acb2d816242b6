/*
 * Draws level contents from a Run, so a seed gives the same cells again only while the order of
 * the draws stays the same, and turns whole archives into bytes or compares them.
 */
#include "tests/soak/ScratchFiles.h"

#include "tests/support/LittleEndian.h"

namespace soak {

using testsupport::AppendInt32;

leveldata::Level RandomLevel(Run& run, int width, int height, int wallPercent, int enemies,
                             const std::vector<std::uint8_t>& starts) {
    leveldata::Level level = leveldata::MakeLevel(width, height);
    for (std::uint8_t& cell : level.cells) {
        cell = run.Percent(wallPercent) ? 1 : 0;
    }
    const auto put = [&](std::uint8_t code) {
        // Later codes replace earlier ones, so fewer than the requested enemies may remain. Width
        // and height must be at least 1 here.
        level.At(run.Int(0, width - 1), run.Int(0, height - 1)) = code;
    };
    for (int i = 0; i < enemies; ++i) {
        put(3);
    }
    for (std::uint8_t start : starts) {
        put(start);
    }
    return level;
}

std::vector<std::uint8_t> ArchiveBytes(const leveldata::LevelArchive& archive) {
    std::vector<std::uint8_t> bytes;
    // The level count comes first, then width, height and cells per level: one 2 x 3 level with 6
    // cells takes 4 + 4 + 4 + 6 = 18 bytes.
    AppendInt32(bytes, static_cast<std::int32_t>(archive.size()));
    for (const leveldata::Level& level : archive) {
        AppendInt32(bytes, level.width);
        AppendInt32(bytes, level.height);
        bytes.insert(bytes.end(), level.cells.begin(), level.cells.end());
    }
    return bytes;
}

bool SameLevels(const leveldata::LevelArchive& a, const leveldata::LevelArchive& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].width != b[i].width || a[i].height != b[i].height || a[i].cells != b[i].cells) {
            return false;
        }
    }
    return true;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace soak
