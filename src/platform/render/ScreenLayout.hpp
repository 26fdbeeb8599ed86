#pragma once

namespace bc {

// Where the low-resolution world image lands in the window: the virtual size follows the window's
// aspect (clamped to 4:3..21:9) at a fixed height, and the picture fills the window in the dimension
// that binds, so bars appear only beyond 4:3..21:9. With wholeFactorOnly the scale is the largest
// whole factor that fits instead (pixel-exact, with bars on all sides).
struct ScreenLayout {
    int virtualWidth = 480;
    int virtualHeight = 270;
    float scale = 1;                   // window pixels per virtual pixel
    int prescale = 1;                  // the whole factor the picture is enlarged by before filtering
    int viewportX = 0, viewportY = 0;  // bottom-left corner of the picture in window pixels
    int viewportWidth = 480, viewportHeight = 270;
    int windowWidth = 480, windowHeight = 270;

    static ScreenLayout compute(int windowWidth, int windowHeight, int virtualHeight = 270,
                                bool wholeFactorOnly = false);

    // Window pixel (origin top-left, y down) to virtual pixel (origin bottom-left, y up).
    void windowToVirtual(float wx, float wy, float& vx, float& vy) const;
};

}  // namespace bc
