#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/anim/AnimatorController.hpp"

// A temporary asset folder for scenes written by a test; the real one comes back afterwards.
class SceneFolder {
  public:
    SceneFolder() {
        char tmpl[] = "/tmp/bc_assets_XXXXXX";
        m_path = ::mkdtemp(tmpl);
        std::filesystem::create_directories(m_path + "/scenes");
        std::filesystem::create_directories(m_path + "/anim");
        std::filesystem::create_directories(m_path + "/texts");
        if (const char* old = std::getenv("BLASTCAVE_ASSET_DIR")) m_old = old;
        setenv("BLASTCAVE_ASSET_DIR", m_path.c_str(), 1);
        bc::AnimatorController::clearCache();
    }
    ~SceneFolder() {
        if (m_old.empty())
            unsetenv("BLASTCAVE_ASSET_DIR");
        else
            setenv("BLASTCAVE_ASSET_DIR", m_old.c_str(), 1);
        bc::AnimatorController::clearCache();
        // With an error_code a failed delete does not throw, which inside a destructor would end
        // the program.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(m_path + "/" + relative, std::ios::binary) << text;
    }
    void scene(const std::string& name, const std::string& json) const {
        write("scenes/" + name + ".json", json);
    }
    const std::string& path() const { return m_path; }

  private:
    std::string m_path;
    std::string m_old;
};

// Named first among a fixture's bases (before testworld::WorldTest), the folder is in place before
// the world is made and outlives it.
struct WithSceneFolder {
    SceneFolder assets;
};
