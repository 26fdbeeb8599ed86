/*
 * Registers the component's colour-shift amount under the field name "colorShift".
 */
#include "platform/render/PostSettings.hpp"

#include "platform/core/FieldCodec.hpp"

namespace bc {

BC_COMPONENT(PostSettings) {
    t.field("colorShift", &PostSettings::colorShift);
}

}  // namespace bc
