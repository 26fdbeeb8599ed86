/*
 * Registers the animator reference as the component's single named field.
 */
#include "characters/Character.hpp"

#include "platform/core/FieldCodec.hpp"

namespace Fernkit {

BC_COMPONENT(Character) {
    t.field("animator", &Character::animator);
}

}  // namespace Fernkit
