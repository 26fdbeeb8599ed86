/*
 * A run of 400 pseudo-random changes drives one World, and after each change its typed lookups are
 * compared with a slow answer rebuilt from the object list. The reference walks the active
 * objects, sorts their components by sequence and filters them with dynamic_cast, so it shares no
 * lookup code with findAll. The generator starts from a constant, so a failing operation number
 * can be reached again by rerunning. A separate test checks that a silently dropped exception
 * reaches only its own counter.
 */
#include "platform/core/World.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/GameFault.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SilentDrop.hpp"

using namespace bc;

namespace {

// Round lookups must also return Tiny, Shape lookups all three shapes, while Other turns up only
// under Component.
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
struct Tiny : Round {};
struct Other : Component {};

// What findAll must answer, worked out the slow way: every active component of the type, in the
// order the components were made.
template <class T>
std::vector<T*> expected(World& world) {
    std::vector<Component*> all;
    for (const auto& o : world.objects())
        if (o->activeInHierarchy())
            for (Component* c : o->getComponents<Component>()) all.push_back(c);
    // The walk groups components by object, so an old object given a component late would put it
    // too early. Sequence numbers restore creation order.
    std::sort(all.begin(), all.end(),
              [](Component* a, Component* b) { return a->sequence() < b->sequence(); });
    std::vector<T*> out;
    for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
void expectFound(World& world, int op) {
    EXPECT_EQ(world.findAll<T>(), expected<T>(world)) << "after operation " << op;
    const std::vector<T*> all = expected<T>(world);
    EXPECT_EQ(world.findFirst<T>(), all.empty() ? nullptr : all.front()) << "after operation " << op;
}

// Objects made, given more components later, switched off and on and destroyed, with frames in
// between: lookups by a base type mix several exact types and must keep creation order throughout.
TEST(WorldFindAll, MixedTypesStayInCreationOrderThroughChanges) {
    World world;
    uint32_t state = 12345;
    // The unsigned state wraps on overflow by definition. The shift discards the low bits, which
    // repeat quickly in this kind of generator. n must not be zero.
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    std::vector<GameObject*> objects;
    for (int op = 0; op < 400; ++op) {
        switch (next(7)) {
            case 0:
            case 1: {
                GameObject* o = world.createObject("o");
                objects.push_back(o);
                break;
            }
            case 2:
                // An empty list would make next(0) divide by zero.
                if (!objects.empty()) {
                    GameObject* o = objects[next(uint32_t(objects.size()))];
                    switch (next(4)) {
                        case 0:
                            o->addComponent<Round>();
                            break;
                        case 1:
                            o->addComponent<Square>();
                            break;
                        case 2:
                            o->addComponent<Tiny>();
                            break;
                        default:
                            o->addComponent<Other>();
                    }
                }
                break;
            case 3:
                if (!objects.empty()) {
                    GameObject* o = objects[next(uint32_t(objects.size()))];
                    o->setActive(!o->activeSelf());
                }
                break;
            case 4:
                if (!objects.empty()) {
                    const size_t i = next(uint32_t(objects.size()));
                    world.destroy(objects[i]);
                    // The pointer leaves the list at once, so no later operation can touch an
                    // object already handed to destroy.
                    objects.erase(objects.begin() + ptrdiff_t(i));
                }
                break;
            // Values 5 and 6 land here, so about two operations in seven run a frame.
            default:
                world.step();
        }
        expectFound<Shape>(world, op);
        expectFound<Round>(world, op);
        expectFound<Square>(world, op);
        expectFound<Component>(world, op);
    }
}

}  // namespace

TEST(WorldSilentDrop, ADroppedFailureIsCountedButNeitherLoggedNorAFault) {
    World world;
    // Lines logged by earlier tests would make the final emptiness check fail.
    clearLogRing();
    int after = 0;
    dropSilently([] { throw GameFault("empty reference to the player"); });
    dropSilently([&] { ++after; });  // a step that works runs as ever, and is no drop
    EXPECT_EQ(after, 1);
    EXPECT_EQ(world.silentDropCount(), 1u);
    EXPECT_EQ(world.faultCount(), 0u);
    EXPECT_TRUE(recentLogLines().empty());
}
