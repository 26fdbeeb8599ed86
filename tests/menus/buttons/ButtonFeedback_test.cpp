/*
 * Checks how a world button looks under mouse and finger when a screen-space plate covers half of
 * it. Events pushed into the world's input take effect at the next world step, and the tests then
 * read the result from the button's scale and sprite colour. Both pointers must give the same
 * look, except that a finger leaves no hover behind once lifted.
 */
#include "menus/buttons/ButtonFeedback.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "menus/buttons/ButtonInSence.hpp"
#include "menus/buttons/MouseOver.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/WorldTest.hpp"

namespace {

// The screen shows world x 0..10 and y 0..10. One world button spans screen x 0.6..0.8 and
// y 0.4..0.6; a screen-space plate (an ad's backdrop, say) covers its left half.
class ButtonFeedbackTest : public testworld::WorldTest {
  protected:
    void SetUp() override {
        // Turns a screen fraction, with y counted from the top, into a world point with y upwards:
        // (0.75, 0.5) becomes (7.5, 5), and the fractions 0.4 and 0.6 down the screen become world
        // y 6 and 4.
        input().setScreenToWorld([](bc::Vec2 f) { return bc::Vec2{f.x * 10, (1 - f.y) * 10}; });
        ui().setLayout(bc::ScreenLayout::compute(960, 540));
        auto* canvas = world.createObject("Canvas")->addComponent<bc::Canvas>();
        auto* plate = world.createObject("Plate", &canvas->gameObject())->addComponent<bc::UiRect>();
        // The 480 x 270 picture: screen x 0.6..0.7 is canvas x 288..336, y 0.4..0.6 is 108..162.
        plate->anchoredPosition = {312 - 240, 0};
        // Centred on canvas x 312, a width of 48 reaches from 288 to 336, and a height of 54 about
        // the middle 135 reaches from 108 to 162.
        plate->sizeDelta = {48, 54};
        plate->gameObject().addComponent<bc::UiImage>();

        bc::GameObject* o = world.createObject("Button");
        o->transform().setPosition({7, 5, 0});
        sprite = o->addComponent<bc::SpriteRenderer>();
        sprite->color = {1, 1, 1, 1};
        o->addComponent<MouseOver>()->checkMouseArea = {1, 1};
        button = o->addComponent<ButtonInSence>();
        button->interactable = true;
        feedback = o->addComponent<ButtonFeedback>();
        world.step();
    }
    bc::Input& input() { return world.service<bc::Input>(); }
    bc::UiSystem& ui() { return world.service<bc::UiSystem>(); }
    // Hover and press are read from what the player would see, growth in scale and a darker red
    // channel, so the sprite has to start pure white.
    bool hovered() { return button->transform().localScale().x > 1.01f; }
    bool pressed() { return sprite->color.r < 0.99f; }

    bc::SpriteRenderer* sprite = nullptr;
    ButtonInSence* button = nullptr;
    ButtonFeedback* feedback = nullptr;
};

// Each step's events go into one frame; the button's look is checked after it.
TEST_F(ButtonFeedbackTest, MouseAndFingerLookAlikeAndScreenUiKeepsThePress) {
    using E = bc::InputEvent;
    struct Step {
        const char* what;
        std::vector<E> events;
        bool hovered, pressed;
    };
    // The rows form one continuous story, each starting from the state the row before left, so
    // their order matters. Fraction 0.75 is world x 7.5, on the free half; 0.65 is world x 6.5,
    // inside the button but under the plate. A press begun on the plate stays with it until
    // released, while one begun on empty screen may slide onto the button.
    const Step steps[] = {
        {"mouse over the free half", {E::mouseMove(0.75f, 0.5f)}, true, false},
        {"mouse down on it", {E::mouseDown(0, 0.75f, 0.5f)}, true, true},
        {"mouse up", {E::mouseUp(0, 0.75f, 0.5f)}, true, false},
        {"mouse away", {E::mouseMove(0.2f, 0.2f)}, false, false},
        {"mouse over the plate's half", {E::mouseMove(0.65f, 0.5f)}, false, false},
        {"mouse down on the plate", {E::mouseDown(0, 0.65f, 0.5f)}, false, false},
        {"that press dragged onto the free half", {E::mouseMove(0.75f, 0.5f)}, false, false},
        {"released there", {E::mouseUp(0, 0.75f, 0.5f)}, true, false},
        {"mouse away again", {E::mouseMove(0.2f, 0.2f)}, false, false},
        {"finger down on the free half", {E::touchDown(1, 0.75f, 0.5f)}, true, true},
        {"finger held", {}, true, true},
        {"finger lifted", {E::touchUp(1)}, false, false},
        {"no hover left behind", {}, false, false},
        {"finger down on the plate", {E::touchDown(2, 0.65f, 0.5f)}, false, false},
        {"slid onto the free half", {E::touchMove(2, 0.75f, 0.5f)}, false, false},
        {"lifted there", {E::touchUp(2)}, false, false},
        {"finger down beside the button", {E::touchDown(3, 0.3f, 0.5f)}, false, false},
        {"slid onto it", {E::touchMove(3, 0.75f, 0.5f)}, true, true},
        {"lifted", {E::touchUp(3)}, false, false},
    };
    for (const Step& s : steps) {
        for (const E& e : s.events) input().push(e);
        world.step();
        EXPECT_EQ(hovered(), s.hovered) << s.what;
        EXPECT_EQ(pressed(), s.pressed) << s.what;
    }
}

TEST_F(ButtonFeedbackTest, AButtonThatIsNotInteractableIsGreyedAndNeverGrows) {
    button->interactable = false;
    // The same touch gives both hover and press in the table above.
    input().push(bc::InputEvent::touchDown(1, 0.75f, 0.5f));
    world.step();
    EXPECT_FALSE(hovered());
    EXPECT_NEAR(sprite->color.r, feedback->disabledTint.r, 1e-6);
}

}  // namespace
