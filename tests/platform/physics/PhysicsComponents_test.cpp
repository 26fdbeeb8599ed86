/*
 * Checks that physics components keep game objects and the physics world in step with each other.
 * Changes to a transform, tag, layer or active state must show in the next physics query, while
 * simulated movement must come back to the transform after a world step. Scene builds the objects
 * and runs time forward, and the tests then compare transforms, queries and reported collisions.
 * Values written straight into component fields, without a setter, are checked after steps have
 * run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collision2D.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace bc {
namespace {

// Collects the other object of each collision in order of arrival, so a test can check both who
// was hit and how often.
struct Hits : Component, CollisionListener {
    std::vector<GameObject*> others;
    void onCollisionEnter2D(const Collision2D& c) override { others.push_back(c.gameObject); }
};

struct Scene {
    World world;
    PhysicsWorld& physics() { return PhysicsService::of(world).world(); }

    // Gets a collider but no Rigidbody2D, so it stays in place while balls land on it.
    GameObject* floor(Vec2 at, Vec2 size) {
        GameObject* o = world.createObject("floor");
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<BoxCollider2D>()->setSize(size);
        return o;
    }
    GameObject* ball(Vec2 at, float radius = 0.25f) {
        GameObject* o = world.createObject("ball");
        o->transform().setPosition({at.x, at.y, 0});
        o->addComponent<Rigidbody2D>();
        o->addComponent<CircleCollider2D>()->setRadius(radius);
        return o;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole step; a product falling just short of a whole
        // number would otherwise lose one. For 0.05 seconds it gives 3 steps.
        for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) world.step(1.f / 60);
    }
};

TEST(PhysicsComponents, StepsMoveDynamicObjectsUntilTheyRest) {
    Scene s;
    s.floor({0, 0}, {10, 1});
    GameObject* ball = s.ball({0.3f, 3});
    s.run(2);
    // The floor's top is at 0.5, half its height of 1, and the ball's radius is 0.25, so its
    // centre rests at 0.75.
    EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);
    EXPECT_NEAR(ball->transform().position().x, 0.3f, 0.01f);
}

TEST(PhysicsComponents, PositionWritesMoveTheBodyBeforeTheNextQuery) {
    Scene s;
    GameObject* ball = s.ball({0, 0});
    ball->getComponent<Rigidbody2D>()->setKinematic(true);
    ball->transform().setPosition({7, 2, 5});
    // No step has run since the move, so the query itself must already see the new place and no
    // longer the old one.
    EXPECT_EQ(s.physics().overlapPoint({0, 0}), nullptr);
    Collider* c = s.physics().overlapPoint({7, 2});
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&Collider2D::of(c)->gameObject(), ball);
    // Kinematic bodies stay where they are put.
    s.run(0.5f);
    // The simulation works in x and y only, so the z of 5 must survive the steps unchanged.
    EXPECT_EQ(ball->transform().position(), Vec3(7, 2, 5));
    // A child follows its moved parent.
    GameObject* parent = s.world.createObject("parent");
    GameObject* child = s.world.createObject("child", parent);
    child->transform().setLocalPosition({1, 0, 0});
    child->addComponent<BoxCollider2D>();
    parent->transform().setPosition({-10, 0, 0});
    // The parent at -10 plus the child's local 1 puts the box at -9, though only the parent was
    // moved.
    EXPECT_NE(s.physics().overlapPoint({-9, 0}), nullptr);
}

TEST(PhysicsComponents, KinematicBodiesMovedByVelocityMoveTheirObjects) {
    Scene s;
    GameObject* ball = s.ball({0, 0});
    auto* rb = ball->getComponent<Rigidbody2D>();
    rb->setKinematic(true);
    rb->setVelocity({3, 0});
    s.run(1);
    // One second at speed 3 covers 3 units. The tolerance leaves room for one step's travel, 3 /
    // 60 = 0.05.
    EXPECT_NEAR(ball->transform().position().x, 3, 0.07f);
    EXPECT_NEAR(ball->transform().position().y, 0, 1e-6f);
}

TEST(PhysicsComponents, HitsReportTheObjectsCurrentTagAndLayer) {
    Scene s;
    GameObject* wall = s.floor({5, 0}, {1, 4});
    wall->setTag("Through");
    // Tag and layer are set after the collider was added, so the hit has to report the present
    // values and not those from its creation.
    wall->setLayer(3);
    RaycastHit h = s.physics().raycast({0, 0}, {1, 0}, 10, LayerMask::of(3));
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider->tag(), "Through");
    EXPECT_EQ(&Collider2D::of(h.collider)->gameObject(), wall);
    EXPECT_EQ(h.collider->owner(), wall);
    wall->setTag("Untagged");
    EXPECT_EQ(s.physics().raycast({0, 0}, {1, 0}, 10).collider->tag(), "Untagged");
    wall->setLayer(4);
    // The wall has moved to layer 4, so a ray that looks only at layer 3 passes it, with no step
    // in between.
    EXPECT_FALSE(s.physics().raycast({0, 0}, {1, 0}, 10, LayerMask::of(3)));
}

TEST(PhysicsComponents, InactiveObjectsAndDisabledCollidersLeaveQueries) {
    Scene s;
    GameObject* wall = s.floor({5, 0}, {1, 1});
    auto* box = wall->getComponent<BoxCollider2D>();
    ASSERT_NE(s.physics().overlapPoint({5, 0}), nullptr);
    wall->setActive(false);
    EXPECT_EQ(s.physics().overlapPoint({5, 0}), nullptr);
    wall->setActive(true);
    EXPECT_NE(s.physics().overlapPoint({5, 0}), nullptr);
    // Here the object stays active and only its collider is switched off, which must take it out
    // of queries just the same.
    box->setEnabled(false);
    EXPECT_EQ(s.physics().overlapPoint({5, 0}), nullptr);
    box->setEnabled(true);
    EXPECT_NE(s.physics().overlapPoint({5, 0}), nullptr);
    // An inactive dynamic object does not fall.
    GameObject* ball = s.ball({20, 5});
    ball->setActive(false);
    s.run(1);
    EXPECT_EQ(ball->transform().position(), Vec3(20, 5, 0));
}

TEST(PhysicsComponents, FieldsWrittenDirectlyReachTheShapeByTheNextStep) {
    Scene s;
    GameObject* ball = s.ball({0, 10});
    auto* circle = ball->getComponent<CircleCollider2D>();
    ball->getComponent<Rigidbody2D>()->setKinematic(true);
    // Plain field writes tell the collider nothing, so its shape catches up when the world steps.
    circle->radius = 1.0f;
    circle->isTrigger = true;
    s.run(0.05f);
    EXPECT_FLOAT_EQ(circle->collider()->radius(), 1.0f);
    EXPECT_TRUE(circle->collider()->isTrigger());
    // A point 0.9 from the centre is inside the new radius of 1 but was outside the old 0.25.
    EXPECT_NE(s.physics().overlapPoint({0.9f, 10}), nullptr);
    // Scale grows the shape.
    ball->transform().setLocalScale({2, 2, 1});
    // Radius 1 at scale 2 makes a circle 4 wide, and the bounds show it without another step.
    EXPECT_NEAR(circle->bounds().size().x, 4, 1e-5f);
}

TEST(PhysicsComponents, SceneDataSetsFieldsByName) {
    const ComponentType* t = ComponentRegistry::instance().find("Rigidbody2D");
    ASSERT_NE(t, nullptr);
    // Belongs to no object: reading scene data only fills in fields and needs no physics body.
    Rigidbody2D rb;
    FieldContext ctx;
    t->findField("mass")->read(rb, 2.5, ctx);
    // The number 1 in the data selects Kinematic, as checked below.
    t->findField("bodyType")->read(rb, 1, ctx);
    t->findField("gravityScale")->read(rb, 0, ctx);
    EXPECT_FLOAT_EQ(rb.mass, 2.5f);
    EXPECT_EQ(rb.bodyType, RigidbodyType2D::Kinematic);
    const ComponentType* b = ComponentRegistry::instance().find("BoxCollider2D");
    ASSERT_NE(b, nullptr);
    BoxCollider2D box;
    b->findField("size")->read(box, Json::array({2, 3}), ctx);
    b->findField("isTrigger")->read(box, true, ctx);
    EXPECT_EQ(box.size, Vec2(2, 3));
    EXPECT_TRUE(box.isTrigger);
    ASSERT_NE(ComponentRegistry::instance().find("CircleCollider2D"), nullptr);
}

TEST(PhysicsComponents, CollisionEnterReachesListenersOnBothObjects) {
    Scene s;
    GameObject* floor = s.floor({0, 0}, {10, 1});
    auto* floorHits = floor->addComponent<Hits>();
    GameObject* ball = s.ball({0, 2});
    auto* ballHits = ball->addComponent<Hits>();
    s.run(2);
    // Exactly one report in two seconds: lying on the floor after landing must not count as
    // entering again.
    ASSERT_EQ(ballHits->others.size(), 1u);
    EXPECT_EQ(ballHits->others[0], floor);
    ASSERT_EQ(floorHits->others.size(), 1u);
    EXPECT_EQ(floorHits->others[0], ball);
}

TEST(PhysicsComponents, ForceModesOnTheComponent) {
    Scene s;
    GameObject* a = s.ball({0, 0});
    GameObject* b = s.ball({5, 0});
    for (GameObject* o : {a, b}) {
        auto* rb = o->getComponent<Rigidbody2D>();
        // Without gravity the push is the only thing that changes the velocity.
        rb->setGravityScale(0);
        rb->setMass(2);
    }
    a->getComponent<Rigidbody2D>()->addForce({0, 500});
    b->getComponent<Rigidbody2D>()->addForce({0, 5}, ForceMode2D::Impulse);
    // The two modes differ in how time counts. A force acts over the step, 500 * 0.02 / 2 = 5,
    // while an impulse applies at once whatever the step length, 5 / 2 = 2.5.
    s.world.step(0.02f);
    EXPECT_NEAR(a->getComponent<Rigidbody2D>()->velocity().y, 500 * 0.02f / 2, 1e-4f);
    EXPECT_NEAR(b->getComponent<Rigidbody2D>()->velocity().y, 2.5f, 1e-4f);
}

TEST(PhysicsComponents, DestroyedObjectsLeavePhysics) {
    Scene s;
    GameObject* wall = s.floor({5, 0}, {1, 1});
    s.world.destroy(wall);
    // One step is run after destroy before physics is checked.
    s.world.step(1.f / 60);
    EXPECT_EQ(s.physics().overlapPoint({5, 0}), nullptr);
    // The wall was the only object with a collider, so no body may be left behind.
    EXPECT_TRUE(s.physics().bodies().empty());
}

}  // namespace
}  // namespace bc
