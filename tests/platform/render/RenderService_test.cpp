/*
 * Runs small worlds through RenderService and checks the result in two ways. The SceneRender tests
 * draw on an offscreen GL renderer: they change components, step the world, which renders the
 * frame, and read back pixels addressed in virtual coordinates. The headless tests attach a null
 * renderer, which has no picture but still reports passes and vertices, so they can tell what was
 * culled or skipped. A change to a component shows up in pixels or counts after the next step.
 */
#include "platform/render/RenderService.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DigitalGlitch.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TilemapRenderer.hpp"

namespace bc::test {

namespace {
// Samples the window at the centre of a virtual pixel counted from the bottom left. Window rows
// run from the top, hence the flip: at scale 2 in a 540 px high window, virtual (48, 32) reads
// window pixel (97, 474).
uint32_t at(const Image& img, const ScreenLayout& l, int vx, int vy) {
    return img.pixel(l.viewportX + int((vx + 0.5f) * l.scale),
                     l.windowHeight - 1 - (l.viewportY + int((vy + 0.5f) * l.scale)));
}
}  // namespace

// A tiny scene on the real GL renderer: a camera whose view starts at the world origin.
class SceneRender : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must be set before the renderer is created, because SDL picks its video driver when it
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SpriteAtlas& atlas = SpriteAtlas::shared();
        // The atlas is shared by the whole process, so it is emptied before and after each test to
        // keep sprites from leaking into the next one.
        atlas.clear();
        // One opaque white 16 x 16 sprite, one world unit across. Its pivot is the bottom-left
        // corner, so it covers pixels to the right of and above its position, and tints show up as
        // exact colours.
        atlas.addSprites(SpriteSheet::parse(R"({"palette": {"w": "#ffffff"},
            "sprites": {"white16": {"pivot": [0, 0], "rows": ["wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
            "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
            "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
            "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
            "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww"]}}})",
                                            "t.json"),
                         "t.json");
        RendererDef def;
        def.windowWidth = 960;
        def.windowHeight = 540;
        def.vsync = false;
        auto r = Renderer::createGl(def);
        ASSERT_NE(r, nullptr);
        service = &world.service<RenderService>();
        // Moving the pointer in hands the renderer over to the service; later reads go through
        // service->renderer().
        service->attach(std::move(r));
        camObj = world.createObject("Main Camera");
        camObj->setTag("MainCamera");
        cam = camObj->addComponent<Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        // The 480 x 270 picture spans 30 x 16.875 units at 16 px each, and the camera sits at its
        // centre, so half of each puts world (0, 0) at virtual pixel (0, 0).
        camObj->transform().setPosition({15, 8.4375f, -10});  // bottom-left corner at (0, 0)
    }
    void TearDown() override { SpriteAtlas::shared().clear(); }
    // Advances the world by one step, so scripts, shakes and particles move on too, then reads the
    // window that step drew.
    Image frame() {
        world.step();
        return service->renderer()->readScreen();
    }
    uint32_t px(const Image& img, int vx, int vy) { return at(img, service->layout(), vx, vy); }

    World world;
    // These pointers refer to things the world owns and are valid only while it keeps them.
    RenderService* service = nullptr;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
};

TEST_F(SceneRender, SpriteRendererDrawsAtItsTransformAndHidesWhenDisabled) {
    GameObject* o = world.createObject("thing");
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->setSprite("white16");
    sr->color = {1, 0, 0, 1};
    o->transform().setPosition({3, 2, 0});
    Image img = frame();
    // Position (3, 2) times 16 gives pixel (48, 32); the sprite spans 48..63 by 32..47, so 64 is
    // the first column outside.
    EXPECT_EQ(px(img, 48, 32), rgba8(255, 0, 0));
    EXPECT_EQ(px(img, 63, 47), rgba8(255, 0, 0));
    EXPECT_EQ(px(img, 64, 47), rgba8(0, 0, 0));
    sr->setEnabled(false);
    img = frame();
    EXPECT_EQ(px(img, 50, 34), rgba8(0, 0, 0));
    // The component is switched back on first, so that the inactive object alone accounts for the
    // sprite being hidden.
    sr->setEnabled(true);
    o->setActive(false);
    img = frame();
    EXPECT_EQ(px(img, 50, 34), rgba8(0, 0, 0));
}

// The flat picture of the whole transform: a half turn about y mirrors, a parent's scale grows it.
TEST_F(SceneRender, SpriteFollowsTheWholeTransform) {
    GameObject* turned = world.createObject("turned");
    turned->addComponent<SpriteRenderer>()->setSprite("white16");
    turned->transform().setPosition({3, 2, 0});
    turned->transform().setEulerAngles({0, 180, 0});
    GameObject* parent = world.createObject("parent");
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setPosition({10, 1, 0});
    GameObject* child = world.createObject("child", parent);
    child->addComponent<SpriteRenderer>()->setSprite("white16");
    Image img = frame();
    // The half turn negates x about the pivot at 48, so the sprite covers 32..47 instead of
    // 48..63.
    EXPECT_EQ(px(img, 32, 32), rgba8(255, 255, 255));  // extends left of its pivot
    EXPECT_EQ(px(img, 47, 47), rgba8(255, 255, 255));
    EXPECT_EQ(px(img, 48, 40), rgba8(0, 0, 0));
    EXPECT_EQ(px(img, 160, 16), rgba8(255, 255, 255));  // 32 x 32 from (160, 16)
    EXPECT_EQ(px(img, 191, 47), rgba8(255, 255, 255));
    EXPECT_EQ(px(img, 192, 47), rgba8(0, 0, 0));
    EXPECT_EQ(px(img, 191, 48), rgba8(0, 0, 0));
}

TEST_F(SceneRender, TiltedCameraCornersAndScreenToWorldFollowTheTilt) {
    camObj->transform().setPosition({0, 0, -10});
    camObj->transform().setEulerAngles({0, 0, 90});
    auto c = cam->viewCorners();
    // Turned a quarter: the view's right is world up, so the bottom-left corner is at (+size, -w).
    float hw = cam->orthographicSize * cam->aspect();
    // A quarter turn takes (x, y) to (-y, x), so the unturned corner (-hw, -size) becomes (size,
    // -hw).
    EXPECT_NEAR(c[0].x, cam->orthographicSize, 1e-4);
    EXPECT_NEAR(c[0].y, -hw, 1e-4);
    // The window's centre is the camera position; a point right of centre is world up.
    ScreenLayout l = service->layout();
    Vec3 centre = cam->screenToWorldPoint({l.windowWidth * 0.5f, l.windowHeight * 0.5f, 0});
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // 16 virtual pixels, each l.scale window pixels wide, make one world unit, which the tilt
    // turns into a step up.
    Vec3 right = cam->screenToWorldPoint({l.windowWidth * 0.5f + 16 * l.scale, l.windowHeight * 0.5f, 0});
    EXPECT_NEAR(right.x, 0, 1e-3);
    EXPECT_NEAR(right.y, 1, 1e-3);
    // The result lies on the z = 0 plane, not at the camera's z of -10.
    EXPECT_EQ(right.z, 0);
}

TEST_F(SceneRender, CameraShowsOnlyTheLayersOfItsCullingMask) {
    GameObject* o = world.createObject("thing");
    o->setLayer(5);
    o->addComponent<SpriteRenderer>()->setSprite("white16");
    // The sprite is on layer 5, so this mask leaves it out; the next one admits it without
    // anything else changing, which shows that the mask is read anew for each frame.
    cam->cullingMask = LayerMask::of(3);
    EXPECT_EQ(px(frame(), 4, 4), rgba8(0, 0, 0));
    cam->cullingMask = LayerMask::of(5);
    EXPECT_EQ(px(frame(), 4, 4), rgba8(255, 255, 255));
}

TEST_F(SceneRender, ShakeMovesTheViewAndEndsWhereItStarted) {
    Vec2 before = cam->view().position;
    cam->shake(0.5f, 0.2f);
    world.step();
    EXPECT_NE(cam->view().position, before);
    for (int i = 0; i < 20; ++i) world.step();
    // Exact equality on purpose: the shake has to be an offset that vanishes, since any remainder
    // would move the camera a little further with each shake.
    EXPECT_EQ(cam->view().position, before);
}

TEST_F(SceneRender, TilemapFollowsTheGridAsTilesChange) {
    TileAsset earth{"earth", "white16"};
    TileGrid grid;
    for (int x = 0; x < 4; ++x) grid.setTile({x, 0}, &earth);
    GameObject* o = world.createObject("tiles");
    auto* tr = o->addComponent<TilemapRenderer>();
    tr->color = {0, 1, 0, 1};
    tr->setGrid(&grid);
    Image img = frame();
    // Cells are 16 px wide, so the centre of cell n is at 16n + 8: 8 is cell 0, 56 is cell 3 and
    // 72 is the still empty cell 4. The white tile takes on the renderer's green.
    EXPECT_EQ(px(img, 8, 8), rgba8(0, 255, 0));
    EXPECT_EQ(px(img, 56, 8), rgba8(0, 255, 0));
    EXPECT_EQ(px(img, 72, 8), rgba8(0, 0, 0));
    // Taken after the first frame, so that the later count covers just the two edits below.
    uint64_t built = tr->chunks().rebuilds();

    grid.setTile({1, 0}, nullptr);
    grid.setTile({4, 0}, &earth);
    img = frame();
    EXPECT_EQ(px(img, 24, 8), rgba8(0, 0, 0));
    EXPECT_EQ(px(img, 72, 8), rgba8(0, 255, 0));
    EXPECT_EQ(tr->chunks().rebuilds(), built + 1);  // both cells are in one chunk
}

TEST_F(SceneRender, LineMaterialInstanceIsPrivateAndSharedMaterialIsShared) {
    auto shared = std::make_shared<Material>();
    shared->setColor("_MainColor", {0, 0, 1, 1});
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    auto* la = a->addComponent<LineRenderer>();
    auto* lb = b->addComponent<LineRenderer>();
    la->setSharedMaterial(shared);
    lb->setSharedMaterial(shared);
    la->setPositions({{1, 2, 0}, {6, 2, 0}});
    lb->setPositions({{1, 5, 0}, {6, 5, 0}});
    // The first call to material() splits a off from the shared material, so it comes after
    // setSharedMaterial; b still points at the shared one.
    la->material().setColor("_MainColor", {1, 0, 0, 1});  // a's own copy
    Image img = frame();
    // x 40 is 2.5 units, inside both strips; rows 32 and 80 are their heights of 2 and 5 units.
    EXPECT_EQ(px(img, 40, 32), rgba8(255, 0, 0));
    EXPECT_EQ(px(img, 40, 80), rgba8(0, 0, 255));
    shared->setColor("_MainColor", {0, 1, 0, 1});  // reaches b only
    img = frame();
    EXPECT_EQ(px(img, 40, 32), rgba8(255, 0, 0));
    EXPECT_EQ(px(img, 40, 80), rgba8(0, 255, 0));
    // Two points by default; zero hides the strip.
    GameObject* c = world.createObject("c");
    EXPECT_EQ(c->addComponent<LineRenderer>()->positionCount(), 2);
    lb->setPositionCount(0);
    img = frame();
    EXPECT_EQ(px(img, 40, 80), rgba8(0, 0, 0));
}

TEST_F(SceneRender, CopiesKeepTheirOwnMaterialInstanceAndDoNotShareATileGrid) {
    GameObject* a = world.createObject("strip");
    auto* la = a->addComponent<LineRenderer>();
    la->material().setColor("_MainColor", {1, 0, 0, 1});
    GameObject* b = world.instantiate(*a);
    auto* lb = b->getComponent<LineRenderer>();
    // The copy was made after the original already had its own instance. If the two aliased one
    // material, this write would turn the original green as well.
    lb->material().setColor("_MainColor", {0, 1, 0, 1});
    EXPECT_EQ(la->material().color("_MainColor"), Color(1, 0, 0, 1));

    TileAsset earth{"earth", "white16"};
    TileGrid grid;
    GameObject* t = world.createObject("tiles");
    t->addComponent<TilemapRenderer>()->setGrid(&grid);
    GameObject* copy = world.instantiate(*t);
    // A copied tilemap starts with no grid, so edits to the original's grid cannot reach it.
    EXPECT_EQ(copy->getComponent<TilemapRenderer>()->grid(), nullptr);
    grid.setTile({0, 0}, &earth);
    EXPECT_EQ(copy->getComponent<TilemapRenderer>()->chunks().chunkCount(), 0u);
    // No step runs after setTile, so the original's chunk count follows the edit at once, before
    // any frame is drawn.
    EXPECT_EQ(t->getComponent<TilemapRenderer>()->chunks().chunkCount(), 1u);
}

TEST_F(SceneRender, ParticleSystemPlaysOnEnableAndStops) {
    GameObject* o = world.createObject("fx");
    // Kept inactive while it is set up, so that activation starts the system with the burst values
    // already in place.
    o->setActive(false);
    auto* ps = o->addComponent<ParticleSystem>();
    ps->sprite = "white16";
    // No steady emission, one burst of 5 and zero speed keep the particles on the object's
    // position, where a single pixel can be tested.
    ps->ratePerSecond = 0;
    ps->burstCount = 5;
    ps->speedMin = ps->speedMax = 0;
    ps->startColor = ps->endColor = {1, 1, 0, 1};
    ps->sizeMin = ps->sizeMax = 1;
    o->transform().setPosition({4, 4, 0});
    o->setActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Image img = frame();
    EXPECT_EQ(px(img, 64, 64), rgba8(255, 255, 0));
    // With true the live particles go as well: the very next frame is black where they were.
    ps->stop(true);
    EXPECT_FALSE(ps->isPlaying());
    img = frame();
    EXPECT_EQ(px(img, 64, 64), rgba8(0, 0, 0));
}

TEST_F(SceneRender, EffectSettingsAreOptionalAndReadWhenPresent) {
    GameObject* o = world.createObject("thing");
    auto* sr = o->addComponent<SpriteRenderer>();
    sr->setSprite("white16");
    Image plain = frame();  // no settings anywhere: a plain frame
    // The settings are found on the camera's own object, with no registration call by the test.
    auto* glitch = camObj->addComponent<DigitalGlitch>();
    glitch->intensity = 1;
    Image glitched = frame();
    size_t changed = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) changed += plain.pixel(x, y) != glitched.pixel(x, y);
    // Demands that more than 5 percent of the window changed, 25920 of its 518400 pixels, so a few
    // stray differences do not pass.
    EXPECT_GT(changed, size_t(plain.width) * plain.height / 20);
}

TEST_F(SceneRender, OverlayHookDrawsInVirtualPixelsAboveTheEffects) {
    auto* glitch = camObj->addComponent<DigitalGlitch>();
    glitch->intensity = 1;
    // The hook places a 16 px sprite in the bottom-right corner, x 464..479 and y 0..15 on the 480
    // wide picture. The id returned here is what removeHook needs.
    int id = service->addOverlayHook([](DrawList& list, const ScreenLayout& l) {
        list.addPixelSprite(SpriteAtlas::shared().get("white16"), {float(l.virtualWidth - 16), 0},
                            {0, 0, 1, 1});
    });
    ScreenLayout l = service->layout();
    Image img = frame();
    // An exact blue at both ends of the sprite under full glitch shows that the overlay is drawn
    // after the effect.
    EXPECT_EQ(px(img, l.virtualWidth - 16, 0), rgba8(0, 0, 255));
    EXPECT_EQ(px(img, l.virtualWidth - 1, 15), rgba8(0, 0, 255));
    service->removeHook(id);
    glitch->intensity = 0;
    img = frame();
    EXPECT_EQ(px(img, l.virtualWidth - 8, 8), rgba8(0, 0, 0));
}

TEST_F(SceneRender, NoScreenCameraShowsBlack) {
    GameObject* o = world.createObject("thing");
    o->addComponent<SpriteRenderer>()->setSprite("white16");
    // Puts a white sprite on the screen first, so the black pixel below proves that the screen is
    // cleared and the old picture does not linger.
    frame();
    cam->setEnabled(false);
    Image img = frame();
    EXPECT_EQ(px(img, 4, 4), rgba8(0, 0, 0));
}

TEST_F(SceneRender, ScreenshotRequestWritesTheNextFrame) {
    std::string path = ::testing::TempDir() + "bc_service_shot.png";
    // Removes a leftover from an earlier run, which could otherwise be loaded in place of a new
    // picture.
    std::remove(path.c_str());
    service->requestScreenshot(path);
    // The request only stores the path; the file is written during this step.
    world.step();
    EXPECT_TRUE(service->lastScreenshotOk());
    Image img = Image::loadPng(path);
    // The file has the window's width of 960, not the 480 of the virtual picture.
    EXPECT_EQ(img.width, 960);
    std::remove(path.c_str());
}

// The app owns its renderer and presents after the frame: the picture is still there to save.
TEST(RenderServiceBorrowed, CallerKeepsTheRendererAndReadsTheFrameAfterTheStep) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RendererDef def;
    def.windowWidth = 480;
    def.windowHeight = 270;
    def.vsync = false;
    auto renderer = Renderer::createGl(def);
    ASSERT_NE(renderer, nullptr);
    {
        // The world lives in an inner scope so that it is destroyed before the renderer it
        // borrows, which is checked afterwards.
        World world;
        // Passing a raw pointer lends the renderer, whereas the unique_ptr form used by the
        // fixture gives it away.
        world.service<RenderService>().attach(renderer.get());
        auto* cam = world.createObject("cam")->addComponent<Camera>();
        cam->backgroundColor = {1, 0, 0, 1};
        world.step();
        // Read before present(), because a window's back buffer need not keep its contents after a
        // swap.
        Image img = renderer->readScreen();
        EXPECT_EQ(img.pixel(240, 135), rgba8(255, 0, 0));
        renderer->present();
    }
    EXPECT_FALSE(renderer->isNull());  // still ours after the world is gone
}

TEST(RenderServiceHeadless, SpritesOutsideTheViewAddNothing) {
    World world;
    // A null renderer still counts vertices, and a visible sprite adds one quad of 4.
    world.service<RenderService>().attach(Renderer::createNull({}));
    world.createObject("cam")->addComponent<Camera>();  // at the origin, 30 x 17 units
    GameObject* o = world.createObject("s");
    o->addComponent<SpriteRenderer>()->setSprite("earth_0");  // 1 x 1, pivot in the middle
    struct Case {
        Vec3 position;
        int vertices;
    };
    // Partly visible pictures count as visible.
    const Case cases[] = {
        {{0, 0, 0}, 4}, {{15.4f, 0, 0}, 4}, {{-15.2f, 8.8f, 0}, 4}, {{40, 0, 0}, 0}, {{0, -30, 0}, 0}};
    // The view reaches 15 units sideways and 8.4375 up, and the sprite half a unit around its
    // position. At 15.4 its left edge is at 14.9, just inside; at (-15.2, 8.8) it still overlaps
    // the corner, with its right edge at -14.7 and its bottom at 8.3.
    for (const Case& c : cases) {
        o->transform().setPosition(c.position);
        world.step();
        EXPECT_EQ(world.service<RenderService>().lastStats().vertices, c.vertices)
            << c.position.x << "," << c.position.y;
    }
}

TEST(RenderServiceHeadless, StripsOutsideTheViewAddNothing) {
    World world;
    world.service<RenderService>().attach(Renderer::createNull({}));
    world.createObject("cam")->addComponent<Camera>();  // at the origin, 30 x 17 units
    auto* line = world.createObject("l")->addComponent<LineRenderer>();
    struct Case {
        std::vector<Vec3> points;
        float width;
        int vertices;
    };
    // A strip counts as visible when any part of its width may reach into the view, points outside
    // or not; two vertices per point.
    const Case cases[] = {{{{-2, 0, 0}, {2, 0, 0}}, 0.2f, 4},
                          {{{-40, 0, 0}, {40, 0, 0}}, 0.2f, 4},
                          {{{15.5f, -1, 0}, {15.5f, 1, 0}}, 1.f, 4},
                          {{{15.5f, -1, 0}, {15.5f, 1, 0}}, 0.2f, 0},
                          {{{20, 0, 0}, {25, 0, 0}, {25, 3, 0}}, 0.2f, 0},
                          {{{0, 30, 0}, {1, 30, 0}}, 2.f, 0}};
    // The two strips at x 15.5 differ in width alone: width 1 reaches back to 15.0, the edge of
    // the view, and counts, while width 0.2 stops at 15.4 and does not. The strip from -40 to 40
    // crosses the view with both ends outside, so testing the points alone would lose it.
    for (const Case& c : cases) {
        line->setPositions(c.points);
        line->startWidth = line->endWidth = c.width;
        world.step();
        EXPECT_EQ(world.service<RenderService>().lastStats().vertices, c.vertices)
            << c.points[0].x << "," << c.points[0].y << " width " << c.width;
    }
}

TEST(RenderServiceHeadless, WithDrawingOffOnlyAScreenshotRequestDrawsItsFrame) {
    World world;
    RenderService& render = world.service<RenderService>();
    render.attach(Renderer::createNull({}));
    render.setDrawing(false);
    world.createObject("cam")->addComponent<Camera>();
    GameObject* o = world.createObject("s");
    o->addComponent<SpriteRenderer>()->setSprite("earth_0");
    world.step();
    EXPECT_EQ(render.lastStats().passes, 0);  // no frame reached the renderer
    const std::string shot = ::testing::TempDir() + "bc_undrawn.png";
    render.requestScreenshot(shot);
    // The pending request makes this one step draw although drawing is still off.
    world.step();
    EXPECT_EQ(render.lastStats().passes, 1);
    EXPECT_EQ(render.lastStats().vertices, 4);
    EXPECT_EQ(render.failedScreenshot(), shot);  // drawn, but a null renderer has no picture
    o->transform().setPosition({40, 0, 0});  // out of view: a drawn frame would count nothing
    world.step();
    // The request was used up by the step before, so nothing is drawn and the stats keep that
    // frame's 4 vertices; a fresh frame would have reset them to 0.
    EXPECT_EQ(render.lastStats().vertices, 4);
    EXPECT_EQ(world.faultCount(), 0u);
}

TEST(RenderServiceHeadless, NoRendererMeansNothingDrawnAndNoFailure) {
    World world;
    GameObject* o = world.createObject("cam");
    o->addComponent<Camera>();
    world.createObject("s")->addComponent<SpriteRenderer>()->setSprite("anything");
    // Steps once with no renderer attached by the test, then again after attaching one, so a
    // renderer may arrive while the world is already running. The fault count at the end covers
    // both steps.
    world.step();
    world.service<RenderService>().attach(Renderer::createNull({}));
    world.step();
    EXPECT_TRUE(world.service<RenderService>().renderer()->isNull());
    EXPECT_EQ(world.faultCount(), 0u);
}

}  // namespace bc::test
