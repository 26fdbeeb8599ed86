#include "platform/render/ScreenLayout.hpp"

#include <gtest/gtest.h>

#include "RenderFixture.hpp"

namespace bc::test {

TEST(ScreenLayout, WidthFollowsAspectWithinLimitsAndScaleIsWhole) {
    struct Case {
        int w, h;
        int virtualWidth;
        float scale;
        int x, y;
    };
    const Case cases[] = {
        {1920, 1080, 480, 4, 0, 0},          // 16:9 fills exactly
        {2400, 1080, 600, 4, 0, 0},          // 20:9 phone
        {3000, 1000, 630, 3, 555, 95},       // wider than 21:9: bars at the sides as well
        {1024, 1024, 360, 2, 152, 242},      // square: clamped to 4:3
        {1001, 777, 360, 2, 140, 118},       // odd size
        {300, 200, 406, 300.f / 406, 0, 0},  // smaller than the picture: shrink to fit
    };
    for (const Case& c : cases) {
        ScreenLayout l = ScreenLayout::compute(c.w, c.h);
        EXPECT_EQ(l.virtualHeight, 270);
        EXPECT_EQ(l.virtualWidth, c.virtualWidth) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_EQ(l.viewportX, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.viewportY, c.y) << c.w << "x" << c.h;
    }
}

TEST(ScreenLayout, WindowPointMapsToVirtualPixel) {
    ScreenLayout l = ScreenLayout::compute(1001, 777);
    float vx, vy;
    l.windowToVirtual(140, 777 - 118, vx, vy);  // bottom-left corner of the picture
    EXPECT_FLOAT_EQ(vx, 0);
    EXPECT_FLOAT_EQ(vy, 0);
    l.windowToVirtual(140 + 720, 777 - 118 - 540, vx, vy);
    EXPECT_FLOAT_EQ(vx, 360);
    EXPECT_FLOAT_EQ(vy, 270);
}

TEST_F(GlFixture, LetterboxBarsAtAnOddWindowSize) {
    open(1001, 777);
    DrawList empty;
    Image img = renderOne(empty, {}, {1, 1, 1, 1});
    ASSERT_EQ(img.width, 1001);
    ASSERT_EQ(img.height, 777);
    const uint32_t white = rgba8(255, 255, 255), black = rgba8(0, 0, 0);
    // Picture: 720 x 540 at x 140..859, rows 119..658 from the top.
    EXPECT_EQ(img.pixel(139, 388), black);
    EXPECT_EQ(img.pixel(140, 388), white);
    EXPECT_EQ(img.pixel(859, 388), white);
    EXPECT_EQ(img.pixel(860, 388), black);
    EXPECT_EQ(img.pixel(500, 118), black);
    EXPECT_EQ(img.pixel(500, 119), white);
    EXPECT_EQ(img.pixel(500, 658), white);
    EXPECT_EQ(img.pixel(500, 659), black);
    EXPECT_EQ(img.pixel(0, 0), black);
    EXPECT_EQ(img.pixel(1000, 776), black);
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
