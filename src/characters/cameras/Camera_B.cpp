/*
 * Routes a second camera into a texture once, then each frame turns this object to the viewer's
 * look direction, offset by the angle between the portals.
 */
#include "characters/cameras/Camera_B.hpp"

#include "characters/cameras/Cam_RenderTexure.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Quat.hpp"

BC_COMPONENT(Camera_B) {
    t.field("playerCamera", &Camera_B::playerCamera)
        .field("portal", &Camera_B::portal)
        .field("otherPortal", &Camera_B::otherPortal)
        .field("camera_b", &Camera_B::camera_b)
        .field("camera_main", &Camera_B::camera_main);
}

void Camera_B::onFirstFrame() {
    // Without both cameras there is no texture, but onFrame still turns the object.
    if (!camera_main || !camera_b) return;
    m_texture = Cam_RenderTexure::routeCamera(world(), *camera_main, *camera_b, cardView_Material.get());
}

void Camera_B::onFrame() {
    const float angle = bc::Quat::angle(portal->transform().rotation(), otherPortal->transform().rotation());
    const bc::Vec3 up{0, 1, 0};
    // Turning about the vertical axis changes the heading and keeps the viewer's pitch.
    const bc::Vec3 forward = bc::Quat::angleAxis(angle, up) * playerCamera->transform().forward();
    transform().setRotation(bc::Quat::lookRotation(forward, up));
}
