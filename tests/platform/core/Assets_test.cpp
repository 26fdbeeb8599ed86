// The one asset reader and the index that stands in for folder listings (an APK cannot be listed).
#include "platform/core/Assets.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

namespace {

using bc::listAssetsFrom;
using bc::readAssetFrom;

class AssetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        bc::setLogToStderr(false);
        std::filesystem::create_directories(dir.path() + "/sprites/more");
        std::filesystem::create_directories(dir.path() + "/scenes");
        dir.write("scenes/A.json", "{\"objects\": []}");
        dir.write("sprites/b.json", "b");
        dir.write("sprites/a.json", "a");
        dir.write("sprites/more/c.json", "c");
        dir.write("sprites/notes.txt", "n");
    }
    void TearDown() override {
        bc::dropAssetIndexes();
        bc::setLogToStderr(true);
    }
    TempDataFolder dir;
};

TEST_F(AssetFolder, ReadsWholeFilesAndRefusesWhatIsNoAssetOfOurs) {
    EXPECT_EQ(readAssetFrom(dir.path(), "scenes/A.json"), "{\"objects\": []}");
    dir.write("empty.json", "");
    EXPECT_EQ(readAssetFrom(dir.path(), "empty.json"), "");
    std::string big(5000, 'x');
    dir.write("big.json", big);
    EXPECT_EQ(readAssetFrom(dir.path(), "big.json", 5000), big);
    ASSERT_EQ(::mkfifo((dir.path() + "/pipe.json").c_str(), 0600), 0);
    struct Case {
        const char* name;
        size_t max;
    } refused[] = {
        {"missing.json", 1 << 20},   {"sprites", 1 << 20},        {"pipe.json", 1 << 20},
        {"big.json", 4999},          {"../etc/passwd", 1 << 20},  {"/etc/passwd", 1 << 20},
        {"sprites\\a.json", 1 << 20}, {"", 1 << 20},
    };
    // The FIFO would block a plain open forever; the reader never opens it.
    for (const Case& c : refused) EXPECT_EQ(readAssetFrom(dir.path(), c.name, c.max), std::nullopt) << c.name;
}

TEST_F(AssetFolder, FoldersAreListedFromTheIndexNotFromTheDisk) {
    // CRLF endings, unsafe and blank lines, an unsorted order, and a file that is not on disk.
    dir.write("index.txt",
              "sprites/b.json\r\nsprites/a.json\n\n../secret.json\nsprites/more/c.json\nsprites/notes.txt\n"
              "sprites/gone.json\nscenes/A.json");
    EXPECT_EQ(listAssetsFrom(dir.path(), "sprites", ".json"),
              (std::vector<std::string>{"sprites/a.json", "sprites/b.json", "sprites/gone.json"}));
    EXPECT_EQ(listAssetsFrom(dir.path(), "sprites/more", ".json"),
              std::vector<std::string>{"sprites/more/c.json"});
    EXPECT_EQ(listAssetsFrom(dir.path(), "scenes", ".json"), std::vector<std::string>{"scenes/A.json"});
    EXPECT_EQ(listAssetsFrom(dir.path(), "spr", ".json"), std::vector<std::string>{});
    // Read once and kept: a file added later is not listed until the indexes are dropped.
    dir.write("index.txt", "sprites/z.json\n");
    EXPECT_EQ(listAssetsFrom(dir.path(), "sprites", ".json").size(), 3u);
    bc::dropAssetIndexes();
    EXPECT_EQ(listAssetsFrom(dir.path(), "sprites", ".json"), std::vector<std::string>{"sprites/z.json"});
}

TEST_F(AssetFolder, AFolderWithoutAnIndexListsNothingAndSaysSo) {
    bc::clearLogRing();
    EXPECT_TRUE(listAssetsFrom(dir.path(), "sprites", ".json").empty());
    ASSERT_EQ(bc::recentLogLines().size(), 1u);
    EXPECT_NE(bc::recentLogLines()[0].find("index.txt"), std::string::npos);
}

// The index the build keeps in the source tree lists exactly the files the game may read: every file
// under assets/ but the generators (*.py) and the index itself.
TEST(AssetIndex, ListsEveryShippedFileOnceInOrder) {
    namespace fs = std::filesystem;
    const fs::path root = BLASTCAVE_ASSET_DIR;
    std::vector<std::string> onDisk;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().filename().string();
        if (it->is_directory() && (name == "__pycache__" || name[0] == '.')) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() == ".py" || name[0] == '.') continue;
        const std::string rel = fs::relative(it->path(), root).generic_string();
        if (rel != "index.txt") onDisk.push_back(rel);
    }
    std::sort(onDisk.begin(), onDisk.end());
    std::ifstream in(root / "index.txt");
    ASSERT_TRUE(in) << "assets/index.txt is missing: build once, or run cmake -DASSETS=assets -P cmake/AssetIndex.cmake";
    std::vector<std::string> listed;
    for (std::string line; std::getline(in, line);) listed.push_back(line);
    EXPECT_EQ(listed, onDisk) << "assets/index.txt is stale: build once (or run cmake/AssetIndex.cmake) and commit it";
    EXPECT_GT(listed.size(), 100u);
}

}  // namespace
