/*
 * Draws line strips, tile chunks, meshes and a render texture through the renderer and reads
 * single pixels back to check where they landed and in what colour. Typically a test fills a
 * DrawList, renders it to an Image and probes it in virtual pixels, with y upwards. The origin
 * camera puts 16 virtual pixels to a world unit, so expected positions are world coordinates times
 * 16. Where culling or dropped input matters, the counts in the list are checked as well.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderFixture.hpp"
#include "platform/render/LineStrip.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/render/TileChunkCache.hpp"

namespace bc::test {

namespace {
constexpr uint32_t kBlack = rgba8(0, 0, 0);
constexpr uint32_t kWhite = rgba8(255, 255, 255);

uint8_t red(uint32_t px) {
    return uint8_t(px & 255);
}
uint8_t blue(uint32_t px) {
    return uint8_t(px >> 16 & 255);
}
}  // namespace

class Drawing : public GlFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because build needs its renderer, and the sheet has to be
        // added before build.
        GlFixture::SetUp();
        atlas.addSprites(SpriteSheet::parse(R"({"palette": {"r": "#ff0000", "b": "#0000ff", "w": "#ffffff"},
            "sprites": {"stripe": {"rows": ["rb", "rb"]}, "updown": {"rows": ["rr", "bb"]}, "tile": {"rows": ["wwww", "wwww", "wwww", "wwww"]}}})",
                                            "t.json"),
                         "t.json");
        ASSERT_TRUE(atlas.build(renderer.get()));
    }
    SpriteAtlas atlas;
};

TEST_F(Drawing, LineStripCoversItsWidthAndFadesFromStartToEndColour) {
    DrawList list;
    LineStripDef line;
    line.points = {{2, 4, 0}, {12, 4, 0}};   // 32..192 px across at 64 px up
    line.startWidth = line.endWidth = 0.5f;  // 8 px thick
    line.startColor = {1, 0, 0, 1};
    line.endColor = {0, 0, 1, 1};
    appendLineStrip(list, line, atlas.white());
    Image img = renderOne(list);

    // The strip is 160 px long, so the centre of pixel 33 lies about 1% along it and that of pixel
    // 190 about 99%: nearly the pure end colours, hence the margin of 15.
    uint32_t start = virtualPixel(img, 33, 64), end = virtualPixel(img, 190, 64);
    EXPECT_GT(red(start), 240);
    EXPECT_LT(blue(start), 15);
    EXPECT_GT(blue(end), 240);
    EXPECT_LT(red(end), 15);
    uint32_t mid = virtualPixel(img, 112, 64);
    EXPECT_NEAR(red(mid), 128, 8);
    EXPECT_NEAR(blue(mid), 128, 8);
    // 8 px centred on row 64 are rows 60 to 67, so these two probes hit the outermost rows of the
    // strip.
    EXPECT_NE(virtualPixel(img, 100, 60), kBlack);  // inside the 8 px
    EXPECT_NE(virtualPixel(img, 100, 67), kBlack);
    EXPECT_EQ(virtualPixel(img, 100, 57), kBlack);  // outside
    EXPECT_EQ(virtualPixel(img, 100, 70), kBlack);
    EXPECT_EQ(virtualPixel(img, 28, 64), kBlack);
}

TEST_F(Drawing, LineStripBendsAndZeroOrOnePointsDrawNothing) {
    DrawList list;
    LineStripDef line;
    line.points = {{2, 2, 0}, {6, 2, 0}, {6, 8, 0}};
    line.startWidth = line.endWidth = 0.25f;
    appendLineStrip(list, line, atlas.white());
    Image img = renderOne(list);
    EXPECT_EQ(virtualPixel(img, 64, 32), kWhite);   // along the first leg
    EXPECT_EQ(virtualPixel(img, 96, 100), kWhite);  // along the second leg
    EXPECT_EQ(virtualPixel(img, 96, 32), kWhite);   // the corner is filled
    EXPECT_EQ(virtualPixel(img, 64, 100), kBlack);

    for (size_t n : {0u, 1u}) {
        DrawList few;
        // resize(0) empties the path and resize(1) then gives it one default point; neither makes
        // a segment.
        line.points.resize(n);
        appendLineStrip(few, line, atlas.white());
        EXPECT_TRUE(few.items().empty()) << n << " points";
    }
}

// The "stripe" texture is red on its left half, blue on its right.
TEST_F(Drawing, TiledTextureRepeatsPerUnitAndStretchedSpansTheStrip) {
    Material mat;
    mat.setTexture("_MainTex", atlas.get("stripe"));
    struct Case {
        const char* name;
        LineTextureMode mode;
        Vec2 scale;
        int redPx, bluePx;  // virtual x along the strip from 0 to 8 units (0..128 px)
    };
    // Stretched, one copy spans all 128 px: red up to 63, blue from 64. Tiled, a copy is 16 px
    // wide, 8 px of each colour, so 84 and 92 are 4 and 12 px into the sixth copy. At scale 0.5 a
    // copy takes 32 px: the third starts at 64 and turns blue at 80, so 72 is red and 88 is blue.
    const Case cases[] = {
        {"stretched: red half then blue half", LineTextureMode::Stretch, {1, 1}, 40, 90},
        {"tiled: repeats every unit", LineTextureMode::Tile, {1, 1}, 16 * 5 + 4, 16 * 5 + 12},
        {"tiled at scale 0.5: every two units", LineTextureMode::Tile, {0.5f, 1}, 16 * 4 + 8, 16 * 5 + 8},
    };
    for (const Case& c : cases) {
        mat.setTextureScale("_MainTex", c.scale);
        DrawList list;
        LineStripDef line;
        line.points = {{0, 3, 0}, {8, 3, 0}};
        line.material = &mat;
        line.textureMode = c.mode;
        appendLineStrip(list, line, atlas.white());
        Image img = renderOne(list);
        EXPECT_EQ(virtualPixel(img, c.redPx, 48), rgba8(255, 0, 0)) << c.name;
        EXPECT_EQ(virtualPixel(img, c.bluePx, 48), rgba8(0, 0, 255)) << c.name;
    }
}

// A negative y scale flips the texture across the strip (the chain links use it).
TEST_F(Drawing, NegativeTextureScaleFlipsTheStrip) {
    Material mat;
    mat.setTexture("_MainTex", atlas.get("updown"));  // red on top, blue below
    for (float sy : {1.f, -1.f}) {
        mat.setTextureScale("_MainTex", {1, sy});
        DrawList list;
        LineStripDef line;
        line.points = {{0, 3, 0}, {8, 3, 0}};  // 16 px wide: rows 40..55
        line.material = &mat;
        appendLineStrip(list, line, atlas.white());
        Image img = renderOne(list);
        // The strip's middle is row 48, so 52 samples the upper half and 43 the lower; a negative
        // scale must swap their colours.
        uint32_t top = virtualPixel(img, 60, 52), bottom = virtualPixel(img, 60, 43);
        EXPECT_EQ(top, sy > 0 ? rgba8(255, 0, 0) : rgba8(0, 0, 255)) << sy;
        EXPECT_EQ(bottom, sy > 0 ? rgba8(0, 0, 255) : rgba8(255, 0, 0)) << sy;
    }
}

TEST_F(Drawing, MainColorOfTheMaterialTintsTheStrip) {
    Material mat;
    mat.setColor("_MainColor", {0, 1, 0, 1});
    DrawList list;
    LineStripDef line;
    line.points = {{1, 1, 0}, {4, 1, 0}};
    line.material = &mat;
    appendLineStrip(list, line, atlas.white());
    Image img = renderOne(list);
    EXPECT_EQ(virtualPixel(img, 40, 16), rgba8(0, 255, 0));
}

TEST_F(Drawing, TileChunksDrawEveryCellAndRebuildOnlyTheChangedChunk) {
    TileChunkCache tiles;
    const Sprite* t = atlas.get("tile");  // 4 px: a quarter of a cell
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) tiles.setTile(x, y, t);
    tiles.setPlacement({0, 0}, {0.25f, 0.25f});  // 4 px cells: 40 x 40 cells = 160 px, 3 x 3 chunks
    DrawList list;
    CameraView cam = originCamera();
    Vec2 mn, mx;
    cam.bounds(mn, mx);
    tiles.draw(list, {0, 0, 0, atlas.texture()}, mn, mx);
    Image img = renderOne(list);
    EXPECT_EQ(virtualPixel(img, 0, 0), kWhite);
    EXPECT_EQ(virtualPixel(img, 159, 159), kWhite);
    EXPECT_EQ(virtualPixel(img, 160, 10), kBlack);
    EXPECT_EQ(virtualPixel(img, 10, 160), kBlack);
    EXPECT_EQ(tiles.chunkCount(), 9u);
    EXPECT_EQ(renderer->stats().drawCalls, 2);  // the tiles and the final scale-up
    // Read after the first draw, so that the initial building of the chunks is already in the
    // baseline.
    uint64_t built = tiles.rebuilds();

    // Clearing one cell: only its chunk is rebuilt, and the cell shows the background.
    tiles.setTile(20, 20, nullptr);
    // Without this the quads of the first draw would stay in the list and still cover the cleared
    // cell.
    list.clear();
    tiles.draw(list, {0, 0, 0, atlas.texture()}, mn, mx);
    img = renderOne(list);
    EXPECT_EQ(tiles.rebuilds(), built + 1);
    // Cell 20 covers pixels 80 to 83 and cell 21 covers 84 to 87, so 81 looks into the hole and 85
    // at its right-hand neighbour.
    EXPECT_EQ(virtualPixel(img, 81, 81), kBlack);
    EXPECT_EQ(virtualPixel(img, 85, 81), kWhite);

    // Nothing changed: nothing rebuilt.
    list.clear();
    tiles.draw(list, {0, 0, 0, atlas.texture()}, mn, mx);
    EXPECT_EQ(tiles.rebuilds(), built + 1);
}

TEST_F(Drawing, ChunksOutsideTheViewAreLeftOut) {
    TileChunkCache tiles;
    tiles.setTile(0, 0, atlas.get("tile"));
    tiles.setTile(500, 0, atlas.get("tile"));
    DrawList list;
    tiles.draw(list, {0, 0, 0, atlas.texture()}, {-5, -5}, {20, 20});
    // The 4 vertices are the quad of the tile at column 0; the one at column 500 would make them
    // 8.
    EXPECT_EQ(list.vertices().size(), 4u);
}

TEST_F(Drawing, MeshIsPlacedByItsTransformAndTexturedByItsUvs) {
    Mesh quad;
    quad.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    // The UVs equal the corner positions, so u runs left to right: once placed, pixels 64 to 79
    // take the red half of the stripe and 80 to 95 the blue half.
    quad.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quad.triangles = {0, 1, 2, 0, 2, 3, 0, 2, 99};  // the last triangle is out of range
    Material mat;
    mat.setTexture("_MainTex", atlas.get("stripe"));
    MeshDraw d;
    d.mesh = &quad;
    d.material = &mat;
    d.position = {4, 2, 0};
    d.scale = {2, 2};  // 32 x 32 px at (64, 32)
    DrawList list;
    appendMesh(list, d, atlas.white());
    Image img = renderOne(list);
    EXPECT_EQ(virtualPixel(img, 66, 34), rgba8(255, 0, 0));
    EXPECT_EQ(virtualPixel(img, 94, 60), rgba8(0, 0, 255));
    EXPECT_EQ(virtualPixel(img, 62, 34), kBlack);
    EXPECT_EQ(virtualPixel(img, 97, 34), kBlack);
    // Nine indices went in; the triangle naming vertex 99 of a 4-vertex mesh is dropped whole,
    // which leaves 6.
    EXPECT_EQ(list.indices().size(), 6u);
}

TEST_F(Drawing, RenderTextureIsACameraTargetAndATexture) {
    TextureHandle rt = renderer->createRenderTexture(64, 32);
    ASSERT_TRUE(rt.valid());
    // Into the texture: a red square in the lower-left quarter (view 4 x 2 units).
    DrawList into;
    SpriteDraw s;
    s.sprite = atlas.get("tile");
    // The sprite is 4 px, a quarter of a unit, so scale 4 makes it 1 x 1 unit; centred on (0.5,
    // 0.5) it covers texels 0 to 15 both ways.
    s.scale = {4, 4};  // 1 unit = 16 texels
    s.position = {0.5f, 0.5f, 0};
    s.color = {1, 0, 0, 1};
    into.addSprite(s);
    CameraPass offscreen;
    offscreen.target = rt;
    // The size is half the view's height, so 1 gives 2 units, and aspect 2 makes it 4 units wide.
    // Centred on (2, 1), the view spans (0, 0) to (4, 2).
    offscreen.view.size = 1;
    offscreen.view.aspect = 2;
    offscreen.view.position = {2, 1};
    offscreen.list = &into;
    offscreen.clearColor = {0, 0, 1, 1};
    // Then the texture shown on screen at 1:1.
    Sprite whole = Sprite::wholeTexture(rt, 64, 32, true);
    whole.pivot = {0, 0};
    DrawList main;
    SpriteDraw show;
    show.sprite = &whole;
    show.position = {1, 1, 0};  // 64 x 32 px at (16, 16)
    main.addSprite(show);
    CameraPass onscreen;
    onscreen.view = originCamera();
    onscreen.list = &main;
    FrameDesc f;
    // The offscreen pass goes first so that the texture holds its picture when the onscreen pass
    // samples it. The passes only point to their lists, so both lists must live until renderFrame
    // returns.
    f.passes = {offscreen, onscreen};
    renderer->renderFrame(f);
    Image img = renderer->readScreen();
    // Screen pixel (20, 20) is texel (4, 4), inside the red square, and (60, 40) is texel (44,
    // 24), outside it. Shown upside down, the texture would be blue at the first probe.
    EXPECT_EQ(virtualPixel(img, 20, 20), rgba8(255, 0, 0));  // lower-left of the texture: red
    EXPECT_EQ(virtualPixel(img, 60, 40), rgba8(0, 0, 255));  // upper-right: its clear colour
    EXPECT_EQ(virtualPixel(img, 14, 20), kBlack);
    int w = 0, h = 0;
    EXPECT_TRUE(renderer->textureSize(rt, w, h));
    EXPECT_EQ(w, 64);
}

}  // namespace bc::test
