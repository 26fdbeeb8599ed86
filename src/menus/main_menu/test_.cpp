/*
 * Every frame the object set in testObj jumps to the mouse's world position; with none set,
 * nothing happens.
 */
#include "menus/main_menu/test_.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"

BC_COMPONENT(test_) {
    t.field("testObj", &test_::testObj);
}

void test_::onFrame() {
    if (!testObj) return;
    const bc::Vec2 p = bc::Input::mouseWorldPosition();
    testObj->transform().setPosition({p.x, p.y, 0});
}
