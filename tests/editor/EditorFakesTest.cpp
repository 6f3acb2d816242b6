// The fakes stand in for the user in every editor test: a question nobody scripted must fail
// the test, or a test would pass on a dialog it did not expect.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/editor/EditorTestSupport.h"

namespace {

TEST(EditorFakes, AnUnscriptedQuestionFailsTheTestIsCountedAndCancelled) {
    editortest::EditorWindow editor;
    editortest::FakePrompts& prompts = editor.Prompts();
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(prompts.AskNumber(nullptr, "Width?", "", "", 15, 0, 100), -1),
                            "unexpected number question: Width?");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(prompts.AskYesNo(nullptr, "Go on?", "")),
                            "unexpected question: Go on?");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(prompts.AskSaveChanges(nullptr, "Save?", ""), editor::SaveChoice::Cancel),
        "unexpected question: Save?");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_FALSE(prompts.ChooseFile(nullptr, "Open", "", "", "", 0).has_value()),
        "unexpected file dialog: Open");
    EXPECT_EQ(prompts.unexpected, 4);

    prompts.yesNoAnswers = {true};
    EXPECT_TRUE(prompts.AskYesNo(nullptr, "Go on?", ""));
    EXPECT_EQ(prompts.unexpected, 4);
    prompts.ClearQuestions();
    EXPECT_EQ(prompts.unexpected, 0);
    EXPECT_TRUE(prompts.yesNoQuestions.empty());
}

}  // namespace
