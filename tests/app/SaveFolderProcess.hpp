#pragma once
// A data folder that outlives one run of the game, seeded with a save the game wrote itself.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameProcess.hpp"

namespace gametest {

struct SavedFolder {
    std::string dir = freshFolder("bc_saved");
    ~SavedFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string env() const { return "BLASTCAVE_DATA_DIR=" + dir + " HOME=" + dir; }
    std::string file() const { return dir + "/JsonData.text"; }
    nlohmann::json save() const { return nlohmann::json::parse(readText(file()), nullptr, false); }
    // A first start writes the save; then its money and bomb stock are set as a player left them.
    bool seed(int money, int bombs) {
        RunResult r = runGame("--headless --scene Menu_01 --frames 3", env());
        nlohmann::json d = save();
        if (r.status != 0 || !d.is_object()) return false;
        d["Money"] = money;
        d["MyBombNum"] = bombs;
        d["collectionItems_tatol"][0]["youHave"] = bombs;
        writeText(file(), d.dump());
        return true;
    }
};

}  // namespace gametest
