// The game as a player starts it, with something other than a file where the save or the
// preferences should be: it starts, plays and ends without waiting, and leaves that thing alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDataFolder.hpp"

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string out;
};

// The game binary on the folder, stopped by timeout if it hangs.
GameRun runGame(const std::string& dataDir) {
    const std::string cmd = "BLASTCAVE_DATA_DIR=" + dataDir +
                            " timeout 60 " BLASTCAVE_BIN " --headless --frames 20 --seed 3 2>&1";
    GameRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    r.status = pclose(p);
    return r;
}

struct InPlaceCase {
    const char* name;
    const char* file;  // what is not a file
    bool fifo;         // a FIFO, else a folder
};

void PrintTo(const InPlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class NotAFileAtStart : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(NotAFileAtStart, TheGameRunsAndLeavesItAlone) {
    const InPlaceCase& c = GetParam();
    TempDataFolder data;
    // An earlier start made a save; the player has played since.
    ASSERT_EQ(runGame(data.path()).status, 0);
    std::string save = data.read("JsonData.text");
    ASSERT_NE(save.find("\"Money\":"), std::string::npos);
    save.replace(save.find("\"Money\":") + 8, 0, "7");  // more money than a new game has
    data.write("JsonData.text", save);

    const std::string path = data.file(c.file);
    fs::remove(path);
    if (c.fifo)
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    else
        fs::create_directories(path + "/inside");

    GameRun r = runGame(data.path());
    EXPECT_EQ(r.status, 0) << r.out;  // timeout's 124 would mean it hung
    EXPECT_NE(r.out.find("not a file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frames=20 "), std::string::npos) << r.out;
    if (c.fifo)
        EXPECT_TRUE(fs::is_fifo(path));
    else
        EXPECT_TRUE(fs::is_directory(path + "/inside"));
    if (std::string(c.file) != "JsonData.text") {
        EXPECT_EQ(data.read("JsonData.text"), save);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAFileAtStart,
                         ::testing::Values(InPlaceCase{"save_fifo", "JsonData.text", true},
                                           InPlaceCase{"save_folder", "JsonData.text", false},
                                           InPlaceCase{"prefs_fifo", "prefs.json", true},
                                           InPlaceCase{"prefs_folder", "prefs.json", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
