#pragma once
// Scene data writes a 2D integer vector as [x, y]; include after platform/core/FieldCodec.hpp.
#include <cmath>

#include "platform/core/FieldCodec.hpp"
#include "platform/tiles/Cell.hpp"

namespace bc {

template <>
struct FieldCodec<Cell> {
    static void read(Cell& v, const Json& j, const FieldContext& ctx) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            return ctx.error("expected [x, y] integers");
        const double x = j[0].get<double>(), y = j[1].get<double>();
        if (x != std::floor(x) || y != std::floor(y)) return ctx.error("expected whole numbers");
        v = {int(x), int(y)};
    }
    static Json write(const Cell& v) { return Json::array({v.x, v.y}); }
};

}  // namespace bc
