/*
 * Calls the shared ability assets directly on a small hand-built character and checks the animator
 * parameters, sprite facing, dust and object activity they leave behind. SetUp publishes a
 * controller under a name, rig() builds a character bound to that name, and run() makes the chosen
 * ability calls. Between calls the tests write the control's flags themselves, so a changed value
 * can be traced to the call just made. The last test goes the other way: it builds the abilities
 * from controller data and lets world steps run them.
 */
#include "characters/Abilities.hpp"

#include <gtest/gtest.h>

#include "characters/CharacterControl.hpp"
#include "characters/CharacterState.hpp"
#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "support/WorldTest.hpp"

using namespace Fernkit;

namespace {

// A character with a state machine holding the cycle's parameters, its sprite, and running dust
// (an emitter with one child emitter) as a child; the abilities are called directly.
struct AbilityTest : testworld::WorldTest {
    bc::AnimatorStateInfo info;

    void SetUp() override {
        std::vector<std::string> errors;
        // The one state has no transitions, so whatever parameters an ability sets, the machine
        // stays in HOLD and can't interfere.
        auto ctl = bc::AnimatorController::fromJson(
            nlohmann::json::parse(R"({"parameters": {"RUN": false, "JUMP": false, "GROUNDED": false,
                                       "RUNTURN": false, "FALL": false, "PLAY": false},
                                       "states": [{"name": "HOLD"}]})"),
            "abilities_test", errors);
        ASSERT_TRUE(errors.empty());
        bc::AnimatorController::provide("abilities_test", ctl);
    }

    // Only `state` is owned here. The pointers refer to components of objects created in the
    // world, and must not be used once those objects are gone.
    struct Rig {
        CharacterControl* c;
        bc::Animator* anim;
        bc::SpriteRenderer* sprite;
        bc::ParticleSystem* dust;
        bc::ParticleSystem* dustChild;
        CharacterState state;
    };
    // All fields are set before the single step at the end, so the components' first frame already
    // sees the finished setup.
    std::unique_ptr<Rig> rig(bc::Vec3 pos = {}) {
        auto r = std::make_unique<Rig>();
        bc::GameObject* o = world.createObject("Hero");
        o->transform().setPosition(pos);
        r->c = o->addComponent<CharacterControl>();
        r->c->RunEnable = false;  // the flags stay as the test sets them
        // Health must be above zero: a character at zero or less is deactivated or destroyed on
        // its next frame.
        r->c->HP_MAX = 1;
        r->c->_hp_now = 1;
        r->sprite = o->addComponent<bc::SpriteRenderer>();
        r->anim = o->addComponent<bc::Animator>();
        r->anim->controller = "abilities_test";
        bc::GameObject* d = world.createObject("MoveParticle", o);
        r->dust = d->addComponent<bc::ParticleSystem>();
        // Neither emitter starts by itself, so a playing emitter later on was started by an
        // ability.
        r->dust->playOnAwake = false;
        r->dust->shapeRotation = {0, 90, 0};
        bc::GameObject* dc = world.createObject("Bits", d);
        r->dustChild = dc->addComponent<bc::ParticleSystem>();
        r->dustChild->playOnAwake = false;
        // Unlike the parent's angles on purpose: the tests can tell that the child keeps its own
        // 70 degrees and its X tilt of 10 when the dust is turned.
        r->dustChild->shapeRotation = {10, -70, 0};
        r->c->MoveParticle = r->dust;
        world.step();
        return r;
    }
    // `enter` is a bit mask: 1 enters, 2 updates, 4 exits, in that order whatever the combination.
    // For example 1 | 2 enters and then updates once.
    static void run(StateData& a, Rig& r, int enter) {
        if (enter & 1) a.OnEnter(r.state, *r.anim, {});
        if (enter & 2) a.UpdateAbility(r.state, *r.anim, {});
        if (enter & 4) a.OnExit(r.state, *r.anim, {});
    }
    static bool param(Rig& r, const char* n) { return r.anim->getBool(n); }
};

TEST_F(AbilityTest, IdleFacesTheInputAndStartsTheRunAndJump) {
    auto r = rig();
    auto idle = StateData::asset("Idle");
    run(*idle, *r, 1 | 2);
    EXPECT_FALSE(param(*r, "RUN"));
    r->c->MoveLeft = true;
    run(*idle, *r, 2);
    EXPECT_TRUE(r->sprite->flipX);
    EXPECT_TRUE(param(*r, "RUN"));
    // A jump press while faced left keeps the facing.
    r->c->MoveLeft = false;
    r->c->Jump = true;
    run(*idle, *r, 2);
    EXPECT_TRUE(r->sprite->flipX);
    EXPECT_TRUE(param(*r, "JUMP"));
}

struct MoveCase {
    bool left, right;
    bool run;    // RUN after the update
    bool flipX;  // facing after the update, starting faced left
};
struct MoveAbilityTest : AbilityTest, ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAbilityTest, RunParameterAndFacing) {
    const MoveCase p = GetParam();
    auto r = rig();
    auto move = StateData::asset("Move");
    // Starting faced left makes the no-input case meaningful: flipX must still be true because
    // nothing wrote it.
    r->sprite->flipX = true;
    run(*move, *r, 1);
    // Set after entering, so where false is expected, the update itself must have cleared it.
    r->anim->setBool("RUN", true);
    r->c->MoveLeft = p.left;
    r->c->MoveRight = p.right;
    run(*move, *r, 2);
    EXPECT_EQ(param(*r, "RUN"), p.run);
    EXPECT_EQ(r->sprite->flipX, p.flipX);
}

// Both held: both facing writes happen, the right one last, and the run stops.
INSTANTIATE_TEST_SUITE_P(Inputs, MoveAbilityTest,
                         ::testing::Values(MoveCase{true, false, true, true},
                                           MoveCase{false, true, true, false},
                                           MoveCase{true, true, false, false},
                                           MoveCase{false, false, false, true}));

TEST_F(AbilityTest, MoveRunsTheDustBehindTheRunnerAndStopsItOnExit) {
    auto r = rig();
    auto move = StateData::asset("Move");
    run(*move, *r, 1);
    EXPECT_FALSE(r->dust->isPlaying());
    r->c->MoveRight = true;
    // Set by hand together with the flag, because no world step runs in this test to derive it
    // from the input.
    r->c->dir = 1;
    run(*move, *r, 2);
    EXPECT_TRUE(r->dust->isPlaying());
    EXPECT_TRUE(r->dustChild->isPlaying());
    // The Y angle takes the sign opposite to dir and keeps its size: with dir 1, 90 becomes -90
    // and the child's -70 stays -70.
    EXPECT_FLOAT_EQ(r->dust->shapeRotation.y, -90);
    EXPECT_FLOAT_EQ(r->dustChild->shapeRotation.y, -70);
    EXPECT_FLOAT_EQ(r->dustChild->shapeRotation.x, 10);
    // Running left: the dust turns round, and stays turned frame after frame.
    r->c->MoveRight = false;
    r->c->MoveLeft = true;
    r->c->dir = -1;
    // Repeated updates catch a turn done by negating the angle, which would swap between 90 and
    // -90 each frame.
    for (int i = 0; i < 3; ++i) {
        run(*move, *r, 2);
        EXPECT_FLOAT_EQ(r->dust->shapeRotation.y, 90);
        EXPECT_FLOAT_EQ(r->dustChild->shapeRotation.y, 70);
    }
    run(*move, *r, 4);
    // Emission is checked instead of isPlaying, so the test makes no demand on particles already
    // in the air.
    EXPECT_FALSE(r->dust->emitter().isEmitting());
    EXPECT_FALSE(r->dustChild->emitter().isEmitting());
}

TEST_F(AbilityTest, JumpTurnsToFallOnlyWhenComingDownInTheAir) {
    auto r = rig();
    auto jump = StateData::asset("Jump");
    // The cases pin FALL to vy <= 0 together with OnAir. Speed 0 in the air, the top of the jump,
    // already counts as falling, while -0.01 without OnAir doesn't.
    struct {
        float vy;
        bool onAir;
        bool fall;
    } cases[] = {
        {5, true, false}, {0, false, false}, {-0.01f, false, false}, {0, true, true}, {-3, true, true}};
    for (auto& k : cases) {
        // Cleared for each case so that a true from an earlier one can't carry over.
        r->anim->setBool("FALL", false);
        r->c->velocity.y = k.vy;
        r->c->OnAir = k.onAir;
        run(*jump, *r, 2);
        EXPECT_EQ(param(*r, "FALL"), k.fall) << "vy " << k.vy << " air " << k.onAir;
    }
}

// Tries ground without JUMP, JUMP without ground, then both; only the last may set GROUNDED.
TEST_F(AbilityTest, LandingNeedsTheJumpParameter) {
    auto r = rig();
    auto landing = StateData::asset("Landing");
    r->c->OnGround = true;
    run(*landing, *r, 2);
    EXPECT_FALSE(param(*r, "GROUNDED"));
    r->anim->setBool("JUMP", true);
    r->c->OnGround = false;
    run(*landing, *r, 2);
    EXPECT_FALSE(param(*r, "GROUNDED"));
    r->c->OnGround = true;
    run(*landing, *r, 2);
    EXPECT_TRUE(param(*r, "GROUNDED"));
}

TEST_F(AbilityTest, LandedClearsTheCycleAndReplaysTheDustWhereTheCharacterIs) {
    auto r = rig({3, 4, 0});
    bc::GameObject* puff = world.createObject("TouchGround");
    puff->addComponent<bc::ParticleSystem>()->playOnAwake = false;
    bc::GameObject* puffChild = world.createObject("Puff", puff);
    // The checked emitter is a child of the one the character refers to, so playing must reach
    // down the hierarchy.
    auto* puffPs = puffChild->addComponent<bc::ParticleSystem>();
    puffPs->playOnAwake = false;
    puffPs->looping = false;
    r->c->_TouchGroundParticle = puff->getComponent<bc::ParticleSystem>();
    world.step();
    for (const char* n : {"RUN", "JUMP", "GROUNDED", "FALL", "RUNTURN"}) r->anim->setBool(n, true);

    auto landed = StateData::asset("Landed");
    run(*landed, *r, 1);
    for (const char* n : {"RUN", "JUMP", "GROUNDED", "FALL"}) EXPECT_FALSE(param(*r, n)) << n;
    EXPECT_TRUE(param(*r, "RUNTURN")) << "no ability touches it";
    // The puff is placed 0.1 above the character's position: 4 becomes 4.1 here, and 1 becomes 1.1
    // after the move below.
    EXPECT_EQ(puff->transform().position(), bc::Vec3(3, 4.1f, 0));
    EXPECT_TRUE(puffPs->isPlaying());

    r->c->transform().setPosition({-2, 1, 0});
    // Stopped first, so the last check proves a replay and not a leftover from the first landing.
    puffPs->stop(true);
    run(*landed, *r, 1);
    EXPECT_EQ(puff->transform().position(), bc::Vec3(-2, 1.1f, 0));
    EXPECT_TRUE(puffPs->isPlaying());
}

// One ability object serves both characters, so anything it remembers from entering on a must not
// decide whom the update acts on.
TEST_F(AbilityTest, SharedAbilityFollowsTheMachineThatCallsIt) {
    auto a = rig();
    auto b = rig();
    auto idle = StateData::asset("Idle");
    EXPECT_EQ(idle, StateData::asset("Idle")) << "one shared asset";
    run(*idle, *a, 1);
    b->c->MoveLeft = true;
    run(*idle, *b, 2);  // entered on a, updated from b
    EXPECT_TRUE(b->sprite->flipX);
    EXPECT_FALSE(a->sprite->flipX);
    EXPECT_TRUE(param(*b, "RUN"));
    EXPECT_FALSE(param(*a, "RUN"));
}

// Entering and updating must leave the object active; only the exit hides it. PLAY is checked only
// at the end, so the test doesn't fix which call clears it.
TEST_F(AbilityTest, TakeMoneyPlayHidesTheEffectWhenItsStateEnds) {
    auto r = rig();
    r->anim->setBool("PLAY", true);
    run(*StateData::asset("TakeMoneyPlay"), *r, 1 | 2);
    EXPECT_TRUE(r->c->gameObject().activeSelf());
    run(*StateData::asset("TakeMoneyPlay"), *r, 4);
    EXPECT_FALSE(r->c->gameObject().activeSelf());
    EXPECT_FALSE(param(*r, "PLAY"));
}

TEST_F(AbilityTest, ControllerDataBuildsTheStateBehaviours) {
    std::vector<std::string> errors;
    auto ctl = bc::AnimatorController::fromJson(
        nlohmann::json::parse(
            R"({"parameters": {"RUN": false, "JUMP": false, "GROUNDED": false, "FALL": false},
            "states": [{"name": "Idle", "behaviours": [{"type": "CharacterState", "ListAbilityData": ["Idle"]}]},
                       {"name": "Run", "behaviours": [{"type": "CharacterState", "ListAbilityData": ["Move"]}]}],
            "transitions": [{"from": "Idle", "to": "Run", "conditions": {"RUN": true}},
                            {"from": "Run", "to": "Idle", "conditions": {"RUN": false}}]})"),
        "abilities_cycle", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    bc::AnimatorController::provide("abilities_cycle", ctl);
    auto r = rig();
    r->anim->controller = "abilities_cycle";
    // rig() has already stepped with the other controller, so the new one is handed over
    // explicitly as well as by name.
    r->anim->setController(ctl);
    world.step();
    r->c->MoveRight = true;
    r->c->dir = 1;
    world.step();  // Idle sets RUN
    world.step();  // the machine runs
    EXPECT_EQ(r->anim->currentStateName(), "Run");
    EXPECT_TRUE(r->dust->isPlaying());
    // Going back also takes two steps: Move clears RUN in the first, and the machine then returns
    // to Idle, where leaving Run stops the dust.
    r->c->MoveRight = false;
    world.step();
    world.step();
    EXPECT_EQ(r->anim->currentStateName(), "Idle");
    EXPECT_FALSE(r->dust->emitter().isEmitting());
}

}  // namespace
