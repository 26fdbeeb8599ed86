/*
 * Builds the placeholder banner on an overlay of its own and refits it to the screen each frame.
 */
#include "platform/ads/SimulatedBannerStrip.hpp"

#include "platform/ads/AdUiBuilder.hpp"
#include "platform/core/World.hpp"

namespace bc {

GameObject* SimulatedBannerStrip::open(bool top) {
    GameObject* root = adui::makeOverlay("SimulatedBanner", 900);
    if (!root) return nullptr;
    root->addComponent<SimulatedBannerStrip>();
    float y = top ? 1.f : 0.f;
    // y serves as anchor and pivot, so the strip's top edge meets the screen's top, or bottom
    // meets bottom.
    GameObject* strip = adui::rect(root, "Strip", {0.5f, y}, {0.5f, y}, {160, 20}, {0, 0}, {0.5f, y});
    adui::image(strip, Color::fromHex("#1a1a24"), false);
    adui::text(adui::rect(strip, "Label", {0, 0}, {1, 1}, {0, 0}), "AD BANNER", 1, Color::fromHex("#f2c230"));
    return root;
}

void SimulatedBannerStrip::onFrame() {
    adui::fitCanvasToScreen(gameObject());
}

}  // namespace bc
