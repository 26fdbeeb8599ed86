/*
 * Drives the animator state machine one world step at a time and compares the behaviour calls,
 * sprites, alpha values and transforms that come out with lists worked out by hand. Controllers
 * are built from JSON text; their states name recording behaviours that append to one shared call
 * log, while clip output lands in a plain component through registered writers. That log lives for
 * the whole process, so it must be cleared before a step whose calls are to be compared. World
 * steps here last 1/60 s and the step that enters a state shows it at time 0, which is why the
 * frame counts often look one too high.
 */
#include "platform/anim/Animator.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/anim/AnimationTargets.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace bc;
using nlohmann::json;

namespace {
// Shared by every Rec in the process and in call order across objects, so one list can show how
// the calls of several behaviours and machines interleave.
std::vector<std::string> g_calls;

// Writes "<id>.<call>@<state>" for each call.
struct Rec : StateBehaviour {
    std::string id;
    explicit Rec(std::string i) : id(std::move(i)) {}
    void onEnter(Animator&, const AnimatorStateInfo& s) override {
        g_calls.push_back(id + ".enter@" + std::string(s.name));
    }
    void onUpdate(Animator&, const AnimatorStateInfo& s) override {
        g_calls.push_back(id + ".update@" + std::string(s.name));
    }
    void onExit(Animator&, const AnimatorStateInfo& s) override {
        g_calls.push_back(id + ".exit@" + std::string(s.name));
    }
};

// The pickup sparkle's way home: leaving the state clears "PLAY" and hides the object.
struct HideOnExit : StateBehaviour {
    void onExit(Animator& a, const AnimatorStateInfo&) override {
        a.setBool("PLAY", false);
        a.gameObject().setActive(false);
    }
};

// Only onUpdate throws. The enter calls go through, so the fault comes after the state's other
// behaviours have been entered.
struct Throws : StateBehaviour {
    void onUpdate(Animator&, const AnimatorStateInfo&) override {
        throw std::runtime_error("ability failed");
    }
};

// Stands in for a sprite renderer or UI image.
struct FakeGraphic : Component {
    std::string sprite;
    float alpha = 1;
    // Counts writes, not changes: a second write of the same name would leave sprite looking right
    // but would show up here.
    int spriteWrites = 0;
};

// A namespace-scope constant whose initialiser runs before main, so the types are known before any
// test parses a controller that names them, and they are registered once rather than once per
// fixture. The value itself carries nothing.
const bool g_registered = [] {
    // The factory gets the behaviour's own JSON entry, which is how each Rec receives its id.
    // Without an "id" key it logs as "?".
    StateBehaviour::registerType("Rec",
                                 [](const json& s) { return std::make_unique<Rec>(s.value("id", "?")); });
    StateBehaviour::registerType("HideOnExit", [](const json&) { return std::make_unique<HideOnExit>(); });
    StateBehaviour::registerType("Throws", [](const json&) { return std::make_unique<Throws>(); });
    // Both writers look for a FakeGraphic and do nothing on objects without one, so they can stay
    // registered while other tests animate other components.
    AnimationTargets::addSpriteWriter([](GameObject& o, const std::string& s) {
        if (auto* g = o.getComponent<FakeGraphic>()) {
            g->sprite = s;
            ++g->spriteWrites;
        }
    });
    AnimationTargets::addAlphaWriter([](GameObject& o, float a) {
        if (auto* g = o.getComponent<FakeGraphic>()) g->alpha = a;
    });
    return true;
}();

// The player's cycle, cut down: standing <-> running on RUN, landed -> standing on exit time.
const char* kPlayer = R"({
  "parameters": {"RUN": false, "JUMP": false, "HURT": false},
  "default": "IDLE",
  "states": [
    {"name": "IDLE", "clip": {"frames": ["idle_0", "idle_1"], "fps": 4}, "behaviours": [{"type": "Rec", "id": "idle"}]},
    {"name": "RUN", "clip": {"frames": ["run_0", "run_1", "run_2"], "fps": 10},
     "behaviours": [{"type": "Rec", "id": "runA"}, {"type": "Rec", "id": "runB"}]},
    {"name": "LANDED", "clip": {"frames": ["land_0", "land_1", "land_2"], "fps": 6, "loop": false},
     "behaviours": [{"type": "Rec", "id": "landed"}]},
    {"name": "HIT", "clip": {"alpha": [[0, 1], [0.5, 0]], "loop": false}}
  ],
  "transitions": [
    {"from": "IDLE", "to": "RUN", "conditions": {"RUN": true}},
    {"from": "RUN", "to": "IDLE", "conditions": {"RUN": false}},
    {"from": "LANDED", "to": "IDLE", "exitTime": 1},
    {"from": "*", "to": "HIT", "conditions": {"HURT": true}}
  ]})";

// Parses a controller that is expected to be free of errors. errors.front() is evaluated only when
// the check fails, because gtest builds the message on the failure path alone, so it is never
// called on the empty list.
std::shared_ptr<const AnimatorController> controllerOf(const char* text) {
    std::vector<std::string> errors;
    auto c = AnimatorController::fromJson(json::parse(text), "test", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c;
}

// One object with a graphic and an animator running kPlayer. The three pointers refer to things
// created in the fixture's world, so they are usable only as long as that world keeps them.
struct AnimatorTest : ::testing::Test {
    World world;
    GameObject* obj = nullptr;
    Animator* anim = nullptr;
    FakeGraphic* gfx = nullptr;
    void SetUp() override {
        g_calls.clear();
        // Some of these tests provoke log lines on purpose; they are kept off the console here and
        // TearDown switches the output on again for the tests that follow.
        setLogToStderr(false);
        obj = world.createObject("hero");
        gfx = obj->addComponent<FakeGraphic>();
        anim = obj->addComponent<Animator>();
        anim->setController(controllerOf(kPlayer));
    }
    void TearDown() override { setLogToStderr(true); }
    // Returns the calls of this one step only, since the log is emptied first. Calls made between
    // two steps would be dropped here.
    std::vector<std::string> step() {
        g_calls.clear();
        world.step();
        return g_calls;
    }
};
}  // namespace

// Follows IDLE to RUN and back. The first step both enters and updates the default state; the
// second only updates it.
TEST_F(AnimatorTest, BoolTransitionsCallExitThenEnterThenUpdate) {
    EXPECT_EQ(step(), (std::vector<std::string>{"idle.enter@IDLE", "idle.update@IDLE"}));
    EXPECT_EQ(anim->currentStateName(), "IDLE");
    EXPECT_EQ(step(), (std::vector<std::string>{"idle.update@IDLE"}));
    anim->setBool("RUN", true);
    EXPECT_TRUE(anim->getBool("RUN"));
    // The transition is taken before the update, so IDLE gets no update in the step that leaves
    // it, while RUN is entered and updated at once. Its two behaviours are called in the order the
    // JSON lists them, and each phase finishes for both before the next begins.
    EXPECT_EQ(step(), (std::vector<std::string>{"idle.exit@IDLE", "runA.enter@RUN", "runB.enter@RUN",
                                                "runA.update@RUN", "runB.update@RUN"}));
    EXPECT_EQ(anim->currentStateName(), "RUN");
    EXPECT_EQ(gfx->sprite, "run_0");
    anim->setBool("RUN", false);
    EXPECT_EQ(step(), (std::vector<std::string>{"runA.exit@RUN", "runB.exit@RUN", "idle.enter@IDLE",
                                                "idle.update@IDLE"}));
}

// The exit transition has no condition, so only clip time can trigger it. Exit time 1 means one
// whole length of the clip.
TEST_F(AnimatorTest, ExitTimeLeavesAfterTheWholeClip) {
    step();
    anim->play("LANDED");
    step();
    // Entered in this step at time 0, so the loop below covers times 1/60 to 29/60 s and the step
    // after it reaches 30/60 = 0.5 s.
    ASSERT_EQ(anim->currentStateName(), "LANDED");
    // Three frames at 6 fps: 0.5 s, thirty frames of the game.
    for (int i = 1; i < 30; ++i) {
        step();
        ASSERT_EQ(anim->currentStateName(), "LANDED") << "frame " << i;
    }
    // At 29/60 s the frame position is 29/60 * 6 = 2.9, so the third frame is still showing just
    // before the exit.
    EXPECT_EQ(gfx->sprite, "land_2");
    EXPECT_EQ(step(),
              (std::vector<std::string>{"landed.exit@LANDED", "idle.enter@IDLE", "idle.update@IDLE"}));
    EXPECT_EQ(gfx->sprite, "idle_0");
}

// play() only files a request: the current name is unchanged until the next step, which then runs
// the usual exit, enter and update without needing a transition between the two states.
TEST_F(AnimatorTest, PlayByNameTakesEffectAtTheNextStep) {
    step();
    anim->play("LANDED");
    EXPECT_EQ(anim->currentStateName(), "IDLE");
    EXPECT_EQ(step(),
              (std::vector<std::string>{"idle.exit@IDLE", "landed.enter@LANDED", "landed.update@LANDED"}));
    EXPECT_TRUE(anim->isInState("LANDED"));
    anim->play("LANDED");  // playing the current state starts it again
    EXPECT_EQ(step(), (std::vector<std::string>{"landed.exit@LANDED", "landed.enter@LANDED",
                                                "landed.update@LANDED"}));
    // The restart also rewinds the clock, so the step that re-enters the state ends at time 0 and
    // not at 1/60.
    EXPECT_FLOAT_EQ(anim->stateInfo().time, 0);

    // Emptied so that the count below covers only what play() logs. An unknown name is reported by
    // the call itself, before any step, and leaves the running state alone.
    clearLogRing();
    anim->play("NOPE");
    EXPECT_EQ(recentLogLines().size(), 1u);
    step();
    EXPECT_EQ(anim->currentStateName(), "LANDED");
}

// Switching an object off and on is a reset of its machine: the state goes back to the default and
// the parameters to their declared values.
TEST_F(AnimatorTest, ReactivationRestartsInTheDefaultStateWithDefaultParameters) {
    step();
    anim->setBool("RUN", true);
    // No transition in kPlayer reads "JUMP", so it just gives the reset a second parameter to
    // restore.
    anim->setBool("JUMP", true);
    step();
    ASSERT_EQ(anim->currentStateName(), "RUN");
    obj->setActive(false);
    EXPECT_TRUE(step().empty());  // no exit call on deactivation, no calls while inactive
    obj->setActive(true);
    // The name is already the default before any step has run, although IDLE's enter call comes
    // only with the next step.
    EXPECT_EQ(anim->currentStateName(), "IDLE");
    EXPECT_FALSE(anim->getBool("RUN"));
    EXPECT_FALSE(anim->getBool("JUMP"));
    anim->setBool("RUN", true);  // set right after activation: kept
    // IDLE is entered first and then left within the same step because RUN is already true, so it
    // gets an enter and an exit but no update.
    EXPECT_EQ(step(), (std::vector<std::string>{"idle.enter@IDLE", "idle.exit@IDLE", "runA.enter@RUN",
                                                "runB.enter@RUN", "runA.update@RUN", "runB.update@RUN"}));
}

// HIT is reached through the "*" transition, which applies whatever the current state is, and its
// clip has alpha keys but no sprite frames.
TEST_F(AnimatorTest, AnyStateTransitionAndAlphaClipThatLeavesCodeWritesAlone) {
    step();
    anim->setBool("HURT", true);
    step();
    ASSERT_EQ(anim->currentStateName(), "HIT");
    EXPECT_FLOAT_EQ(gfx->alpha, 1);
    step();  // never re-enters itself while HURT holds
    EXPECT_EQ(anim->currentStateName(), "HIT");
    EXPECT_FLOAT_EQ(anim->stateInfo().time, 1.f / 60);
    // Alpha runs from 1 to 0 over 0.5 s, so 1/60 s in it is 1 - 0.0333 = 0.9667.
    EXPECT_NEAR(gfx->alpha, 1 - (1.f / 60) / 0.5f, 1e-5);
    // With the step above this makes thirty steps since entry, which is 0.5 s and the clip's last
    // key.
    for (int i = 0; i < 29; ++i) step();
    EXPECT_FLOAT_EQ(gfx->alpha, 0);  // the end value is written
    gfx->alpha = 0.7f;               // then code owns it
    // The clip does not loop and has written its end value, so this further step in the same state
    // must not overwrite the 0.7.
    step();
    EXPECT_FLOAT_EQ(gfx->alpha, 0.7f);
}

// Records the sprite after each step. Entry i was taken at time i/60 s, so its frame position is
// i/6.
TEST_F(AnimatorTest, SpriteFramesLoopAndAreWrittenOnlyWhenTheyChange) {
    anim->setBool("RUN", true);
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        step();
        seen.push_back(gfx->sprite);
    }
    // 10 fps at 60 frames a second: six game frames per sprite frame, three frames then around.
    EXPECT_EQ(seen[1], "run_0");
    // The indices checked sit one step past the changes at 6, 12 and 18, where i/6 would be a
    // whole number and rounding could tip it either way. Here 7/6 gives frame 1, 13/6 frame 2, and
    // 19/6 frame 3, which wraps to 0.
    EXPECT_EQ(seen[7], "run_1");
    EXPECT_EQ(seen[13], "run_2");
    EXPECT_EQ(seen[19], "run_0");
    // RUN was raised before the first step: IDLE is entered and left in that step, showing nothing.
    EXPECT_EQ(gfx->spriteWrites, 4);  // run_0, run_1, run_2, run_0
}

// Plays the same pooled object twice, to show that the second round starts as cleanly as the
// first. The controller names no default, so the first state listed is used.
TEST(AnimatorPool, SparkleHidesItselfAndPlaysAgainWhenTakenFromThePool) {
    World world;
    auto ctl = controllerOf(R"({
      "parameters": {"PLAY": false},
      "states": [
        {"name": "IDLE"},
        {"name": "PLAY", "clip": {"frames": ["s0", "s1"], "fps": 20, "loop": false},
         "behaviours": [{"type": "HideOnExit"}, {"type": "Rec", "id": "play"}]}
      ],
      "transitions": [
        {"from": "IDLE", "to": "PLAY", "conditions": {"PLAY": true}},
        {"from": "PLAY", "to": "IDLE", "exitTime": 1}
      ]})");
    auto* o = world.createObject("sparkle");
    auto* a = o->addComponent<Animator>();
    a->setController(ctl);
    // Starts out inactive, as an object waiting in a pool does, so both rounds begin with a real
    // activation.
    o->setActive(false);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_calls.clear();
        o->setActive(true);  // the pool's Play: activate, then raise "PLAY"
        a->setBool("PLAY", true);
        int frames = 0;
        // The bound of 100 only ends the loop if the object never hides itself; the frame count
        // below would then fail the test.
        while (o->activeSelf() && frames < 100) {
            world.step();
            ++frames;
        }
        // The first step enters PLAY at time 0 and steps two to seven bring the time to 6/60 = 0.1
        // s. The seventh takes the exit, whose behaviour switches the object off.
        EXPECT_EQ(frames, 7);  // 0.1 s of clip: six steps of time, then the exit
        EXPECT_FALSE(a->getBool("PLAY"));
        // The hiding behaviour ends the step: the later behaviour's exit and IDLE's enter never run.
        EXPECT_EQ(g_calls.front(), "play.enter@PLAY");
        EXPECT_EQ(g_calls.back(), "play.update@PLAY");
    }
}

// Two machines in one world, the failing one created first, so the good one still getting its
// calls shows that the exception did not end the world's step.
TEST(AnimatorFaults, AFailingBehaviourEndsOnlyItsMachinesStep) {
    setLogToStderr(false);
    World world;
    auto bad = controllerOf(
        R"({"states": [{"name": "A", "behaviours": [{"type": "Throws"}, {"type": "Rec", "id": "after"}]}]})");
    auto good = controllerOf(R"({"states": [{"name": "B", "behaviours": [{"type": "Rec", "id": "good"}]}]})");
    world.createObject("bad")->addComponent<Animator>()->setController(bad);
    world.createObject("good")->addComponent<Animator>()->setController(good);
    g_calls.clear();
    world.step();
    EXPECT_EQ(world.faultCount(), 1u);
    // "after" is entered but not updated: the update of Throws, listed before it, cuts the rest of
    // that machine's step short.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"after.enter@A", "good.enter@B", "good.update@B"}));
    setLogToStderr(true);
}

// A faulty controller still loads: each problem adds one message with its path in the JSON, and
// what can be used is kept.
TEST(AnimatorController, BadEntriesAreReportedWithWhereTheyAre) {
    std::vector<std::string> errors;
    auto c = AnimatorController::fromJson(json::parse(R"({
      "parameters": {"RUN": 1},
      "states": [
        {"name": "A", "clip": {"fps": 0, "alpha": [[1, 0], [0, 1]], "wobble": 2}},
        {"name": "A"},
        {"clip": {}},
        {"name": "B", "behaviours": [{"type": "NoSuchBehaviour"}]}
      ],
      "default": "Z",
      "transitions": [{"from": "A", "to": "Q"}, {"from": "A", "to": "B"}, {"from": "A", "to": "B", "conditions": {"RUN": true}}]
    })"),
                                          "bad", errors);
    // The list is compared in order. Settings of a clip come out by name, alpha before fps,
    // although the text has them the other way round. The bad "RUN" entry is reported twice over:
    // since it was not accepted as a parameter, the last transition's condition on it fails too.
    std::vector<std::string> want = {
        "parameters.RUN: must be true or false",
        "states[0].clip.alpha[1]: key times must rise",
        "states[0].clip.fps: must be a number > 0",
        "states[0].clip.wobble: unknown clip setting",
        "states[1]: a second state named \"A\"",
        "states[2]: a state needs a name",
        "states[3].behaviours[0]: unknown behaviour type \"NoSuchBehaviour\"",
        "default: no such state",
        "transitions[0]: from and to must name states",
        "transitions[1]: needs conditions or an exit time; using exit time 1",
        "transitions[2].conditions.RUN: must be a declared parameter with true or false",
    };
    EXPECT_EQ(errors, want);
    // The first "A", despite its bad clip settings, and "B" remain; the duplicate and the nameless
    // entry are dropped. The unknown default falls back to index 0.
    ASSERT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->defaultState, 0);
    // Only the A to B transition without conditions survives, now at index 0 and with the exit
    // time it was given in their place.
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_TRUE(c->transitions[0].hasExitTime);
}

// Sets only the controller's name and lets the first step find the file under anim/ in the asset
// folder, which an environment variable points at a temporary directory.
TEST(AnimatorController, NamedControllerLoadsFromTheAssetFolder) {
    setLogToStderr(false);
    auto dir = std::filesystem::temp_directory_path() / "bc_anim_assets";
    std::filesystem::create_directories(dir / "anim");
    std::ofstream(dir / "anim" / "banner.json")
        << R"({"parameters": {"PLAY": false}, "states": [{"name": "IDLE"}, {"name": "PLAY"}],
              "transitions": [{"from": "IDLE", "to": "PLAY", "conditions": {"PLAY": true}}]})";
    const char* old = std::getenv("BLASTCAVE_ASSET_DIR");
    // Copied before setenv, because the pointer from getenv may no longer hold the old value once
    // the variable changes.
    std::string saved = old ? old : "";
    setenv("BLASTCAVE_ASSET_DIR", dir.c_str(), 1);
    // Cleared so that nothing loaded earlier answers for these names, and again at the end so that
    // nothing from the temporary folder stays behind for other tests.
    AnimatorController::clearCache();
    {
        World world;
        auto* o = world.createObject("banner");
        auto* a = o->addComponent<Animator>();
        a->controller = "banner";
        world.step();
        EXPECT_EQ(a->currentStateName(), "IDLE");
        a->setBool("PLAY", true);
        world.step();
        EXPECT_EQ(a->currentStateName(), "PLAY");

        clearLogRing();
        auto* m = world.createObject("missing")->addComponent<Animator>();
        m->controller = "nothing_here";
        // Two steps, so that a lookup retried and reported on every step would show up as a second
        // log line.
        world.step();
        world.step();
        EXPECT_EQ(m->currentStateName(), "");
        EXPECT_EQ(recentLogLines().size(), 1u);  // reported once
    }
    if (old)
        setenv("BLASTCAVE_ASSET_DIR", saved.c_str(), 1);
    else
        unsetenv("BLASTCAVE_ASSET_DIR");
    AnimatorController::clearCache();
    std::filesystem::remove_all(dir);
    setLogToStderr(true);
}

// Uses the real sprite component instead of the fake one, so this covers the writers the platform
// itself registers.
TEST(AnimatorTargets, ClipsDriveSpriteRenderers) {
    World world;
    auto* o = world.createObject("walker");
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->color = {1, 0.5f, 0.25f, 1};
    o->addComponent<Animator>()->setController(controllerOf(R"({"states": [{"name": "WALK",
        "clip": {"frames": ["walk_0", "walk_1"], "fps": 10, "alpha": [[0, 1], [0.2, 0.5]]}}]})"));
    world.step();
    EXPECT_EQ(sr->sprite, "walk_0");
    for (int i = 0; i < 6; ++i) world.step();
    // Six steps after the entering one the time is 0.1 s: frame position 0.1 * 10 = 1, and alpha
    // is halfway between its keys, (1 + 0.5) / 2 = 0.75.
    EXPECT_EQ(sr->sprite, "walk_1");
    EXPECT_NEAR(sr->color.a, 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(sr->color.g, 0.5f);  // only alpha is animated
}

// Position keys go to the local transform; the parent at x = 10 makes a world-space write visible.
TEST(AnimatorTargets, PositionAndScaleCurvesMoveTheObjectsTransform) {
    World world;
    auto* parent = world.createObject("banner_root");
    parent->transform().setPosition({10, 0, 0});
    auto* o = world.createObject("banner", parent);
    o->addComponent<Animator>()->setController(
        controllerOf(R"({"states": [{"name": "PLAY", "clip": {"loop": false,
        "position": [[0, [0, -2, 0]], [0.5, [0, 2, 0]]], "scale": [[0, [0, 0, 1]], [0.25, [2, 2, 1]], [0.5, [1, 1, 1]]]}}]})"));
    world.step();
    EXPECT_EQ(o->transform().localPosition(), Vec3(0, -2, 0));
    EXPECT_EQ(o->transform().localScale(), Vec3(0, 0, 1));
    for (int i = 0; i < 15; ++i) world.step();  // 0.25 s
    EXPECT_NEAR(o->transform().localPosition().y, 0, 1e-4);
    EXPECT_NEAR(o->transform().position().x, 10, 1e-4);  // local: the parent's place is kept
    // 0.25 s is exactly the middle scale key, while the position, with keys only at 0 and 0.5 s,
    // is interpolated halfway from -2 to 2.
    EXPECT_NEAR(o->transform().localScale().x, 2, 1e-4);
    // Runs on to 0.75 s, past the last key at 0.5 s, where a clip that does not loop holds its end
    // values.
    for (int i = 0; i < 30; ++i) world.step();
    EXPECT_NEAR(o->transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(o->transform().localScale().x, 1, 1e-5);
}
