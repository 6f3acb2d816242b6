// The editor's real dialogs, as its commands build them, looked at instead of shown.
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <deque>
#include <memory>
#include <vector>

#include "app/FileNames.h"
#include "editor/Hovedvindu.h"
#include "editor/UserPrompts.h"
#include "leveldata/Archive.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/ShownDialog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/WxTestSupport.h"

namespace {

using Shown = testsupport::ShownDialog;
using testsupport::LookAt;

// The editor window with the real dialogs, each answered from `answers` in turn.
class RealDialogsTest : public ::testing::Test {
protected:
    // The callback takes the place of showing a dialog. It records the dialog, then returns the
    // front of `answers` as the result the command gets, so a test queues its answers before it
    // runs a command. With no answer left it fails the test and returns wxID_CANCEL, rather than
    // reading the front of an empty queue.
    RealDialogsTest() {
        auto prompts = std::make_unique<editor::WxUserPrompts>([this](wxDialog& dialog) {
            // Recorded before the answer is chosen, so an unexpected dialog ends up in `shown`
            // too, and one that gets Return pressed is described as it was before any key reached
            // it.
            shown.push_back(LookAt(dialog));
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected dialog: " << dialog.GetTitle();
                return static_cast<int>(wxID_CANCEL);
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer == kPressReturn ? PressReturnIn(dialog) : answer;
        });
        auto fakeLauncher = std::make_unique<editortest::FakeLauncher>();
        // The plain pointer has to be taken before the unique_ptr is moved away below. From then
        // on the fixture does not own the launcher and must not delete it.
        launcher = fakeLauncher.get();
        window = new editor::Hovedvindu("Vexmire leveleditor", wxPoint(60, 70), wxSize(800, 600),
                                        {std::move(prompts), std::move(fakeLauncher)});
        window->Show();
        testsupport::PumpEvents();
    }
    // Destroying a top-level window is deferred until events are processed, so events are pumped
    // here, while `answers` and `shown`, which the prompt callback uses through `this`, still
    // exist. A test that has closed the window itself sets the pointer to null first.
    ~RealDialogsTest() override {
        if (window != nullptr) {
            window->Destroy();
        }
        testsupport::PumpEvents();
    }

    // An answer that shows the dialog and presses Return in it, and in any question it asks
    // in turn, until it closes: what a user who accepts everything offered does.
    static constexpr int kPressReturn = -1000;
    int PressReturnIn(wxDialog& dialog) {
        wxUIActionSimulator input;
        // Without a window manager the keyboard follows the pointer: onto the window, which
        // the dialogs cover, opening centred on it.
        input.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
        wxTimer keys;
        // ShowModal blocks until the dialog ends, so the key has to come from a timer that fires
        // inside the modal loop. The timer repeats every 500 ms: if the first Return makes the
        // dialog ask a question, a later one answers that question. It stops when it goes out of
        // scope on return.
        keys.Bind(wxEVT_TIMER, [&input](wxTimerEvent&) { input.Char(WXK_RETURN); });
        keys.Start(500);
        return dialog.ShowModal();
    }

    // ProcessEvent runs the handler before it returns, so the dialogs a command raises are already
    // answered and recorded when the next line of the test runs.
    void Command(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        window->GetEventHandler()->ProcessEvent(event);
    }

    testsupport::TempDir dir;
    // Declared after `dir`, whose path it needs, and therefore destroyed before it. Both exist
    // before the constructor body runs, so the window is created with the temporary folder as the
    // working folder.
    testsupport::WorkingDir cwd{dir.Path()};
    std::deque<int> answers;
    std::vector<Shown> shown;
    editortest::FakeLauncher* launcher = nullptr;
    editor::Hovedvindu* window = nullptr;
};

TEST_F(RealDialogsTest, NumberDialogsAskForTheLevelSize) {
    // One answer for the width and one for the height. The dialogs are not really shown, so OK
    // gives back the 15 each one starts with, and the level becomes 15 wide.
    answers = {wxID_OK, wxID_OK};
    Command(editor::kNewArchiveId);
    // A fatal check, because the loop below indexes `shown` and would read past its end if a
    // dialog had not come up.
    ASSERT_EQ(shown.size(), 2u);
    const wxString messages[] = {"Level bredde.", wxString(L"Level høyde.")};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(shown[i].isNumberDialog);
        EXPECT_EQ(shown[i].parent, window);
        EXPECT_EQ(shown[i].title, "Level setup");
        EXPECT_EQ(shown[i].texts, (std::vector<wxString>{messages[i], "Skriv her"}));
        EXPECT_EQ(shown[i].min, 0);
        EXPECT_EQ(shown[i].max, 100);
        EXPECT_EQ(shown[i].value, 15);
    }
    ASSERT_NE(window->Document().CurrentLevel(), nullptr) << "OK gives the value entered";
    EXPECT_EQ(window->Document().CurrentLevel()->width, 15);

    // A cancelled number makes no level.
    answers = {wxID_OK, wxID_CANCEL};
    Command(editor::kNewLevelId);
    // An empty queue shows that both numbers were asked for, so it was the cancelled height that
    // stopped the level. The count stays at the one level New Archive made.
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(window->Document().LevelCount(), 1);
}

TEST_F(RealDialogsTest, NewArchiveAsksYesOrNoWithAQuestionIcon) {
    // Two sizes for the archive, two for the extra level, then No to the question. That makes the
    // question the fifth dialog, shown[4].
    answers = {wxID_OK, wxID_OK, wxID_OK, wxID_OK, wxID_NO};
    Command(editor::kNewArchiveId);
    Command(editor::kNewLevelId);
    Command(editor::kNewArchiveId);
    ASSERT_EQ(shown.size(), 5u);
    const Shown& question = shown[4];
    // Asked over the canvas; a modal dialog's parent is the canvas's frame.
    EXPECT_EQ(question.parent, window);
    EXPECT_EQ(question.title, "Nytt arkiv");
    EXPECT_EQ(question.message, wxString(L"Er du sikker på at du vil lage et nytt arkiv?"));
    // Masked down to the button bits, so other style flags cannot upset the comparison while an
    // additional OK or Cancel button would.
    EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxOK), wxYES_NO);
    EXPECT_EQ(question.style & wxICON_MASK, wxICON_QUESTION);
    EXPECT_EQ(window->Document().LevelCount(), 2) << "No keeps the archive";

    // Yes is followed by the two sizes of the new archive. The count drops from 2 to 1, which
    // tells a replaced archive from one that merely gained a level.
    answers = {wxID_YES, wxID_OK, wxID_OK};
    Command(editor::kNewArchiveId);
    EXPECT_EQ(window->Document().LevelCount(), 1) << "Yes makes a new one";
}

TEST_F(RealDialogsTest, SaveAndOpenAskForArchiveFiles) {
    answers = {wxID_OK, wxID_OK, wxID_CANCEL, wxID_CANCEL};
    Command(editor::kNewArchiveId);
    Command(editor::kSaveId);
    Command(editor::kOpenId);
    ASSERT_EQ(shown.size(), 4u);
    const Shown& save = shown[2];
    const Shown& open = shown[3];
    for (const Shown* file : {&save, &open}) {
        EXPECT_TRUE(file->isFileDialog);
        EXPECT_EQ(file->parent, window);
        EXPECT_EQ(file->wildcard, "Level (*.sgc)|*.sgc");
        EXPECT_EQ(file->directory, wxGetCwd()) << "opens in the working folder on every system";
        EXPECT_EQ(file->style & wxFD_CHANGE_DIR, 0) << "temp.sgc stays in the working folder";
    }
    EXPECT_EQ(save.message, "Lagre fil");
    EXPECT_EQ(save.fileName, "Level1.sgc");
    // Compared whole, unlike the message box styles, so that a flag added to or dropped from
    // either file dialog fails the test.
    EXPECT_EQ(save.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(open.message, "Hent fil");
    EXPECT_EQ(open.fileName, "");
    EXPECT_EQ(open.style, wxFD_OPEN);
    EXPECT_EQ(window->GetTitle(), "Vexmire leveleditor - Level 1") << "cancelled: no file name";
}

// Return in the Save dialog after an Open from another folder replaces the opened file.
TEST_F(RealDialogsTest, SaveAfterAnOpenFromAnotherFolderReplacesTheOpenedFile) {
    const std::filesystem::path elsewhere = dir.File("elsewhere");
    std::filesystem::create_directory(elsewhere);
    const std::filesystem::path castle = elsewhere / "castle.sgc";
    std::string error;
    ASSERT_TRUE(leveldata::WriteArchive(castle, {leveldata::MakeLevel(3, 3)}, error)) << error;
    // Opened by path, without a dialog, so `shown` is still empty and the Save dialog below is the
    // third one, shown[2].
    window->OpenFile(castle);
    // Two sizes for the new level, then Return in the Save dialog. Because castle.sgc already
    // exists, the overwrite prompt follows, and the repeated Return accepts that as well.
    answers = {wxID_OK, wxID_OK, kPressReturn};
    Command(editor::kNewLevelId);
    Command(editor::kSaveId);
    ASSERT_EQ(shown.size(), 3u) << shown.back().message;
    EXPECT_EQ(shown[2].directory, app::ToText(elsewhere));
    EXPECT_EQ(shown[2].fileName, "castle.sgc");
    // The 3 x 3 level read from the file comes first and the new 15 x 15 one after it, so the file
    // was replaced by the whole document.
    EXPECT_EQ(editortest::ReadFileBytes(castle),
              leveldata::EncodeArchive({leveldata::MakeLevel(3, 3), leveldata::MakeLevel(15, 15)}));
    // The working folder is `dir`, so a save that used the bare file name without its folder would
    // have landed here.
    EXPECT_FALSE(std::filesystem::exists(dir.File("castle.sgc"))) << "no second copy";
    EXPECT_FALSE(window->HasUnsavedChanges());
}

// The question at the close box: Save (the default), Don't Save and Cancel, over the window.
TEST_F(RealDialogsTest, CloseBoxAsksSaveDontSaveOrCancel) {
    // After the two sizes, each Close call uses one answer: wxID_CANCEL for the button, wxID_CLOSE
    // for a dialog dismissed without one. Close returns false because the window refused to close.
    answers = {wxID_OK, wxID_OK, wxID_CANCEL, wxID_CLOSE};
    Command(editor::kNewArchiveId);
    EXPECT_FALSE(window->Close());
    EXPECT_FALSE(window->Close()) << "closing the box is Cancel";
    ASSERT_EQ(shown.size(), 4u);
    const Shown& question = shown[2];
    EXPECT_EQ(question.parent, window);
    EXPECT_EQ(question.title, "Vexmire leveleditor");
    EXPECT_EQ(question.message, "Save the changes to the new archive before closing?");
    EXPECT_EQ(question.style & (wxYES_NO | wxCANCEL | wxOK), wxYES_NO | wxCANCEL);
    // The Yes default has no bit of its own in wxWidgets; its value is zero. It shows as the
    // absence of the other two default flags.
    EXPECT_EQ(question.style & (wxNO_DEFAULT | wxCANCEL_DEFAULT), 0) << "Save is the default";
    EXPECT_EQ(question.style & wxICON_MASK, wxICON_QUESTION);
    EXPECT_EQ(question.style & wxCENTRE, wxCENTRE);
    // The labels are custom but the result ids are not: wxID_YES means Save and wxID_NO means
    // Don't Save in the answers below.
    EXPECT_EQ(question.labels, (std::vector<wxString>{"Save", "Don't Save", "Cancel"}));

    // Don't Save closes; Save with the Save dialog cancelled keeps the window.
    answers = {wxID_YES, wxID_CANCEL, wxID_NO};
    // Uses two answers, Yes for Save and then Cancel in the file dialog, which makes dialogs five
    // and six. The second Close gets No.
    EXPECT_FALSE(window->Close());
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_TRUE(shown[5].isFileDialog);
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(answers.empty());
    // The accepted close has already scheduled the window for deletion. Without this line the
    // fixture's destructor would call Destroy on a window that the pumping below has deleted.
    window = nullptr;
    testsupport::PumpEvents();
}

TEST_F(RealDialogsTest, ErrorsShowAMessageBoxWithAnErrorIcon) {
    answers = {wxID_OK, wxID_OK, wxID_OK};
    Command(editor::kNewArchiveId);
    launcher->failure = "no game here";
    Command(editor::kTestLevelId);
    ASSERT_EQ(shown.size(), 3u);
    const Shown& error = shown[2];
    EXPECT_EQ(error.parent, window);
    EXPECT_EQ(error.title, "Vexmire leveleditor");
    // Searched for rather than compared, so the test does not depend on wording around the
    // launcher's own text.
    EXPECT_NE(error.message.find("no game here"), wxString::npos) << error.message;
    EXPECT_EQ(error.style & (wxYES_NO | wxCANCEL | wxOK), wxOK);
    EXPECT_EQ(error.style & wxICON_MASK, wxICON_ERROR);
}

}  // namespace
