#include "characters/input/KeyboardInput.hpp"

#include "characters/input/VirtualInputManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/input/Input.hpp"
#include "run/GameManager.hpp"

namespace Fernkit {

// Before the characters, so a press reaches the player in the frame it happens; before the touch
// controls, whose throw direction must win on the frame of a touch throw.
BC_COMPONENT(KeyboardInput) {
    t.executionOrder(-60);
}

void KeyboardInput::onFrame() {
    VirtualInputManager& in = *VirtualInputManager::Instance();
    in.MoveLeft = bc::Input::getKey("a");
    in.MoveRight = bc::Input::getKey("d");
    in.Jump = bc::Input::getKeyDown("space");
    in.MoveDown = bc::Input::getKey("s");
    // Without a run manager's player (a scene set up wrong) the direction is left as it was.
    if (bc::GameObject* player = GameManager::instance ? GameManager::instance->player.get() : nullptr) {
        const bc::Vec3 pointer(bc::Input::mouseWorldPosition());
        in.fireDir = (pointer - player->transform().position()).normalized().xy();
    }
    // A finger on a touch button is never mouse button 0 (the input service consumes it), and a
    // press on the UI (a skill button, an ad) is not aimed at the world.
    in.Fire = bc::Input::getWorldClickDown();
}

}  // namespace Fernkit
