/*
 * Checks the static reference and not the scene, so a MonoBase placed there is used only if
 * instance points to it.
 */
#include "characters/input/MonoBase.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(MonoBase) {}

MonoBase* MonoBase::Getinstance() {
    if (!instance) instance = bc::World::get().createObject()->addComponent<MonoBase>();
    return instance.get();
}
