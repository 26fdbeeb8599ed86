/*
 * Keeps a run counter alive across scene loads and publishes it through instance, which the newest
 * created object takes over.
 */
#include "run/PlayerGameCounter.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(PlayerGameCounter) {
    t.field("count", &PlayerGameCounter::count);
}

void PlayerGameCounter::onCreated() {
    instance = this;
    world().dontDestroyOnLoad(&gameObject());
}

void PlayerGameCounter::onDestroyed() {
    // An older object going away leaves a newer one's registration in place.
    if (instance.get() == this) instance.reset();
}
