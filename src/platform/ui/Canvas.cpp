/*
 * Converts between canvas units and picture pixels with one uniform scale, the smaller of the two
 * axis ratios.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiSystem.hpp"

namespace bc {

BC_COMPONENT(Canvas) {
    t.field("referenceResolution", &Canvas::referenceResolution).field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::scaleFor(Vec2 picture) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // A 480 x 270 reference in a 1920 x 1200 picture gives min(4, 4.44) = 4, so sizeFor() returns
    // 480 x 300.
    return std::min(picture.x / referenceResolution.x, picture.y / referenceResolution.y);
}

Vec2 Canvas::sizeFor(Vec2 picture) const {
    float s = scaleFor(picture);
    // An empty picture has scale 0; the reference size stands in to avoid dividing by it.
    return s > 0 ? picture / s : referenceResolution;
}

Vec2 Canvas::size() const {
    UiSystem* ui = world().findService<UiSystem>();
    return ui ? sizeFor(ui->pictureSize()) : referenceResolution;
}

Vec2 Canvas::toPicture(Vec2 p, Vec2 picture) const {
    return p * scaleFor(picture);
}

Vec2 Canvas::fromPicture(Vec2 p, Vec2 picture) const {
    float s = scaleFor(picture);
    return s > 0 ? p / s : p;
}

void Canvas::onEnabled() {
    // size() only looks the service up and falls back to the reference size without it.
    world().service<UiSystem>();
}

}  // namespace bc
