#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/storage/BackgroundWriter.hpp"
#include "platform/storage/DataFolder.hpp"

// A fresh folder in the temporary folder that is the data folder for the life of the object;
// nested ones give the folder back to the enclosing one.
class TempDataFolder {
  public:
    TempDataFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bc_data_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary data folder");
        m_path = tmpl;
        stack().push_back(m_path);
        bc::DataFolder::setPathForTesting(m_path);
    }
    ~TempDataFolder() {
        // A save still on its way would land in a folder that is being removed.
        bc::BackgroundWriter::flushAll();
        stack().pop_back();
        bc::DataFolder::setPathForTesting(stack().empty() ? std::string() : stack().back());
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        // A missing file reads as empty text; has() tells the two apart.
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool has(const std::string& name) const { return std::filesystem::exists(file(name)); }

  private:
    static std::vector<std::string>& stack() {
        static std::vector<std::string> s;
        return s;
    }
    std::string m_path;
};
