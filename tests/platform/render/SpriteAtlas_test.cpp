/*
 * Checks the path from sheet text to pixels on screen: JSON is parsed into named images, the atlas
 * packs those into one image, and lookups return the rectangle where each sprite landed. The tests
 * read pixels back through that rectangle, so parsing, packing and texture coordinates are checked
 * together. Sprites must be added and then built before a lookup is useful. The log ring is shared
 * state, so a test that counts lines clears it first.
 */
#include "platform/render/SpriteAtlas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/render/RenderFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/NullRenderer.hpp"

namespace bc::test {

namespace {

// The arrow is deliberately lopsided: a flipped or transposed image would move the empty corner or
// the single green pixel and fail the pixel checks.
constexpr const char* kSheet = R"({
  "palette": {".": "transparent", "r": "#ff0000", "g": "#00ff0080"},
  "sprites": {
    "arrow": {"pivot": [0.5, 0.0], "rows": ["r..", "rg.", "rrr"]},
    "dot": {"rows": ["g"]}
  }
})";

// Counts lines holding the text anywhere, so a test can pin a key phrase without fixing the whole
// message.
int countLines(const std::string& needle) {
    auto lines = recentLogLines();
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}

}  // namespace

TEST(SpriteSheet, RowsBecomePixelsTopRowFirst) {
    auto sprites = SpriteSheet::parse(kSheet, "test.json");
    ASSERT_EQ(sprites.size(), 2u);
    // Picks the arrow by name because the order in which parse returns sprites is not part of what
    // is tested.
    const SpriteImage& arrow = sprites[0].name == "arrow" ? sprites[0] : sprites[1];
    EXPECT_EQ(arrow.image.width, 3);
    EXPECT_EQ(arrow.image.height, 3);
    EXPECT_EQ(arrow.image.pixel(0, 0), rgba8(255, 0, 0));
    EXPECT_EQ(arrow.image.pixel(1, 0), 0u);  // transparent
    // The palette's eighth-digit form carries alpha: hex 80 is 128.
    EXPECT_EQ(arrow.image.pixel(1, 1), rgba8(0, 255, 0, 128));
    EXPECT_EQ(arrow.image.pixel(2, 2), rgba8(255, 0, 0));
    EXPECT_FLOAT_EQ(arrow.pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(arrow.pivot.y, 0.f);
}

TEST(SpriteSheet, BadDataIsLoggedAndSkippedNotFatal) {
    // The cases below complain on purpose. Their lines are still counted through the ring, so only
    // the console output is silenced until the end of the test.
    setLogToStderr(false);
    struct Case {
        const char* name;
        const char* json;
        size_t sprites;
        const char* logged;
    };
    // Zero sprites means the fault spoils the image's shape or the sheet itself; one means the
    // sprite survives because only a colour or pivot is bad.
    const Case cases[] = {
        {"not json", "{\"palette\": ", 0, "not a JSON object"},
        {"no sprites", R"({"palette": {}})", 0, "no \"sprites\""},
        {"ragged rows", R"({"palette": {"a": "#ffffff"}, "sprites": {"s": {"rows": ["aa", "a"]}}})", 0,
         "one length"},
        {"rows not strings", R"({"sprites": {"s": {"rows": [1, 2]}}})", 0, "one length"},
        {"bad colour", R"({"palette": {"a": "red"}, "sprites": {"s": {"rows": ["a"]}}})", 1, "palette entry"},
        {"unknown character", R"({"palette": {}, "sprites": {"s": {"rows": ["x"]}}})", 1,
         "not in the palette"},
        {"bad pivot", R"({"palette": {"a": "#000000"}, "sprites": {"s": {"pivot": "c", "rows": ["a"]}}})", 1,
         "pivot"},
    };
    for (const Case& c : cases) {
        // Without this, lines from the previous case would be counted too, as with the two that
        // both expect "one length".
        clearLogRing();
        auto sprites = SpriteSheet::parse(c.json, "bad.json");
        EXPECT_EQ(sprites.size(), c.sprites) << c.name;
        // Exactly one line: silence would hide the fault, and repeats would flood the log.
        EXPECT_EQ(countLines(c.logged), 1) << c.name;
    }
    // An unknown character shows as magenta rather than vanishing.
    auto s = SpriteSheet::parse(R"({"palette": {}, "sprites": {"s": {"rows": ["x"]}}})", "bad.json");
    // Stops here if the sprite was dropped, since the next line indexes the vector.
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].image.pixel(0, 0), rgba8(255, 0, 255));
    setLogToStderr(true);
}

TEST(SpriteAtlas, PacksTheSheetsTheIndexListsAndKeepsEachSpritesPixels) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("bc_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sprites");
    // Each unnamed stream closes at the end of its statement, so the files are complete before
    // loadAssets reads them.
    std::ofstream(dir / "sprites/a.json") << kSheet;
    std::ofstream(dir / "sprites/b.json")
        << R"({"palette": {"w": "#ffffff"}, "sprites": {"block": {"rows": ["ww", "ww"]}}})";
    // Not listed, so never read: the index is the package's listing, not the folder.
    std::ofstream(dir / "sprites/c.json")
        << R"({"palette": {"w": "#ffffff"}, "sprites": {"unlisted": {"rows": ["w"]}}})";
    std::ofstream(dir / "sprites/notes.txt") << "not a sheet";
    std::ofstream(dir / "index.txt") << "sprites/a.json\nsprites/b.json\nsprites/notes.txt\n";
    SpriteAtlas atlas;
    // Arrow and dot from a.json plus block from b.json make 3; notes.txt is listed but adds
    // nothing.
    EXPECT_EQ(atlas.loadAssets(dir.string()), 3);
    EXPECT_EQ(atlas.find("unlisted"), nullptr);
    ASSERT_TRUE(atlas.build(nullptr));
    std::filesystem::remove_all(dir);

    const Sprite* arrow = atlas.find("arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->width, 3);
    const Image& img = atlas.image();
    // Texture coordinates are fractions of the atlas size. Multiplying back can give 6.9999 for
    // pixel 7, so adding a half before truncating rounds to the nearest pixel.
    int x0 = int(arrow->u0 * img.width + 0.5f), y0 = int(arrow->v0 * img.height + 0.5f);
    EXPECT_EQ(img.pixel(x0, y0), rgba8(255, 0, 0));
    EXPECT_EQ(img.pixel(x0 + 1, y0 + 1), rgba8(0, 255, 0, 128));
    EXPECT_EQ(img.pixel(x0 + 1, y0), 0u);
    // The right edge is exclusive: left edge plus 3 is the first column past the arrow.
    EXPECT_EQ(int(arrow->u1 * img.width + 0.5f) - x0, 3);
    // Two sprites never overlap.
    const Sprite* block = atlas.find("block");
    ASSERT_NE(block, nullptr);
    // Two rectangles are apart when one ends at or before the other's start on either axis, so
    // sharing an edge is allowed.
    bool apart =
        block->u0 >= arrow->u1 || arrow->u0 >= block->u1 || block->v0 >= arrow->v1 || arrow->v0 >= block->v1;
    EXPECT_TRUE(apart);
}

TEST(SpriteAtlas, MissingNameGivesMagentaPlaceholderAndOneLogLine) {
    setLogToStderr(false);
    clearLogRing();
    SpriteAtlas atlas;
    atlas.addSprites(SpriteSheet::parse(kSheet, "t.json"), "t.json");
    atlas.build(nullptr);
    const Sprite* a = atlas.get("no_such_sprite");
    const Sprite* b = atlas.get("no_such_sprite");
    EXPECT_TRUE(a->placeholder);
    // The same pointer both times: repeated misses share one placeholder, and the second adds no
    // log line.
    EXPECT_EQ(a, b);
    EXPECT_EQ(countLines("no_such_sprite"), 1);
    EXPECT_FALSE(atlas.get("arrow")->placeholder);
    const Image& img = atlas.image();
    // Looks two pixels inside the corner, so truncation losing one pixel still does not step
    // outside the placeholder.
    EXPECT_EQ(img.pixel(int(a->u0 * img.width) + 2, int(a->v0 * img.height) + 2), rgba8(255, 0, 255));
    setLogToStderr(true);
}

TEST(SpriteAtlas, UploadedPixelsAreNotKeptAndARebuildPacksThemAgain) {
    NullRenderer renderer{RendererDef{}};
    SpriteAtlas atlas;
    atlas.addSprites(SpriteSheet::parse(kSheet, "t.json"), "t.json");
    ASSERT_TRUE(atlas.build(&renderer));
    // Building with a renderer hands the pixels to the texture and leaves the image empty, whereas
    // building with nullptr keeps them readable, as the second build below relies on.
    EXPECT_TRUE(atlas.image().empty());
    const TextureHandle first = atlas.texture();
    int w = 0, h = 0;
    // With the image gone, the size has to be asked of the renderer.
    ASSERT_TRUE(renderer.textureSize(first, w, h));
    EXPECT_GE(w, 16);
    // Sprites added later still have their own pixels to pack from.
    atlas.addSprites(SpriteSheet::parse(
                         R"({"palette": {"b": "#0000ff"}, "sprites": {"blue": {"rows": ["b"]}}})", "u.json"),
                     "u.json");
    ASSERT_TRUE(atlas.build(nullptr));
    const Image& img = atlas.image();
    const Sprite* arrow = atlas.find("arrow");
    const Sprite* blue = atlas.find("blue");
    ASSERT_NE(blue, nullptr);
    // The arrow was packed by the first build, whose image was already empty, so its pixels must
    // have survived elsewhere to appear here.
    EXPECT_EQ(img.pixel(int(arrow->u0 * img.width + 0.5f), int(arrow->v0 * img.height + 0.5f)),
              rgba8(255, 0, 0));
    EXPECT_EQ(img.pixel(int(blue->u0 * img.width + 0.5f), int(blue->v0 * img.height + 0.5f)),
              rgba8(0, 0, 255));
}

TEST_F(GlFixture, AtlasSpriteShowsItsOwnPixelsOnScreen) {
    SpriteAtlas atlas;
    atlas.addSprites(SpriteSheet::parse(kSheet, "t.json"), "t.json");
    ASSERT_TRUE(atlas.build(renderer.get()));
    DrawList list;
    SpriteDraw d;
    d.sprite = atlas.get("arrow");
    // A unit is 16 pixels. The pivot lies 1.5 pixels into the 3-pixel arrow, so the extra 1.5 / 16
    // puts its left edge exactly on pixel 16 and texels line up with screen pixels.
    d.position = {1.5f / 16 + 1, 1, 0};  // pivot bottom-centre: pixels 16..18 across, 16..18 up
    list.addSprite(d);
    Image img = renderOne(list, {}, {0, 0, 0, 1});
    // Screen y counts upwards while sheet rows count downwards, so row 0 is at y 18 and row 2 at y
    // 16.
    EXPECT_EQ(virtualPixel(img, 16, 18), rgba8(255, 0, 0));  // top-left of the arrow
    EXPECT_EQ(virtualPixel(img, 17, 18), rgba8(0, 0, 0));    // transparent
    EXPECT_EQ(virtualPixel(img, 17, 17), rgba8(0, 128, 0));  // half-transparent green over black
    EXPECT_EQ(virtualPixel(img, 18, 16), rgba8(255, 0, 0));
    // One pixel past the right edge must stay background, which would catch bleeding or a sprite
    // drawn too wide.
    EXPECT_EQ(virtualPixel(img, 19, 16), rgba8(0, 0, 0));
}

}  // namespace bc::test
