/*
 * Builds canvases, rectangles, images and labels from code for the simulated ads. makeOverlay
 * gives the root, rect adds children under it, and image and text put a visible component on a
 * rect's object.
 */
#include "platform/ads/AdUiBuilder.hpp"

#include "platform/core/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiImage.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/UiText.hpp"

namespace bc::adui {

GameObject* makeOverlay(const std::string& name, int sortingOrder) {
    World* w = World::current();
    // Without a current world there is nothing to build in, so callers must check for null.
    if (!w) return nullptr;
    GameObject* root = w->createObject(name);
    auto* canvas = root->addComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    w->dontDestroyOnLoad(root);
    fitCanvasToScreen(*root);
    return root;
}

void fitCanvasToScreen(GameObject& root) {
    auto* canvas = root.getComponent<Canvas>();
    UiSystem* ui = UiSystem::current();
    if (!canvas || !ui) return;
    Vec2 pic = ui->pictureSize();
    // A 1920x1080 picture gives 1.78 and a 480x270 reference area; a picture of zero height falls
    // back to 16:9 instead of dividing by zero.
    float aspect = pic.y > 0 ? pic.x / pic.y : 16.f / 9.f;
    canvas->referenceResolution = {270.f * aspect, 270.f};
}

GameObject* rect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta,
                 Vec2 position, Vec2 pivot) {
    // The child is made in its parent's world, so parent must not be null.
    GameObject* o = parent->world()->createObject(name, parent);
    auto* r = o->addComponent<UiRect>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->sizeDelta = sizeDelta;
    r->anchoredPosition = position;
    r->pivot = pivot;
    return o;
}

void image(GameObject* o, Color color, bool raycastTarget) {
    auto* im = o->addComponent<UiImage>();
    im->color = color;
    im->raycastTarget = raycastTarget;
}

UiText* text(GameObject* o, const std::string& s, int scale, Color color) {
    auto* t = o->addComponent<UiText>();
    t->text = s;
    t->fontScale = scale;
    t->color = color;
    t->alignX = TextAlignX::Center;
    t->alignY = TextAlignY::Middle;
    t->wrap = false;
    return t;
}

}  // namespace bc::adui
