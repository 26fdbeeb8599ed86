#include "platform/render/ScreenLayout.hpp"

#include <gtest/gtest.h>

#include "platform/render/RenderFixture.hpp"

namespace bc::test {

TEST(ScreenLayout, PictureFillsTheBindingDimensionWithBarsOnlyBeyondTheSupportedAspects) {
    struct Case {
        int w, h;
        int virtualWidth;
        float scale;
        int prescale;
        int x, y, vw, vh;
    };
    const Case cases[] = {
        {1920, 1080, 480, 4, 4, 0, 0, 1920, 1080},               // 16:9 at a whole factor
        {1280, 720, 480, 720.f / 270, 3, 0, 0, 1280, 720},       // 16:9, between factors
        {2400, 1080, 600, 4, 4, 0, 0, 2400, 1080},               // 20:9 phone
        {1024, 768, 360, 768.f / 270, 3, 0, 0, 1024, 768},       // 4:3
        {1366, 768, 480, 768.f / 270, 3, 0, 0, 1365, 768},       // the width rounds to the even picture
        {800, 480, 450, 480.f / 270, 2, 0, 0, 800, 480},         // 5:3
        {3000, 1000, 630, 1000.f / 270, 4, 333, 0, 2333, 1000},  // wider than 21:9: bars at the sides
        {1024, 1024, 360, 1024.f / 360, 3, 0, 128, 1024, 768},   // square: 4:3 with bars above and below
        {300, 200, 406, 300.f / 406, 1, 0, 0, 300, 200},         // smaller than the picture: shrunk
    };
    for (const Case& c : cases) {
        ScreenLayout l = ScreenLayout::compute(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(l.virtualHeight, 270);
        EXPECT_EQ(l.virtualWidth, c.virtualWidth);
        EXPECT_FLOAT_EQ(l.scale, c.scale);
        EXPECT_EQ(l.prescale, c.prescale);
        EXPECT_EQ(l.viewportX, c.x);
        EXPECT_EQ(l.viewportY, c.y);
        EXPECT_EQ(l.viewportWidth, c.vw);
        EXPECT_EQ(l.viewportHeight, c.vh);
    }
}

TEST(ScreenLayout, WholeFactorOnlyKeepsTheOldPixelExactLayout) {
    ScreenLayout l = ScreenLayout::compute(1001, 777, 270, true);
    EXPECT_EQ(l.virtualWidth, 360);
    EXPECT_FLOAT_EQ(l.scale, 2);
    EXPECT_EQ(l.prescale, 2);
    EXPECT_EQ(l.viewportX, 140);
    EXPECT_EQ(l.viewportY, 118);
    // Below one, there is no whole factor to keep: it shrinks to fit as before.
    EXPECT_FLOAT_EQ(ScreenLayout::compute(300, 200, 270, true).scale, 300.f / 406);
}

TEST(ScreenLayout, WindowPointMapsToVirtualPixel) {
    for (bool whole : {false, true}) {
        ScreenLayout l = ScreenLayout::compute(1001, 777, 270, whole);
        float vx, vy;
        l.windowToVirtual(float(l.viewportX), float(l.windowHeight - l.viewportY), vx, vy);
        EXPECT_NEAR(vx, 0, 1e-3);  // bottom-left corner of the picture
        EXPECT_NEAR(vy, 0, 1e-3);
        l.windowToVirtual(l.viewportX + l.virtualWidth * l.scale,
                          l.windowHeight - l.viewportY - l.virtualHeight * l.scale, vx, vy);
        EXPECT_NEAR(vx, 360, 1e-3);
        EXPECT_NEAR(vy, 270, 1e-3);
    }
}

namespace {
// The rows and columns of the window that are not bar black.
struct DrawnArea {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
DrawnArea drawnArea(const Image& img) {
    const uint32_t black = rgba8(0, 0, 0);
    DrawnArea a;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y) != black) {
                a.x0 = std::min(a.x0, x);
                a.x1 = std::max(a.x1, x);
                a.y0 = std::min(a.y0, y);
                a.y1 = std::max(a.y1, y);
            }
    return a;
}
}  // namespace

TEST_F(GlFixture, PictureFillsPhoneAndDesktopScreens) {
    struct Case {
        int w, h;
        DrawnArea want;  // inclusive, top-left origin
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1279, 719}},
        {2400, 1080, {0, 0, 2399, 1079}},
        {1024, 768, {0, 0, 1023, 767}},
        {3000, 1000, {333, 0, 2665, 999}},  // beyond 21:9: bars at the sides only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        open(c.w, c.h);
        DrawList empty;
        Image img = renderOne(empty, {}, {1, 1, 1, 1});
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        DrawnArea a = drawnArea(img);
        EXPECT_EQ(a.x0, c.want.x0);
        EXPECT_EQ(a.y0, c.want.y0);
        EXPECT_EQ(a.x1, c.want.x1);
        EXPECT_EQ(a.y1, c.want.y1);
        EXPECT_EQ(img.pixel(c.w / 2, c.h / 2), rgba8(255, 255, 255));
    }
}

TEST_F(GlFixture, PixelsStayCrispBetweenWholeFactors) {
    // 1280 x 720 is 2.67 window pixels per picture pixel. Columns of alternating picture pixels must
    // come out as flat runs with at most one blended window pixel at each edge, never a smear.
    open(1280, 720);
    Sprite white = solidSprite(1, 270, rgba8(255, 255, 255));
    DrawList list;
    list.setPixelSnap(originCamera(), 480, 270);
    for (int x = 0; x < 480; x += 2) {
        SpriteDraw d;
        d.sprite = &white;
        d.position = {x / 16.f, 0, 0};
        list.addSprite(d);
    }
    Image img = renderOne(list);
    int blended = 0, runs = 0;
    uint32_t last = 0;
    for (int x = 0; x < 1280; ++x) {
        uint32_t p = img.pixel(x, 360);
        bool pure = p == rgba8(255, 255, 255) || p == rgba8(0, 0, 0);
        blended += !pure;
        if (pure && p != last) ++runs;
        if (pure) last = p;
    }
    EXPECT_EQ(runs, 480);            // every picture column is there
    EXPECT_LE(blended, 480);         // at most one soft pixel per edge
    EXPECT_GE(1280 - blended, 800);  // and most of the picture is hard pixels
}

TEST_F(GlFixture, WholeFactorOptionLeavesBarsAtAnOddWindowSize) {
    renderer.reset();
    RendererDef def;
    def.windowWidth = 1001;
    def.windowHeight = 777;
    def.vsync = false;
    def.resizable = false;
    def.wholeFactorScale = true;
    renderer = Renderer::createGl(def);
    ASSERT_NE(renderer, nullptr);
    DrawList empty;
    Image img = renderOne(empty, {}, {1, 1, 1, 1});
    // Picture: 720 x 540 at x 140..859, rows 119..658 from the top.
    DrawnArea a = drawnArea(img);
    EXPECT_EQ(a.x0, 140);
    EXPECT_EQ(a.x1, 859);
    EXPECT_EQ(a.y0, 119);
    EXPECT_EQ(a.y1, 658);
}

TEST_F(GlFixture, ScreenshotWritesThePictureAsPng) {
    DrawList empty;
    renderOne(empty, {}, {0, 1, 0, 1});
    std::string path = ::testing::TempDir() + "bc_shot.png";
    ASSERT_TRUE(renderer->saveScreenshot(path));
    Image back = Image::loadPng(path);
    EXPECT_EQ(back.width, 960);
    EXPECT_EQ(back.height, 540);
    EXPECT_EQ(back.pixel(480, 270), rgba8(0, 255, 0));
    std::remove(path.c_str());
}

TEST(NullRenderer, AcceptsFramesAndHasNoPicture) {
    auto r = Renderer::createNull({});
    Image img(4, 4);
    TextureHandle t = r->createTexture(img, false);
    int w = 0, h = 0;
    EXPECT_TRUE(r->textureSize(t, w, h));
    EXPECT_EQ(w, 4);
    DrawList list;
    FrameDesc f;
    f.passes.push_back({CameraView{}, {}, true, {}, &list});
    r->renderFrame(f);
    EXPECT_TRUE(r->readScreen().empty());
    EXPECT_FALSE(r->saveScreenshot(::testing::TempDir() + "none.png"));
}

}  // namespace bc::test
