/*
 * Decides whether the player can still act in a run, and reports when that stays impossible.
 * runWayOn sorts the moment into playing, an end page with a pressable button, a state that will
 * pass, or none of these. StuckWatch::frame, called last in GameManager::onFrame, asks it once per
 * frame when enabled and logs an error after two seconds of none; m_noWaySince and m_reported
 * carry the count from frame to frame.
 */
#include "run/RunWayOn.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "characters/CharacterControl.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiGraphic.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"

namespace {

bool activeInWorld(const bc::Ref<bc::GameObject>& o) {
    return o && o->activeInHierarchy();
}

// The button's own centre is the topmost target there: a press on it reaches it.
bool pressable(bc::World& world, bc::UiButton& b) {
    if (!b.interactable) return false;
    auto* r = b.gameObject().getComponent<bc::UiRect>();
    if (!r) return false;
    bc::UiSystem& ui = world.service<bc::UiSystem>();
    const bc::ScreenRect s = ui.screenRectOf(*r);
    bc::UiGraphic* top = ui.hitTest(world, {(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2});
    // The hit may be a graphic nested inside the button, so descendants count as the button;
    // another element on top at the centre makes it unpressable.
    return top && (&top->gameObject() == &b.gameObject() || top->transform().isChildOf(b.transform()));
}

bool transitionRuns() {
    SceneTransitionManager* t = SceneTransitionManager::instance.get();
    if (!t) return false;
    if (t->loading()) return true;
    bc::UiImage* block = t->Block.get();
    // Loading may be over while the Block image still covers the screen, so the transition lasts
    // until its alpha has fallen to 0.01 or lower.
    return block && block->gameObject().activeInHierarchy() && block->color.a > 0.01f;
}

}  // namespace

WayOn runWayOn(GameManager& gm, std::string* why) {
    bc::World& world = gm.world();
    // The passing states come first because the later tests would misread them: in the slow motion
    // after a death the hero is inactive and the end page isn't open yet, which would look like no
    // way on.
    if (world.findFirst<bc::SimulatedAdScreen>() || transitionRuns()) return WayOn::Passing;
    if (gm.runEnded() && !gm.endShown()) return WayOn::Passing;
    if (UI_Manager* ui = gm.UI_Manager.get(); ui && ui->leaving()) return WayOn::Passing;
    if (activeInWorld(gm.EndCanvas)) {
        for (bc::UiButton* b : world.findAll<bc::UiButton>())
            if (b->gameObject().activeInHierarchy() && b->transform().isChildOf(gm.EndCanvas->transform()) &&
                pressable(world, *b))
                return WayOn::EndPage;
        if (why) *why = "an end page without a button to press";
        return WayOn::None;
    }
    CharacterControl* hero = gm.player ? gm.player->getComponent<CharacterControl>() : nullptr;
    const bool heroPlays = hero && gm.player->activeInHierarchy() && hero->HP_NOW() > 0;
    if (heroPlays && activeInWorld(gm.ControlCanvas) && bc::Time::timeScale() > 0) return WayOn::Playing;
    if (why)
        *why = !heroPlays                         ? "no hero in play and no end page"
               : !activeInWorld(gm.ControlCanvas) ? "the hero without the controls"
                                                  : "the game paused without a page";
    return WayOn::None;
}

void StuckWatch::frame(GameManager& gm) {
    // The environment variable is looked up once, on the first call; without it the watch does
    // nothing.
    static const bool enabled = std::getenv("BLASTCAVE_STUCK_CHECK") != nullptr;
    if (!enabled) return;
    bc::World& world = gm.world();
    if (!m_listed) {
        m_listed = true;
        bc::UiSystem& ui = world.service<bc::UiSystem>();
        ui.refreshLayout(world);
        // The HUD's and the end screen's, hidden pages included.
        std::vector<bc::UiButton*> buttons;
        for (const bc::Ref<bc::GameObject>* canvas : {&gm.UICanvas, &gm.EndCanvas})
            if (bc::GameObject* c = canvas->get())
                for (bc::UiButton* b : c->getComponentsInChildren<bc::UiButton>(true)) buttons.push_back(b);
        for (bc::UiButton* b : buttons)
            if (auto* r = b->gameObject().getComponent<bc::UiRect>()) {
                const bc::ScreenRect s = ui.screenRectOf(*r);
                char line[160];
                std::snprintf(line, sizeof line, "button %s %.3f %.3f", b->gameObject().name().c_str(),
                              double(s.x0 + s.x1) / 2, double(s.y0 + s.y1) / 2);
                bc::logInfo(line);
            }
    }
    std::string why;
    // Unscaled time keeps counting while the game is paused at time scale 0. With no way on from
    // 10.0 the error comes at 12.0, and it isn't repeated until a way has shown up and been lost
    // again.
    const double now = bc::Time::unscaledTime();
    if (runWayOn(gm, &why) != WayOn::None) {
        m_noWaySince = -1;
        m_reported = false;
        return;
    }
    if (m_noWaySince < 0) m_noWaySince = now;
    if (m_reported || now - m_noWaySince < 2.0) return;
    m_reported = true;
    bc::logError("STUCK at frame " + std::to_string(bc::Time::frameCount()) + ": " + why);
}
