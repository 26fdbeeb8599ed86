#pragma once
#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"

namespace bc {

class GameObject;
class UiText;

// Small helpers that build the simulated ads' UI in code.
namespace adui {

// A root object with a screen-space canvas over everything, kept across scene loads.
GameObject* makeOverlay(const std::string& name, int sortingOrder);
// Keeps the canvas's reference area at the screen's aspect, 270 units high, so anchors 0..1 are
// the real screen edges.
void fitCanvasToScreen(GameObject& root);
GameObject* rect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta,
                 Vec2 position = {0, 0}, Vec2 pivot = {0.5f, 0.5f});
void image(GameObject* o, Color color, bool raycastTarget = true);
UiText* text(GameObject* o, const std::string& s, int scale, Color color);

}  // namespace adui
}  // namespace bc
