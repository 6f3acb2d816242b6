/*
 * Runs the level editor's main window: menu commands change the document, and mouse and keys on
 * the canvas paint cells or change level. A newly current level goes through ShowLevel, which
 * makes a picture of its size and starts the drawing chain of level picture, back buffer and
 * screen. Composing also records where the picture lies on the canvas, and the mouse handlers use
 * that placement to find the cell under the pointer. Painting changes the picture and the level
 * together, so a single cell needs no full redraw of the level. unsavedChanges follows the edits
 * and decides whether closing asks first.
 */
#include "editor/Hovedvindu.h"

#include <algorithm>
#include <utility>

#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>

#include "app/FileNames.h"
#include "editor/ArchiveFiles.h"
#include "editor/StatusLine.h"
#include "editor/TestLevel.h"
#include "editor/TilePictures.h"
#include "leveldata/Archive.h"
#include "leveldata/TileCode.h"
#include "resources/AppIcons.h"

namespace editor {
namespace {

using leveldata::TileCode;

const wxString kArchiveWildcard = "Level (*.sgc)|*.sgc";
const wxString kMessageCaption = "Vexmire leveleditor";

// The name is empty until an archive has been opened or saved, and the question then speaks of the
// new archive.
wxString SaveChangesQuestion(const wxString& fileName) {
    return "Save the changes to " + (fileName.empty() ? wxString("the new archive") : fileName) +
           " before closing?";
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(Hovedvindu, wxFrame)
    EVT_MENU(kNewArchiveId, Hovedvindu::OnNewArchive)
    EVT_MENU(kNewLevelId, Hovedvindu::OnNewLevel)
    EVT_MENU(kSaveId, Hovedvindu::OnSave)
    EVT_MENU(kOpenId, Hovedvindu::OnOpen)
    EVT_MENU(kExitId, Hovedvindu::OnExit)
    EVT_MENU(kNextId, Hovedvindu::OnNext)
    EVT_MENU(kPreviousId, Hovedvindu::OnPrevious)
    EVT_MENU(kTestLevelId, Hovedvindu::OnTestLevel)
    EVT_CLOSE(Hovedvindu::OnClose)
wxEND_EVENT_TABLE();
// clang-format on

Hovedvindu::Hovedvindu(const wxString& title, const wxPoint& position, const wxSize& size,
                       EditorServices services)
    : prompts(std::move(services.prompts)), launcher(std::move(services.launcher)) {
    // A frame that the system refuses (Windows without a display) gets nothing more; the
    // program then ends (main.cpp).
    if (!Create(nullptr, wxID_ANY, title, position, size)) {
        return;
    }
    SetIcons(resources::AppIconBundle(resources::AppIcon::Editor));
    fileMenu = new wxMenu;
    fileMenu->Append(kNewArchiveId, "&New archive", "");
    fileMenu->Append(kNewLevelId, "N&ew Level", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(kSaveId, "&Save", "");
    fileMenu->Append(kOpenId, "&Open", "");
    fileMenu->AppendSeparator();
    fileMenu->Append(kExitId, "&Exit", "");
    // These commands need an archive and stay grey until NewArchive or OpenFile has put one into
    // the document.
    fileMenu->Enable(kNewLevelId, false);
    fileMenu->Enable(kSaveId, false);
    editMenu = new wxMenu;
    editMenu->Append(kNextId, "&Next)", "");
    editMenu->Append(kPreviousId, "&Previous ", "");
    editMenu->Append(kTestLevelId, "&Test Level", "");
    editMenu->Enable(kNextId, false);
    editMenu->Enable(kPreviousId, false);
    editMenu->Enable(kTestLevelId, false);
    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, " &File");
    menuBar->Append(editMenu, " &Edit");
    SetMenuBar(menuBar);

    SetStatusBar(new StatusLine(this, 4, wxSTB_DEFAULT_STYLE, "status_line"));

    mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER);
    const wxSize startSize = FromDIP(wxSize(200, 200));
    toolPanel = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, startSize, wxSTATIC_BORDER);
    canvas = new wxWindow(mainPanel, wxID_ANY, wxDefaultPosition, startSize, wxSTATIC_BORDER);

    // A button's command event travels up to its parent, so one handler on the panel serves all
    // four tools.
    toolPanel->Bind(wxEVT_BUTTON, &Hovedvindu::OnToolButton, this);
    canvas->Bind(wxEVT_SIZE, &Hovedvindu::OnCanvasSize, this);
    canvas->Bind(wxEVT_PAINT, &Hovedvindu::OnCanvasPaint, this);
    canvas->Bind(wxEVT_MOTION, &Hovedvindu::OnCanvasMotion, this);
    canvas->Bind(wxEVT_LEFT_DOWN, &Hovedvindu::OnCanvasLeftDown, this);
    canvas->Bind(wxEVT_KEY_DOWN, &Hovedvindu::OnCanvasKeyDown, this);

    TilePictures pictures = PrepareTilePictures();

    const auto tile = [&pictures](TileCode code) -> const wxBitmap& {
        return pictures.tiles[leveldata::ToByte(code)];
    };
    // Each button's window id is the tile code it paints. OnToolButton takes the id over as the
    // current tool, so another id here would paint another tile.
    playerButton = new wxBitmapButton(toolPanel, leveldata::ToByte(TileCode::PlayerOneStart),
                                      ToolFace(tile(TileCode::PlayerOneStart)));
    enemyButton = new wxBitmapButton(toolPanel, leveldata::ToByte(TileCode::EnemyStart),
                                     ToolFace(tile(TileCode::EnemyStart)));
    wallButton = new wxBitmapButton(toolPanel, leveldata::ToByte(TileCode::Wall),
                                    ToolFace(tile(TileCode::Wall)));
    eraserButton = new wxBitmapButton(toolPanel, leveldata::ToByte(TileCode::Empty),
                                      ToolFace(pictures.eraser));
    // The palette does not show which tool is selected, so each button at least says what
    // it paints, and the player tool how it chooses between the two starts.
    playerButton->SetToolTip(
        "Player start: the first click places player 1, the next player 2; erase one to place "
        "it again");
    enemyButton->SetToolTip("Enemy");
    wallButton->SetToolTip("Wall");
    eraserButton->SetToolTip("Eraser");

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(toolPanel, 0, wxEXPAND, 0);
    // Proportion 1 gives the canvas all the width that the palette, with proportion 0, leaves
    // over. The start size therefore matters only until the first layout.
    mainSizer->Add(canvas, 1, wxEXPAND, 0);
    mainPanel->SetSizer(mainSizer);
    auto* toolSizer = new wxBoxSizer(wxVERTICAL);
    for (wxBitmapButton* button : {playerButton, enemyButton, wallButton, eraserButton}) {
        toolSizer->Add(button, 0, 0, 0);
    }
    toolPanel->SetSizer(toolSizer);

    // The bitmaps are moved out last, because the tile lambda reads them from pictures while the
    // buttons are made. MakeLevelTiles then works from the member, which has to be filled first.
    tileBitmaps = std::move(pictures.tiles);
    levelTiles = MakeLevelTiles(tileBitmaps);
}

Hovedvindu::~Hovedvindu() = default;

void Hovedvindu::OnNewArchive(wxCommandEvent&) {
    NewArchive();
}

void Hovedvindu::OnNewLevel(wxCommandEvent&) {
    NewLevel();
}

void Hovedvindu::OnSave(wxCommandEvent&) {
    Save();
}

void Hovedvindu::OnOpen(wxCommandEvent&) {
    Open();
}

void Hovedvindu::OnExit(wxCommandEvent&) {
    Close(true);
}

void Hovedvindu::OnNext(wxCommandEvent&) {
    NextLevel();
}

void Hovedvindu::OnPrevious(wxCommandEvent&) {
    PreviousLevel();
}

void Hovedvindu::OnTestLevel(wxCommandEvent&) {
    TestLevel();
}

void Hovedvindu::OnClose(wxCloseEvent& event) {
    // Exit closes by force and asks nothing; the close box and the window manager's close
    // can be refused, and are while the user may still want the work.
    if (event.CanVeto() && unsavedChanges) {
        switch (prompts->AskSaveChanges(this, SaveChangesQuestion(fileName), kMessageCaption)) {
            case SaveChoice::Save:
                // Save also returns false when the user cancels its file dialog. The close is then
                // refused, so the window and the unsaved work stay.
                if (!Save()) {
                    event.Veto();
                    return;
                }
                break;
            case SaveChoice::DontSave:
                break;
            case SaveChoice::Cancel:
                event.Veto();
                return;
        }
    }
    // The default handling destroys the window.
    event.Skip();
}

void Hovedvindu::NewArchive() {
    if (document.HasArchive() &&
        !prompts->AskYesNo(canvas, L"Er du sikker på at du vil lage et nytt arkiv?",
                           "Nytt arkiv")) {
        return;
    }
    // The old archive is only replaced once the new one has its first level.
    std::optional<leveldata::Level> level = AskNewLevel();
    if (!level) {
        return;
    }
    leveldata::LevelArchive archive;
    archive.push_back(std::move(*level));
    document.Replace(std::move(archive));
    fileMenu->Enable(kNewLevelId, true);
    fileMenu->Enable(kSaveId, true);
    // The new archive has exactly one level, which is both first and last, so there is nowhere to
    // move.
    editMenu->Enable(kNextId, false);
    editMenu->Enable(kPreviousId, false);
    editMenu->Enable(kTestLevelId, true);
    unsavedChanges = true;
    ShowLevel();
}

bool Hovedvindu::NewLevel() {
    if (!document.HasArchive()) {
        return false;
    }
    std::optional<leveldata::Level> level = AskNewLevel();
    if (!level) {
        return false;
    }
    document.Append(std::move(*level));
    // The appended level is now current and last: Next turns grey and Previous becomes available.
    UpdateLevelCommands();
    editMenu->Enable(kTestLevelId, true);
    unsavedChanges = true;
    ShowLevel();
    return true;
}

std::optional<leveldata::Level> Hovedvindu::AskNewLevel() {
    // A side the dialog would not offer makes no level either: the editor never makes a
    // level that it could not open again.
    const auto makesLevel = [](long side) { return side >= 1 && side <= kMaxLevelSide; };
    const long width =
        prompts->AskNumber(this, "Level bredde.", "Skriv her", "Level setup", 15, 0, kMaxLevelSide);
    if (!makesLevel(width)) {
        return std::nullopt;
    }
    const long height =
        prompts->AskNumber(this, L"Level høyde.", "Skriv her", "Level setup", 15, 0, kMaxLevelSide);
    if (!makesLevel(height)) {
        return std::nullopt;
    }
    return leveldata::MakeLevel(static_cast<std::int32_t>(width),
                                static_cast<std::int32_t>(height));
}

void Hovedvindu::NextLevel() {
    // At the end of the list nothing has moved, so the picture, title and menu items still fit.
    if (!document.Next()) {
        return;
    }
    ShowLevel();
    UpdateLevelCommands();
}

void Hovedvindu::PreviousLevel() {
    if (!document.Previous()) {
        return;
    }
    ShowLevel();
    UpdateLevelCommands();
}

void Hovedvindu::OnCanvasKeyDown(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key != WXK_F7 && key != WXK_F8) {
        // Other keys go on, so that Alt and a letter still open the menus.
        event.Skip();
        return;
    }
    // F7 and F8 are used up here even without an archive or at either end of the list, since the
    // event is not skipped.
    if (!document.HasArchive()) {
        return;
    }
    if (key == WXK_F7 && !document.IsFirst()) {
        PreviousLevel();
    } else if (key == WXK_F8 && !document.IsLast()) {
        NextLevel();
    }
}

// Needs a current level, which is dereferenced unchecked: callers change the document first and
// call this afterwards.
void Hovedvindu::ShowLevel() {
    const leveldata::Level& level = *document.CurrentLevel();
    const wxSize size = LevelImageSize(level.width, level.height);
    // The former picture is destroyed and one of the new level's size takes its place. The view
    // keeps a pointer to the picture and the cell counts, so it must be told of both before
    // RenderLevelImage composes from them.
    levelImage.emplace(size.x, size.y);
    levelView.SetPicture(&*levelImage, level.width, level.height);
    SetTitle(WindowTitle(document.CurrentIndex(), fileName));
    SetStatusText(SizeStatus(level), 0);
    SetStatusText(LevelStatus(document.CurrentIndex()), 1);
    RenderLevelImage();
    // F7 and F8 work at once, however the level came: a closed dialog gives the keyboard
    // back to the control that had it, the first tool button at the start.
    canvas->SetFocus();
}

void Hovedvindu::UpdateLevelCommands() {
    editMenu->Enable(kNextId, !document.IsLast());
    editMenu->Enable(kPreviousId, !document.IsFirst());
}

// True only when the file has been written. No archive, a cancelled dialog and a failed write all
// give false, and OnClose relies on that to keep the window open.
bool Hovedvindu::Save() {
    if (!document.HasArchive()) {
        return false;
    }
    // Offered where the archive came from, so that Save replaces the file that was opened.
    const std::optional<wxString> path = prompts->ChooseFile(
        this, "Lagre fil", fileFolder, fileName.empty() ? "Level1.sgc" : fileName, kArchiveWildcard,
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (!path) {
        return false;
    }
    // The name and title change only once the file holds the archive.
    std::string error;
    if (!leveldata::WriteArchive(app::ToPath(*path), *document.Levels(), error)) {
        prompts->ShowError(this, app::ErrorText(error), kMessageCaption);
        return false;
    }
    const wxFileName saved(*path);
    fileName = saved.GetFullName();
    fileFolder = saved.GetPath();
    unsavedChanges = false;
    SetTitle(WindowTitle(document.CurrentIndex(), fileName));
    return true;
}

void Hovedvindu::Open() {
    const std::optional<wxString> path =
        prompts->ChooseFile(this, "Hent fil", "", "", kArchiveWildcard, wxFD_OPEN);
    if (!path) {
        return;
    }
    OpenFile(app::ToPath(*path));
}

// Serves the Open command as well as a path given from outside the window. The archive is read and
// checked in full before any member changes.
void Hovedvindu::OpenFile(const std::filesystem::path& path) {
    // A file that cannot be used leaves the open document exactly as it was.
    std::string error;
    std::optional<leveldata::LevelArchive> archive = ReadArchiveForEditing(path, error);
    if (!archive) {
        prompts->ShowError(this, app::ErrorText(error), kMessageCaption);
        return;
    }
    // The name is set before ShowLevel, which puts it into the title.
    fileName = app::ToText(path.filename());
    // A name from the command line may be relative to the working folder.
    std::error_code absoluteError;
    const std::filesystem::path absolute = std::filesystem::absolute(path, absoluteError);
    // Save offers this folder. A bare "castle.sgc" has no parent folder of its own, so it is taken
    // from the absolute path; if that cannot be formed, the folder stays empty.
    fileFolder = absoluteError ? wxString() : app::ToText(absolute.parent_path());
    unsavedChanges = false;
    document.Replace(std::move(*archive));
    fileMenu->Enable(kNewLevelId, true);
    fileMenu->Enable(kSaveId, true);
    UpdateLevelCommands();
    editMenu->Enable(kTestLevelId, true);
    ShowLevel();
}

void Hovedvindu::TestLevel() {
    if (!document.CurrentLevel()) {
        return;
    }
    std::string error;
    // The game gets the levels as they are in memory, unsaved edits included. Testing does not
    // count as saving: unsavedChanges and the file name stay as they are.
    if (!StartTestGame(*document.Levels(), document.CurrentIndex(), *launcher, error)) {
        prompts->ShowError(this, app::ErrorText(error), kMessageCaption);
    }
}

void Hovedvindu::OnToolButton(wxCommandEvent& event) {
    currentTool = event.GetId();
}

void Hovedvindu::RenderLevelImage() {
    const leveldata::Level* level = document.CurrentLevel();
    if (!levelImage || !level) {
        return;
    }
    // The qualifier is needed: inside the class the plain name finds the member function, which
    // hides the free one and takes no arguments. The same holds for the two back buffer functions
    // below.
    editor::RenderLevelImage(*levelImage, *level, levelTiles);
    ComposeBackBuffer();
    PresentBackBuffer();
}

void Hovedvindu::ComposeBackBuffer() {
    const leveldata::Level* level = document.CurrentLevel();
    if (!levelImage || !level || !BackBuffer()) {
        return;
    }
    // The placement is kept because OnCanvasMotion turns mouse positions into cells with it. After
    // a change of canvas size or level it is out of date until the next compose.
    placement = editor::ComposeBackBuffer(levelView);
}

void Hovedvindu::PresentBackBuffer() {
    if (!BackBuffer()) {
        return;
    }
    // Draws at once, outside a paint event, so an edit shows without waiting for the system to ask
    // for a repaint.
    wxClientDC dc(canvas);
    editor::PresentBackBuffer(levelView, dc, false);
}

void Hovedvindu::OnCanvasSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize size = canvas->GetClientSize();
    // A canvas without pixels has nothing to draw into.
    if (size.x < 1 || size.y < 1) {
        levelView.SetCanvasSize(0, 0);
        // The old rectangle belongs to a canvas size that is gone, so it must not be used to find
        // cells any more.
        placement = ImagePlacement();
        return;
    }
    levelView.SetCanvasSize(size.x, size.y);
    if (levelImage) {
        ComposeBackBuffer();
        PresentBackBuffer();
    }
}

void Hovedvindu::OnCanvasPaint(wxPaintEvent&) {
    // The paint DC is made before any branch because a paint handler must create one even if it
    // draws nothing; on Windows the area would otherwise stay invalid and paint events would keep
    // coming.
    wxPaintDC dc(canvas);
    if (levelImage) {
        ComposeBackBuffer();
        if (BackBuffer()) {
            editor::PresentBackBuffer(levelView, dc, true);
        }
        return;
    }
    // Before the first archive there is no picture, and the canvas shows just an empty rectangle.
    const wxSize size = canvas->GetClientSize();
    dc.Clear();
    dc.DrawRectangle(0, 0, size.x, size.y);
}

void Hovedvindu::OnCanvasMotion(wxMouseEvent& event) {
    const leveldata::Level* level = document.CurrentLevel();
    const std::optional<CellPosition> cell =
        level ? HoveredCell(placement, level->width, level->height, event.GetX(), event.GetY())
              : std::nullopt;
    if (!cell) {
        // Leaving the cells clears the hover and redraws once. Further moves outside find kNoCell
        // already set and return without drawing.
        if (hoverColumn == kNoCell) {
            return;
        }
        hoverColumn = kNoCell;
        hoverRow = kNoCell;
        RenderLevelImage();
        return;
    }
    // Movement inside one cell does nothing, so a drag paints a cell when the pointer enters it
    // and not on each motion event.
    if (cell->column == hoverColumn && cell->row == hoverRow) {
        return;
    }
    hoverColumn = cell->column;
    hoverRow = cell->row;
    if (event.LeftIsDown()) {
        PaintHoveredCell();
    }
}

void Hovedvindu::OnCanvasLeftDown(wxMouseEvent& event) {
    // Skipping lets the default handling of the click run too, which may give the canvas the
    // keyboard focus.
    event.Skip();
    // The click's own position is not read: the cell is the one the last motion event recorded.
    PaintHoveredCell();
}

void Hovedvindu::PaintHoveredCell() {
    leveldata::Level* level = document.CurrentLevel();
    // Past this check currentTool is a chosen tile code, which the index into levelTiles below
    // depends on.
    if (hoverColumn == kNoCell || hoverRow == kNoCell || currentTool == kNoTool || !levelImage ||
        !level) {
        return;
    }
    const auto count = [level](TileCode code) {
        return std::count(level->cells.begin(), level->cells.end(), leveldata::ToByte(code));
    };
    const auto playerOnes = count(TileCode::PlayerOneStart);
    const auto playerTwos = count(TileCode::PlayerTwoStart);
    const int playerOne = leveldata::ToByte(TileCode::PlayerOneStart);
    const int playerTwo = leveldata::ToByte(TileCode::PlayerTwoStart);
    // The player tool places player one's start first, then player two's, then nothing.
    if (playerOnes == 1 && currentTool == playerOne) {
        currentTool = playerTwo;
    }
    if (playerOnes >= 1 && playerTwos >= 1 && currentTool == playerTwo) {
        return;
    }
    // The hover position survives a change of level. After hovering column 40 of a 50-wide level,
    // F8 to a 15-wide one and a click without moving would reach outside the cells.
    if (hoverColumn < level->width && hoverRow < level->height) {
        PaintCell(*levelImage, hoverColumn, hoverRow,
                  levelTiles[static_cast<std::size_t>(currentTool)]);
        std::uint8_t& cell = level->At(hoverColumn, hoverRow);
        const auto code = static_cast<std::uint8_t>(currentTool);
        // Compared before the cell is overwritten: painting a wall over a wall leaves the document
        // unchanged and does not mark it, while an earlier mark stays.
        unsavedChanges = unsavedChanges || cell != code;
        cell = code;
    }
    ComposeBackBuffer();
    PresentBackBuffer();
}

}  // namespace editor
