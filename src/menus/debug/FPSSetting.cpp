#include "menus/debug/FPSSetting.hpp"

#include "platform/app/Application.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(FPSSetting) {}

// At creation rather than on the first frame: a scene started directly replaces the logo scene
// before any frame, and the setting must survive that too.
void FPSSetting::onCreated() {
    world().dontDestroyOnLoad(&gameObject());
    bc::Application::setTargetFrameRate(60);
}
