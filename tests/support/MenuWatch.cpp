/*
 * Follows a frame's menu open and close events in a set, and drives one menu through opening and
 * closing with simulated keys. The two handlers keep the set, and IsOpen looks a menu up in it. A
 * timer in Opens polls IsOpen to move a small state machine forward, and the step it has reached
 * when the wait ends decides the result.
 */
#include "tests/support/MenuWatch.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "tests/support/WxTestSupport.h"

namespace testsupport {

MenuWatch::MenuWatch(wxFrame& watched) : frame(watched) {
    frame.Bind(wxEVT_MENU_OPEN, &MenuWatch::OnMenuOpen, this);
    frame.Bind(wxEVT_MENU_CLOSE, &MenuWatch::OnMenuClose, this);
}

MenuWatch::~MenuWatch() {
    frame.Unbind(wxEVT_MENU_OPEN, &MenuWatch::OnMenuOpen, this);
    frame.Unbind(wxEVT_MENU_CLOSE, &MenuWatch::OnMenuClose, this);
}

void MenuWatch::OnMenuOpen(wxMenuEvent& event) {
    open.insert(event.GetMenu());
    // Skip lets other handlers of the frame see the event as well.
    event.Skip();
}

void MenuWatch::OnMenuClose(wxMenuEvent& event) {
    open.erase(event.GetMenu());
    event.Skip();
}

bool MenuWatch::IsOpen(std::size_t index) const {
    return open.count(frame.GetMenuBar()->GetMenu(index)) != 0;
}

::testing::AssertionResult MenuWatch::Opens(std::size_t index, const std::function<void()>& press,
                                            const std::function<void()>& whileOpen) {
    enum class Step { Pressed, Opened, Closed, Left };
    Step step = Step::Pressed;
    wxUIActionSimulator input;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (step == Step::Pressed && IsOpen(index)) {
            // The step changes before whileOpen runs, so a tick that arrives while it handles
            // events does not call it again.
            step = Step::Opened;
            whileOpen();
            input.Char(WXK_ESCAPE);
        } else if (step == Step::Opened && !IsOpen(index)) {
            step = Step::Closed;
            input.Char(WXK_ESCAPE);
        } else if (step == Step::Closed) {
            // Left comes one tick after the second Escape was sent, which gives that key time to
            // be handled before the wait ends.
            step = Step::Left;
            timer.Stop();
        }
    });
    timer.Start(20);
    press();
    const bool left = PumpUntil([&] { return step == Step::Left; });
    timer.Stop();
    PumpEvents();
    const wxString title = frame.GetMenuBar()->GetMenuLabelText(index);
    switch (step) {
        case Step::Pressed:
            return ::testing::AssertionFailure() << "the menu " << title << " does not open";
        case Step::Opened:
            return ::testing::AssertionFailure() << "Escape does not close the menu " << title;
        default:
            // Reached with Closed or Left; only Left, seen before PumpUntil gave up, counts as
            // success.
            return left ? ::testing::AssertionSuccess() : ::testing::AssertionFailure();
    }
}

}  // namespace testsupport
