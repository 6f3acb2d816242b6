// The editor's menus open from the keyboard, through real key presses, wherever the keyboard
// is in the window.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "tests/editor/EditorTestSupport.h"
#include "tests/support/MenuWatch.h"
#include "tests/support/WxTestSupport.h"

namespace {

TEST(EditorMenuKeys, F10AndAltWithTheUnderlinedLetterOpenTheMenusFromTheCanvasAndTheTools) {
    editortest::EditorWindow editor;
    editor.NewArchive(4, 3);
    editor::Hovedvindu& window = editor.Window();
    window.Raise();
    testsupport::PumpEvents();
    wxUIActionSimulator input;
    // Without a window manager the keyboard follows the pointer.
    input.MouseMove(window.Canvas()->GetScreenPosition() + wxPoint(20, 20));
    testsupport::PumpEvents();
    testsupport::MenuWatch menus(window);
    // The canvas, and the player tool's button.
    for (wxWindow* focus : {window.Canvas(), window.FindWindow(2)}) {
        ASSERT_NE(focus, nullptr);
        focus->SetFocus();
        testsupport::PumpEvents();
        EXPECT_TRUE(menus.Opens(0, [&] { input.Char('f', wxMOD_ALT); }))
            << focus->GetClassInfo()->GetClassName();
        EXPECT_TRUE(menus.Opens(1, [&] { input.Char('e', wxMOD_ALT); }))
            << focus->GetClassInfo()->GetClassName();
        // GTK opens the first menu at once; Windows marks its title, and the down arrow opens it.
        EXPECT_TRUE(menus.Opens(0,
                                [&] {
                                    input.Char(WXK_F10);
                                    input.Char(WXK_DOWN);
                                }))
            << "F10 from the " << focus->GetClassInfo()->GetClassName();
    }
}

}  // namespace
