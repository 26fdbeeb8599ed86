#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/Renderer.hpp"

namespace bc::test {

// A real GL ES renderer on SDL's offscreen driver: no display needed.
class GlFixture : public ::testing::Test {
  protected:
    void SetUp() override { open(960, 540); }
    void open(int w, int h) {
        renderer.reset();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        RendererDef def;
        def.windowWidth = w;
        def.windowHeight = h;
        def.vsync = false;
        def.resizable = false;
        renderer = Renderer::createGl(def);
        ASSERT_NE(renderer, nullptr) << "no GL ES context on the offscreen driver";
    }
    // A solid sprite of the given pixel size, pivot at its bottom-left corner.
    Sprite solidSprite(int w, int h, uint32_t rgba) {
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, rgba);
        Sprite s;
        s.texture = renderer->createTexture(img, false);
        s.width = w;
        s.height = h;
        s.pivot = {0, 0};
        return s;
    }
    // A camera whose bottom-left corner is the world origin, 16 px per unit on the virtual picture.
    CameraView originCamera() const {
        ScreenLayout l = renderer->layout();
        CameraView v;
        v.size = l.virtualHeight / 32.f;
        v.aspect = float(l.virtualWidth) / l.virtualHeight;
        v.position = {v.halfWidth(), v.size};
        return v;
    }
    Image renderOne(const DrawList& list, PostEffectSettings fx = {}, Color clear = {0, 0, 0, 1}) {
        FrameDesc f;
        CameraPass p;
        p.view = originCamera();
        p.list = &list;
        p.clearColor = clear;
        f.passes.push_back(p);
        f.post = fx;
        renderer->renderFrame(f);
        return renderer->readScreen();
    }
    // Window pixel (top-left origin) of the centre of virtual pixel (vx, vy), bottom-left origin.
    void windowPixel(int vx, int vy, int& wx, int& wy) const {
        ScreenLayout l = renderer->layout();
        wx = l.viewportX + int((vx + 0.5f) * l.scale);
        wy = l.windowHeight - 1 - (l.viewportY + int((vy + 0.5f) * l.scale));
    }
    uint32_t virtualPixel(const Image& img, int vx, int vy) const {
        int wx, wy;
        windowPixel(vx, vy, wx, wy);
        return img.pixel(wx, wy);
    }

    std::unique_ptr<Renderer> renderer;
};

}  // namespace bc::test
