// A copy of a template made in the middle of play reads nothing from disk: what it needs (here the
// walker's animator controller) is read when the template itself is first read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/anim/AnimatorController.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "support/ReadCalls.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

TEST(SpawnReadsNoDisk, AWalkerSpawnedDuringPlayReadsNoFile) {
    testworld::QuietLog quiet;
    TempDataFolder data;
    bc::AnimatorController::clearCache();
    bc::TemplateLibrary::get().clear();
    bc::World world;
    bc::GameObject* walker = bc::TemplateLibrary::get().find("Enemy_Walker");
    ASSERT_TRUE(walker);
    world.step();
    const long before = readCalls();
    const long own = readCalls() - before;  // reading the count is a read itself
    world.instantiate(*walker, bc::Vec3{0, 0, 0});
    for (int i = 0; i < 3; ++i) world.step();
    EXPECT_EQ(readCalls() - before - 2 * own, 0);
}

}  // namespace
