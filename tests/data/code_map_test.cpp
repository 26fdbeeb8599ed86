// The code map is how a newcomer finds a component's file, tests and templates: every component type
// the game registers must have its row there (scripts/code-map writes it anew).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/ComponentRegistry.hpp"

TEST(CodeMap, EveryRegisteredComponentTypeHasARow) {
    std::ifstream f(std::string(BLASTCAVE_ASSET_DIR) + "/../docs/code-map.md");
    ASSERT_TRUE(f) << "docs/code-map.md is missing: run scripts/code-map";
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string map = ss.str();
    const auto types = bc::ComponentRegistry::instance().all();
    ASSERT_GT(types.size(), 50u);  // the game's types are linked in, not only the engine's
    for (const bc::ComponentType* t : types)
        EXPECT_NE(map.find("| `" + t->name + "` |"), std::string::npos)
            << t->name << " is registered but has no row in docs/code-map.md: run scripts/code-map";
}
