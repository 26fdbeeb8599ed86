/*
 * Turns the four margins into a centre-anchored position and size each frame, and sets
 * uiFit_Finish, which fitters further down wait for. In a nested layout the sizes therefore settle
 * from the outermost rectangle inwards.
 */
#include "menus/buttons/UIfit.hpp"

#include <sstream>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

BC_COMPONENT(UIfit) {
    t.field("parent_Rect", &UIfit::parent_Rect)
        .field("L", &UIfit::L)
        .field("R", &UIfit::R)
        .field("U", &UIfit::U)
        .field("D", &UIfit::D)
        .field("showSize", &UIfit::showSize);
}

void UIfit::onCreated() {
    // Copied once, so a parent_Rect assigned after creation has no effect on the fit.
    rectTransform_P = parent_Rect;
    rectTransform = gameObject().getComponent<bc::UiRect>();
}

void UIfit::onFrame() {
    fit();
}

bool UIfit::fit() {
    if (!rectTransform_P || !rectTransform) return false;
    if (auto* parentFit = rectTransform_P->gameObject().getComponent<UIfit>())
        if (parentFit != this && !parentFit->uiFit_Finish) return false;
    // The parent's own size: its size delta when its anchors meet, as the layouts here have them.
    const bc::Vec2 size = rectTransform_P->size();
    const float W = size.x, H = size.y;
    const float w = W * (1 - L - R);
    const float h = H * (1 - U - D);
    bc::UiRect& r = *rectTransform;
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    // The offset runs from centre to centre, y upwards. With a 200 by 100 parent, L 0.1, R 0.3, U
    // 0.2 and D 0, the size is 120 by 80, x is 20 + 60 - 100 = -20 and y is 50 - 20 - 40 = -10.
    r.anchoredPosition = {W * L + w / 2 - W / 2, H / 2 - H * U - h / 2};
    r.sizeDelta = {w, h};
    uiFit_Finish = true;
    if (showSize) {
        std::ostringstream s;
        s << "(" << w << "," << h << ")";
        bc::logInfo(s.str());
    }
    return true;
}
