/*
 * Steps small worlds by hand and checks bodies, colliders, queries, contact reports and layers
 * through the public interface. Two helpers make a body with one collider, after which a test
 * changes it, calls step and reads the result. One step is 0.02 s, which is where the expected
 * numbers come from: 50 steps are one second. Bodies are held as raw pointers while the world owns
 * them, so a pointer is stale once the world has destroyed its body. Queries are often made with
 * no step after a change, because they must see the change at once.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Log.hpp"

namespace bc {
namespace {

// Makes a body with one circle collider. The body comes from the world and is given up through
// destroyBody, so a test must not delete it.
PhysicsBody* makeBall(PhysicsWorld& w, Vec2 at, float radius = 0.5f, BodyType type = BodyType::Dynamic,
                      int layer = 0) {
    BodyDef bd;
    bd.type = type;
    bd.position = at;
    PhysicsBody* b = w.createBody(bd);
    ColliderDef cd;
    cd.radius = radius;
    cd.layer = layer;
    b->createCollider(cd);
    return b;
}

// The box counterpart defaults to Static, since its usual part is a floor or wall. The size is the
// full width and height: a box of {4, 1} at the origin has its top at y = 0.5.
PhysicsBody* makeBox(PhysicsWorld& w, Vec2 at, Vec2 size, BodyType type = BodyType::Static, int layer = 0) {
    BodyDef bd;
    bd.type = type;
    bd.position = at;
    PhysicsBody* b = w.createBody(bd);
    ColliderDef cd;
    cd.shape = ColliderShape::Box;
    cd.size = size;
    cd.layer = layer;
    b->createCollider(cd);
    return b;
}

TEST(PhysicsBody, ForceActsOverOneStepAndImpulseAtOnce) {
    // Three masses show that both results are divided by the mass: the impulse of 5 gives a speed
    // of 10, 5 and 1.25.
    for (float mass : {0.5f, 1.f, 4.f}) {
        SCOPED_TRACE(mass);
        PhysicsWorld w;
        // The two radii differ widely so that a mass taken from the shape's area would give wrong
        // speeds.
        PhysicsBody* pushed = makeBall(w, {0, 0}, 0.3f);
        PhysicsBody* kicked = makeBall(w, {10, 0}, 2.f);
        for (PhysicsBody* b : {pushed, kicked}) {
            b->setMass(mass);
            // Without gravity the speeds below come from the force and the impulse alone.
            b->setGravityScale(0);
        }
        pushed->addForce({50, 10});
        kicked->addImpulse({5, 1});
        // Before the step the force has done nothing; the impulse already has.
        EXPECT_EQ(pushed->velocity(), Vec2(0, 0));
        EXPECT_NEAR(kicked->velocity().x, 5 / mass, 1e-5f);
        w.step();
        // A force acts for the length of the step: 50 * 0.02 is an impulse of 1, so the speed is
        // 2, 1 or 0.25 for the three masses.
        EXPECT_NEAR(pushed->velocity().x, 50 * 0.02f / mass, 1e-5f);
        EXPECT_NEAR(pushed->velocity().y, 10 * 0.02f / mass, 1e-5f);
        // The force is spent after one step.
        w.step();
        EXPECT_NEAR(pushed->velocity().x, 50 * 0.02f / mass, 1e-5f);
        EXPECT_NEAR(kicked->velocity().x, 5 / mass, 1e-5f);
    }
}

TEST(PhysicsBody, MassIsAuthoredAndSurvivesShapeAndTypeChanges) {
    PhysicsWorld w;
    PhysicsBody* b = makeBall(w, {0, 0}, 3.f);
    // A circle of radius 3 still has mass 1: the mass is a set value and does not follow the area.
    EXPECT_FLOAT_EQ(b->mass(), 1);
    b->setGravityScale(0);
    // Box2D can work out a body's mass from its shapes when a shape or the type changes, so the
    // set mass has to be kept through both changes.
    b->colliders()[0]->setRadius(0.1f);
    b->setType(BodyType::Kinematic);
    b->setType(BodyType::Dynamic);
    b->addForce({50, 0});
    w.step();
    // 50 * 0.02 / 1 = 1. A mass recomputed for the 0.1 radius would give a very different speed.
    EXPECT_NEAR(b->velocity().x, 1.0f, 1e-4f);
    // The log switch is global: it is turned back on before the check, so that later tests still
    // log. The negative mass must leave the old value in place.
    setLogToStderr(false);
    b->setMass(-2);
    setLogToStderr(true);
    EXPECT_FLOAT_EQ(b->mass(), 1);
}

TEST(PhysicsBody, GravityScaleAndBodyTypes) {
    PhysicsWorld w({{0, -10}});
    PhysicsBody* half = makeBall(w, {0, 0});
    half->setGravityScale(0.5f);
    PhysicsBody* kin = makeBall(w, {5, 0}, 0.5f, BodyType::Kinematic);
    PhysicsBody* fixed = makeBall(w, {10, 0}, 0.5f, BodyType::Static);
    kin->setVelocity({1, 0});
    for (int i = 0; i < 50; ++i) w.step();
    // One second at half of a gravity of 10 gives a speed of 5 downwards.
    EXPECT_NEAR(half->velocity().y, -5, 1e-3f);
    // A kinematic body follows its velocity, 1 unit in one second, and gravity leaves its y alone.
    EXPECT_NEAR(kin->position().x, 6, 1e-4f);
    EXPECT_NEAR(kin->position().y, 0, 1e-6f);
    EXPECT_EQ(fixed->position(), Vec2(10, 0));
    // Switched at run time: the static one falls, the falling one stops where it is.
    fixed->setType(BodyType::Dynamic);
    // Read before the type changes, so the exact comparison below also catches a jump caused by
    // the switch itself.
    Vec2 stopAt = half->position();
    half->setType(BodyType::Static);
    for (int i = 0; i < 10; ++i) w.step();
    // Ten steps are 0.2 s, a fall of about 0.5 * 10 * 0.04 = 0.2, so the limit of 0.1 leaves room
    // for the way the step integrates.
    EXPECT_LT(fixed->position().y, -0.1f);
    EXPECT_EQ(half->position(), stopAt);
    EXPECT_EQ(half->type(), BodyType::Static);
}

TEST(PhysicsBody, PositionWritesTeleportAndQueriesSeeThemAtOnce) {
    PhysicsWorld w;
    PhysicsBody* b = makeBall(w, {0, 0}, 0.5f, BodyType::Kinematic);
    ASSERT_NE(w.overlapPoint({0, 0}), nullptr);
    // No step follows this write, so the queries below fail if the collision shape is moved only
    // by the next step.
    b->setPosition({20, -3});
    EXPECT_EQ(w.overlapPoint({0, 0}), nullptr);
    EXPECT_EQ(w.overlapPoint({20, -3}), b->colliders()[0].get());
    // The ball's near side is at 20 - 0.5 = 19.5, which is 2.5 from the ray's start at 17.
    EXPECT_NEAR(w.raycast({17, -3}, {1, 0}, 10).distance, 2.5f, 1e-5f);
    // A body moved by the step is found where the step left it.
    PhysicsBody* d = makeBall(w, {-40, 0}, 0.5f);
    d->setGravityScale(0);
    d->setVelocity({50, 0});
    for (int i = 0; i < 10; ++i) w.step();
    // 50 units per second for 0.2 s is 10 units, from -40 to -30.
    EXPECT_NEAR(d->position().x, -30, 1e-3f);
    EXPECT_EQ(w.overlapPoint({-30, 0}), d->colliders()[0].get());
    EXPECT_EQ(w.overlapPoint({-40, 0}), nullptr);
}

TEST(Collider, BoxBoundsFollowOffsetRotationAndExpand) {
    PhysicsWorld w;
    BodyDef bd;
    bd.type = BodyType::Kinematic;
    bd.position = {2, 3};
    PhysicsBody* b = w.createBody(bd);
    ColliderDef cd;
    cd.shape = ColliderShape::Box;
    cd.size = {1, 2};
    cd.offset = {0.5f, 0};
    Collider* c = b->createCollider(cd);
    Bounds2D r = c->bounds();
    // The offset puts the box's centre at (2.5, 3), and half the size each way gives (2, 2) to (3,
    // 4).
    EXPECT_EQ(r.min, Vec2(2, 2));
    EXPECT_EQ(r.max, Vec2(3, 4));
    // The amount is added to the whole size, half of it on each side, so the centre stays: 1 -
    // 0.17 = 0.83.
    r.expand(-0.17f);
    EXPECT_NEAR(r.size().x, 0.83f, 1e-6f);
    EXPECT_NEAR(r.size().y, 1.83f, 1e-6f);
    EXPECT_EQ(r.center(), Vec2(2.5f, 3));
    // A quarter turn carries the offset round with the body, from (0.5, 0) to (0, 0.5), so the
    // centre becomes (2, 3.5). Width and height swap, giving x from 1 to 3 and y from 3 to 4.
    b->setAngle(3.14159265f / 2);
    r = c->bounds();
    EXPECT_NEAR(r.min.x, 1, 1e-5f);
    EXPECT_NEAR(r.max.x, 3, 1e-5f);
    EXPECT_NEAR(r.min.y, 3, 1e-5f);
    EXPECT_NEAR(r.max.y, 4, 1e-5f);
    ColliderDef round;
    round.shape = ColliderShape::Circle;
    round.radius = 0.25f;
    Collider* circle = b->createCollider(round);
    EXPECT_EQ(circle->bounds().size(), Vec2(0.5f, 0.5f));
}

TEST(PhysicsQueries, BodiesAnswerRaysWithNormalsAndMasks) {
    PhysicsWorld w;
    makeBall(w, {5, 0}, 1, BodyType::Static, 1);
    makeBox(w, {8, 0}, {2, 2}, BodyType::Static, 2);
    RaycastHit h = w.raycast({0, 0}, {1, 0}, 20);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->layer(), 1);
    // The ball's near side is at 5 - 1 = 4, and its normal points back towards the ray's start.
    EXPECT_NEAR(h.distance, 4, 1e-5f);
    EXPECT_NEAR(h.normal.x, -1, 1e-5f);
    // The ball's layer masked out: the box behind it.
    h = w.raycast({0, 0}, {1, 0}, 20, LayerMask::of(2));
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.distance, 7, 1e-5f);
    // A glancing ray meets the circle off-centre.
    h = w.raycast({0, 0.6f}, {1, 0}, 20, LayerMask::of(1));
    ASSERT_TRUE(h);
    // At height 0.6 on a circle of radius 1 the half chord is sqrt(1 - 0.36) = 0.8, so the ray
    // enters at x = 4.2. The normal is that point minus the centre, (-0.8, 0.6).
    EXPECT_NEAR(h.point.x, 5 - 0.8f, 1e-4f);
    EXPECT_NEAR(h.normal.x, -0.8f, 1e-4f);
    EXPECT_NEAR(h.normal.y, 0.6f, 1e-4f);
    // Starting inside: distance 0 at the origin, facing back along the ray.
    h = w.raycast({5.2f, 0.1f}, {0, 1}, 20);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.distance, 0);
    EXPECT_EQ(h.point, Vec2(5.2f, 0.1f));
    EXPECT_EQ(h.normal, Vec2(0, -1));
    // A ray of length zero that starts inside a shape still counts as a hit, which the next check
    // confirms by the result's truth value.
    EXPECT_EQ(w.raycast({5.2f, 0.1f}, {0, 1}, 0).distance, 0);
    EXPECT_TRUE(w.raycast({5.2f, 0.1f}, {0, 1}, 0));
    // Zero direction is a point test as well.
    EXPECT_TRUE(w.raycast({8, 0}, {0, 0}, 5));
    EXPECT_FALSE(w.raycast({0, 0}, {0, 0}, 5));
}

TEST(PhysicsQueries, TriggersAreSeenDisabledCollidersAndBodiesAreNot) {
    PhysicsWorld w;
    PhysicsBody* b = makeBall(w, {3, 0}, 0.5f, BodyType::Kinematic);
    Collider* c = b->colliders()[0].get();
    c->setTrigger(true);
    EXPECT_TRUE(w.raycast({0, 0}, {1, 0}, 10));
    // The circle reaches x = 1.8 + 0.71 = 2.51, just past the ball's left side at 2.5.
    EXPECT_NE(w.overlapCircle({1.8f, 0}, 0.71f), nullptr);
    c->setEnabled(false);
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10));
    EXPECT_EQ(w.overlapPoint({3, 0}), nullptr);
    // The collider is switched on again first, so the misses that follow can come only from the
    // disabled body.
    c->setEnabled(true);
    b->setEnabled(false);
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10));
    EXPECT_EQ(w.overlapCircle({3, 0}, 1), nullptr);
    b->setEnabled(true);
    EXPECT_NE(w.overlapPoint({3, 0}), nullptr);
    // Exact shapes, not Box2D's fat boxes: just outside the circle's box corner.
    EXPECT_EQ(w.overlapPoint({3.45f, 0.45f}), nullptr);
    // The centres are sqrt(2) = 1.414 apart. Less the ball's 0.5 that leaves 0.914, so a radius of
    // 0.9 falls short and 0.92 touches.
    EXPECT_EQ(w.overlapCircle({4, 1}, 0.9f), nullptr);
    EXPECT_NE(w.overlapCircle({4, 1}, 0.92f), nullptr);
}

// Queries skip the tree for masks it holds nothing on; what it holds must follow every change at once.
TEST(PhysicsQueries, MasksFollowLayerChangesRebuildsAndRemovalsAtOnce) {
    PhysicsWorld w;
    PhysicsBody* b = makeBox(w, {3, 0}, {1, 1}, BodyType::Kinematic, 2);
    // A second shape on the same layer and at the same place: when one leaves layer 2, the other
    // must still be found there.
    PhysicsBody* other = makeBall(w, {3, 0}, 0.5f, BodyType::Kinematic, 2);
    Collider* box = b->colliders()[0].get();
    const LayerMask two = LayerMask::of(2), five = LayerMask::of(5);
    EXPECT_TRUE(w.raycast({0, 0}, {1, 0}, 10, two));
    box->setLayer(5);
    EXPECT_EQ(w.raycast({0, 0}, {1, 0}, 10, five).collider, box);
    EXPECT_EQ(w.overlapPoint({3, 0}, five), box);
    EXPECT_EQ(w.overlapCircle({1.8f, 0}, 0.71f, five), box);
    // The ball still holds layer 2 after the box left it.
    EXPECT_EQ(w.raycast({0, 0}, {1, 0}, 10, two).collider, other->colliders()[0].get());
    // This removes the last shape on layer 2, so from here a ray masked to that layer must miss.
    other->destroyCollider(other->colliders()[0].get());
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10, two));
    EXPECT_EQ(w.overlapPoint({3, 0}, two), nullptr);
    // A rebuilt shape (new size) and a re-enabled one are counted once, on their current layer.
    box->setSize({2, 2});
    // The box is now 2 wide around x = 3, so its near side moves from 2.5 to 2.
    EXPECT_NEAR(w.raycast({0, 0}, {1, 0}, 10, five).distance, 2.f, 1e-5f);
    box->setEnabled(false);
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10, five));
    // The layer changes while the shape is disabled. Enabling it must put it on layer 2 and leave
    // nothing behind on layer 5.
    box->setLayer(2);
    box->setEnabled(true);
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10, five));
    EXPECT_TRUE(w.raycast({0, 0}, {1, 0}, 10, two));
    b->setEnabled(false);
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10, two));
    b->setEnabled(true);
    EXPECT_TRUE(w.raycast({0, 0}, {1, 0}, 10, two));
    // Layers beyond the mask's 32 bits match nothing, and the shape comes back with its layer.
    box->setLayer(40);
    EXPECT_FALSE(w.raycast({0, 0}, {1, 0}, 10));
    box->setLayer(0);
    EXPECT_TRUE(w.raycast({0, 0}, {1, 0}, 10, LayerMask::of(0)));
}

// Logs contact calls as pointer pairs in the order they arrive. The handler captures this, so the
// log must stay alive and in place while the world steps.
struct Contacts {
    std::vector<std::pair<Collider*, Collider*>> calls;
    void attach(PhysicsWorld& w) {
        w.setCollisionEnterHandler([this](Collider& a, Collider& b) { calls.emplace_back(&a, &b); });
    }
};

TEST(PhysicsWorld, CollisionEnterReachesBothSidesOnce) {
    PhysicsWorld w;
    Contacts log;
    log.attach(w);
    PhysicsBody* ball = makeBall(w, {0, 2}, 0.25f);
    PhysicsBody* floor = makeBox(w, {0, 0}, {4, 1});
    for (int i = 0; i < 100; ++i) w.step();
    // One contact makes two calls, one for each side with the arguments swapped. The ball goes on
    // resting on the floor for the remaining steps, and that must add no calls.
    ASSERT_EQ(log.calls.size(), 2u);
    Collider* bc = ball->colliders()[0].get();
    Collider* fc = floor->colliders()[0].get();
    // Which side hears first is left open: the checks ask only that the second call mirrors the
    // first and that both name the ball or the floor.
    EXPECT_EQ(log.calls[0].first, log.calls[1].second);
    EXPECT_EQ(log.calls[0].second, log.calls[1].first);
    EXPECT_TRUE(log.calls[0].first == bc || log.calls[0].first == fc);
    EXPECT_TRUE(log.calls[0].second == bc || log.calls[0].second == fc);
}

TEST(PhysicsWorld, TriggersAndMatrixOffMakeNoContacts) {
    PhysicsWorld w;
    Contacts log;
    log.attach(w);
    PhysicsBody* ghost = makeBall(w, {0, 2}, 0.25f, BodyType::Dynamic, 4);
    PhysicsBody* sensed = makeBall(w, {5, 2}, 0.25f, BodyType::Dynamic, 0);
    makeBox(w, {0, 0}, {4, 1}, BodyType::Static, 3);
    PhysicsBody* trigger = makeBox(w, {5, 0}, {1, 1}, BodyType::Static, 3);
    trigger->colliders()[0]->setTrigger(true);
    w.setLayersCollide(4, 3, false);
    for (int i = 0; i < 100; ++i) w.step();
    // Both boxes end at y = -0.5, so a ball below -1 has passed right through.
    EXPECT_LT(ghost->position().y, -1);
    EXPECT_LT(sensed->position().y, -1);
    EXPECT_TRUE(log.calls.empty());
    // Switched back on, the pair collides again.
    PhysicsBody* again = makeBall(w, {-1, 2}, 0.25f, BodyType::Dynamic, 4);
    // The layers are given in the opposite order to the call that switched them off, so this also
    // needs the setting to be symmetric.
    w.setLayersCollide(3, 4, true);
    for (int i = 0; i < 100; ++i) w.step();
    // The floor's top is at 0.5 and the ball's radius is 0.25, so a ball at rest has its centre
    // near 0.75.
    EXPECT_GT(again->position().y, 0.5f);
    EXPECT_EQ(log.calls.size(), 2u);
}

TEST(PhysicsWorld, HandlerMayDestroyWhatItHears) {
    PhysicsWorld w;
    PhysicsBody* a = makeBall(w, {0, 2}, 0.25f);
    PhysicsBody* b = makeBall(w, {0.2f, 3}, 0.25f);
    makeBox(w, {0, 0}, {4, 1});
    int calls = 0;
    w.setCollisionEnterHandler([&](Collider& self, Collider& other) {
        ++calls;
        // Destroys the body from inside the callback that reports it, while step is still running.
        // The body is tested for null before its type is read.
        if (PhysicsBody* body = self.body(); body && body->type() == BodyType::Dynamic) w.destroyBody(body);
    });
    for (int i = 0; i < 100; ++i) w.step();
    // The count has no upper limit, because the first call may destroy a body before the other
    // side is told. The floor must be the one body left.
    EXPECT_GE(calls, 1);
    EXPECT_EQ(w.bodies().size(), 1u);
    (void)a;
    (void)b;
}

TEST(PhysicsQueries, NonFiniteInputIsAMissAndNeverReachesBox2d) {
    PhysicsWorld w;
    PhysicsBody* b = makeBall(w, {0, 0}, 0.5f, BodyType::Dynamic);
    const float nan = std::nanf(""), inf = INFINITY;
    setLogToStderr(false);
    EXPECT_FALSE(w.raycast({nan, 0}, {1, 0}, 5));
    EXPECT_FALSE(w.raycast({-5, 0}, {nan, 0}, 5));
    EXPECT_FALSE(w.raycastBox2d({-5, 0}, {inf, 0}, 5));
    EXPECT_EQ(w.overlapPoint({nan, nan}), nullptr);
    EXPECT_EQ(w.overlapCircle({0, 0}, nan), nullptr);
    // The whole write is refused, not just the bad part: y stays 0 although 1 is a valid number.
    b->setPosition({nan, 1});
    b->setVelocity({inf, 0});
    b->addForce({nan, 0});
    b->colliders()[0]->setRadius(nan);
    setLogToStderr(true);
    EXPECT_EQ(b->position(), Vec2(0, 0));
    EXPECT_EQ(b->velocity(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(b->colliders()[0]->radius(), 0.5f);
    // A NaN force that had got through would spoil the ball's position in this step, and the ray
    // below would then miss it.
    w.step();
    // An endless ray is cut to a long finite one.
    RaycastHit h = w.raycast({-50, 0}, {1, 0}, inf);
    ASSERT_TRUE(h);
    // The ball's near side is 49.5 from -50. It has dropped slightly in the one step, which
    // changes the distance by far less than the tolerance.
    EXPECT_NEAR(h.distance, 49.5f, 1e-3f);
}

TEST(PhysicsLayers, NamesAndMasks) {
    PhysicsWorld w;
    w.setLayerName(3, "Ground");
    w.setLayerName(8, "Player");
    EXPECT_EQ(w.layers().indexOf("Ground"), 3);
    EXPECT_EQ(w.layers().indexOf("Default"), 0);
    EXPECT_EQ(w.layers().indexOf("Nope"), -1);
    setLogToStderr(false);
    // An unknown name adds no bit and does not spoil the others: bits 3 and 8 give 8 + 256 = 264.
    LayerMask m = w.layers().maskOf({"Ground", "Player", "Nope"});
    setLogToStderr(true);
    EXPECT_EQ(m.value, (1u << 3) | (1u << 8));
    w.setLayersCollide(3, 8, false);
    // Set as (3, 8) and read as (8, 3): the pair has one shared setting, and layer 8 still
    // collides with itself.
    EXPECT_FALSE(w.layers().collides(8, 3));
    EXPECT_TRUE(w.layers().collides(8, 8));
}

}  // namespace
}  // namespace bc
