/*
 * Builds and submits one frame from the world's components. Every enabled camera, in depth order,
 * gets its own draw list filled by the renderers its culling mask admits, and these become passes
 * with render textures ahead of the screen. Post settings and the overlay are added, then the
 * backend renders, a requested screenshot is saved, and the frame is presented if this service
 * owns the backend. The lists are members because the frame only points at them.
 */
#include "platform/render/RenderService.hpp"

#include <algorithm>

#include "platform/core/Assets.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"
#include "platform/render/AnalogGlitch.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DigitalGlitch.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TilemapRenderer.hpp"

namespace bc {

// The raw-pointer overload clears ownership and the presenting flag, so both are set after it
// returns. A null pointer detaches and leaves presenting off.
void RenderService::attach(std::unique_ptr<Renderer> renderer) {
    attach(renderer.get());
    m_owned = std::move(renderer);
    m_presents = m_owned != nullptr;
}

// Destroys a backend owned from an earlier call, then builds the shared atlas again for the new
// one.
void RenderService::attach(Renderer* renderer) {
    m_owned.reset();
    m_presents = false;
    m_renderer = renderer;
    if (!m_renderer) return;
    SpriteAtlas& atlas = SpriteAtlas::shared();
    if (atlas.size() <= 2) atlas.loadAssets(assetRoot());
    atlas.build(m_renderer);
}

ScreenLayout RenderService::layout() const {
    // Without a backend callers still get a usable layout, computed for 1280 x 720.
    return m_renderer ? m_renderer->layout() : ScreenLayout::compute(1280, 720);
}

// World and overlay hooks draw their ids from one counter, so removeHook() can search both lists
// and an id matches in only one of them.
int RenderService::addWorldHook(WorldHook hook) {
    m_worldHooks.emplace_back(m_nextHook, std::move(hook));
    return m_nextHook++;
}

int RenderService::addOverlayHook(OverlayHook hook) {
    m_overlayHooks.emplace_back(m_nextHook, std::move(hook));
    return m_nextHook++;
}

void RenderService::removeHook(int id) {
    std::erase_if(m_worldHooks, [id](const auto& h) { return h.first == id; });
    std::erase_if(m_overlayHooks, [id](const auto& h) { return h.first == id; });
}

namespace {
// Takes the first enabled component in findAll() order. Further ones are ignored, not added
// together.
template <class T>
T* firstEnabled(World& world) {
    for (T* c : world.findAll<T>())
        if (c->enabled()) return c;
    return nullptr;
}
}  // namespace

void RenderService::onRender(World& world) {
    // Advances before the early return, so effect time keeps running through frames that are not
    // drawn.
    m_effectTime += world.time().unscaledDeltaTime;
    if (!m_renderer || (!m_drawing && m_screenshot.empty())) return;
    const ScreenLayout l = m_renderer->layout();
    const Sprite* white = SpriteAtlas::shared().white();

    std::vector<Camera*> cameras;
    for (Camera* c : world.findAll<Camera>())
        if (c->enabled()) cameras.push_back(c);
    // Lower depth draws first, and the stable sort leaves cameras of equal depth in the order they
    // were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    while (m_lists.size() < cameras.size()) m_lists.push_back(std::make_unique<DrawList>());

    // Collected once and shared by all cameras; each camera filters them again by its own mask.
    auto sprites = world.findAll<SpriteRenderer>();
    auto lines = world.findAll<LineRenderer>();
    auto meshes = world.findAll<MeshRenderer>();
    auto particles = world.findAll<ParticleSystem>();
    auto tilemaps = world.findAll<TilemapRenderer>();

    FrameDesc frame;
    for (size_t i = 0; i < cameras.size(); ++i) {
        Camera& cam = *cameras[i];
        int w = cam.pixelWidth(), h = cam.pixelHeight();
        // The snapped view serves the list, the culling bounds and the pass alike, so culling
        // matches what is drawn.
        CameraView view = cam.view().snappedToPixels(h);
        // Lists are reused from frame to frame. Each sits behind its own pointer, and enough exist
        // before this loop starts, so the addresses stored in the passes hold.
        DrawList& list = *m_lists[i];
        list.clear();
        list.setPixelSnap(view, w, h);
        Vec2 mn, mx;
        view.bounds(mn, mx);
        auto shows = [&cam](const Component* c) {
            return c->enabled() && cam.cullingMask.contains(c->gameObject().layer());
        };
        for (SpriteRenderer* s : sprites)
            if (shows(s)) s->draw(list, mn, mx);
        for (LineRenderer* r : lines)
            if (shows(r)) r->draw(list, white, mn, mx);
        for (MeshRenderer* r : meshes)
            if (shows(r)) r->draw(list, white);
        for (ParticleSystem* p : particles)
            if (shows(p)) p->draw(list);
        for (TilemapRenderer* t : tilemaps)
            if (shows(t)) t->draw(list, mn, mx);
        if (!cam.targetTexture)
            for (auto& [id, hook] : m_worldHooks) hook(list, cam);
        CameraPass pass;
        pass.view = view;
        // An invalid handle means the pass goes to the screen picture, and the partition below
        // relies on that to tell the two kinds apart.
        pass.target = cam.targetTexture ? cam.targetTexture->handle(*m_renderer) : TextureHandle{};
        pass.clear = cam.clearColor;
        pass.clearColor = cam.backgroundColor;
        pass.list = &list;
        frame.passes.push_back(pass);
    }
    // Render textures first, so the screen cameras can show them this frame.
    std::stable_partition(frame.passes.begin(), frame.passes.end(),
                          [](const CameraPass& p) { return p.target.valid(); });

    // Settings may be absent; every reader guards.
    if (auto* d = firstEnabled<DigitalGlitch>(world)) frame.post.digitalIntensity = d->intensity;
    if (auto* a = firstEnabled<AnalogGlitch>(world)) {
        frame.post.scanLineJitter = a->scanLineJitter;
        frame.post.verticalJump = a->verticalJump;
        frame.post.horizontalShake = a->horizontalShake;
        frame.post.colorDrift = a->colorDrift;
    }
    if (auto* p = firstEnabled<PostSettings>(world)) frame.post.colorShift = p->colorShift;
    // Summed as a double and narrowed only here, so small steps are not lost in a long session.
    frame.post.time = float(m_effectTime);

    m_overlay.clear();
    for (auto& [id, hook] : m_overlayHooks) hook(m_overlay, l);
    frame.overlay = &m_overlay;

    m_renderer->renderFrame(frame);
    // Must come after renderFrame() and before present(). The path is cleared whether or not the
    // save worked, so a failed request is not retried, and only the first failed path is
    // remembered.
    if (!m_screenshot.empty()) {
        m_screenshotOk = m_renderer->saveScreenshot(m_screenshot);
        if (m_screenshotOk)
            logInfo("screenshot: " + m_screenshot);
        else if (m_failedScreenshot.empty())
            m_failedScreenshot = m_screenshot;
        m_screenshot.clear();
    }
    if (m_presents) m_renderer->present();
}

}  // namespace bc
