#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Image.hpp"
#include "platform/render/ScreenLayout.hpp"

namespace bc {

struct RendererDef {
    std::string title = "Blastcave";
    int windowWidth = 1280;
    int windowHeight = 720;
    int virtualHeight = 270;
    // Scale the picture by whole factors only (bars on every side) instead of filling the screen.
    bool wholeFactorScale = false;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

// The three full-screen passes. Values are unbounded sums written by game code; the shaders clamp
// each to [0, 1]. A zero value skips its pass.
struct PostEffectSettings {
    float colorShift = 0;        // the retro colour-shift amount
    float digitalIntensity = 0;  // digital glitch
    float scanLineJitter = 0;    // analog glitch...
    float verticalJump = 0;
    float horizontalShake = 0;
    float colorDrift = 0;
    float time = 0;  // seconds; drives the glitch patterns
};

struct CameraPass {
    CameraView view;
    TextureHandle target;  // none: the world picture
    bool clear = true;
    Color clearColor{0, 0, 0, 1};
    const DrawList* list = nullptr;
};

struct FrameDesc {
    std::vector<CameraPass> passes;
    PostEffectSettings post;
    // Screen-space layer above the effects (UI), in virtual pixels with the origin bottom-left.
    const DrawList* overlay = nullptr;
};

struct RenderStats {
    int drawCalls = 0;
    int vertices = 0;
    int passes = 0;
};

// One interface, two backends: GL ES 3 on an SDL window, and a null renderer for headless runs.
// Render textures keep GL's orientation: their v = 0 is the bottom row.
class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual bool isNull() const = 0;
    virtual ScreenLayout layout() const = 0;

    virtual TextureHandle createTexture(const Image& image, bool repeat = false) = 0;
    virtual void updateTexture(TextureHandle texture, const Image& image) = 0;
    virtual TextureHandle createRenderTexture(int width, int height) = 0;
    virtual void destroyTexture(TextureHandle texture) = 0;
    virtual bool textureSize(TextureHandle texture, int& width, int& height) const = 0;

    virtual void renderFrame(const FrameDesc& frame) = 0;
    // The picture in the window as the player sees it (after renderFrame, before present).
    virtual Image readScreen() = 0;
    virtual void present() = 0;
    virtual RenderStats stats() const = 0;

    bool saveScreenshot(const std::string& path);

    // After SDL_RENDER_DEVICE_RESET (a phone drops the GL context while the game is away): every GL
    // object is made again from what the renderer keeps. Texture handles stay valid.
    virtual void rebuildAfterContextLoss() {}
    // Drops the GL context and makes a new one, as a phone does, and queues SDL_RENDER_DEVICE_RESET.
    // False without GL.
    virtual bool loseContextForTesting() { return false; }

    // Null when no GL ES 3 context can be made (logged); callers fall back to the null renderer.
    static std::unique_ptr<Renderer> createGl(const RendererDef& def);
    static std::unique_ptr<Renderer> createNull(const RendererDef& def);
};

}  // namespace bc
