// A component cast answers as dynamic_cast does, however often it is asked and in whatever order
// the types come: a base, the exact type, an unrelated type, and an interface that sits after the
// component in the class (so its part is not at the component's address).
#include "platform/core/ComponentCast.hpp"

#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"

namespace bc {
namespace {

struct Hurtable {
    virtual ~Hurtable() = default;
    int hits = 0;
};
struct Body : Component {};
struct Walker : Body {};
struct Target : Component, Hurtable {};
struct Lamp : Component {};

template <class T>
void expectSameAsDynamicCast(Component* c) {
    for (int ask = 0; ask < 3; ++ask) EXPECT_EQ(componentCast<T>(c), dynamic_cast<T*>(c)) << typeid(T).name();
}

TEST(ComponentCast, AnswersAsDynamicCastForEveryPairOfTypes) {
    Body body;
    Walker walker;
    Target target;
    Lamp lamp;
    for (Component* c : std::initializer_list<Component*>{&walker, &lamp, &target, &body, &walker, &target}) {
        SCOPED_TRACE(typeid(*c).name());
        expectSameAsDynamicCast<Body>(c);
        expectSameAsDynamicCast<Walker>(c);
        expectSameAsDynamicCast<Target>(c);
        expectSameAsDynamicCast<Hurtable>(c);
        expectSameAsDynamicCast<Lamp>(c);
        expectSameAsDynamicCast<Component>(c);
    }
    EXPECT_EQ(componentCast<Target>(nullptr), nullptr);
    // The interface's part lies past the component's: the pointer must be moved, not reused.
    ASSERT_NE(static_cast<void*>(componentCast<Hurtable>(&target)), static_cast<void*>(&target));
    componentCast<Hurtable>(&target)->hits = 3;
    EXPECT_EQ(target.hits, 3);
}

TEST(ComponentCast, GetComponentFindsTheFirstOfATypeAndAllOfThem) {
    GameObject o("o");
    auto* lamp = o.addComponent<Lamp>();
    auto* walker = o.addComponent<Walker>();
    auto* body = o.addComponent<Body>();
    auto* target = o.addComponent<Target>();
    EXPECT_EQ(o.getComponent<Lamp>(), lamp);
    EXPECT_EQ(o.getComponent<Body>(), walker);  // a Walker is a Body, and comes first
    EXPECT_EQ(o.getComponents<Body>(), (std::vector<Body*>{walker, body}));
    EXPECT_EQ(o.getComponent<Hurtable>(), static_cast<Hurtable*>(target));
    EXPECT_EQ(o.getComponent<Walker>(), walker);
}

}  // namespace
}  // namespace bc
