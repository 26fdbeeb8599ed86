/*
 * Registers the four glitch strengths under their names, so that component data can be matched to
 * the members.
 */
#include "platform/render/AnalogGlitch.hpp"

#include "platform/core/FieldCodec.hpp"

namespace bc {

BC_COMPONENT(AnalogGlitch) {
    t.field("scanLineJitter", &AnalogGlitch::scanLineJitter)
        .field("verticalJump", &AnalogGlitch::verticalJump)
        .field("horizontalShake", &AnalogGlitch::horizontalShake)
        .field("colorDrift", &AnalogGlitch::colorDrift);
}

}  // namespace bc
