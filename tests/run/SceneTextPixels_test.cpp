// Every label on a screen-space canvas of every scene draws its font in whole picture pixels at the
// phone and desktop aspects: a canvas shrunk below one picture pixel per font pixel drops rows and
// columns of the 5 x 7 font (at 4:3 the loading tip and the HUD could no longer be read).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

struct Screen {
    int w, h;
    const char* name;
};

TEST(SceneTextPixels, EveryLabelDrawsWholeFontPixelsAtEveryAspect) {
    testworld::QuietLog quiet;
    TempDataFolder dir;
    const Screen screens[] = {
        {1024, 768, "4:3"}, {1440, 900, "16:10"}, {1440, 810, "16:9"}, {2400, 1080, "20:9"}};
    for (const Screen& screen : screens) {
        for (const std::string& scene : bc::ProjectSettings::get().scenes()) {
            SCOPED_TRACE(scene + " at " + screen.name);
            bc::World world;
            world.service<bc::Input>().setScreenSize(screen.w, screen.h);
            ASSERT_TRUE(world.scenes().loadNow(scene));
            world.step();
            const bc::Vec2 picture = world.service<bc::UiSystem>().pictureSize();
            // Inactive pages and canvases too: the end screen and the loading picture start hidden.
            for (const auto& o : world.objects()) {
                const auto* label = o->getComponent<bc::UiText>();
                const auto* rect = o->getComponent<bc::UiRect>();
                if (!label || !rect || !rect->canvas()) continue;
                const float pixel = rect->canvas()->scaleFor(picture) * float(std::max(label->fontScale, 1));
                EXPECT_GE(pixel, 1.f) << o->name() << " \"" << label->text << "\"";
                EXPECT_NEAR(pixel, std::round(pixel), 1e-3f) << o->name() << " \"" << label->text << "\"";
            }
        }
    }
}

}  // namespace
