#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <set>

namespace testsupport {

// Which menus of a frame's menu bar are open, as the frame hears of them. The frame must
// outlive it.
class MenuWatch {
public:
    explicit MenuWatch(wxFrame& frame);
    ~MenuWatch();
    MenuWatch(const MenuWatch&) = delete;
    MenuWatch& operator=(const MenuWatch&) = delete;

    // Whether the menu at that position of the menu bar is open.
    bool IsOpen(std::size_t index) const;

    // Lets `press` press real keys, which must open the menu at that position. Once it is
    // open, `whileOpen` presses what it likes, and Escape closes the menu, and once more,
    // since Windows keeps the menu bar active after the first. Windows runs an open menu in
    // a loop of its own, so everything after `press` happens in timer events, which that
    // loop handles too.
    ::testing::AssertionResult Opens(
        std::size_t index, const std::function<void()>& press,
        const std::function<void()>& whileOpen = [] {});

private:
    void OnMenuOpen(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);

    wxFrame& frame;
    std::set<const wxMenu*> open;
};

}  // namespace testsupport
