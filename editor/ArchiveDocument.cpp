/*
 * Keeps a list of levels and a 1-based position in it, where 0 stands for no current level.
 * Replace and Append set the position, Next and Previous move it between 1 and the level count,
 * and the text functions format it for display.
 */
#include "editor/ArchiveDocument.h"

#include <utility>

namespace editor {

int ArchiveDocument::LevelCount() const {
    return levels ? static_cast<int>(levels->size()) : 0;
}

leveldata::Level* ArchiveDocument::CurrentLevel() {
    // Position 0 must stop here, since 0 - 1 cast to size_t would index far past the end.
    if (!levels || currentIndex < 1) {
        return nullptr;
    }
    return &(*levels)[static_cast<std::size_t>(currentIndex - 1)];
}

const leveldata::Level* ArchiveDocument::CurrentLevel() const {
    if (!levels || currentIndex < 1) {
        return nullptr;
    }
    return &(*levels)[static_cast<std::size_t>(currentIndex - 1)];
}

void ArchiveDocument::Replace(leveldata::LevelArchive archive) {
    levels = std::move(archive);
    // An empty archive gets position 0, so CurrentLevel returns nullptr for it.
    currentIndex = levels->empty() ? 0 : 1;
}

void ArchiveDocument::Append(leveldata::Level level) {
    levels->push_back(std::move(level));
    currentIndex = LevelCount();
}

bool ArchiveDocument::Next() {
    // Without an archive both sides are 0, so this returns false then too.
    if (currentIndex >= LevelCount()) {
        return false;
    }
    ++currentIndex;
    return true;
}

bool ArchiveDocument::Previous() {
    if (currentIndex <= 1) {
        return false;
    }
    --currentIndex;
    return true;
}

wxString WindowTitle(int currentIndex, const wxString& fileName) {
    wxString title = wxString::Format("Vexmire leveleditor - Level %d", currentIndex);
    if (!fileName.empty()) {
        title += " [" + fileName + "]";
    }
    return title;
}

wxString SizeStatus(const leveldata::Level& level) {
    return wxString(L"Størrelse: ") + wxString::Format("%dx%d", level.width, level.height);
}

wxString LevelStatus(int currentIndex) {
    return wxString::Format("Level: %d", currentIndex);
}

}  // namespace editor
