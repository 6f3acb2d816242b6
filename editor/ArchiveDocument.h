#pragma once

#include <optional>
#include <string>

#include <wx/string.h>

#include "leveldata/Level.h"

namespace editor {

// The archive being edited and its current level. There is no archive until the first
// New archive or Open; from then on a level is always current.
class ArchiveDocument {
public:
    bool HasArchive() const { return levels.has_value(); }
    int LevelCount() const;
    // 1-based position of the current level; 0 while there is no archive.
    int CurrentIndex() const { return currentIndex; }
    bool IsFirst() const { return currentIndex == 1; }
    bool IsLast() const { return currentIndex == LevelCount(); }

    // The level shown and edited, or nullptr while there is no archive.
    leveldata::Level* CurrentLevel();
    const leveldata::Level* CurrentLevel() const;
    const leveldata::LevelArchive* Levels() const { return levels ? &*levels : nullptr; }

    // Replaces the whole document by archive, which holds at least one level, and makes
    // its first level current.
    void Replace(leveldata::LevelArchive archive);
    // Appends a level after the last one and makes it current. Needs an archive.
    void Append(leveldata::Level level);
    // Move the current level by one; false (nothing changes) at the end of the list.
    bool Next();
    bool Previous();

private:
    std::optional<leveldata::LevelArchive> levels;
    int currentIndex = 0;
};

// "Vexmire leveleditor - Level 3", followed by " [castle.sgc]" once a file name is known.
wxString WindowTitle(int currentIndex, const wxString& fileName);
// "Størrelse: 15x15"
wxString SizeStatus(const leveldata::Level& level);
// "Level: 2"
wxString LevelStatus(int currentIndex);

}  // namespace editor
