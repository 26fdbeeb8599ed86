/*
 * Steps particle emitters and the camera shake by hand with fixed time steps, so that ages and
 * positions can be worked out in advance. The emitter tests start from one burst definition and
 * change what they need; nothing is emitted until play is called, and update then takes the time
 * step with the emitter's position and rotation. One test also draws the particles and reads the
 * pixels back.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderFixture.hpp"
#include "platform/render/CameraShake.hpp"
#include "platform/render/ParticleEmitter.hpp"

namespace bc::test {

namespace {
// Emits count particles at time 0 and none after. Fixed lifetime and speed and a cone of no width
// leave nothing to chance: each particle lives 1 s and moves at speed 1 along the axis.
ParticleEmitterDef oneShot(int count) {
    ParticleEmitterDef d;
    d.looping = false;
    d.duration = 0.5f;
    d.ratePerSecond = 0;
    d.bursts = {{0, count}};
    d.lifetimeMin = d.lifetimeMax = 1;
    d.coneAngle = 0;
    d.speedMin = d.speedMax = 1;
    return d;
}
}  // namespace

TEST(ParticleEmitter, OneShotPlaysUntilItsLastParticleDies) {
    ParticleEmitter e(oneShot(20));
    EXPECT_FALSE(e.isPlaying());
    e.play();
    e.update(1.f / 60, {}, {});
    EXPECT_EQ(e.aliveCount(), 20u);
    EXPECT_TRUE(e.isPlaying());
    // 41 steps are 0.68 s: past the 0.5 s of emission but short of the 1 s lifetime. The next 30
    // bring it to 1.18 s, when the burst is dead.
    for (int i = 0; i < 40; ++i) e.update(1.f / 60, {}, {});
    EXPECT_FALSE(e.isEmitting());
    EXPECT_TRUE(e.isPlaying());  // particles still alive
    for (int i = 0; i < 30; ++i) e.update(1.f / 60, {}, {});
    EXPECT_EQ(e.aliveCount(), 0u);
    EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleEmitter, StopEndsPlayingAndOptionallyClears) {
    ParticleEmitterDef d = oneShot(5);
    d.looping = true;
    ParticleEmitter e(d);
    e.play();
    e.update(0.1f, {}, {});
    e.stop();
    // Unlike an emitter that runs out, a stopped one is no longer playing even while its particles
    // live on.
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(e.aliveCount(), 5u);
    e.update(0.1f, {}, {});
    EXPECT_EQ(e.aliveCount(), 5u);  // no new ones
    e.stop(true);
    EXPECT_EQ(e.aliveCount(), 0u);
}

TEST(ParticleEmitter, RateEmitsOverTheDurationOfEachLoop) {
    ParticleEmitterDef d = oneShot(0);
    d.bursts.clear();
    d.ratePerSecond = 30;
    d.duration = 1;
    d.looping = true;
    d.lifetimeMin = d.lifetimeMax = 10;
    d.maxParticles = 1000;
    ParticleEmitter e(d);
    e.play();
    // Two seconds are two loops at 30 a second, so 60 particles. The 10 s lifetime and the limit
    // of 1000 keep deaths and the cap out of the count.
    for (int i = 0; i < 120; ++i) e.update(1.f / 60, {}, {});
    EXPECT_NEAR(double(e.aliveCount()), 60.0, 1.0);
}

// The cone points along the shape's forward axis, turned by the shape rotation and the emitter.
TEST(ParticleEmitter, ShapeRotationTurnsTheEmissionDirection) {
    struct Case {
        const char* name;
        Vec3 shapeEuler;
        Quat emitter;
        Vec3 direction;
    };
    const Case cases[] = {
        {"no rotation: along +z, unseen on screen", {0, 0, 0}, {}, {0, 0, 1}},
        {"X -90: up", {-90, 0, 0}, {}, {0, 1, 0}},
        {"X 90: down", {90, 0, 0}, {}, {0, -1, 0}},
        {"Y 90: right", {0, 90, 0}, {}, {1, 0, 0}},
        {"Y -90: left", {0, -90, 0}, {}, {-1, 0, 0}},
        {"emitter turned Y 180 flips a right-pointing shape", {0, 90, 0}, Quat::euler(0, 180, 0), {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        ParticleEmitter e(oneShot(1));
        e.setShapeRotation(c.shapeEuler);
        e.play();
        e.update(0.5f, {}, c.emitter);
        ASSERT_EQ(e.aliveCount(), 1u) << c.name;
        // With speed 1 and no spread the velocity is the unit direction itself.
        Vec3 v = e.particles()[0].velocity;
        EXPECT_NEAR(v.x, c.direction.x, 1e-4) << c.name;
        EXPECT_NEAR(v.y, c.direction.y, 1e-4) << c.name;
        EXPECT_NEAR(v.z, c.direction.z, 1e-4) << c.name;
    }
}

TEST(ParticleEmitter, GravityPullsDownAndWorldSpaceParticlesStayBehind) {
    ParticleEmitterDef d = oneShot(1);
    d.speedMin = d.speedMax = 0;
    d.gravity = 10;
    ParticleEmitter e(d);
    e.play();
    e.update(0.001f, {0, 0, 0}, {});
    // Half a second of fall at 10 is about 1.25 units, hence the bound of -1; x stays at 0, where
    // the particle was born.
    for (int i = 0; i < 10; ++i) e.update(0.05f, {5, 0, 0}, {});  // the emitter moved away
    Vec3 p = e.particles()[0].position;
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_LT(p.y, -1);
}

TEST_F(GlFixture, ParticlesAreDrawnWhereTheyAreInXY) {
    Sprite dot = solidSprite(2, 2, rgba8(255, 255, 255));
    ParticleEmitterDef d = oneShot(3);
    d.speedMin = d.speedMax = 0;
    d.sizeMin = d.sizeMax = 0.5f;  // 8 px
    d.startColor = d.endColor = {1, 1, 0, 1};
    ParticleEmitter e(d);
    e.play();
    e.update(0.01f, {5, 5, 3}, {});
    DrawList list;
    e.draw(list, &dot, 0, 0);
    Image img = renderOne(list);
    // 8 px centred on 80 are pixels 76 to 83, so 85 is outside; the emitter's z of 3 shifts
    // nothing.
    EXPECT_EQ(virtualPixel(img, 80, 80), rgba8(255, 255, 0));
    EXPECT_EQ(virtualPixel(img, 77, 83), rgba8(255, 255, 0));
    EXPECT_EQ(virtualPixel(img, 85, 80), rgba8(0, 0, 0));
}

TEST(CameraShake, OffsetStaysWithinIntensityAndFadesOut) {
    CameraShake s;
    s.shake(0.5f, 1);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        Vec2 o = s.update(1.f / 60);
        EXPECT_LE(o.length(), 0.5f + 1e-5f);
        // Without this check a shake that never moved would pass the bound above.
        moved |= o.length() > 0.05f;
    }
    EXPECT_TRUE(moved);
    for (int i = 0; i < 40; ++i) s.update(1.f / 60);
    EXPECT_FALSE(s.active());
    EXPECT_EQ(s.update(1.f / 60), Vec2{});
    // A negative intensity or a duration that is not a number must not start a shake.
    s.shake(-1, 1);
    s.shake(1, std::nanf(""));
    EXPECT_FALSE(s.active());
}

}  // namespace bc::test
