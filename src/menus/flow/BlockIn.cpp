/*
 * Gives the scene's transition manager a callback that deactivates this object's parent once the
 * opening fade is over, or runs that callback at once when the scene has no manager.
 */
#include "menus/flow/BlockIn.hpp"

#include "menus/flow/SceneTransitionManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

BC_COMPONENT(BlockIn) {}

void BlockIn::onFirstFrame() {
    // Stays empty when this object has no parent; the callback then only logs.
    bc::Ref<bc::GameObject> overlay;
    if (bc::Transform* p = transform().parent()) overlay = &p->gameObject();
    auto hideOverlay = [overlay] {
        bc::logInfo("aaaaaaaaaaaaaaaaa");
        if (overlay) overlay->setActive(false);
    };
    if (!SceneTransitionManager::instance) {
        bc::logWarn("BlockIn: no SceneTransitionManager in this scene; the block is taken away at once");
        hideOverlay();
        return;
    }
    SceneTransitionManager::instance->LoadScene_Start(hideOverlay);
}
