/*
 * Checks the path from raw input to the player character: events pushed into the input service are
 * read by the keyboard and touch components during a world step, written as flags to one shared
 * virtual input manager, and taken from there by the character. Most tests build a small level
 * first, push events, step the world and compare both ends of that path. Events must be pushed
 * before the step that is meant to see them. Later tests cover the fading of button images, the
 * lifetime of the lazily made singletons, scenes without a player and taps shorter than a frame.
 */
#include "platform/input/Input.hpp"

#include <cmath>

#include "characters/LevelFixture.hpp"
#include "characters/input/AndroidInput.hpp"
#include "characters/input/KeyboardInput.hpp"
#include "characters/input/MonoBase.hpp"
#include "platform/ui/UiImage.hpp"
#include "run/GameManager.hpp"

using namespace chartest;
using bc::InputEvent;

namespace {

// Sine and cosine of 45 degrees, so a throw along (kDiag, kDiag) has unit length.
constexpr float kDiag = 0.70710678f;

// Shared base of the tests here. The input service belongs to the fixture's world, so a new world
// per test starts with no keys held over from the last one.
struct InputTest : LevelFixture {
    bc::Input& in = world.service<bc::Input>();
    CharacterControl* player = nullptr;

    // A player standing at (2, 1) and the run manager that names it; the pointer's screen
    // fraction maps to world (x * 10, (1 - y) * 10).
    void scene(bool keyboard, bool touch) {
        // Tile rows -3 to -1 are filled, and row -1 spans y from -1 to 0, so the floor's top is y
        // = 0.
        fill(solid, -10, -3, 10, -1);
        player = makeCharacter({2, 0.5f});
        auto* gm = world.createObject("GameManager")->addComponent<GameManager>();
        gm->player = &player->gameObject();
        // Screen fractions count downwards while world y counts upwards, hence the 1 - y: (0.5,
        // 0.5) maps to (5, 5) and (0.9, 0.9) to (9, 1).
        in.setScreenToWorld([](bc::Vec2 f) { return bc::Vec2(f.x * 10, (1 - f.y) * 10); });
        bc::GameObject* controls = world.createObject("Controls");
        if (keyboard) controls->addComponent<Fernkit::KeyboardInput>();
        if (touch) controls->addComponent<AndroidInput>();
        // One step with no input, so that the new components have had a frame before a test pushes
        // its first event.
        world.step();
    }
    Fernkit::VirtualInputManager& vim() { return *Fernkit::VirtualInputManager::Instance(); }
};

TEST_F(InputTest, HoldingAAndDSetsBothMoveFlags) {
    scene(true, false);
    in.push(InputEvent::keyDown("a"));
    in.push(InputEvent::keyDown("d"));
    world.step();
    EXPECT_TRUE(vim().MoveLeft);
    EXPECT_TRUE(vim().MoveRight);
    EXPECT_TRUE(player->MoveLeft && player->MoveRight);
    // Opposite keys cancel to a direction of zero, although both flags stay set.
    EXPECT_EQ(player->dir, 0.f);
    in.push(InputEvent::keyUp("a"));
    world.step();
    // Releasing one key must clear its own flag only; the other key is still down.
    EXPECT_FALSE(vim().MoveLeft);
    EXPECT_TRUE(vim().MoveRight);
}

// Either input component alone, or both: a held jump key acts on one frame of the character.
struct JumpOnceTest : InputTest, ::testing::WithParamInterface<std::pair<bool, bool>> {};

// The key is never released, so a second jump could only come from the held state being read as a
// new press. The parameter says which components exist: keyboard first, touch second.
TEST_P(JumpOnceTest, HeldSpaceJumpsOnce) {
    scene(GetParam().first, GetParam().second);
    frames(3);
    in.push(InputEvent::keyDown("space"));
    world.step();
    EXPECT_TRUE(player->Jump);
    EXPECT_FALSE(vim().Jump) << "consumed by the character";
    EXPECT_GT(player->velocity.y, 15);
    for (int i = 0; i < 5; ++i) {
        world.step();
        EXPECT_FALSE(player->Jump);
        // A new jump would lift the speed above 15 again, as on the first frame, so the bound of
        // 10 catches one even if the flag were missed.
        EXPECT_LE(player->velocity.y, 10.f);
    }
}

// The last pair runs both components on the same key and the same manager, where a second writer
// could set the flag again after the character has cleared it.
INSTANTIATE_TEST_SUITE_P(Components, JumpOnceTest,
                         ::testing::Values(std::pair{true, false}, std::pair{false, true},
                                           std::pair{true, true}));

TEST_F(InputTest, GamepadDrivesTheSameVirtualButtons) {
    scene(false, true);
    frames(3);
    in.push(InputEvent::padAxis("leftx", -1));
    in.push(InputEvent::padDown("a"));
    world.step();
    EXPECT_TRUE(player->MoveLeft);
    EXPECT_TRUE(player->Jump);
    EXPECT_EQ(player->mFiredir, -1.f);
    // No event has recentred the stick, so it still points left and the throw goes up and to the
    // left.
    in.push(InputEvent::padDown("x"));
    world.step();
    EXPECT_TRUE(player->Fire);
    EXPECT_NEAR(player->fireDir.x, -kDiag, 1e-4);
}

// Either component: holding down on a one-way platform drops the player through it.
struct DropTest : InputTest, ::testing::WithParamInterface<std::pair<bool, const char*>> {};

// The flag chooses the component and the string the key. Passing the flag and its negation to
// scene() puts exactly one component in the level.
TEST_P(DropTest, HoldingDownDropsThroughAOneWayPlatform) {
    const bool keyboard = GetParam().first;
    scene(keyboard, !keyboard);
    fill(through, -3, 3, 6, 3);  // one-way platform with its top at 4
    player->transform().setPosition({2, 4.5f, 0});
    frames(30);
    // Guards the final check: a player who had never landed on the platform would also end up at y
    // = 0.
    ASSERT_NEAR(bottom(&player->gameObject()), 4.f, 1e-3) << "stood on from above";
    in.push(InputEvent::keyDown(GetParam().second));
    frames(2);
    in.push(InputEvent::keyUp(GetParam().second));
    frames(40);
    EXPECT_NEAR(bottom(&player->gameObject()), 0.f, 1e-3) << "fell through to the floor";
}

// The keyboard component is tried with s alone, the touch component with both s and the down
// arrow.
INSTANTIATE_TEST_SUITE_P(Components, DropTest,
                         ::testing::Values(std::pair{true, "s"}, std::pair{false, "s"},
                                           std::pair{false, "down"}));

TEST_F(InputTest, MouseClickThrowsTowardsThePointerOnce) {
    scene(true, false);
    in.push(InputEvent::mouseMove(0.5f, 0.5f));  // world (5, 5)
    in.push(InputEvent::mouseDown(0, 0.5f, 0.5f));
    world.step();
    EXPECT_TRUE(player->Fire);
    EXPECT_FALSE(vim().Fire);
    // Expected aim, from the player's position to the pointer's world point (5, 5), scaled to unit
    // length.
    const bc::Vec2 want = (bc::Vec2(5, 5) - player->transform().position().xy()).normalized();
    EXPECT_NEAR(player->fireDir.x, want.x, 1e-4);
    EXPECT_NEAR(player->fireDir.y, want.y, 1e-4);
    world.step();
    EXPECT_FALSE(player->Fire) << "held button, no second throw";
}

// One facing and the sign it gives the throw's x; the y part is upwards in both cases.
struct TouchThrowCase {
    const char* moveKey;  // sets the facing first
    float x;
};
struct TouchThrowTest : InputTest, ::testing::WithParamInterface<TouchThrowCase> {};

// Both components in one scene: a finger on the throw button throws along the facing, never
// towards the finger as a mouse click would.
TEST_P(TouchThrowTest, ThrowsFortyFiveDegreesUpOnTheFacingSide) {
    scene(true, true);
    in.addTouchButton("Player_Fire", {0.8f, 0.8f, 0.95f, 0.95f});
    // The key is down for one frame and up for the next, so at the time of the tap no move is held
    // and the throw must rely on the remembered facing.
    in.push(InputEvent::keyDown(GetParam().moveKey));
    world.step();
    in.push(InputEvent::keyUp(GetParam().moveKey));
    world.step();
    in.push(InputEvent::touchDown(7, 0.9f, 0.9f));
    world.step();
    EXPECT_TRUE(player->Fire);
    // The finger maps to world (9, 1), to the right of the player at x = 2. Aiming at it would
    // give a positive x, so the left-facing case tells the two rules apart.
    EXPECT_NEAR(player->fireDir.x, GetParam().x, 1e-4);
    EXPECT_NEAR(player->fireDir.y, kDiag, 1e-4);
    EXPECT_FALSE(bc::Input::getMouseButtonDown(0));
    world.step();
    EXPECT_FALSE(player->Fire) << "consumed: one throw per tap";
}

INSTANTIATE_TEST_SUITE_P(Facing, TouchThrowTest,
                         ::testing::Values(TouchThrowCase{"a", -kDiag}, TouchThrowCase{"d", kDiag}));

TEST_F(InputTest, TouchOnAButtonIsNoClickForTheKeyboard) {
    scene(true, false);
    in.addTouchButton("Player_Jump_Move", {0, 0.8f, 0.2f, 1});
    // The point (0.1, 0.9) lies inside the button's rectangle, x from 0 to 0.2 and y from 0.8 to
    // 1, so the button takes this finger. It stays down while the second one lands.
    in.push(InputEvent::touchDown(3, 0.1f, 0.9f));
    world.step();
    EXPECT_FALSE(player->Fire);
    // A finger elsewhere on the screen is the pointer, and clicks.
    in.push(InputEvent::touchDown(4, 0.5f, 0.2f));
    world.step();
    EXPECT_TRUE(player->Fire);
}

TEST_F(InputTest, ButtonImagesFadeAfterTheFirstPress) {
    scene(false, true);
    auto* android = world.findFirst<AndroidInput>();
    // Each button: a background image whose first child holds the icon image.
    std::vector<bc::UiImage*> bg, icon;
    for (const char* name : {"Player_L_Move", "Player_Fire"}) {
        bc::GameObject* b = world.createObject(name);
        bg.push_back(b->addComponent<bc::UiImage>());
        bg.back()->color = {0.2f, 0.3f, 0.4f, 0.7f};
        icon.push_back(world.createObject("Icon", b)->addComponent<bc::UiImage>());
        icon.back()->color = {0.9f, 0.8f, 0.7f, 0.6f};
    }
    // The two numbers are the background and icon alphas the fade starts from. They differ from
    // the authored 0.7 and 0.6, so the checks can tell which source is in use.
    android->ButtonImgs = {ButtonImg{bg[0], "Player_L_Move", 0.5f, 1},
                           ButtonImg{bg[1], "Player_Fire", 0.4f, 0.8f}};
    frames(5);
    EXPECT_FALSE(android->beginUndisplay);
    EXPECT_FLOAT_EQ(bg[1]->color.a, 0.7f) << "authored colours until the first press";
    EXPECT_FLOAT_EQ(icon[1]->color.a, 0.6f);

    in.push(InputEvent::keyDown("a"));  // holds Player_L_Move
    const int n = 10;
    frames(n);
    EXPECT_TRUE(android->beginUndisplay);
    // The untouched button: a x 0.91^n. The held one flashes back before every fade step.
    EXPECT_NEAR(android->ButtonImgs[1].a_BG, 0.4f * std::pow(0.91f, float(n)), 1e-5);
    // With n = 10 the factor 0.91^10 is about 0.389, which takes the background from 0.4 to about
    // 0.156 and the icon from 0.8 to about 0.312.
    EXPECT_NEAR(android->ButtonImgs[1].a_ICON, 0.8f * std::pow(0.91f, float(n)), 1e-5);
    // While held, the alpha returns to 0.5 and then fades once in each frame, so it reads 0.455
    // however many frames pass.
    EXPECT_NEAR(android->ButtonImgs[0].a_BG, 0.5f * 0.91f, 1e-5);
    EXPECT_NEAR(android->ButtonImgs[0].a_ICON, 0.91f, 1e-5);
    // The images take the alphas and keep their colours.
    EXPECT_NEAR(bg[1]->color.a, 0.4f * std::pow(0.91f, float(n)), 1e-5);
    EXPECT_NEAR(icon[1]->color.a, 0.8f * std::pow(0.91f, float(n)), 1e-5);
    EXPECT_FLOAT_EQ(bg[1]->color.g, 0.3f);
    EXPECT_FLOAT_EQ(icon[1]->color.r, 0.9f);
    in.push(InputEvent::keyUp("a"));
    frames(n);
    // The last held frame already faded once, and n more follow the release, which gives the
    // exponent n + 1: 0.5 x 0.91^11, about 0.177.
    EXPECT_NEAR(android->ButtonImgs[0].a_BG, 0.5f * std::pow(0.91f, float(n + 1)), 1e-5);
    EXPECT_TRUE(android->beginUndisplay) << "never switched back";
}

TEST_F(InputTest, UnknownButtonNameOnlyStartsTheFade) {
    scene(false, true);
    auto* android = world.findFirst<AndroidInput>();
    android->ButtonImgs = {ButtonImg{nullptr, "Player_Fire", 0.2f, 0.3f}};
    // Called directly with no step after it, so no fade has run and the alpha must still be
    // exactly 0.2. The entry also has no image, which the call has to tolerate.
    android->ClickChangeColor("Nope");
    EXPECT_TRUE(android->beginUndisplay);
    EXPECT_FLOAT_EQ(android->ButtonImgs[0].a_BG, 0.2f);
}

TEST_F(InputTest, SingletonMakesItsNamedObjectOnceAndFollowsReplacement) {
    // Nothing exists before the first access; the call to Instance() creates the object.
    EXPECT_EQ(world.find("Fernkit::VirtualInputManager"), nullptr);
    Fernkit::VirtualInputManager* a = Fernkit::VirtualInputManager::Instance();
    bc::GameObject* made = world.find("Fernkit::VirtualInputManager");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(&a->gameObject(), made);
    EXPECT_EQ(Fernkit::VirtualInputManager::Instance(), a);
    EXPECT_EQ(world.findAll<Fernkit::VirtualInputManager>().size(), 1u);

    // Destroyed: the next access makes a new one rather than handing out the dead one.
    world.destroy(made);
    world.step();
    Fernkit::VirtualInputManager* b = Fernkit::VirtualInputManager::Instance();
    ASSERT_NE(b, nullptr);
    // Compared with the stored reference and not with the old pointer, since a new object may be
    // given the same address as the destroyed one.
    EXPECT_EQ(Fernkit::VirtualInputManager::_instance.get(), b);
    EXPECT_EQ(world.findAll<Fernkit::VirtualInputManager>().size(), 1u);
}

TEST_F(InputTest, SingletonFindsOneTheSceneAlreadyHas) {
    auto* own = world.createObject("Input")->addComponent<Fernkit::VirtualInputManager>();
    EXPECT_EQ(Fernkit::VirtualInputManager::Instance(), own);
    // An existing component is adopted under its own object's name, so no second, default-named
    // object may appear.
    EXPECT_EQ(world.find("Fernkit::VirtualInputManager"), nullptr);
}

TEST_F(InputTest, MonoBaseHostIsReusedUntilDestroyed) {
    // The static reference outlives a single test, so it is cleared to start from a known state.
    MonoBase::instance.reset();
    MonoBase* a = MonoBase::Getinstance();
    EXPECT_EQ(a->gameObject().name(), "GameObject");
    EXPECT_EQ(MonoBase::Getinstance(), a);
    world.destroy(&a->gameObject());
    world.step();
    MonoBase* b = MonoBase::Getinstance();
    EXPECT_TRUE(MonoBase::instance);
    EXPECT_EQ(MonoBase::instance.get(), b);
}

}  // namespace

namespace {

// Input components in a scene without a run manager still pass the buttons on.
TEST_F(InputTest, WithoutAPlayerTheButtonsStillWork) {
    world.createObject("Controls")->addComponent<Fernkit::KeyboardInput>();
    world.createObject("Touch")->addComponent<AndroidInput>();
    world.step();
    in.push(InputEvent::keyDown("d"));
    in.push(InputEvent::keyDown("j"));  // a key of the throw button
    world.step();
    EXPECT_TRUE(vim().MoveRight);
    // Still set after the step, unlike in the scenes with a player, because no character is there
    // to consume it.
    EXPECT_TRUE(vim().Fire);
    EXPECT_NEAR(vim().fireDir.x, kDiag, 1e-4);
    EXPECT_EQ(world.faultCount(), 0u);
}

}  // namespace

namespace {

// A press and release inside one frame reaches the character as a press held for one frame: a
// move for one frame, one jump, one throw. Touch buttons and the gamepad go through AndroidInput,
// keys and the mouse through KeyboardInput; both components sit in the scene, as in a run.
struct QuickTapCase {
    // One tap: the pair of events and the flags the character should show for that single frame.
    const char* what;
    InputEvent down, up;
    bool moveLeft, moveRight, jump, fire;
};

TEST_F(InputTest, ATapInsideOneFrameReachesTheCharacterAsAPress) {
    const QuickTapCase cases[] = {
        {"finger on left", InputEvent::touchDown(1, 0.05f, 0.9f), InputEvent::touchUp(1), true, false, false, false},
        {"finger on right", InputEvent::touchDown(2, 0.15f, 0.9f), InputEvent::touchUp(2), false, true, false, false},
        {"finger on jump", InputEvent::touchDown(3, 0.75f, 0.9f), InputEvent::touchUp(3), false, false, true, false},
        {"finger on throw", InputEvent::touchDown(4, 0.9f, 0.9f), InputEvent::touchUp(4), false, false, false, true},
        {"gamepad jump", InputEvent::padDown("a"), InputEvent::padUp("a"), false, false, true, false},
        {"gamepad throw", InputEvent::padDown("x"), InputEvent::padUp("x"), false, false, false, true},
        {"gamepad d-pad right", InputEvent::padDown("dpright"), InputEvent::padUp("dpright"), false, true, false,
         false},
        {"key a", InputEvent::keyDown("a"), InputEvent::keyUp("a"), true, false, false, false},
        {"key space", InputEvent::keyDown("space"), InputEvent::keyUp("space"), false, false, true, false},
        {"mouse click", InputEvent::mouseDown(0, 0.5f, 0.5f), InputEvent::mouseUp(0, 0.5f, 0.5f), false, false, false,
         true},
    };
    scene(true, true);
    // The four rectangles cover separate parts of the screen's lower edge, so the fingers at x =
    // 0.05, 0.15, 0.75 and 0.9 each hit a different button.
    in.addTouchButton("Player_L_Move", {0, 0.8f, 0.1f, 1});
    in.addTouchButton("Player_R_Move", {0.1f, 0.8f, 0.2f, 1});
    in.addTouchButton("Player_Jump_Move", {0.7f, 0.8f, 0.8f, 1});
    in.addTouchButton("Player_Fire", {0.8f, 0.8f, 0.95f, 1});
    for (const QuickTapCase& c : cases) {
        SCOPED_TRACE(c.what);
        frames(30);  // standing again, the last throw's cooldown over
        in.push(c.down);
        // Both events are queued before the step, so the button is already up when the frame ends;
        // reading only the final state would lose the tap.
        in.push(c.up);
        world.step();
        EXPECT_EQ(player->MoveLeft, c.moveLeft);
        EXPECT_EQ(player->MoveRight, c.moveRight);
        // Upward speed counts as a jump too, and in the other cases it must be absent along with
        // the flag.
        EXPECT_EQ(player->Jump || player->velocity.y > 0, c.jump);
        EXPECT_EQ(player->Fire, c.fire);
        world.step();
        // The jump is left out here; the held-key test above checks that it does not repeat.
        EXPECT_FALSE(player->MoveLeft || player->MoveRight || player->Fire) << "one frame only";
    }
}

}  // namespace
