// The real game, killed with SIGKILL at random moments while it saves again and again (first start,
// bombs thrown in a cave, pickups): after every kill the save file is a whole document the game
// wrote, the preferences are whole, and the next start reads both. Every other kill is aimed at a
// write in flight (its temporary file is there): the throws' writes run on the save writer's
// thread while the frames go on, and a kill there must leave the old or the new whole document. BLASTCAVE_KILL_COUNT sets the
// number of kills (scripts/test runs a short series; run 1000 by hand).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "market/save/SaveData.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/storage/JsonIO.hpp"
#include "support/TempDataFolder.hpp"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Throws as fast as the launcher lets it, running to and fro so the pickups of broken ground come.
std::string throwingInput(const std::string& folder) {
    const std::string path = folder + "/throws.txt";
    std::ofstream out(path);
    for (int f = 1; f < 20000; f += 4) {
        out << f << " key_down j\n" << f + 2 << " key_up j\n";
        if (f % 240 == 1) out << f << " key_down " << ((f / 240) % 2 ? "a" : "d") << "\n";
        if (f % 240 == 121) out << f << " key_up " << ((f / 240) % 2 ? "a" : "d") << "\n";
    }
    return path;
}

pid_t startGame(const std::string& folder, const std::string& input, const std::string& log) {
    const pid_t pid = fork();
    if (pid == 0) {
        ::setenv("BLASTCAVE_DATA_DIR", folder.c_str(), 1);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 1), dup2(fd, 2);
        execl(BLASTCAVE_BIN, BLASTCAVE_BIN, "--headless", "--scene", "Cave_1", "--frames", "20000", "--input",
              input.c_str(), (char*)nullptr);
        _exit(127);
    }
    return pid;
}

// Empty when the text is a whole document: it parses, and every field of the record reads.
// True once a write of the save is under way (its temporary file exists), or when the time is up.
bool waitForWriteInFlight(const std::string& folder, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec))
            if (e.path().filename().string().rfind("JsonData.text.tmp.", 0) == 0) return true;
        std::this_thread::yield();
    }
    return false;
}

std::string damageOfSave(const std::string& text) {
    nlohmann::ordered_json doc;
    std::string why;
    if (!bc::JsonIO::parse(text, doc, &why)) return "does not parse: " + why;
    SaveData d;
    std::vector<std::string> issues;
    SaveDocument::decode(doc, d, &issues);
    if (!issues.empty()) return "refused field: " + issues.front();
    if (!doc.contains("MyBombNum") || !doc.contains("collectionItems_tatol")) return "lacks fields";
    return "";
}

TEST(KillDuringWrite, SaveAndPreferencesSurviveEveryKill) {
    TempDataFolder data;
    const char* env = std::getenv("BLASTCAVE_KILL_COUNT");
    const int kills = env ? std::atoi(env) : 20;
    const std::string input = throwingInput(data.path());
    const std::string log = data.path() + "/../kill_game.log";
    std::mt19937 rng(20261223);
    // Kills come once the game has started saving (it then saves every few frames), however slow
    // its start is on a busy machine.
    std::uniform_int_distribution<int> wait(0, 500);
    std::string previous;
    int changes = 0, aimed = 0;
    for (int i = 0; i < kills; ++i) {
        // The throws end with the bombs; a fresh start every few kills brings its first-start writes
        // and a full stock again.
        if (i % 6 == 5) {
            std::filesystem::remove(data.file("JsonData.text"));
            std::filesystem::remove(data.file("prefs.json"));
            previous.clear();
        }
        const pid_t pid = startGame(data.path(), input, log);
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (slurp(data.file("JsonData.text")) == previous && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (i % 2 == 1)
            aimed += waitForWriteInFlight(data.path(), std::chrono::milliseconds(2000));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(wait(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "the game did not start";

        const std::string save = slurp(data.file("JsonData.text"));
        if (!save.empty() || std::filesystem::exists(data.file("JsonData.text")))
            ASSERT_EQ(damageOfSave(save), "") << "kill " << i << ": the save file\n" << save;
        if (std::filesystem::exists(data.file("prefs.json"))) {
            nlohmann::json prefs;
            std::string why;
            ASSERT_TRUE(bc::JsonIO::parse(slurp(data.file("prefs.json")), prefs, &why))
                << "kill " << i << ": the preferences " << why;
            ASSERT_TRUE(prefs.is_object());
        }
        for (const auto& e : std::filesystem::directory_iterator(data.path())) {
            const std::string name = e.path().filename().string();
            ASSERT_EQ(name.find(".bad"), std::string::npos)
                << "kill " << i << ": a file was set aside: " << name;
        }
        if (save != previous) ++changes;
        previous = save;
    }
    // Kills that never met a write would prove nothing.
    if (kills >= 10) EXPECT_GE(changes, kills / 4) << "the game saved too seldom between kills";
    // Writes in flight are seen by most aimed kills (some come after the stock ran out).
    if (kills >= 10) EXPECT_GE(aimed, kills / 8) << "the kills never met a write in flight";
    // Kills leave the temporary files of unfinished writes; a later start clears those older than a
    // few seconds.
    const auto now = std::filesystem::file_time_type::clock::now();
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        if (e.path().filename().string().find(".tmp.") != std::string::npos)
            EXPECT_LT(now - std::filesystem::last_write_time(e.path()), std::chrono::seconds(30))
                << "an unfinished write stays in the data folder: " << e.path().filename();
}

}  // namespace

namespace {

TEST(KillDuringWrite, TheLastThrowsAreOnDiskWhenTheRunEnds) {
    // The last throw comes on the run's last frame, so its write is still on its way at the end:
    // the game finishes it before it exits, whether the frames ran out or a signal ended the run.
    TempDataFolder data;
    const std::string input = data.path() + "/last.txt";
    std::ofstream(input) << "40 key_down j\n41 key_up j\n58 key_down j\n59 key_up j\n";
    const std::string log = data.path() + "/../last_game.log";
    const pid_t pid = fork();
    if (pid == 0) {
        ::setenv("BLASTCAVE_DATA_DIR", data.path().c_str(), 1);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) dup2(fd, 1), dup2(fd, 2);
        execl(BLASTCAVE_BIN, BLASTCAVE_BIN, "--headless", "--scene", "Cave_1", "--seed", "5", "--frames", "59",
              "--input", input.c_str(), (char*)nullptr);
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(log);
    nlohmann::ordered_json doc;
    ASSERT_TRUE(bc::JsonIO::parse(slurp(data.file("JsonData.text")), doc));
    SaveData d;
    SaveDocument::decode(doc, d, nullptr);
    EXPECT_EQ(d.MyBombNum, 98) << slurp(log);
    ASSERT_FALSE(d.collectionItems_tatol.empty());
    EXPECT_EQ(d.collectionItems_tatol[0].youHave, 98);
}

}  // namespace
