// scripts/bench picks the benches and figures a name asks for: a bench by its own name, a figure,
// or the stem of several figures; a name that picks nothing is refused by name.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <set>
#include <string>

namespace {

// The status stays at -1 when the script can't be started, so a check for 0 fails. Benches and
// figures are sets, so the order in which the script prints them doesn't matter.
struct Selection {
    int status = -1;
    std::set<std::string> benches, figures;
    std::string out;
};

// The names go into the shell line unquoted, so "busy_cave no_such_figure" arrives as two
// arguments. Stderr is joined to the pipe, which puts a refusal in `out` too.
Selection dryRun(const std::string& names) {
    const std::string cmd = std::string(BLASTCAVE_ASSET_DIR) + "/../scripts/bench --dry-run " + names + " 2>&1";
    Selection s;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) s.out.append(buf.data(), n);
    s.status = pclose(p);
    // Each pattern has to match a whole line: "run: busy_cave_bench" gives a bench,
    // "busy_cave_frame: (dry run)" a figure. Other lines stay in `out` only, for the failure
    // messages.
    const std::regex bench(R"(^run: (\S+)$)"), figure(R"(^([a-z0-9_]+): \(dry run\)$)");
    size_t start = 0;
    for (size_t end; (end = s.out.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = s.out.substr(start, end - start);
        std::smatch m;
        if (std::regex_match(line, m, bench)) s.benches.insert(m[1]);
        if (std::regex_match(line, m, figure)) s.figures.insert(m[1]);
    }
    return s;
}

struct Case {
    const char* names;
    std::set<std::string> benches;
    std::set<std::string> figures;  // exactly these
};

// The sets are compared whole, so a figure too many fails as well as one missing.
// "peak_rss_busy_cave" must pick one figure of its bench's three, while "boss_fight_frame" is a
// figure and also the stem of three more.
TEST(BenchSelection, ABenchAFigureOrAStemPicksItsFigures) {
    const Case cases[] = {
        {"busy_cave", {"busy_cave_bench"}, {"busy_cave_frame", "busy_cave_raycasts_per_second", "peak_rss_busy_cave"}},
        {"peak_rss_busy_cave", {"busy_cave_bench"}, {"peak_rss_busy_cave"}},
        {"boss_fight_frame",
         {"bosses_bench"},
         {"boss_fight_frame", "boss_fight_frame_chain", "boss_fight_frame_grid", "boss_fight_frame_lightning"}},
        {"tile_raycast enemies_50_frame", {"physics_bench", "enemies_bench"}, {"tile_raycast", "enemies_50_frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        Selection s = dryRun(c.names);
        ASSERT_EQ(s.status, 0) << s.out;
        EXPECT_EQ(s.benches, c.benches) << s.out;
        EXPECT_EQ(s.figures, c.figures) << s.out;
    }
}

TEST(BenchSelection, ANameThatPicksNothingIsRefusedByName) {
    Selection s = dryRun("busy_cave no_such_figure");
    // A failed start leaves a non-zero status as well, so the message check below is what shows
    // that the script itself refused the name.
    EXPECT_NE(s.status, 0);
    EXPECT_NE(s.out.find("no bench or figure is named no_such_figure"), std::string::npos) << s.out;
    EXPECT_TRUE(s.benches.empty()) << "nothing runs when one name is wrong";
}

}  // namespace
