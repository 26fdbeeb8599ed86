/*
 * Plays queued sprite clips through an Animator2D and checks which sprite is on screen after each
 * frame. SetAnimation queues a clip, PlayAnimation is called once per frame to start the next pass
 * when the last one is over, and the pass itself advances as the world steps. The tests cover the
 * order and timing of clips, clips without frames, and what becomes of a running pass when its
 * owner, animator or renderer goes away.
 */
#include "bosses/Animator2D.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/input/MonoBase.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "support/WorldTest.hpp"

namespace {

using Clip = std::shared_ptr<const AnimationSP>;

// Every call makes a new clip object, so a test that wants the same clip twice must reuse the
// returned pointer.
Clip clip(std::vector<std::string> frames, bool loop, float spacetime = 0.1f) {
    AnimationSP a;
    a.SP = std::move(frames);
    a.loop = loop;
    a.spacetime = spacetime;
    return std::make_shared<const AnimationSP>(a);
}

// The owner's side of the animator: one PlayAnimation per frame, as the chain boss does it.
struct Animator2DTest : testworld::WorldTest {
    bc::GameObject* owner = nullptr;
    bc::SpriteRenderer* sp = nullptr;
    std::shared_ptr<Animator2D> anim = std::make_shared<Animator2D>();

    void SetUp() override {
        owner = world.createObject("Boss");
        sp = owner->addComponent<bc::SpriteRenderer>();
    }

    // The sprite shown after each of n frames.
    std::vector<std::string> run(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            anim->PlayAnimation(sp);
            world.step();
            shown.push_back(sp->sprite);
        }
        return shown;
    }
    // Counts frames, not changes: a sprite held for 0.1 s counts about 6.
    static int count(const std::vector<std::string>& v, const std::string& s) {
        int n = 0;
        for (const auto& x : v) n += x == s;
        return n;
    }
};

// The first frame only picks the clip up; its sprite is drawn in the next one.
TEST_F(Animator2DTest, AQueuedClipShowsItsFirstFrameOneFrameLater) {
    anim->SetAnimation(clip({"a0", "a1"}, false));
    const auto shown = run(2);
    EXPECT_EQ(shown[0], "");
    EXPECT_EQ(shown[1], "a0");
}

TEST_F(Animator2DTest, ALeadInPlaysAllItsFramesThenTheLoopingClipRepeats) {
    anim->SetAnimation(clip({"in0", "in1", "in2"}, false));
    anim->SetAnimation(clip({"idle0", "idle1"}, true));
    // Two seconds: the lead-in takes about 19 frames, and the two idle sprites share the remaining
    // 100 or so.
    const auto shown = run(120);
    // Three frames of 0.1 s each (six frames at 60 per second), in order, before idle.
    EXPECT_NEAR(count(shown, "in0"), 6, 1);
    EXPECT_NEAR(count(shown, "in1"), 6, 1);
    // One frame more than the others, because the last sprite stays on screen while the next clip
    // is picked up.
    EXPECT_NEAR(count(shown, "in2"), 7, 1);
    int firstIdle = -1;
    for (int i = 0; i < int(shown.size()) && firstIdle < 0; ++i)
        if (shown[size_t(i)].rfind("idle", 0) == 0) firstIdle = i;
    // Catches both a clip that never came (-1) and a lead-in that was skipped (0).
    ASSERT_GT(firstIdle, 0);
    for (int i = firstIdle; i < int(shown.size()); ++i) EXPECT_EQ(shown[size_t(i)].rfind("idle", 0), 0u) << i;
    EXPECT_GT(count(shown, "idle0"), 20);
    EXPECT_GT(count(shown, "idle1"), 20);
    // The looping clip has left the queue although it is still playing; the queue holds only clips
    // that wait.
    EXPECT_TRUE(anim->animationForPlay.empty());
}

TEST_F(Animator2DTest, ALoopingClipGivesWayRightAfterTheFrameOnScreen) {
    anim->SetAnimation(clip({"l0", "l1", "l2", "l3"}, true));
    // Frame 1 shows nothing, l0 fills about frames 2 to 7, and l1 is on screen by frame 9.
    auto shown = run(9);  // into the second frame
    ASSERT_EQ(shown.back(), "l1");
    anim->SetAnimation(clip({"next"}, false));
    shown = run(12);
    // l1 finishes its 0.1 s, then one frame without a pass, then the queued clip: never l2.
    EXPECT_EQ(count(shown, "l2"), 0);
    EXPECT_GT(count(shown, "next"), 0);
}

// A loop gives way after showing a frame, and this one has none to show, so b0 stays in the queue.
TEST_F(Animator2DTest, ALoopingClipWithoutFramesNeverHandsOver) {
    anim->SetAnimation(clip({}, true));
    anim->SetAnimation(clip({"b0"}, false));
    const auto shown = run(30);
    EXPECT_EQ(count(shown, "b0"), 0);
    EXPECT_EQ(anim->animationForPlay.size(), 1u);
}

TEST_F(Animator2DTest, AClipWithoutFramesIsReplacedAtOnce) {
    anim->SetAnimation(clip({}, false));
    anim->SetAnimation(clip({"b0"}, false));
    const auto shown = run(4);
    EXPECT_EQ(count(shown, "b0"), 2);  // picked up on frame 2, shown from frame 3
}

TEST_F(Animator2DTest, TheSameClipQueuedTwicePlaysTwice) {
    const Clip c = clip({"x0", "x1"}, false, 0.05f);
    anim->SetAnimation(c);
    anim->SetAnimation(c);
    // Compares pointers: the queue keeps both entries instead of merging them.
    EXPECT_EQ(anim->animationForPlay.front(), anim->animationForPlay.back());
    const auto shown = run(40);
    int starts = 0;
    // Counts only changes to x0, since each start keeps it on screen for several frames. Entry 0
    // is still empty, so beginning at 1 misses no start.
    for (size_t i = 1; i < shown.size(); ++i) starts += shown[i] == "x0" && shown[i - 1] != "x0";
    EXPECT_EQ(starts, 2);
}

TEST_F(Animator2DTest, APassRunsOnTheHostAndFinishesAfterTheOwnerIsDeactivated) {
    bc::GameObject* renderer = world.createObject("Sprite", owner);
    bc::SpriteRenderer* child = renderer->addComponent<bc::SpriteRenderer>();
    anim->SetAnimation(clip({"d0", "d1", "d2"}, false));
    anim->PlayAnimation(child);
    world.step();
    anim->PlayAnimation(child);
    world.step();
    ASSERT_EQ(child->sprite, "d0");
    // The test never made this host; the pass runs on it, not on the owner, and so outlives the
    // owner's deactivation.
    ASSERT_TRUE(MonoBase::instance);
    owner->setActive(false);  // the boss dies: its object goes inactive
    // Nobody calls PlayAnimation any more. Three sprites of six frames need about 18 frames, so 20
    // steps finish the pass.
    for (int i = 0; i < 20; ++i) world.step();
    EXPECT_EQ(child->sprite, "d2");
    // True after a finished pass, so the flag means that the next one may start, not that one is
    // running.
    EXPECT_TRUE(anim->playing);
    EXPECT_FALSE(anim->animationNow);
}

TEST_F(Animator2DTest, APassKeepsItsAnimatorAliveUntilItEnds) {
    std::weak_ptr<Animator2D> weak = anim;
    anim->SetAnimation(clip({"d0", "d1", "d2"}, false));
    run(2);
    anim.reset();  // the owner let go of it mid-pass
    // Only the running pass can still hold the animator here; it lets go when it ends.
    ASSERT_FALSE(weak.expired());
    for (int i = 0; i < 20; ++i) world.step();
    EXPECT_EQ(sp->sprite, "d2");
    EXPECT_TRUE(weak.expired());
}

TEST_F(Animator2DTest, APassWhoseRendererIsGoneStopsTheAnimatorForGood) {
    bc::GameObject* other = world.createObject("Sprite");
    bc::SpriteRenderer* r = other->addComponent<bc::SpriteRenderer>();
    anim->SetAnimation(clip({"d0", "d1", "d2"}, false));
    anim->SetAnimation(clip({"e0"}, false));
    for (int i = 0; i < 2; ++i) {
        anim->PlayAnimation(r);
        world.step();
    }
    // The renderer goes while d0 is still on screen. The pass can't finish, so playing stays
    // false, and e0 is never drawn even though later calls bring a live renderer.
    world.destroy(other);
    for (int i = 0; i < 30; ++i) {
        anim->PlayAnimation(sp);
        world.step();
    }
    EXPECT_FALSE(anim->playing);
    EXPECT_EQ(sp->sprite, "");  // no later pass ever drew
}

}  // namespace
