#pragma once

namespace bc {

// Where the low-resolution world image lands in the window: the virtual size follows the window's
// aspect (clamped to 4:3..21:9) at a fixed height, and is scaled by the largest whole factor that fits.
struct ScreenLayout {
    int virtualWidth = 480;
    int virtualHeight = 270;
    float scale = 1;                   // whole number unless the window is smaller than the virtual image
    int viewportX = 0, viewportY = 0;  // bottom-left corner of the picture in window pixels
    int viewportWidth = 480, viewportHeight = 270;
    int windowWidth = 480, windowHeight = 270;

    static ScreenLayout compute(int windowWidth, int windowHeight, int virtualHeight = 270);

    // Window pixel (origin top-left, y down) to virtual pixel (origin bottom-left, y up).
    void windowToVirtual(float wx, float wy, float& vx, float& vy) const;
};

}  // namespace bc
