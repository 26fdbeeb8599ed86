/*
 * Clears both flags before looking up the camera, so the one shake is spent even without a main
 * camera.
 */
#include "characters/cameras/sh.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/render/Camera.hpp"

BC_COMPONENT(sh) {
    t.field("shake", &sh::shake);
}

void sh::onFrame() {
    if (!shake || !_shake) return;
    shake = false;
    _shake = false;
    if (bc::Camera* cam = bc::Camera::main()) cam->shake(0.1f, 0.3f);
}
