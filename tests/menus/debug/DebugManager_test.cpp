/*
 * Checks the on-screen debug text and the component that sets the frame rate. The debug manager
 * writes into a label, either straight from calls to it or by copying recent log lines during a
 * world step, with a key switching that copy on and off.
 */
#include "menus/debug/DebugManager.hpp"

#include <gtest/gtest.h>

#include "menus/debug/FPSSetting.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "support/WorldTest.hpp"

namespace {

class DebugManagerTest : public testworld::WorldTest {
  protected:
    void SetUp() override {
        label = world.createObject("Label")->addComponent<bc::UiText>();
        auto d = std::make_unique<DebugManager>();
        // The label is handed over before the component joins its object, so it is there from the
        // component's first moment.
        d->debugText = label;
        dm = static_cast<DebugManager*>(world.createObject("Debug")->addComponent(std::move(d)));
    }
    bc::UiText* label = nullptr;
    DebugManager* dm = nullptr;
};

TEST_F(DebugManagerTest, LogReplacesAppendlnAddsAppendStartsLinesAndReadsEscapedNewlines) {
    EXPECT_EQ(DebugManager::instance.get(), dm);
    dm->log("top");
    dm->appendln("x");
    dm->appendln("x");
    EXPECT_EQ(label->text, "topxx");
    // The string holds a backslash and an n as two characters; append turns the pair into a line
    // break, while a lone backslash at the end is kept as it is.
    dm->append("a\\nb");
    EXPECT_EQ(label->text, "topxx\na\nb");
    dm->append("tail\\");
    EXPECT_EQ(label->text, "topxx\na\nb\ntail\\");
    dm->log("fresh");
    EXPECT_EQ(label->text, "fresh");
}

TEST_F(DebugManagerTest, MirroringShowsTheNewestLogLines) {
    dm->mirrorLog = true;
    dm->logLines = 2;
    bc::logInfo("one");
    bc::logInfo("two");
    bc::logWarn("three");
    world.step();
    EXPECT_EQ(label->text, "two\nthree");
}

TEST_F(DebugManagerTest, TheToggleKeyShowsAndHidesTheLog) {
    dm->toggleKey = "f3";
    bc::logInfo("hello");
    world.step();
    EXPECT_EQ(label->text, "");
    world.service<bc::Input>().push(bc::InputEvent::keyDown("f3"));
    world.step();
    EXPECT_NE(label->text.find("hello"), std::string::npos);
    // The key goes up for a frame so that the next key down is a new press.
    world.service<bc::Input>().push(bc::InputEvent::keyUp("f3"));
    world.step();
    world.service<bc::Input>().push(bc::InputEvent::keyDown("f3"));
    world.step();
    EXPECT_EQ(label->text, "");
}

TEST(FPSSettingTest, AsksForSixtyAndSurvivesSceneChanges) {
    bc::World world;
    // A start value other than 60 proves that the component made the change.
    bc::Application::setTargetFrameRate(30);
    world.createObject("FPS")->addComponent<FPSSetting>();
    EXPECT_EQ(bc::Application::targetFrameRate(), 60);
    world.unloadSceneObjects();
    world.step();
    EXPECT_NE(world.findFirst<FPSSetting>(), nullptr);
}

}  // namespace
