#include "platform/render/ScreenLayout.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

ScreenLayout ScreenLayout::compute(int windowWidth, int windowHeight, int virtualHeight,
                                   bool wholeFactorOnly) {
    ScreenLayout l;
    l.windowWidth = std::max(1, windowWidth);
    l.windowHeight = std::max(1, windowHeight);
    l.virtualHeight = std::max(1, virtualHeight);
    float aspect = float(l.windowWidth) / float(l.windowHeight);
    aspect = std::clamp(aspect, 4.f / 3.f, 21.f / 9.f);
    // Even, so the view centre falls on a pixel corner.
    l.virtualWidth = std::max(2, 2 * int(std::lround(l.virtualHeight * aspect * 0.5f)));
    float fit = std::min(float(l.windowWidth) / l.virtualWidth, float(l.windowHeight) / l.virtualHeight);
    // A window smaller than the virtual image still shows all of it, at a fractional scale.
    l.scale = wholeFactorOnly && fit >= 1 ? std::floor(fit) : fit;
    // Enlarged by the next whole factor with hard pixel edges, then filtered down to the window, pixels
    // stay crisp at any scale; at a whole scale the factor is the scale and the copy is exact.
    l.prescale = std::max(1, int(std::ceil(l.scale - 1e-3f)));
    l.viewportWidth = std::clamp(int(std::lround(l.virtualWidth * l.scale)), 1, l.windowWidth);
    l.viewportHeight = std::clamp(int(std::lround(l.virtualHeight * l.scale)), 1, l.windowHeight);
    l.viewportX = (l.windowWidth - l.viewportWidth) / 2;
    l.viewportY = (l.windowHeight - l.viewportHeight) / 2;
    return l;
}

void ScreenLayout::windowToVirtual(float wx, float wy, float& vx, float& vy) const {
    float fromBottom = float(windowHeight) - wy;
    vx = (wx - viewportX) / scale;
    vy = (fromBottom - viewportY) / scale;
}

}  // namespace bc
