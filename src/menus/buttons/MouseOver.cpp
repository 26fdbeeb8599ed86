#include "menus/buttons/MouseOver.hpp"

#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(MouseOver) {
    t.field("Pos", &MouseOver::Pos).field("checkMouseArea", &MouseOver::checkMouseArea);
}

void MouseOver::onCreated() {
    refresh();
}

void MouseOver::onFrame() {
    refresh();
}

void MouseOver::refresh() {
    // Without a reference point the button's own object is the centre.
    const bc::Vec3 p = Pos ? Pos->transform().position() : transform().position();
    X_MIN = p.x - checkMouseArea.x;
    X_MAX = p.x + checkMouseArea.x;
    Y_MIN = p.y - checkMouseArea.y;
    Y_MAX = p.y + checkMouseArea.y;
}
