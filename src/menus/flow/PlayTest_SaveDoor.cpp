/*
 * Tests each frame whether this object's position overlaps the player layer, and on the first hit
 * hides the control canvas, requests the menu scene and swaps the run's music for the menu's. The
 * end flag is set before the rest, so a player still standing there does not request the change
 * again.
 */
#include "menus/flow/PlayTest_SaveDoor.hpp"

#include "audio/AudioManager.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(PlayTest_SaveDoor) {
    t.field("end", &PlayTest_SaveDoor::end);
}

void PlayTest_SaveDoor::onFrame() {
    if (end || !GameManager::instance) return;
    GameManager& gm = *GameManager::instance;
    if (!bc::PhysicsService::of(world()).world().overlapPoint(transform().position().xy(), gm.playerLayer))
        return;
    end = true;
    if (gm.ControlCanvas) gm.ControlCanvas->setActive(false);
    if (SceneTransitionManager::instance)
        SceneTransitionManager::instance->LoadScene("Menu_01", [] {});
    else
        world().scenes().loadScene("Menu_01");
    if (AudioManager::instance) {
        AudioManager::instance->Stop_BGM("GameBGM_F");
        AudioManager::instance->Stop_BGM("GameBGM_B");
        AudioManager::instance->Play_BGM("MenuBGM1", 1, 0);
    }
}
