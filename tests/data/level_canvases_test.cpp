// The level scenes place the run's canvases from templates. A level whose canvas template is gone
// says which one, builds everything else and plays on without it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "support/TempDataFolder.hpp"

using namespace bc;
namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets, used in place of them while the object lives.
struct AssetCopy {
    std::string dir;
    std::string old;
    AssetCopy() {
        if (const char* env = std::getenv("BLASTCAVE_ASSET_DIR")) old = env;
        char tmpl[] = "/tmp/bc_assets_XXXXXX";
        dir = ::mkdtemp(tmpl);
        fs::copy(BLASTCAVE_ASSET_DIR, dir, fs::copy_options::recursive);
        setenv("BLASTCAVE_ASSET_DIR", dir.c_str(), 1);
        TemplateLibrary::get().clear();
    }
    ~AssetCopy() {
        TemplateLibrary::get().clear();
        if (old.empty())
            unsetenv("BLASTCAVE_ASSET_DIR");
        else
            setenv("BLASTCAVE_ASSET_DIR", old.c_str(), 1);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// A root object by name, shown or hidden.
GameObject* root(World& world, const std::string& name) {
    for (auto& o : world.objects())
        if (!o->transform().parent() && o->name() == name) return o.get();
    return nullptr;
}

void press(World& world, const char* key, int holdFrames) {
    world.service<Input>().push(InputEvent::keyDown(key));
    for (int i = 0; i < holdFrames; ++i) world.step();
    world.service<Input>().push(InputEvent::keyUp(key));
    world.step();
}

}  // namespace

TEST(LevelCanvases, ALevelWithoutOneOfItsCanvasTemplatesSaysWhichAndPlaysOn) {
    const char* canvases[] = {"UICanvas", "EndCanvas", "PauseCanvas", "ControlCanvas", "BossHP_UI"};
    for (const char* canvas : canvases) {
        SCOPED_TRACE(canvas);
        AssetCopy assets;
        ASSERT_TRUE(fs::remove(assets.dir + "/templates/" + std::string(canvas) + ".json"));
        TempDataFolder data;
        setLogToStderr(false);
        World world;
        ASSERT_TRUE(world.scenes().loadNow("PlayTest"));
        bool said = false;
        for (auto& e : world.scenes().lastErrors())
            said |= e.find("assets/scenes/PlayTest.json") != std::string::npos &&
                    e.find("unknown template \"" + std::string(canvas) + "\"") != std::string::npos;
        EXPECT_TRUE(said);
        EXPECT_EQ(root(world, canvas), nullptr);
        for (const char* other : canvases) {
            if (other != canvas) {
                EXPECT_NE(root(world, other), nullptr) << other;
            }
        }
        // A run's way through its canvases: a walk, a throw, the pause page and back, the end.
        GameObject* hero = root(world, "Player");
        ASSERT_NE(hero, nullptr);
        const float startX = hero->transform().position().x;
        press(world, "d", 40);
        EXPECT_GT(hero->transform().position().x, startX + 1);
        press(world, "j", 2);
        press(world, "escape", 2);
        press(world, "escape", 2);
        GameObject* end = root(world, "EndCanvas");
        if (end) {
            EXPECT_FALSE(end->activeInHierarchy());
        }
        press(world, "f8", 2);
        for (int i = 0; i < 150; ++i) world.step();
        setLogToStderr(true);
        EXPECT_EQ(world.scenes().activeSceneName(), "PlayTest");
        if (end) {
            EXPECT_TRUE(end->activeInHierarchy());  // the run still reaches its end screen
        }
    }
}
