// Golden routes: scripted runs whose final state hash is pinned, so that any change of behaviour
// between commits shows here, while two runs of one build agreeing would not. When a change of
// behaviour is intended, run the route as its line says and paste the new hash (and say so in the
// commit).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;

namespace {
struct Route {
    const char* name;
    const char* args;  // input files are named from the source tree's root
    const char* state;
};

const std::string kRoot = std::string(BLASTCAVE_ASSET_DIR) + "/..";

std::string withRoot(std::string args) {
    for (size_t at = args.find("@/"); at != std::string::npos; at = args.find("@/", at))
        args.replace(at, 1, kRoot);
    return args;
}

// The test level's bot route, a cave dug down with real throws, the menu path from the logo
// through the test level back to the menu, and a cave run from the menu to its death page.
const Route kRoutes[] = {
    {"playtest_route", "--scene PlayTest --seed 1 --frames 900 --input @/docs/playtest_route.input",
     "f24dac24a00caa3f"},
    {"cave_throws", "--scene Cave_1 --seed 5 --frames 900 --input @/tests/golden/cave_throws.input",
     "287cfdbb9700a39b"},
    {"menu_path", "--seed 1 --frames 1000 --input @/docs/menu_path.input", "df93c8812244742d"},
    {"menu_cave", "--seed 18 --frames 10300 --input @/docs/menu_cave.input", "a7aa01c89656dee9"},
};
}  // namespace

// A headless run draws no frames unless a picture is asked for; one that draws every frame (a
// screenshot needs the real renderer) must be the same game and end in the same state.
class DrawnGoldenRoute : public ::testing::TestWithParam<const char*> {};

TEST_P(DrawnGoldenRoute, EndsInTheSamePinnedStateWhenEveryFrameIsDrawn) {
    const Route* route = nullptr;
    for (const Route& r : kRoutes)
        if (std::string(r.name) == GetParam()) route = &r;
    ASSERT_NE(route, nullptr);
    const std::string dir = freshFolder("bc_drawn_route");
    RunResult run = runGame("--headless " + withRoot(route->args) + " --screenshot " + dir + "/last.png");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir + "/last.png")) << "no frame was drawn";
    EXPECT_NE(lastLine(run.out).find(std::string("state=") + route->state), std::string::npos) << lastLine(run.out);
    std::filesystem::remove_all(dir);
}

// A cave with bombs, blasts and digging, and the menus' pages.
INSTANTIATE_TEST_SUITE_P(CaveAndMenus, DrawnGoldenRoute, ::testing::Values("cave_throws", "menu_path"));

TEST(GoldenRoutes, EachRouteEndsInItsPinnedState) {
    for (const Route& r : kRoutes) {
        // The line a developer runs to see the new state: the binary and the files by their paths.
        SCOPED_TRACE(std::string(r.name) + ": " BLASTCAVE_BIN " --headless " + withRoot(r.args));
        RunResult run = runGame("--headless " + withRoot(r.args));
        ASSERT_EQ(run.status, 0) << run.err;
        std::string line = lastLine(run.out);
        EXPECT_NE(line.find(std::string("state=") + r.state), std::string::npos) << line;
    }
}
