/*
 * Recomputes the canvas size from the picture's aspect at creation and again on each frame, so a
 * resized window is followed without any event.
 */
#include "market/store/StoreCanvasFit.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"

BC_COMPONENT(StoreCanvasFit) {
    t.field("referenceHeight", &StoreCanvasFit::referenceHeight).executionOrder(-100);
}

void StoreCanvasFit::onCreated() {
    fit();
}

void StoreCanvasFit::onFrame() {
    fit();
}

void StoreCanvasFit::fit() {
    auto* canvas = gameObject().getComponent<bc::Canvas>();
    if (!canvas) return;
    const bc::Vec2 pic = world().service<bc::UiSystem>().pictureSize();
    // A 2560 by 1440 picture gives 1920 by 1080. A height of 0 would divide by zero, so 16:9
    // stands in.
    const float aspect = pic.y > 0 ? pic.x / pic.y : 16.f / 9.f;
    const bc::Vec2 size{referenceHeight * aspect, referenceHeight};
    canvas->referenceResolution = size;
    if (auto* r = gameObject().getComponent<bc::UiRect>()) r->sizeDelta = size;
}
