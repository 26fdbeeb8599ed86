// Kinematic bodies that no dynamic body can touch leave Box2D's broad phase while they stand on their
// transforms; everything a game sees of them must stay as it was: queries, positions, contacts as
// soon as something could touch them, movement by velocity, type changes.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.hpp"

namespace bc {
namespace {

constexpr int kMover = 2, kGround = 3, kBall = 6;

PhysicsBody* makeBody(PhysicsWorld& w, Vec2 at, BodyType type, int layer,
                      ColliderShape shape = ColliderShape::Box) {
    BodyDef bd;
    bd.type = type;
    bd.position = at;
    PhysicsBody* b = w.createBody(bd);
    ColliderDef cd;
    cd.shape = shape;
    cd.size = {0.75f, 1};
    cd.radius = 0.25f;
    cd.layer = layer;
    b->createCollider(cd);
    return b;
}

// A mover's world: movers touch the ground only, balls everything but movers.
struct MoverWorld {
    PhysicsWorld w;
    MoverWorld() {
        w.setGravity({0, -50});
        w.setLayersCollide(kMover, kBall, false);
        w.setLayersCollide(kMover, kMover, false);
        w.setCollisionEnterHandler(
            [this](Collider& self, Collider& other) { events.emplace_back(&self, &other); });
    }
    std::vector<std::pair<Collider*, Collider*>> events;
};

TEST(KinematicParking, AMoverNothingCanTouchKeepsItsQueriesAndPlaceWhileOutOfBox2d) {
    MoverWorld m;
    makeBody(m.w, {0, -1}, BodyType::Static, kGround);
    makeBody(m.w, {3, 5}, BodyType::Dynamic, kBall, ColliderShape::Circle);
    PhysicsBody* mover = makeBody(m.w, {0, 1}, BodyType::Kinematic, kMover);
    m.w.step();
    EXPECT_FALSE(mover->box2d()->IsEnabled());
    for (int i = 1; i <= 20; ++i) {
        const Vec2 at{0.375f * float(i), 1};
        mover->setPosition(at);
        // The mover's place is read back exactly, and rays find it there at once.
        EXPECT_EQ(mover->position(), at);
        const RaycastHit hit = m.w.raycast({at.x, 4}, {0, -1}, 10, LayerMask::of(kMover));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, mover->colliders()[0].get());
        EXPECT_FLOAT_EQ(hit.distance, 2.5f);
        EXPECT_EQ(m.w.overlapPoint(at, LayerMask::of(kMover)), mover->colliders()[0].get());
        m.w.step();
    }
    // Box2D's own tree, when asked, holds it too.
    const RaycastHit box2d = m.w.raycastBox2d({7.5f, 4}, {0, -1}, 10, LayerMask::of(kMover));
    ASSERT_TRUE(box2d);
    EXPECT_EQ(box2d.collider, mover->colliders()[0].get());
}

TEST(KinematicParking, ABodyThatCouldBeTouchedMeetsItAsBefore) {
    MoverWorld m;
    PhysicsBody* mover = makeBody(m.w, {0, 0}, BodyType::Kinematic, kMover);
    m.w.step();
    EXPECT_FALSE(mover->box2d()->IsEnabled());
    // A ball on a layer the mover collides with, dropped onto it: the mover is back in Box2D for the
    // very step that could bring them together, and the ball lands on it and says so.
    PhysicsBody* ball = makeBody(m.w, {0, 1.5f}, BodyType::Dynamic, kGround, ColliderShape::Circle);
    for (int i = 0; i < 30; ++i) m.w.step();
    EXPECT_TRUE(mover->box2d()->IsEnabled());
    EXPECT_NEAR(ball->position().y, 0.75f, 0.02f);
    bool heard = false;
    for (auto [self, other] : m.events) heard |= self->body() == ball && other->body() == mover;
    EXPECT_TRUE(heard);
    // When the ball goes, so may the mover.
    m.w.destroyBody(ball);
    m.w.step();
    EXPECT_FALSE(mover->box2d()->IsEnabled());
}

TEST(KinematicParking, VelocityAndTypeChangesBringABodyBack) {
    MoverWorld m;
    PhysicsBody* glider = makeBody(m.w, {0, 0}, BodyType::Kinematic, kMover);
    PhysicsBody* dropped = makeBody(m.w, {5, 0}, BodyType::Kinematic, kMover);
    m.w.step();
    ASSERT_FALSE(glider->box2d()->IsEnabled());
    glider->setVelocity({5, 0});
    dropped->setType(BodyType::Dynamic);
    for (int i = 0; i < 10; ++i) m.w.step();
    EXPECT_NEAR(glider->position().x, 10 * 0.02f * 5, 1e-4f);
    EXPECT_LT(dropped->position().y, -0.5f);
    // A disabled body stays out whatever it is; enabled again it is where it was left.
    glider->setVelocity({0, 0});
    m.w.step();
    glider->setEnabled(false);
    m.w.step();
    EXPECT_FALSE(glider->box2d()->IsEnabled());
    EXPECT_FALSE(m.w.raycast({1, 3}, {0, -1}, 10, LayerMask::of(kMover)));
    glider->setEnabled(true);
    EXPECT_TRUE(m.w.raycast({1, 3}, {0, -1}, 10, LayerMask::of(kMover)));
}

}  // namespace
}  // namespace bc
