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
#include "platform/physics/Rigidbody2D.hpp"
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

// Box2D turns a body's angle into a rotation with the C library's sinf and cosf, whose last bit may
// differ between CPUs; at angle 0 every library answers exactly 0 and 1. So no body of ours turns:
// the dynamic ones freeze their rotation, and nothing sets an angle on the kinematic ones.
TEST(Assets, NoDynamicBodyTurns) {
    auto check = [](const GameObject& o, const std::string& where) {
        for (auto* rb : o.getComponentsInChildren<Rigidbody2D>(true))
            if (rb->bodyType == RigidbodyType2D::Dynamic)
                EXPECT_TRUE(rb->freezeRotation) << where << ": " << rb->gameObject().name();
    };
    for (auto& name : namesIn("templates"))
        if (GameObject* t = TemplateLibrary::get().find(name)) check(*t, "template " + name);
    TempDataFolder data;
    for (auto& name : namesIn("scenes")) {
        World world;
        ASSERT_TRUE(world.scenes().loadNow(name));
        for (auto& o : world.objects())
            if (!o->transform().parent()) check(*o, "scene " + name);
    }
}
