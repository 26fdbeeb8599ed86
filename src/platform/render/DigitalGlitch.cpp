/*
 * Registers the glitch intensity as the component's one named field.
 */
#include "platform/render/DigitalGlitch.hpp"

#include "platform/core/FieldCodec.hpp"

namespace bc {

BC_COMPONENT(DigitalGlitch) {
    t.field("intensity", &DigitalGlitch::intensity);
}

}  // namespace bc
