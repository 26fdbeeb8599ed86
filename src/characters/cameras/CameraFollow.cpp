/*
 * Each frame eases a rig object towards a target that moves in vertical steps, then eases its z
 * rotation back to level. The target, lvls, starts at the main camera's position on the first
 * frame, where the view height that sets the step is also measured. RotateToAnngle adds the tilt
 * that levelTilt wears down.
 */
#include "characters/cameras/CameraFollow.hpp"

#include <cmath>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/SilentDrop.hpp"
#include "platform/render/Camera.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(CameraFollow) {
    t.field("Pos", &CameraFollow::Pos)
        .field("run", &CameraFollow::run)
        .field("followRate", &CameraFollow::followRate)
        .field("lvls", &CameraFollow::lvls)
        .field("w", &CameraFollow::w)
        .field("h", &CameraFollow::h)
        .field("resetRate", &CameraFollow::resetRate)
        .field("stepMargin", &CameraFollow::stepMargin)
        // After the characters, so the view answers where the player ended the frame.
        .executionOrder(50);
}

namespace {
// Corners in the camera's own order: bottom-left, top-left, top-right, bottom-right.
enum { kBottomLeft = 0, kTopLeft = 1, kTopRight = 2 };
}  // namespace

void CameraFollow::onCreated() {
    instance = this;
}

void CameraFollow::onDestroyed() {
    // Clears the shared reference only if it still points here, so a newer instance survives the
    // end of an older one.
    if (instance.get() == this) instance.reset();
}

void CameraFollow::onFirstFrame() {
    bc::Camera* cam = bc::Camera::main();
    if (!cam) return;
    const auto c = cam->viewCorners();
    h = std::fabs(c[kTopLeft].y - c[kBottomLeft].y);
    w = std::fabs(c[kTopLeft].x - c[kTopRight].x);
    lvls = cam->transform().position();
}

void CameraFollow::onFrame() {
    // A missing player or camera leaves the camera where it is.
    bc::dropSilently([this] {
        // Turning run off stops the following only; the tilt still levels.
        if (run) follow();
        levelTilt();
    });
}

void CameraFollow::follow() {
    lvls = checkPos(lvls);
    bc::Transform& rig = Pos->transform();
    const bc::Vec3 p = rig.position();
    // Depth comes from this component's own object, so the zero z that checkPos returns never
    // reaches the rig.
    rig.setPosition(
        {bc::lerp(p.x, lvls.x, followRate), bc::lerp(p.y, lvls.y, followRate), transform().position().z});
}

bc::Vec3 CameraFollow::checkPos(bc::Vec3 lvl) {
    const float playerY = GameManager::instance->player->transform().position().y;
    bc::Camera* cam = bc::Camera::main();
    if (!cam) return lvl;
    const auto c = cam->viewCorners();
    // With h 10 and stepMargin 1 the step is 9: a view from -5 to 5 becomes 4 to 14, and a player
    // leaving at 5 is 1 inside it.
    const float step = h - stepMargin;
    if (playerY > c[kTopLeft].y) lvl = {lvl.x, lvl.y + step, 0};
    if (playerY < c[kBottomLeft].y) lvl = {lvl.x, lvl.y - step, 0};
    return lvl;
}

void CameraFollow::levelTilt() {
    bc::Transform& rig = Pos->transform();
    const bc::Vec3 e = rig.eulerAngles();
    if (e.z == 0) return;
    // Angles past 180 ease upwards, the short way round: at rate 0.05, 350 goes to 350.495, while
    // 10 goes to about 9.5.
    const float z = bc::lerp(e.z, e.z > 180 ? 359.9f : 0.01f, resetRate);
    rig.setEulerAngles({e.x, e.y, z});
}

void CameraFollow::RotateToAnngle(float angle, float rate) {
    bc::Transform& rig = Pos->transform();
    const bc::Vec3 e = rig.eulerAngles();
    // Reads 350 as -10, so it compares with a negative angle.
    const float a = e.z > 300 ? e.z - 360 : e.z;
    if (angle > 0 && a < angle) rig.setEulerAngles({e.x, e.y, e.z + rate});
    if (angle < 0 && a > angle) rig.setEulerAngles({e.x, e.y, e.z - rate});
}
