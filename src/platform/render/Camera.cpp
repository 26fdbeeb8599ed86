/*
 * Picks the main camera and turns its transform, size and shake into a CameraView, which does the
 * geometry for corners and screen points. Picture size comes from the target texture if there is
 * one, otherwise from the current screen layout. onFrame advances the shake, and view only reads
 * the offset, so repeated calls within a frame agree.
 */
#include "platform/render/Camera.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

namespace bc {

BC_COMPONENT(Camera) {
    t.field("orthographicSize", &Camera::orthographicSize)
        .field("aspect", &Camera::aspectOverride)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearColor", &Camera::clearColor)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask);
}

namespace {
// Without a world or render service the layout for a 1280 x 720 window stands in, so size and
// aspect still have values.
ScreenLayout currentLayout() {
    World* w = World::current();
    RenderService* s = w ? w->findService<RenderService>() : nullptr;
    return s ? s->layout() : ScreenLayout::compute(1280, 720);
}
}  // namespace

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : w->findAll<Camera>()) {
        if (!c->enabled()) continue;
        // A tagged camera wins at once, even if it draws into a texture; the fallback must be a
        // screen camera. Disabled cameras count for neither.
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first && !c->targetTexture) first = c;
    }
    return first;
}

int Camera::pixelWidth() const {
    return targetTexture ? targetTexture->width() : currentLayout().virtualWidth;
}
int Camera::pixelHeight() const {
    return targetTexture ? targetTexture->height() : currentLayout().virtualHeight;
}

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 16.f / 9.f;
}

CameraView Camera::view() const {
    CameraView v;
    Vec3 p = transform().position();
    // The shake is added along the world axes, so it does not turn with the camera's tilt.
    v.position = Vec2{p.x, p.y} + m_shake.offset();
    v.size = orthographicSize;
    v.aspect = aspect();
    v.rotationDeg = transform().eulerAngles().z;
    return v;
}

std::array<Vec2, 4> Camera::viewCorners() const {
    return view().corners();
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    CameraView v = view();
    // For a texture camera the input is in pixels of that texture, with no letterbox to remove.
    if (targetTexture) {
        Vec2 w = v.screenToWorld({screen.x, screen.y},
                                 {float(targetTexture->width()), float(targetTexture->height())});
        return {w.x, w.y, 0};
    }
    ScreenLayout l = currentLayout();
    // Window pixels, origin bottom-left, into the scaled picture.
    Vec2 local{(screen.x - l.viewportX) / l.scale, (screen.y - l.viewportY) / l.scale};
    Vec2 w = v.screenToWorld(local, {float(l.virtualWidth), float(l.virtualHeight)});
    return {w.x, w.y, 0};
}

Vec3 Camera::right() const {
    return transform().right();
}
Vec3 Camera::up() const {
    return transform().up();
}

void Camera::onFrame() {
    m_shake.update(world().time().deltaTime);
}

}  // namespace bc
