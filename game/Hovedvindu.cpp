#include "game/Hovedvindu.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include <cstdlib>
#include <vector>

#include "resources/AppIcons.h"
#include "view/BackBufferFont.h"
#include "view/MenuBarKey.h"

namespace game {

// clang-format off
wxBEGIN_EVENT_TABLE(Hovedvindu, wxFrame)
    EVT_MENU(kLoadGameId, Hovedvindu::OnLoadGame)
    EVT_MENU(kExitId, Hovedvindu::OnExit)
    EVT_MENU(kAboutId, Hovedvindu::OnAbout)
    EVT_MENU(kHighscoreId, Hovedvindu::OnHighscore)
    EVT_TIMER(kTimerId, Hovedvindu::OnTimer)
wxEND_EVENT_TABLE();
// clang-format on

namespace {

// The least size of a HUD label, in device-independent pixels.
const wxSize kLeastHudLabelSize(100, 20);

// A label keeps its size whatever its text, so it is made wide enough, in its own font, for
// the widest text it shows, with room for two spaces before the next label; never smaller
// than kLeastHudLabelSize.
wxSize HudLabelSize(const wxWindow& label, const HudLabelText& texts) {
    std::vector<wxString> shown{texts.initial};
    for (const char* number : kWidestHudNumbers) {
        shown.push_back(wxString(texts.prefix) + number);
    }
    const int gap = label.GetTextExtent("  ").x;
    wxSize size = label.FromDIP(kLeastHudLabelSize);
    for (const wxString& text : shown) {
        const wxSize extent = label.GetTextExtent(text);
        size.IncTo(wxSize(extent.x + gap, extent.y));
    }
    return size;
}

}  // namespace

Hovedvindu::Hovedvindu(const wxString& title, const wxPoint& pos, const wxSize& size,
                       const std::filesystem::path& archivePath, std::int32_t levelNumber,
                       GameServices services)
    : services(std::move(services)), timer(this, kTimerId) {
    // A frame that the system refuses (Windows without a display) gets nothing more; the
    // program then ends (main.cpp).
    if (!Create(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE)) {
        return;
    }
    loadTime = this->services.localTime();
    SetIcons(resources::AppIconBundle(resources::AppIcon::Game));

    auto* start = new wxMenu;
    start->Append(kLoadGameId, "&Load Game", "");
    start->AppendSeparator();
    start->Append(kExitId, "&Exit", "");
    auto* help = new wxMenu;
    help->Append(kAboutId, "&About", "");
    auto* control = new wxMenu;
    control->Append(kHighscoreId, "&Highscore", "");
    auto* menuBar = new wxMenuBar;
    menuBar->Append(start, "&Start");
    menuBar->Append(help, "&Help");
    menuBar->Append(control, "&Control");
    SetMenuBar(menuBar);

    mainPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER);
    const wxSize startSize = FromDIP(wxSize(200, 200));
    hudPanel = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, startSize, wxSTATIC_BORDER);
    canvas = new wxWindow(mainPanel, wxID_ANY, wxDefaultPosition, startSize, wxSTATIC_BORDER);

    messageFont = view::BackBufferFont(*canvas);

    canvas->Bind(wxEVT_PAINT, &Hovedvindu::OnCanvasPaint, this);
    canvas->Bind(wxEVT_KEY_DOWN, &Hovedvindu::OnCanvasKeyDown, this);
    canvas->Bind(wxEVT_SIZE, &Hovedvindu::OnCanvasSize, this);
    Bind(wxEVT_DPI_CHANGED, &Hovedvindu::OnDpiChanged, this);
    Bind(wxEVT_CHAR_HOOK, &Hovedvindu::OnCharHook, this);

    for (std::size_t i = 0; i < hudLabels.size(); ++i) {
        hudLabels[i] =
            new wxStaticText(hudPanel, wxID_ANY, kHudLabels[i].initial, wxDefaultPosition,
                             FromDIP(kLeastHudLabelSize), wxST_NO_AUTORESIZE);
        hudLabels[i]->SetInitialSize(HudLabelSize(*hudLabels[i], kHudLabels[i]));
    }

    const int border = FromDIP(5);
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(canvas, 1, wxEXPAND | wxALL, border);
    mainSizer->Add(hudPanel, 0, wxEXPAND | wxALL, border);
    mainPanel->SetSizer(mainSizer);
    auto* hudSizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxStaticText* label : hudLabels) {
        hudSizer->Add(label, 0, wxTOP, border);
    }
    hudPanel->SetSizer(hudSizer);
    mainPanel->SetAutoLayout(true);
    hudPanel->SetAutoLayout(true);

    std::srand(static_cast<unsigned>(wxGetLocalTimeMillis().GetLo()));

    pictures = GamePictures::Load();
    pictures.FillSlots(scene, boardPicture);

    SetState(GameState::Welcome);
    timer.Start(20);
    // The player keys are read from the canvas, so it starts with the keyboard focus.
    canvas->SetFocus();

    if (!archivePath.empty()) {
        StartArchiveGame(archivePath, levelNumber);
    }
}

Hovedvindu::~Hovedvindu() {
    state = GameState::Welcome;
    timer.Stop();
    // The board goes before the players it refers to.
    board.reset();
    playerOne.reset();
    playerTwo.reset();
}

wxString Hovedvindu::HudText(int index) const {
    return hudLabels.at(static_cast<std::size_t>(index))->GetLabel();
}

const wxStaticText& Hovedvindu::HudLabel(int index) const {
    return *hudLabels.at(static_cast<std::size_t>(index));
}

wxString Hovedvindu::MessageScreenText() const {
    return wxString::FromUTF8(MessageText(state, recordMode, recordBeaten));
}

void Hovedvindu::OnCanvasPaint(wxPaintEvent&) {
    wxPaintDC dc(canvas);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // Inside a paint the copy goes through the paint context: GTK puts the paint's own
    // buffer on screen afterwards, over anything drawn through another context.
    if (ComposeView()) {
        PresentBackBuffer(dc, true);
    }
}

void Hovedvindu::OnDpiChanged(wxDPIChangedEvent& event) {
    // wx scales the labels' least sizes by the DPI ratio, but their fonts' text does not
    // grow exactly by it; the children have their new fonts by the time the frame hears.
    event.Skip();
    for (std::size_t i = 0; i < hudLabels.size(); ++i) {
        hudLabels[i]->SetInitialSize(HudLabelSize(*hudLabels[i], kHudLabels[i]));
    }
    messageFont = view::BackBufferFont(*canvas);
}

void Hovedvindu::OnCanvasSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize size = canvas->GetClientSize();
    boardView.SetCanvasSize(size.GetWidth(), size.GetHeight());
    UpdateView();
}

void Hovedvindu::OnCanvasKeyDown(wxKeyEvent& event) {
    // Outside a game the keys mean nothing to it. F10, Alt and the keys pressed with it
    // belong to the menus and the window (Alt+F4 closes it on Windows) on every desktop.
    // All these go on to the window's usual handling; the players get every other key.
    const int key = event.GetKeyCode();
    if (state != GameState::Running || !board || key == WXK_F10 || key == WXK_ALT ||
        event.AltDown()) {
        event.Skip();
        return;
    }
    // Letters arrive as upper-case key codes; setting 0x20 makes them lower case and keeps
    // space and minus as they are.
    const char c = static_cast<char>((key & 0xFF) | 0x20);
    Helt* one = board->PlayerOne();
    if (one != nullptr && one->lives > 0 && one->HandleKey(c)) {
        return;
    }
    Helt* two = board->PlayerTwo();
    if (board->PlayerCount() == 2 && two != nullptr && two->lives > 0) {
        two->HandleKey(c);
    }
}

void Hovedvindu::OnCharHook(wxKeyEvent& event) {
    view::OpenMenuBarOnF10(*this, event);
}

void Hovedvindu::OnExit(wxCommandEvent&) {
    Close(true);
}

void Hovedvindu::OnAbout(wxCommandEvent&) {
    services.showMessage(wxString::FromUTF8(AboutText()), "About Vexmire",
                         wxOK | wxICON_INFORMATION, this);
}

void Hovedvindu::SetState(GameState next) {
    state = next;
    GetMenuBar()->Enable(kHighscoreId, state == GameState::Won || state == GameState::GameOver);
}

void Hovedvindu::ShowError(const wxString& text) {
    services.showMessage(text, "Vexmire", wxOK | wxICON_ERROR, this);
}

}  // namespace game
