#pragma once
// Runs the game binary as a player or CI starts it, each run on a fresh data folder and home.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace gametest {

struct RunResult {
    int status = -1;  // as from pclose: 0 on a clean exit
    std::string out, err;
};

inline std::string freshFolder(const char* stem) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "_XXXXXX")).string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string("/nonexistent");
}

inline std::string readText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The game as a command: the desktop launcher, or BLASTCAVE_GAME_CMD when set (the golden routes
// replay another CPU's build through an emulator that way).
inline std::string gameCommand() {
    const char* cmd = std::getenv("BLASTCAVE_GAME_CMD");
    return cmd && *cmd ? cmd : BLASTCAVE_BIN;
}

// `env` goes before the command (e.g. "DISPLAY= "); stdout and stderr are kept apart.
inline RunResult runGame(const std::string& args, const std::string& env = "",
                         const std::string& program = gameCommand()) {
    std::string dataDir = freshFolder("bc_data");
    std::string errFile = dataDir + "/stderr.txt";
    std::string cmd = "BLASTCAVE_DATA_DIR=" + dataDir + " HOME=" + dataDir + " " + env +
                      " " + program + " " + args + " 2>" + errFile;
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    r.status = pclose(p);
    r.err = readText(errFile);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    return r;
}

inline std::string lastLine(const std::string& s) {
    auto end = s.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    auto start = s.rfind('\n', end);
    size_t from = start == std::string::npos ? 0 : start + 1;
    return s.substr(from, end - from + 1);
}

// The first value of a component's field in a --dump-state file, or null.
inline nlohmann::json dumpedField(const std::string& dumpFile, const std::string& object,
                                  const std::string& component, const std::string& field) {
    nlohmann::json d = nlohmann::json::parse(readText(dumpFile), nullptr, false);
    if (d.is_discarded()) return nullptr;
    for (auto& o : d["objects"])
        if (o["name"] == object)
            for (auto& c : o["components"])
                if (c["type"] == component && c.contains(field)) return c[field];
    return nullptr;
}

}  // namespace gametest
