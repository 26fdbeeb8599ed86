/*
 * Renders a white square through the real GL renderer with one post effect switched on and checks
 * where its colour channels land. SetUp queues the square once, and frame() draws that list with
 * the given settings and resamples the window to one value per virtual pixel. The checks then read
 * single pixels, take the bounds of the green channel, or count the pixels that differ between two
 * frames. Most of them test direction and rough size, while overdriven settings must match the
 * full amount exactly.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/RenderFixture.hpp"

namespace bc::test {

namespace {
uint8_t R(uint32_t p) {
    return uint8_t(p & 255);
}
uint8_t G(uint32_t p) {
    // The shift binds tighter than the mask, so this is (p >> 8) & 255; red sits in the lowest
    // byte.
    return uint8_t(p >> 8 & 255);
}
uint8_t B(uint32_t p) {
    return uint8_t(p >> 16 & 255);
}
}  // namespace

// A white 16 x 16 square at virtual (100..115, 100..115) on black.
class Effects : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        // The draw below keeps a pointer to this sprite, so it is a fixture member that lives as
        // long as the list.
        square = solidSprite(16, 16, rgba8(255, 255, 255));
        SpriteDraw d;
        d.sprite = &square;
        // Positions are in world units at 16 virtual pixels each, so 100 / 16 lands the pivot on
        // pixel 100.
        d.position = {100.f / 16, 100.f / 16, 0};
        list.addSprite(d);
    }
    // The virtual picture, one sample per virtual pixel, row 0 at the bottom.
    Image frame(PostEffectSettings fx, Color clear = {0, 0, 0, 1}) {
        Image win = renderOne(list, fx, clear);
        ScreenLayout l = renderer->layout();
        Image v(l.virtualWidth, l.virtualHeight);
        for (int y = 0; y < l.virtualHeight; ++y)
            for (int x = 0; x < l.virtualWidth; ++x) v.setPixel(x, y, virtualPixel(win, x, y));
        return v;
    }
    // Bounds of the pixels with any green (the square; drift and shift leave green in place).
    static bool greenBounds(const Image& v, int& x0, int& y0, int& x1, int& y1) {
        // Starts inverted, so the first match sets all four bounds; with no match x1 stays -1 and
        // the result is false.
        x0 = y0 = 1 << 30;
        x1 = y1 = -1;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x)
                if (G(v.pixel(x, y)) > 128) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        return x1 >= 0;
    }
    // Share of pixels, 0 to 1, whose packed colour differs in any way. Both pictures must have the
    // same size, since a's bounds index b as well.
    static double changedShare(const Image& a, const Image& b) {
        size_t n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return double(n) / (double(a.width) * a.height);
    }
    Sprite square;
    DrawList list;
};

TEST_F(Effects, NoEffectLeavesThePictureAlone) {
    Image v = frame({});
    int x0, y0, x1, y1;
    ASSERT_TRUE(greenBounds(v, x0, y0, x1, y1));
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(y0, 100);
    EXPECT_EQ(x1, 115);
    EXPECT_EQ(y1, 115);
}

TEST_F(Effects, ColourShiftSplitsRedAndBlueSidewaysAndIsClamped) {
    PostEffectSettings fx;
    fx.colorShift = 0.5f;  // 3 px
    Image v = frame(fx);
    // At 3 px red covers x 97..112, green 100..115 and blue 103..118, so 98 holds red alone, 117
    // blue alone and 108 all three.
    uint32_t left = v.pixel(98, 108), right = v.pixel(117, 108), middle = v.pixel(108, 108);
    EXPECT_GT(R(left), 200);
    EXPECT_EQ(G(left), 0);
    EXPECT_EQ(B(left), 0);
    EXPECT_GT(B(right), 200);
    EXPECT_EQ(R(right), 0);
    EXPECT_EQ(G(right), 0);
    EXPECT_GT(G(middle), 200);
    EXPECT_EQ(v.pixel(95, 108), rgba8(0, 0, 0));

    // An unbounded sum behaves as the full amount.
    fx.colorShift = 1;
    Image full = frame(fx);
    fx.colorShift = 7.5f;
    Image over = frame(fx);
    EXPECT_EQ(changedShare(full, over), 0.0);
    // Black at half strength, red now: the red copy has moved at least 5 px from the square's edge
    // at 100, so the clamp is compared at a visibly larger shift.
    EXPECT_GT(R(full.pixel(95, 108)), 200);
}

// On a coloured background, so that swapped channels show as well as inverted ones.
TEST_F(Effects, DigitalGlitchDisturbsBlocksMoreAsItGrowsAndIsClamped) {
    const Color bg{0.2f, 0.5f, 0.8f, 1};
    Image clean = frame({}, bg);
    PostEffectSettings fx;
    // Time stays the same for the weak, full and overdriven frames, so intensity is the one
    // setting that differs between them.
    fx.time = 0.3f;
    fx.digitalIntensity = 0.1f;
    double weak = changedShare(clean, frame(fx, bg));
    fx.digitalIntensity = 1;
    Image strong = frame(fx, bg);
    double full = changedShare(clean, strong);
    EXPECT_GT(full, 0.3);
    EXPECT_GT(weak, 0.0);
    EXPECT_LT(weak, full / 2);
    fx.digitalIntensity = 40;
    EXPECT_EQ(changedShare(strong, frame(fx, bg)), 0.0);
}

TEST_F(Effects, AnalogVerticalJumpMovesThePictureUpOrDown) {
    PostEffectSettings fx;
    fx.verticalJump = 1;
    Image v = frame(fx);
    int x0, y0, x1, y1;
    ASSERT_TRUE(greenBounds(v, x0, y0, x1, y1));
    EXPECT_EQ(x0, 100);
    EXPECT_EQ(x1, 115);
    EXPECT_GT(std::abs(y0 - 100), 20);
    // Inclusive bounds 15 apart mean the 16 rows moved as one piece; a square split across the
    // picture's edge would give far wider bounds.
    EXPECT_EQ(y1 - y0, 15);
}

TEST_F(Effects, AnalogHorizontalShakeMovesThePictureSideways) {
    PostEffectSettings fx;
    fx.horizontalShake = 1;
    Image v = frame(fx);
    int x0, y0, x1, y1;
    ASSERT_TRUE(greenBounds(v, x0, y0, x1, y1));
    EXPECT_EQ(y0, 100);
    EXPECT_EQ(y1, 115);
    EXPECT_GT(std::abs(x0 - 100), 20);
    EXPECT_EQ(x1 - x0, 15);
    fx.horizontalShake = 9;
    EXPECT_EQ(changedShare(v, frame(fx)), 0.0);
}

TEST_F(Effects, AnalogColourDriftSeparatesRedAndBlue) {
    PostEffectSettings fx;
    fx.colorDrift = 1;
    Image v = frame(fx);
    bool redOnly = false, blueOnly = false;
    // Scans a range on both sides of the square because the test fixes neither the direction nor
    // the distance of the drift.
    for (int x = 80; x < 140; ++x) {
        uint32_t p = v.pixel(x, 108);
        redOnly |= R(p) > 200 && G(p) == 0 && B(p) == 0;
        blueOnly |= B(p) > 200 && G(p) == 0 && R(p) == 0;
    }
    EXPECT_TRUE(redOnly);
    EXPECT_TRUE(blueOnly);
}

TEST_F(Effects, AnalogScanLineJitterShiftsRowsByDifferentAmounts) {
    PostEffectSettings fx;
    fx.scanLineJitter = 1;
    fx.time = 0.5f;
    Image v = frame(fx);
    // Collects the first green x of rows 100..115; the set drops repeats, so more than 3 entries
    // means at least 4 different row offsets.
    std::set<int> leftEdges;
    for (int y = 100; y <= 115; ++y)
        for (int x = 0; x < v.width; ++x)
            if (G(v.pixel(x, y)) > 128) {
                leftEdges.insert(x);
                break;
            }
    EXPECT_GT(leftEdges.size(), 3u);
}

}  // namespace bc::test
