#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "editor/ArchiveDocument.h"
#include "editor/GameLauncher.h"
#include "editor/LevelRendering.h"
#include "editor/UserPrompts.h"

namespace editor {

// Menu command ids.
enum MenuId {
    kNewArchiveId = 100,
    kNewLevelId = 101,
    kSaveId = 102,
    kOpenId = 103,
    kExitId = 104,
    kNextId = 105,
    kPreviousId = 106,
    kTestLevelId = 107,
};

// currentTool before any tool button was clicked.
constexpr int kNoTool = -1;
// hoverColumn and hoverRow while the mouse is not over the level.
constexpr int kNoCell = -2;

// What the window asks the user through and how it starts the game.
struct EditorServices {
    std::unique_ptr<UserPrompts> prompts;
    std::unique_ptr<GameLauncher> launcher;
};

// The editor's main window. It holds the whole editor state: the archive document, the
// selected tool, the level picture and the back buffer through which the canvas is drawn.
class Hovedvindu : public wxFrame {
public:
    Hovedvindu(const wxString& title, const wxPoint& position, const wxSize& size,
               EditorServices services);
    ~Hovedvindu() override;

    // Whether the system made the frame; a window it refused holds nothing.
    bool IsMade() const { return GetHandle() != nullptr; }

    // The commands, as the menus and keys give them.
    void NewArchive();
    bool NewLevel();
    void NextLevel();
    void PreviousLevel();
    // True once the file holds the archive; false when cancelled or refused (with a message).
    bool Save();
    void Open();
    // Opens the archive file as Open does once the file is chosen: a file that cannot be
    // used is named in a message and leaves the open document as it was.
    void OpenFile(const std::filesystem::path& path);
    void TestLevel();

    // Read access for the status shown and for tests.
    const ArchiveDocument& Document() const { return document; }
    const wxString& FileName() const { return fileName; }
    // Whether the document holds work that no Save or Open has matched with a file.
    bool HasUnsavedChanges() const { return unsavedChanges; }
    int CurrentTool() const { return currentTool; }
    CellPosition Hover() const { return CellPosition{hoverColumn, hoverRow}; }
    const ImagePlacement& Placement() const { return placement; }
    const view::RgbPicture* LevelImage() const { return levelImage ? &*levelImage : nullptr; }
    const wxBitmap* BackBuffer() const {
        return levelView.BackBuffer().IsOk() ? &levelView.BackBuffer() : nullptr;
    }
    wxWindow* Canvas() const { return canvas; }
    const TileBitmaps& Tiles() const { return tileBitmaps; }

private:
    void OnNewArchive(wxCommandEvent& event);
    void OnNewLevel(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNext(wxCommandEvent& event);
    void OnPrevious(wxCommandEvent& event);
    void OnTestLevel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    void OnToolButton(wxCommandEvent& event);
    void OnCanvasSize(wxSizeEvent& event);
    void OnCanvasPaint(wxPaintEvent& event);
    void OnCanvasMotion(wxMouseEvent& event);
    void OnCanvasLeftDown(wxMouseEvent& event);
    void OnCanvasKeyDown(wxKeyEvent& event);

    // Asks for the size of a new level; nothing when the user cancels or enters 0.
    std::optional<leveldata::Level> AskNewLevel();
    // Makes the document's current level the one shown: new level picture, title, status
    // bar and drawing.
    void ShowLevel();
    void UpdateLevelCommands();
    void RenderLevelImage();
    void ComposeBackBuffer();
    void PresentBackBuffer();
    void PaintHoveredCell();

    std::unique_ptr<UserPrompts> prompts;
    std::unique_ptr<GameLauncher> launcher;

    wxWindow* canvas = nullptr;
    wxPanel* mainPanel = nullptr;
    wxPanel* toolPanel = nullptr;
    wxBitmapButton* playerButton = nullptr;
    wxBitmapButton* enemyButton = nullptr;
    wxBitmapButton* wallButton = nullptr;
    wxBitmapButton* eraserButton = nullptr;
    wxMenu* fileMenu = nullptr;
    wxMenu* editMenu = nullptr;

    std::optional<view::RgbPicture> levelImage;
    // Holds the back buffer and shows the level picture in it.
    view::ScaledView levelView{view::kWhite};
    TileBitmaps tileBitmaps;
    LevelTiles levelTiles;

    ArchiveDocument document;
    wxString fileName;
    // The folder of the archive last opened or saved, where Save offers fileName; empty
    // until then (the working folder).
    wxString fileFolder;
    bool unsavedChanges = false;
    int currentTool = kNoTool;
    ImagePlacement placement;
    int hoverColumn = kNoCell;
    int hoverRow = kNoCell;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace editor
