// The game as it ships: `cmake --install` to a folder, the folder moved somewhere else, and the copy
// played with the source tree out of reach (hidden under an empty mount where the machine allows it,
// and its path nowhere in the binary). It must find its assets beside itself and play the same run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameProcess.hpp"

using namespace gametest;
namespace fs = std::filesystem;

namespace {

const std::string kSource = std::string(BLASTCAVE_ASSET_DIR) + "/..";

int sh(const std::string& cmd) {
    return std::system(cmd.c_str());
}

std::string fileBytes(const fs::path& p) {
    return readText(p.string());
}

// Runs `exe args` from / with no asset folder in the environment; stdout back, stderr into err.
RunResult runFrom(const std::string& exe, const std::string& args, const std::string& hideSource) {
    std::string data = freshFolder("bc_installed_data");
    std::string errFile = data + "/stderr.txt";
    std::string play = "cd / && env -u BLASTCAVE_ASSET_DIR BLASTCAVE_DATA_DIR=" + data + " HOME=" + data + " " +
                       exe + " " + args + " 2>" + errFile;
    std::string cmd = hideSource.empty()
                          ? play
                          : "unshare -m sh -c 'mount -t tmpfs none " + hideSource + " && " + play + "'";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    r.status = pclose(p);
    r.err = readText(errFile);
    std::error_code ec;
    fs::remove_all(data, ec);
    return r;
}

TEST(InstalledCopy, PlaysTheSameRunWithTheSourceTreeOutOfReach) {
    const fs::path work = freshFolder("bc_install");
    const fs::path first = work / "first", moved = work / "moved";
    ASSERT_EQ(sh(std::string("\"") + BLASTCAVE_CMAKE + "\" --install \"" + BLASTCAVE_BUILD_DIR + "\" --prefix " +
                 first.string() + " >" + (work / "install.log").string() + " 2>&1"),
              0)
        << readText((work / "install.log").string());
    // Nothing of the install may depend on where it was put.
    fs::rename(first, moved);
    const fs::path exe = moved / "bin/blastcave", assets = moved / "share/blastcave/assets";
    ASSERT_TRUE(fs::is_regular_file(exe));

    // The installed assets are exactly those of the index.
    std::ifstream index(assets / "index.txt");
    ASSERT_TRUE(index);
    size_t listed = 0;
    for (std::string line; std::getline(index, line); ++listed)
        EXPECT_TRUE(fs::is_regular_file(assets / line)) << line << " is in the index but not installed";
    size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(assets)) files += e.is_regular_file();
    EXPECT_EQ(files, listed + 1) << "the install holds files the index does not list (the index is one)";
    EXPECT_GT(listed, 100u);

    // No path of the source tree's assets is baked into what was installed.
    for (auto& e : fs::recursive_directory_iterator(moved / "bin"))
        if (e.is_regular_file())
            EXPECT_EQ(fileBytes(e.path()).find(BLASTCAVE_ASSET_DIR), std::string::npos) << e.path();

    // Into a cave from the logo, with the script copied out of the source tree first.
    const std::string script = (work / "menu_cave.input").string();
    fs::copy_file(kSource + "/docs/menu_cave.input", script);
    const std::string args = "--headless --seed 3 --frames 700 --input " + script;
    RunResult built = runGame(args);
    ASSERT_EQ(built.status, 0) << built.err;

    const std::string source = fs::canonical(kSource).string();
    const bool canHide = sh("unshare -m true >/dev/null 2>&1") == 0;
    if (!canHide)
        std::printf("[ note ] no mount namespace here: the source tree stays visible; its path is checked absent\n");
    RunResult installed = runFrom(exe.string(), args, canHide ? source : "");
    ASSERT_EQ(installed.status, 0) << installed.err;
    EXPECT_EQ(lastLine(installed.out), lastLine(built.out));
    EXPECT_NE(lastLine(installed.out).find("scene=Cave_"), std::string::npos) << installed.out;
    EXPECT_EQ(installed.err.find("assets:"), std::string::npos) << installed.err;
    EXPECT_EQ(installed.err.find("error"), std::string::npos) << installed.err;
    if (canHide) {
        // The hiding works: the build tree's own binary cannot even start with the source hidden.
        RunResult blind = runFrom(BLASTCAVE_BIN, "--headless --frames 1", source);
        EXPECT_NE(blind.status, 0);
    }
    std::error_code ec;
    fs::remove_all(work, ec);
}

}  // namespace
