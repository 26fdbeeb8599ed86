// Every scene and template we ship loads without a single data error.
#include "platform/core/Assets.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ObjectBuilder.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "support/TempDataFolder.hpp"

using namespace bc;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(assetPath(folder), ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(Assets, EveryBuildSceneExists) {
    for (auto& s : ProjectSettings::get().scenes()) EXPECT_TRUE(SceneManager::sceneExists(s)) << s;
}

TEST(Assets, EverySceneLoadsWithoutErrors) {
    // The scenes' managers read and write the preferences and the save file.
    TempDataFolder data;
    for (auto& name : namesIn("scenes")) {
        SCOPED_TRACE(name);
        World world;
        ASSERT_TRUE(world.scenes().loadNow(name));
        EXPECT_EQ(world.scenes().lastErrors(), std::vector<std::string>{});
        // A few frames of each scene run without a single failing call.
        for (int i = 0; i < 3; ++i) world.step();
        EXPECT_EQ(world.faultCount(), 0u);
    }
}

TEST(Assets, EveryTemplateLoadsWithoutErrors) {
    for (auto& name : namesIn("templates")) {
        SCOPED_TRACE(name);
        clearLogRing();
        setLogToStderr(false);
        GameObject* t = TemplateLibrary::get().find(name);
        setLogToStderr(true);
        ASSERT_NE(t, nullptr);
        for (auto& line : recentLogLines()) ADD_FAILURE() << line;
    }
}
