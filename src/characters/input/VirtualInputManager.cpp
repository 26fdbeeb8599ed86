/*
 * Lists the shared input values under their member names in the field table. The object holding
 * them comes from Singleton, which finds it in the scene or creates it.
 */
#include "characters/input/VirtualInputManager.hpp"

#include "platform/core/FieldCodec.hpp"

namespace Fernkit {

BC_COMPONENT(VirtualInputManager) {
    t.field("MoveRight", &VirtualInputManager::MoveRight)
        .field("MoveLeft", &VirtualInputManager::MoveLeft)
        .field("Jump", &VirtualInputManager::Jump)
        .field("Fire", &VirtualInputManager::Fire)
        .field("fireDir", &VirtualInputManager::fireDir)
        .field("MoveDown", &VirtualInputManager::MoveDown);
}

}  // namespace Fernkit
