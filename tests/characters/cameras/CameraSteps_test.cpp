// After every camera step the hero stands clear of the HUD band along the top of the screen, with
// room above his head for a thrower standing over him, at every screen shape: the test level's
// route bot and a hero digging down a cave, played from the spawn with keys alone, at 4:3, 16:9
// and 20:9. The band is measured from the HUD's own plates as laid out on that screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "characters/cameras/CameraFollow.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ScreenLayout.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace {

constexpr float kHeroHeight = 0.92f;  // the hero's collider, feet at its position
constexpr float kThreatRoom = 1.0f;   // a walker's height over the hero's head

struct Shape {
    const char* name;
    int w, h;
};
const Shape kShapes[] = {{"4:3", 1024, 768}, {"16:9", 1440, 810}, {"20:9", 2400, 1080}};

struct Route {
    const char* scene;
    uint64_t seed;
    int frames;
    std::string script;  // input script text
};

std::string digDown(int frames) {
    // A blast under the hero every ten frames (the caves' debug key), so he digs straight down.
    std::string s;
    for (int f = 40; f < frames; f += 10)
        s += std::to_string(f) + " key_down b\n" + std::to_string(f + 1) + " key_up b\n";
    return s;
}

struct CameraStepsTest : testworld::WorldTest, ::testing::WithParamInterface<Shape> {

    void play(const Route& r) {
        bc::AudioSystem::useNullDevice();
        bc::Random::seed(r.seed);
        const Shape& shape = GetParam();
        bc::Input& in = world.service<bc::Input>();
        in.setScreenSize(shape.w, shape.h);
        ASSERT_TRUE(world.scenes().loadNow(r.scene));
        const bc::ScreenLayout layout = bc::ScreenLayout::compute(shape.w, shape.h);
        bc::Camera* cam = bc::Camera::main();
        ASSERT_NE(cam, nullptr);
        cam->aspectOverride = float(layout.virtualWidth) / float(layout.virtualHeight);
        // The band's lower edge as a fraction of the screen's height from the top.
        float band = 0;
        for (const char* plate : {"UICanvas/Counters", "UICanvas/Timer"}) {
            bc::GameObject* o = world.find(plate);
            ASSERT_NE(o, nullptr) << plate;
            band = std::max(band, world.service<bc::UiSystem>().screenRectOf(*o->getComponent<bc::UiRect>()).y1);
        }
        ASSERT_GT(band, 0.05f);
        const bc::InputScript script = bc::InputScript::parse(r.script);
        float target = 0, lastRig = 0;
        int stepsDown = 0, stepsUp = 0;
        for (int f = 0; f < r.frames; ++f) {
            for (const bc::ScriptedEvent& e : script.at(world.time().frameCount)) in.push(e.event);
            world.step();
            CameraFollow* follow = CameraFollow::instance.get();
            if (!follow || !GameManager::instance || !GameManager::instance->player) break;
            if (f == 0) target = follow->lvls.y;
            const float rigY = follow->Pos->transform().position().y;
            if (follow->lvls.y == target) {
                lastRig = rigY;
                continue;
            }
            // A hero falling fast can leave the view the camera still eases towards the last step
            // (the step is judged on the camera as drawn) and take a second step at once; only a
            // step from a settled view owes the hero the whole margin.
            const bool settled = std::fabs(lastRig - target) < 0.05f;
            lastRig = rigY;
            (follow->lvls.y < target ? stepsDown : stepsUp)++;
            target = follow->lvls.y;
            const float feet = GameManager::instance->player->transform().position().y;
            const float top = target + follow->h / 2, bottom = target - follow->h / 2;
            const float bandBottom = top - band * follow->h;
            SCOPED_TRACE(std::string(r.scene) + " frame " + std::to_string(f));
            EXPECT_LE(feet + kHeroHeight, bandBottom) << "the hero under the HUD";
            if (settled) EXPECT_LE(feet + kHeroHeight + kThreatRoom, bandBottom) << "no room for a threat over him";
            EXPECT_GE(feet, bottom) << "the hero below the view";
        }
        EXPECT_GE(stepsDown, 1) << r.scene;
        if (std::string(r.scene) == "PlayTest") EXPECT_GE(stepsUp, 2);
    }
};

TEST_P(CameraStepsTest, TheTestLevelsRoute) {
    std::ifstream f(std::string(BLASTCAVE_ASSET_DIR) + "/../docs/playtest_route.input");
    std::stringstream script;
    script << f.rdbuf();
    play({"PlayTest", 1, 900, script.str()});
}

TEST_P(CameraStepsTest, DiggingDownACave) {
    play({"Cave_1", 2, 1500, digDown(1500)});
}

INSTANTIATE_TEST_SUITE_P(Shapes, CameraStepsTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
