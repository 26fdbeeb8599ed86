/*
 * Checks routines, coroutines that a component starts and World::step resumes, and calls delayed
 * by method name. The bodies in Host write their progress into stage, and framesUntil steps the
 * world until stage has a given value, so waits are measured in whole frames. Other tests end a
 * routine early, by its handle, by switching the object off or by an exception, and check that
 * stage stops where it should.
 */
#include <gtest/gtest.h>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

using namespace bc;

namespace {
struct Host : Component {
    int stage = 0;
    int framesWaited = 0;
    bool flag = false;
    int calls = 0;
    void showEndUI() { ++calls; }

    Routine waitSeconds(float t) {
        stage = 1;
        co_await WaitForSeconds{t};
        stage = 2;
    }
    Routine twoFrames() {
        stage = 1;
        co_await NextFrame{};
        stage = 2;
        co_await NextFrame{};
        stage = 3;
    }
    Routine untilFlag() {
        // The condition looks at the member each time it is asked, so a test can end the wait from
        // outside by setting flag.
        co_await WaitUntil{[this] { return flag; }};
        stage = 9;
    }
    Routine manySmallWaits(int n) {
        // Each wait is far shorter than a frame of 1/60 s, yet a wait resumes in a later step,
        // never in the one that began it.
        for (int i = 0; i < n; ++i) co_await WaitForSeconds{0.001f};
        stage = 5;
    }
    Routine failing() {
        co_await NextFrame{};
        throw GameFault("routine broke");
    }
};
BC_COMPONENT(Host) {
    // Makes the method reachable by the string that invoke() takes; a name not registered here
    // cannot be found.
    t.method("showEndUI", &Host::showEndUI);
}

struct RoutineTest : ::testing::Test {
    void SetUp() override { setLogToStderr(false); }
    void TearDown() override { setLogToStderr(true); }
    World world;
    // Members are initialised in the order they are declared, so this line must stay below world,
    // which it uses.
    Host* host = world.createObject("h")->addComponent<Host>();
    // Returns the number of steps taken until stage matches, or -1 when the limit runs out. The
    // check comes after each step, so the smallest answer is 1, even if stage had the value
    // beforehand.
    int framesUntil(int stage, int limit = 100000) {
        for (int f = 1; f <= limit; ++f) {
            world.step();
            if (host->stage == stage) return f;
        }
        return -1;
    }
};
}  // namespace

TEST_F(RoutineTest, StartRunsBodyUpToFirstWait) {
    host->startRoutine(host->waitSeconds(1.f));
    EXPECT_EQ(host->stage, 1);
}

struct ScaleCase {
    float timeScale;
    float seconds;
    int frames;  // -1: never within the limit
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, WaitCompletesOnFirstFrameWithEnoughScaledTime) {
    auto c = GetParam();
    Time::setTimeScale(c.timeScale);
    host->startRoutine(host->waitSeconds(c.seconds));
    EXPECT_EQ(framesUntil(2, 7000), c.frames);
}

// The expected frames are seconds * 60 / scale: 0.7 * 60 = 42, and 0.1 * 60 / 0.01 = 600. A wait
// of zero still costs one frame. At scale 0 no scaled time passes, so the wait never ends and the
// limit of 7000 gives -1.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.f, 0.7f, 42}, ScaleCase{1.f, 0.f, 1},
                                           ScaleCase{1.f, 0.001f, 1}, ScaleCase{0.01f, 0.1f, 600},
                                           ScaleCase{0.f, 0.1f, -1}));

TEST_F(RoutineTest, ManySmallWaitsTakeAFrameEach) {
    // No carry-over: 300 waits of a millisecond take 300 frames, not 18.
    host->startRoutine(host->manySmallWaits(300));
    EXPECT_EQ(framesUntil(5), 300);
}

TEST_F(RoutineTest, NextFrameAndConditionWaits) {
    host->startRoutine(host->twoFrames());
    EXPECT_EQ(framesUntil(3), 2);
    // Cleared so that the check below shows the new routine has not passed its wait, rather than
    // finding the 3 left by the last one.
    host->stage = 0;
    host->startRoutine(host->untilFlag());
    world.step();
    world.step();
    EXPECT_EQ(host->stage, 0);
    host->flag = true;
    world.step();
    EXPECT_EQ(host->stage, 9);
}

TEST_F(RoutineTest, StopByHandleAndDeactivationEndRoutines) {
    auto h = host->startRoutine(host->waitSeconds(0.05f));
    host->stopRoutine(h);
    // Ten frames are 0.167 s, well past the 0.05 s wait, so a routine still alive would have set
    // stage to 2.
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_EQ(host->stage, 1);

    // Starting from 0, a final 1 shows both that the second routine began and that it never got
    // past its wait.
    host->stage = 0;
    host->startRoutine(host->waitSeconds(0.05f));
    host->gameObject().setActive(false);
    host->gameObject().setActive(true);  // routines do not resume on reactivation
    for (int i = 0; i < 10; ++i) world.step();
    EXPECT_EQ(host->stage, 1);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    host->gameObject().setActive(false);
    // The returned handle tests false. Stage stays 0 because calling waitSeconds only builds the
    // routine; its body does not run until startRoutine accepts it.
    EXPECT_FALSE(host->startRoutine(host->waitSeconds(0.1f)));
    EXPECT_EQ(host->stage, 0);
}

TEST_F(RoutineTest, FailureEndsOnlyThatRoutine) {
    host->startRoutine(host->failing());
    host->startRoutine(host->twoFrames());
    // The failing routine is started first and throws in the first step, yet the other still
    // finishes on time in the second.
    EXPECT_EQ(framesUntil(3), 2);
    EXPECT_EQ(world.faultCount(), 1u);
}

TEST_F(RoutineTest, DelayedCallByNameFiresInScaledTimeAndDiesWithOwner) {
    host->invoke("showEndUI", 0.7f);
    // 0.7 s is 42 frames at 60 fps, so nothing may happen in the first 41.
    for (int i = 0; i < 41; ++i) world.step();
    EXPECT_EQ(host->calls, 0);
    world.step();
    EXPECT_EQ(host->calls, 1);

    host->invoke("showEndUI", 0.1f);
    world.destroy(&host->gameObject());
    // The delay of 0.1 s ends after six frames, so ten steps go past the moment when the call
    // would have been made.
    for (int i = 0; i < 10; ++i) world.step();  // no crash: the call was cancelled with its owner
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(RoutineTest, UnknownMethodNameIsLoggedNotCalled) {
    host->invoke("noSuchMethod", 0.f);
    world.step();
    // A wrong name shows up only at run time, and the log line carrying it is the way to notice.
    EXPECT_NE(recentLogLines().back().find("noSuchMethod"), std::string::npos);
}
