#pragma once
// Scene data names clips by sound name ("Button", "MenuBGM1"); include in the .cpp that registers
// a type with a clip field, after FieldCodec.hpp.
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/FieldCodec.hpp"

namespace bc {

template <>
struct FieldCodec<ClipPtr> {
    static void read(ClipPtr& v, const Json& j, const FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) return ctx.error("expected a sound name");
        v = SoundBank::shared().clip(j.get<std::string>());
        if (!v) ctx.error("no sound or music named \"" + j.get<std::string>() + "\"");
    }
    static Json write(const ClipPtr& v) {
        if (!v) return nullptr;
        return v->name();
    }
};

}  // namespace bc
