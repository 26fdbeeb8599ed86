#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/WorldService.hpp"
#include "platform/render/Renderer.hpp"

namespace bc {

class Camera;

// Walks the scene's renderers once a frame, one draw list per camera, and hands the frame to the
// backend. Without an attached renderer (headless) nothing is drawn.
class RenderService : public WorldService {
  public:
    int order() const override { return 100; }

    // Takes the backend and presents each frame itself; packs the sprite atlas into it (loading
    // assets/sprites if still empty).
    void attach(std::unique_ptr<Renderer> renderer);
    // Uses a backend owned by the caller (the app), who presents after the frame (and may take a
    // screenshot before that). Null detaches.
    void attach(Renderer* renderer);
    Renderer* renderer() const { return m_renderer; }
    ScreenLayout layout() const;

    // Off: frames are not drawn unless a screenshot is asked for (a headless run that nobody
    // watches). Drawing only reads the scene, so the game runs the same either way.
    void setDrawing(bool drawing) { m_drawing = drawing; }
    bool drawing() const { return m_drawing; }

    // Writes the frame a player sees as PNG after the next render.
    void requestScreenshot(std::string path) { m_screenshot = std::move(path); }
    bool lastScreenshotOk() const { return m_screenshotOk; }
    // The first requested screenshot that could not be written (no picture, or the file failed).
    const std::string& failedScreenshot() const { return m_failedScreenshot; }

    // Extra drawing for other subsystems (UI): world-space pieces per screen camera, and screen-space
    // pieces above the effects, in virtual pixels (origin bottom-left; DrawList::addPixelSprite).
    using WorldHook = std::function<void(DrawList&, const Camera&)>;
    using OverlayHook = std::function<void(DrawList&, const ScreenLayout&)>;
    int addWorldHook(WorldHook hook);
    int addOverlayHook(OverlayHook hook);
    void removeHook(int id);

    RenderStats lastStats() const { return m_renderer ? m_renderer->stats() : RenderStats{}; }
    void onRender(World& world) override;

  private:
    std::unique_ptr<Renderer> m_owned;
    Renderer* m_renderer = nullptr;
    bool m_presents = false;
    bool m_drawing = true;
    std::vector<std::unique_ptr<DrawList>> m_lists;
    DrawList m_overlay;
    std::vector<std::pair<int, WorldHook>> m_worldHooks;
    std::vector<std::pair<int, OverlayHook>> m_overlayHooks;
    int m_nextHook = 1;
    std::string m_screenshot;
    bool m_screenshotOk = false;
    std::string m_failedScreenshot;
    double m_effectTime = 0;
};

}  // namespace bc
