/*
 * Checks how dialogue text is split into lines and typed into a label. Text files written into a
 * temporary asset folder are loaded by SetDialogue, which returns the manager so that
 * displayDialogue can follow at once; world steps then type the rest of the picked line. The first
 * line of a file is never picked, so a file needs at least two lines to show anything.
 */
#include "menus/dialogue/DialogueManager.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "menus/SceneFolder.hpp"
#include "menus/flow/LoadingTip.hpp"
#include "menus/dialogue/Resources_LoadText.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"
#include "support/WorldTest.hpp"

namespace {

const std::string nbsp = "\u00A0";

TEST(ResourcesLoadTextTest, LinesSplitAtNewlinesWithNoBreakSpaces) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A newline at the very start counts as an empty line, so "\nab" gives "a" and then "b",
    // whereas one at the very end adds no line.
    const Case cases[] = {
        {"ab\ncd", {"ab", "cd"}},
        {"ab\n\ncde", {"ab", "c", "de"}},  // after an empty line the first character stands alone
        {"one two\nthree", {"one" + nbsp + "two", "three"}},
        {"ab\r\ncd\r\nef", {"ab\r", "cd\r", "ef"}},  // Windows line ends keep their carriage return
        {"\nab", {"a", "b"}},
        {"ab\n", {"ab"}},
        {"", {}},
        {"\u00e9t\u00e9\nz", {"\u00e9t\u00e9", "z"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources_LoadText::split(c.text), c.lines) << c.text;
}

class DialogueTest : public WithSceneFolder, public testworld::WorldTest {
  protected:
    void SetUp() override {
        // A fixed seed makes the picks the same on every run.
        bc::Random::seed(7);
        label = world.createObject("Label")->addComponent<bc::UiText>();
        dm = world.createObject("Dialogue")->addComponent<DialogueManager>();
    }
    bc::UiText* label = nullptr;
    DialogueManager* dm = nullptr;
};

TEST_F(DialogueTest, AMissingResourceGivesNoLinesAndShowsNothing) {
    EXPECT_TRUE(Resources_LoadText::LoadText_List_CN("nothing_here").empty());
    EXPECT_TRUE(Resources_LoadText::LoadText_Queue_CN("nothing_here").empty());
    label->setText("kept");
    EXPECT_EQ(dm->SetDialogue("nothing_here"), dm);
    dm->displayDialogue(label);
    for (int i = 0; i < 5; ++i) world.step();
    EXPECT_EQ(label->text, "kept");
}

TEST_F(DialogueTest, ALineIsTypedOneCharacterAFrameAndNeverTheFirstLine) {
    const std::string hundred(100, 'x');
    // Both lines that can be picked are equal, so the checks hold whichever is chosen, and "first"
    // would show up at once as wrong.
    assets.write("texts/lines.txt", "first\n" + hundred + "\n" + hundred);
    dm->SetDialogue("lines")->displayDialogue(label);
    EXPECT_EQ(label->text, "x");  // the first character goes in at once
    int frames = 0;
    // The limit of 200 frames turns typing that got stuck into a failed check instead of an
    // endless loop.
    while (label->text.size() < 100 && frames < 200) {
        world.step();
        ++frames;
    }
    EXPECT_EQ(label->text, hundred);
    // One character is there before the first frame, which leaves 99 to come at one a frame.
    EXPECT_GE(frames, 99);
    // Every pick avoids index 0.
    std::set<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        dm->displayDialogue(label);
        for (int f = 0; f < 101; ++f) world.step();
        shown.insert(label->text);
    }
    EXPECT_EQ(shown, (std::set<std::string>{hundred}));
}

TEST_F(DialogueTest, ANewLineCancelsTheOneBeingTyped) {
    assets.write("texts/two.txt", "zero\nabcdefghij\nABCDEFGHIJ");
    dm->SetDialogue("two")->displayDialogue(label);
    for (int i = 0; i < 3; ++i) world.step();
    const std::string first = label->text;
    // One character at once and three from the three frames.
    ASSERT_EQ(first.size(), 4u);
    dm->displayDialogue(label);
    EXPECT_EQ(label->text.size(), 1u);  // restarted from empty
    // Nine more frames would finish the line; the surplus would reveal an older line still typing
    // into the same label.
    for (int i = 0; i < 20; ++i) world.step();
    EXPECT_EQ(label->text.size(), 10u);
    EXPECT_TRUE(label->text == "abcdefghij" || label->text == "ABCDEFGHIJ");
}

TEST_F(DialogueTest, OneLineOrNoLabelShowsNothing) {
    assets.write("texts/one.txt", "only");
    label->setText("kept");
    // The single line has index 0, which is never picked.
    dm->SetDialogue("one")->displayDialogue(label);
    dm->displayDialogue(nullptr);
    world.step();
    EXPECT_EQ(label->text, "kept");
}

// Uses no temporary folder, so the lines come from the game's own assets.
TEST(DialogueLinesTest, TheGamesOwnLinesLoad) {
    EXPECT_GE(Resources_LoadText::LoadText_List_CN("miner_lines").size(), 5u);
}

}  // namespace

namespace {

TEST_F(DialogueTest, ALoadingTipIsTypedEachTimeItsObjectIsShown) {
    assets.write("texts/tips.txt", "title\nfirst tip\nsecond tip");
    bc::GameObject* o = world.createObject("Tip");
    // The object is hidden before the component is added, so that showing it, with textName and
    // label already set, is what starts the typing.
    o->setActive(false);
    auto tip = std::make_unique<LoadingTip>();
    tip->textName = "tips";
    tip->label = label;
    o->addComponent(std::move(tip));
    o->setActive(true);
    for (int i = 0; i < 20; ++i) world.step();
    EXPECT_TRUE(label->text == "first\u00A0tip" || label->text == "second\u00A0tip") << label->text;
}

}  // namespace
