// Linked into every test and bench program. Before any test runs, the process and every game it
// starts get a fresh data folder and HOME of their own, so nothing a test does can reach the
// player's own preferences or save file. The folder is removed when the program ends.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class IsolatedDataFolder {
  public:
    IsolatedDataFolder() {
        std::error_code ec;
        std::string tmpl = (std::filesystem::temp_directory_path(ec) / "bc_proc_XXXXXX").string();
        if (ec || !::mkdtemp(tmpl.data())) {
            // Running on without a folder of our own would mean running on the player's data.
            std::perror("tests: cannot create a temporary data folder");
            std::abort();
        }
        m_root = tmpl;
        const std::string home = m_root + "/home";
        std::filesystem::create_directories(m_root + "/data", ec);
        std::filesystem::create_directories(home, ec);
        ::setenv("BLASTCAVE_DATA_DIR", (m_root + "/data").c_str(), 1);
        ::setenv("HOME", home.c_str(), 1);
        // SDL's preference path looks here before HOME.
        ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    }
    ~IsolatedDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

  private:
    std::string m_root;
};

const IsolatedDataFolder g_isolated;

}  // namespace
