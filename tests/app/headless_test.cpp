// The game binary as a player or CI starts it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
struct RunResult {
    int status = -1;
    std::string out;
};

RunResult runGame(const std::string& args) {
    // A fresh data folder per run: both runs then start from the same first-start state.
    std::string tmpl = (std::filesystem::temp_directory_path() / "bc_headless_XXXXXX").string();
    std::string dataDir = mkdtemp(tmpl.data()) ? tmpl : std::string("/nonexistent");
    std::string cmd = "BLASTCAVE_DATA_DIR=" + dataDir + " " BLASTCAVE_BIN " " + args + " 2>/dev/null";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    r.status = pclose(p);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return r;
}

std::string lastLine(const std::string& s) {
    auto end = s.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    auto start = s.rfind('\n', end);
    return s.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}
}  // namespace

TEST(Headless, SameSeedGivesSameStateLine) {
    RunResult a = runGame("--headless --frames 30 --seed 5");
    RunResult b = runGame("--headless --frames 30 --seed 5");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(lastLine(a.out), lastLine(b.out));
    EXPECT_EQ(lastLine(a.out).rfind("frames=30 scene=", 0), 0u) << a.out;
    EXPECT_NE(lastLine(a.out).find(" seed=5 state="), std::string::npos) << a.out;
}

TEST(Headless, SameSeedAndInputGiveSameStateAndInputChangesIt) {
    std::string dir = std::filesystem::temp_directory_path().string();
    std::string script = dir + "/bc_headless_input.txt";
    std::string still = dir + "/bc_headless_still.txt";
    {
        FILE* f = fopen(script.c_str(), "w");
        fputs(
            "0 key_down d\n20 key_down space\n22 key_up space\n50 key_up d\n55 touch_down 1 0.3 0.4\n57 "
            "touch_up 1\n",
            f);
        fclose(f);
        FILE* g = fopen(still.c_str(), "w");
        fputs("# nothing pressed\n", g);
        fclose(g);
    }
    std::string args = "--headless --frames 90 --seed 9 --scene PlayTest --input ";
    RunResult a = runGame(args + script);
    RunResult b = runGame(args + script);
    RunResult c = runGame(args + still);
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(lastLine(a.out), lastLine(b.out));
    EXPECT_NE(lastLine(a.out), lastLine(c.out));
    EXPECT_NE(runGame(args + dir + "/bc_no_such_input.txt").status, 0);
    std::filesystem::remove(script);
    std::filesystem::remove(still);
}

TEST(Headless, UnknownSceneAndBadOptionsExitNonZero) {
    RunResult a = runGame("--headless --frames 1 --scene NoSuchScene");
    EXPECT_NE(a.status, 0);
    RunResult b = runGame("--headless --frames");
    EXPECT_NE(b.status, 0);
    RunResult c = runGame("--bogus");
    EXPECT_NE(c.status, 0);
}
