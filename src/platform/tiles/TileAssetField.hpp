#pragma once
// Scene data names tile assets by their name; include this in a .cpp that registers a field of type
// const bc::TileAsset* (or a vector or record of them), after platform/core/FieldCodec.hpp.
#include "platform/core/FieldCodec.hpp"
#include "platform/tiles/TileAsset.hpp"
#include "platform/tiles/TileLibrary.hpp"

namespace bc {

template <>
struct FieldCodec<const TileAsset*> {
    static void read(const TileAsset*& v, const Json& j, const FieldContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) return ctx.error("expected a tile asset name");
        v = TileLibrary::get().find(j.get<std::string>());
        if (!v) ctx.error("unknown tile asset \"" + j.get<std::string>() + "\"");
    }
    static Json write(const TileAsset* const& v) { return v ? Json(v->name) : Json(nullptr); }
};

}  // namespace bc
