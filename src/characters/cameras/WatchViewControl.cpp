#include "characters/cameras/WatchViewControl.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/input/Input.hpp"

BC_COMPONENT(WatchViewControl) {
    t.field("dir", &WatchViewControl::dir)
        .field("rotateRate", &WatchViewControl::rotateRate)
        .field("MainCamera", &WatchViewControl::MainCamera);
}

void WatchViewControl::X(float value) {
    dir = value > m_x ? 1 : (value < m_x ? -1 : 0);
    m_x = value;
}

void WatchViewControl::onPhysicsStep() {
    const float x = bc::Input::mousePosition().x;
    // A drag that began on screen UI is the UI's.
    const bool held = bc::Input::getWorldClick();
    // A finger lands wherever it lands: the jump from where the last one lifted is no drag.
    bc::Input* in = bc::Input::current();
    if (held && !m_held && in && in->pointerKind() == bc::PointerKind::Finger) m_x = x;
    m_held = held;
    X(x);
    if (!held) return;
    bc::Transform& cam = MainCamera->transform();
    const bc::Vec3 e = cam.eulerAngles();
    cam.setEulerAngles({e.x, e.y + rotateRate * float(dir), e.z});
}
