#include <gtest/gtest.h>

#include <cmath>

#include <SDL.h>

#include "platform/render/RenderFixture.hpp"

namespace bc::test {

namespace {
constexpr uint32_t kBlack = rgba8(0, 0, 0);
constexpr uint32_t kRed = rgba8(255, 0, 0);
constexpr uint32_t kGreen = rgba8(0, 255, 0);
constexpr uint32_t kBlue = rgba8(0, 0, 255);
}  // namespace

TEST_F(GlFixture, SpriteLandsOnItsPixelsInItsColour) {
    Sprite s = solidSprite(16, 16, rgba8(255, 255, 255));
    DrawList list;
    SpriteDraw d;
    d.sprite = &s;
    d.position = {2, 1, 0};  // virtual pixels 32..47 across, 16..31 up
    d.color = {0, 1, 0, 1};
    list.addSprite(d);
    Image img = renderOne(list);

    EXPECT_EQ(virtualPixel(img, 32, 16), kGreen);
    EXPECT_EQ(virtualPixel(img, 47, 31), kGreen);
    // The remaining samples lie one pixel beyond the left, right, bottom and top edges, so a shift
    // of a single pixel in any direction fails.
    EXPECT_EQ(virtualPixel(img, 31, 16), kBlack);
    EXPECT_EQ(virtualPixel(img, 48, 31), kBlack);
    EXPECT_EQ(virtualPixel(img, 32, 15), kBlack);
    EXPECT_EQ(virtualPixel(img, 32, 32), kBlack);
}

TEST_F(GlFixture, HalfTransparentSpriteBlendsOverWhatIsBehind) {
    Sprite s = solidSprite(8, 8, rgba8(255, 255, 255));
    DrawList list;
    SpriteDraw d;
    d.sprite = &s;
    d.color = {1, 0, 0, 0.5f};
    list.addSprite(d);
    Image img = renderOne(list, {}, {0, 0, 1, 1});
    uint32_t px = virtualPixel(img, 2, 2);
    // Half of red over half of blue is 127.5 in each channel, so either rounding is accepted.
    // Green must stay exactly 0.
    EXPECT_NEAR(int(px & 255), 128, 2);
    EXPECT_EQ(int(px >> 8 & 255), 0);
    EXPECT_NEAR(int(px >> 16 & 255), 127, 2);
}

// Sorting order first, then larger z behind, then the order pieces were made.
TEST_F(GlFixture, SortingOrderThenDepthThenCreation) {
    Sprite s = solidSprite(16, 16, rgba8(255, 255, 255));
    struct Case {
        const char* name;
        int orderA;
        float zA;
        int orderB;
        float zB;
        uint32_t seen;  // A is red and added first, B is blue
    };
    // The z values count only between equal orders: in the third case A at -1 covers B at 1
    // although B was added later. With both equal, the later piece ends up in front.
    const Case cases[] = {
        {"higher order wins although added first", 5, 0, 1, 0, kRed},
        {"lower order loses although added last", 0, 0, 3, 0, kBlue},
        {"same order: nearer z in front", 2, -1, 2, 1, kRed},
        {"same order and z: last made in front", 2, 0, 2, 0, kBlue},
    };
    for (const Case& c : cases) {
        DrawList list;
        SpriteDraw a;
        a.sprite = &s;
        a.position = {1, 1, c.zA};
        a.order = c.orderA;
        a.color = {1, 0, 0, 1};
        list.addSprite(a);
        // B starts as a copy of A, so only the position, order and colour set below can decide
        // which one is seen.
        SpriteDraw b = a;
        b.position = {1.5f, 1.5f, c.zB};
        b.order = c.orderB;
        b.color = {0, 0, 1, 1};
        list.addSprite(b);
        Image img = renderOne(list);
        // A covers pixels 16 to 31 and B covers 24 to 39 in both directions, so they share 24 to
        // 31.
        EXPECT_EQ(virtualPixel(img, 28, 28), c.seen) << c.name;  // where both overlap
        EXPECT_EQ(virtualPixel(img, 17, 17), kRed) << c.name;    // A alone
        EXPECT_EQ(virtualPixel(img, 38, 38), kBlue) << c.name;   // B alone
    }
}

TEST_F(GlFixture, FlipXMirrorsAboutThePivot) {
    Image img(2, 1);
    img.setPixel(0, 0, kRed);
    img.setPixel(1, 0, kBlue);
    Sprite s;
    s.texture = renderer->createTexture(img, false);
    s.width = 2;
    s.height = 1;
    s.pivot = {0, 0};
    s.pixelsPerUnit = 1.f / 4;  // each texel 4 x 4 world units = 64 virtual pixels
    DrawList list;
    SpriteDraw d;
    d.sprite = &s;
    d.position = {10, 1, 0};
    d.scale = {1.f / 8, 1.f / 8};  // texel = 8 px
    list.addSprite(d);
    // The same description is reused after the first sprite was added, and the checks below show
    // that the first one stays unflipped.
    d.flipX = true;
    d.position = {10, 4, 0};
    list.addSprite(d);
    Image out = renderOne(list);
    // The pivot is at pixel 160. Unflipped, red covers 160 to 167 and blue 168 to 175; flipped,
    // red covers 152 to 159 and blue 144 to 151.
    EXPECT_EQ(virtualPixel(out, 162, 18), kRed);
    EXPECT_EQ(virtualPixel(out, 170, 18), kBlue);
    // Flipped: extends to the left of the pivot with the colours swapped.
    EXPECT_EQ(virtualPixel(out, 158, 66), kRed);
    EXPECT_EQ(virtualPixel(out, 150, 66), kBlue);
    EXPECT_EQ(virtualPixel(out, 162, 66), kBlack);
}

// Sprite pivots land on whole pixels: no half-pixel smear or one-pixel jitter between neighbours.
TEST_F(GlFixture, SpritePivotSnapsToTheNearestVirtualPixel) {
    Sprite s = solidSprite(4, 4, rgba8(255, 255, 255));
    struct Case {
        float x;
        int firstPixel;
    };
    // The offsets are fractions of a pixel: 32.4 and 31.6 both round to 32, while 32.6 rounds to
    // 33. The last case would give 31 if the position were cut down instead of rounded.
    const Case cases[] = {{2.f, 32}, {2.f + 0.4f / 16, 32}, {2.f + 0.6f / 16, 33}, {2.f - 0.4f / 16, 32}};
    for (const Case& c : cases) {
        DrawList list;
        // Snapping is set before the sprite is added and needs the view and the virtual size to
        // know where the pixel grid lies.
        list.setPixelSnap(originCamera(), renderer->layout().virtualWidth, renderer->layout().virtualHeight);
        SpriteDraw d;
        d.sprite = &s;
        d.position = {c.x, 1, 0};
        list.addSprite(d);
        Image img = renderOne(list);
        // The sprite must be exactly 4 px wide with black on both sides: snapping moves it as a
        // whole and does not stretch it.
        EXPECT_EQ(virtualPixel(img, c.firstPixel - 1, 17), kBlack) << c.x;
        EXPECT_EQ(virtualPixel(img, c.firstPixel, 17), rgba8(255, 255, 255)) << c.x;
        EXPECT_EQ(virtualPixel(img, c.firstPixel + 3, 17), rgba8(255, 255, 255)) << c.x;
        EXPECT_EQ(virtualPixel(img, c.firstPixel + 4, 17), kBlack) << c.x;
    }
}

TEST(CameraView, SnappedViewPutsWholeUnitsOnPixelCorners) {
    CameraView v;
    v.position = {3.013f, -7.27f};
    CameraView s = v.snappedToPixels(270);
    // The view is twice its size in height, so this is the world height of one of the 270 pixel
    // rows. Snapping may move the view by less than that.
    float pw = 2 * v.size / 270;
    EXPECT_LT(std::fabs(s.position.x - v.position.x), pw);
    EXPECT_LT(std::fabs(s.position.y - v.position.y), pw);
    // The world origin, seen from the snapped view, is a whole number of pixels from its centre.
    float ox = -s.position.x / pw, oy = -s.position.y / pw;
    // The distance in pixels is compared with its own nearest whole number, so the test does not
    // depend on which way the view was snapped.
    EXPECT_NEAR(ox, std::round(ox), 1e-3);
    EXPECT_NEAR(oy, std::round(oy), 1e-3);
}

TEST_F(GlFixture, PicturesOfOneTextureShareADrawCall) {
    Sprite s = solidSprite(4, 4, rgba8(255, 255, 255));
    Sprite other = solidSprite(4, 4, rgba8(255, 255, 255));
    DrawList list;
    SpriteDraw d;
    d.sprite = &s;
    for (int i = 0; i < 50; ++i) {
        d.position = {float(i % 10), float(i / 10), 0};
        list.addSprite(d);
    }
    renderOne(list);
    // Kept as a base for comparison, as the count covers the whole frame and not just the fifty
    // sprites.
    int oneTexture = renderer->stats().drawCalls;
    // It looks the same but has a texture of its own, so batching has to go by the texture and not
    // by the content.
    d.sprite = &other;
    // The higher order draws it after the fifty sprites still in the list, so it adds one call and
    // cannot split their batch.
    d.order = 1;
    list.addSprite(d);
    renderOne(list);
    EXPECT_EQ(renderer->stats().drawCalls, oneTexture + 1);
}

}  // namespace bc::test

namespace bc::test {

// A phone drops the GL context while the game is away; SDL makes a new one and says so with
// SDL_RENDER_DEVICE_RESET. Every texture (the one updated after it was made, too), the render
// textures, the programs of the effect passes and the buffers come back, and the picture with them.
TEST_F(GlFixture, AfterTheContextIsLostAndRebuiltTheFrameLooksTheSame) {
    Sprite tex = solidSprite(8, 8, rgba8(255, 255, 255));
    Image updated(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) updated.setPixel(x, y, (x + y) % 2 ? kRed : kBlue);
    renderer->updateTexture(tex.texture, updated);
    Sprite target;
    target.texture = renderer->createRenderTexture(16, 16);
    target.width = target.height = 16;
    target.pivot = {0, 0};

    auto frame = [&] {
        // Into the render texture first, then the world with both pictures and two effects.
        DrawList inner, outer;
        SpriteDraw d;
        d.sprite = &tex;
        inner.addSprite(d);
        d.position = {1, 1, 0};
        outer.addSprite(d);
        SpriteDraw r;
        r.sprite = &target;
        r.position = {4, 2, 0};
        outer.addSprite(r);
        FrameDesc f;
        CameraPass into;
        into.view = originCamera();
        into.view.size = 0.5f;  // 16 virtual pixels tall
        into.view.aspect = 1;
        into.view.position = {0.5f, 0.5f};
        into.target = target.texture;
        into.clearColor = {0, 1, 0, 1};
        into.list = &inner;
        CameraPass world;
        world.view = originCamera();
        world.list = &outer;
        f.passes = {into, world};
        f.post.colorShift = 0.3f;
        f.post.scanLineJitter = 0.2f;
        f.post.time = 1.5f;
        renderer->renderFrame(f);
        return renderer->readScreen();
    };
    const Image before = frame();
    ASSERT_TRUE(renderer->loseContextForTesting());
    SDL_Event e;
    bool told = false;
    while (SDL_PollEvent(&e)) told |= e.type == SDL_RENDER_DEVICE_RESET;
    EXPECT_TRUE(told);
    renderer->rebuildAfterContextLoss();
    const Image after = frame();
    ASSERT_EQ(after.width, before.width);
    EXPECT_TRUE(after.rgba == before.rgba);
    EXPECT_EQ(virtualPixel(after, 16, 16), virtualPixel(before, 16, 16));
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->textureSize(target.texture, w, h));
    EXPECT_EQ(w, 16);
}

}  // namespace bc::test
