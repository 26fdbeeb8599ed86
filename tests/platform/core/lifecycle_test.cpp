/*
 * Checks when a World calls the hooks of its components as objects are made, switched off,
 * parented and destroyed. Recorder and Spawner append short strings to the global g_calls, and the
 * tests compare that list after stepping the world. The fixture empties it before each test, since
 * it outlives them, and several tests clear it again after a first step so that only later calls
 * are compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

using namespace bc;

namespace {
std::vector<std::string> g_calls;

struct Recorder : Component {
    // Read at the time of each call. A test that sets it after addComponent therefore still sees
    // "r.created", followed by calls under the new name.
    std::string id = "r";
    void onCreated() override { g_calls.push_back(id + ".created"); }
    void onFirstFrame() override { g_calls.push_back(id + ".first"); }
    void onFrame() override { g_calls.push_back(id + ".frame"); }
    void onAfterFrame() override { g_calls.push_back(id + ".after"); }
    void onDestroyed() override { g_calls.push_back(id + ".destroyed"); }
};

// Makes another object from inside its own frame call.
struct Spawner : Component {
    // Limits the spawner to one object; without it every further step would add another and the
    // expected lists would not match.
    bool done = false;
    void onFrame() override {
        if (done) return;
        done = true;
        auto* o = world().createObject("spawned");
        // The name is set only once addComponent has returned, so the creation call is recorded as
        // "r.created" and the later ones start with "s".
        o->addComponent<Recorder>()->id = "s";
        g_calls.push_back("spawner.made");
    }
};

struct Faulty : Component {
    void onFrame() override { throw GameFault("boom"); }
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        g_calls.clear();
        // This setting is not part of the fixture and would stay in force for later tests, so
        // TearDown turns it back on.
        setLogToStderr(false);
    }
    void TearDown() override { setLogToStderr(true); }
    World world;
};
}  // namespace

TEST_F(LifecycleTest, CreatedRunsInsideAddAndFirstFrameComesLater) {
    auto* o = world.createObject("a");
    auto* r = o->addComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.created"}));
    r->id = "a";  // a creator may set fields between creation and the first frame
    world.step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.created", "a.first", "a.frame", "a.after"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringFrameStartsNextFrame) {
    world.createObject("sp")->addComponent<Spawner>();
    world.step();
    // Creation runs inside the spawner's own frame call, before "spawner.made" is added. The new
    // object gets no first, frame or after call in this step, even though it already exists.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.created", "spawner.made"}));
    g_calls.clear();
    world.step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.first", "s.frame", "s.after"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallsUntilActivated) {
    auto* o = world.createObject("a");
    o->setActive(false);
    o->addComponent<Recorder>();
    world.step();
    // An inactive object holds back even the creation call, which otherwise runs inside
    // addComponent. It is made up for inside setActive(true), without waiting for a step.
    EXPECT_TRUE(g_calls.empty());
    o->setActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.created"}));
    world.step();
    EXPECT_EQ(g_calls.back(), "r.after");
}

TEST_F(LifecycleTest, DestructionTakesEffectAtEndOfFrameAndEmptiesRefs) {
    auto* o = world.createObject("a");
    auto* r = o->addComponent<Recorder>();
    Ref<GameObject> ro(o);
    Ref<Recorder> rr(r);
    world.step();
    g_calls.clear();
    world.destroy(o);
    EXPECT_TRUE(ro);  // still readable until the end of the frame
    world.step();
    // The doomed object still gets its whole last frame, and the destroy call comes after it.
    // There is no "r.first" because that ran in the earlier step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.frame", "r.after", "r.destroyed"}));
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    // Using an emptied reference throws instead of reading a dead object.
    EXPECT_THROW(rr->id, GameFault);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsScaledTime) {
    auto* o = world.createObject("a");
    Ref<GameObject> ro(o);
    world.destroy(o, 0.1f);  // six frames at 60 fps
    // Five steps make 5/60 = 0.083 s, short of 0.1 s; the sixth reaches it.
    for (int i = 0; i < 5; ++i) world.step();
    EXPECT_TRUE(ro);
    world.step();
    EXPECT_FALSE(ro);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithParent) {
    auto* p = world.createObject("p");
    auto* c = world.createObject("c", p);
    Ref<GameObject> rc(c);
    world.destroy(p);
    world.step();
    EXPECT_FALSE(rc);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(LifecycleTest, FaultInOneComponentEndsOnlyThatCall) {
    // The exception must not leave step(): it is counted, logged with its text, and the other
    // object still gets its frame call.
    world.createObject("bad")->addComponent<Faulty>();
    world.createObject("good")->addComponent<Recorder>()->id = "g";
    world.step();
    EXPECT_EQ(world.faultCount(), 1u);
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "g.frame"), g_calls.end());
    EXPECT_NE(recentLogLines().back().find("boom"), std::string::npos);
}

TEST_F(LifecycleTest, FindAllSkipsInactiveObjects) {
    auto* a = world.createObject("a");
    a->addComponent<Recorder>();
    auto* b = world.createObject("b");
    b->addComponent<Recorder>();
    EXPECT_EQ(world.findAll<Recorder>().size(), 2u);
    b->setActive(false);
    ASSERT_EQ(world.findAll<Recorder>().size(), 1u);
    EXPECT_EQ(&world.findAll<Recorder>()[0]->gameObject(), a);
    // Asking for the base type accepts any component, so the result is the earliest one on an
    // active object.
    EXPECT_EQ(world.findFirst<Component>(), a->getComponent<Recorder>());
}

TEST_F(LifecycleTest, DeactivatingParentDeactivatesChildren) {
    auto* p = world.createObject("p");
    auto* c = world.createObject("c", p);
    c->addComponent<Recorder>();
    world.step();
    g_calls.clear();
    p->setActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // The child's own switch stays on. Only the state that takes the parents into account turns
    // false, and that is the one deciding whether calls are made.
    EXPECT_TRUE(c->activeSelf());
    world.step();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(LifecycleTest, TransformsComposeAndEulerStaysInRange) {
    auto* p = world.createObject("p");
    auto* c = world.createObject("c", p);
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 0, 90});
    c->transform().setLocalPosition({1, 0, 0});
    // Turning the local offset (1, 0) by 90 degrees gives (0, 1); adding the parent's position
    // (10, 0) gives (10, 1).
    Vec3 wp = c->transform().position();
    EXPECT_NEAR(wp.x, 10, 1e-5);
    EXPECT_NEAR(wp.y, 1, 1e-5);
    p->transform().setEulerAngles({0, 0, -30});
    // Angles are reported from 0 up to 360, so -30 reads back as 330.
    EXPECT_NEAR(p->transform().eulerAngles().z, 330, 1e-3);
    Vec3 before = c->transform().position();
    // At -30 degrees the offset becomes (cos 30, -sin 30) = (0.866, -0.5), which puts the child at
    // about (10.866, -0.5).
    EXPECT_NEAR(before.x, 10 + std::cos(30 * 3.14159265f / 180), 1e-5);
    EXPECT_NEAR(before.y, -0.5f, 1e-5);
    c->transform().setParent(nullptr);  // keeps the world pose
    EXPECT_NEAR(c->transform().position().x, before.x, 1e-5);
    EXPECT_NEAR(c->transform().position().y, before.y, 1e-5);
}

TEST_F(LifecycleTest, DestroyingChildAndParentInOneFrameDestroysEachOnce) {
    auto* p = world.createObject("p");
    p->addComponent<Recorder>()->id = "p";
    auto* c = world.createObject("c", p);
    c->addComponent<Recorder>()->id = "c";
    world.step();
    g_calls.clear();
    // Destroying the parent already takes the child along, so the second request names an object
    // that is due to go anyway.
    world.destroy(p);
    world.destroy(c);
    world.step();
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "c.destroyed"), 1);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p.destroyed"), 1);
}
