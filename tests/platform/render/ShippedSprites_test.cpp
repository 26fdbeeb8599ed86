#include <gtest/gtest.h>

#include "platform/core/Log.hpp"
#include "platform/render/SpriteAtlas.hpp"
#include "platform/ui/PixelFont.hpp"

namespace bc::test {

// The art we ship: every sheet parses without a complaint and the names the game draws exist.
TEST(ShippedSprites, EverySheetLoadsCleanlyIntoOneAtlas) {
    clearLogRing();
    SpriteAtlas atlas;
    EXPECT_GT(atlas.loadAssets(BLASTCAVE_ASSET_DIR), 100);
    ASSERT_TRUE(atlas.build(nullptr));
    for (const std::string& line : recentLogLines()) ADD_FAILURE() << line;
    EXPECT_LE(atlas.image().width, 1024);

    std::vector<std::string> names = {
        "box",           "border",       "room_frame",       "shadow",          "platform_oneway",
        "money_green_0", "money_red_0",  "slope_30_earth_r", "slope_50_rock_l", "bomb_0",
        "coin_green_0",  "coin_red_3",   "sparkle_0",        "dust_0",          "blood_0",
        "button_left",   "button_right", "button_jump",      "button_fire",     "bg_earth_0",
        "bg_rock_2",     "switch_off",   "switch_on",        "crumble_2",       "attack_stone_1"};
    for (int i = 0; i < 4; ++i)
        names.push_back("earth_" + std::to_string(i)), names.push_back("rock_" + std::to_string(i));
    for (int i = 0; i < 8; ++i) names.push_back("explosion_" + std::to_string(i));
    for (char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz$%|+:-.,!?()\"'_/="))
        names.push_back("font_" + std::to_string(int(c)));
    for (const std::string& n : names) EXPECT_NE(atlas.find(n), nullptr) << n;

    // Tiles fill their cell; glyphs are 5 x 7.
    EXPECT_EQ(atlas.find("earth_0")->width, 16);
    EXPECT_EQ(atlas.find("earth_0")->height, 16);
    EXPECT_EQ(atlas.find("font_65")->width, 5);
    EXPECT_EQ(atlas.find("font_65")->height, 7);
}

// The debug lines' brackets and quotes have glyphs; a character without one shows as '?' and is
// reported once, by its code point in hex.
TEST(ShippedSprites, TheFontCoversTheDebugLinesAndNamesAMissingGlyphInHex) {
    SpriteAtlas::shared().loadAssets(BLASTCAVE_ASSET_DIR);
    clearLogRing();
    for (char32_t c : std::u32string(U"()\"'_/=")) EXPECT_NE(PixelFont::glyph(c), SpriteAtlas::shared().find("font_63"));
    EXPECT_TRUE(recentLogLines().empty());
    for (char32_t c : {char32_t(0xE9), char32_t(0x1F4A3), char32_t(0xE9)}) EXPECT_EQ(PixelFont::glyph(c), SpriteAtlas::shared().find("font_63"));
    EXPECT_EQ(recentLogLines(), (std::vector<std::string>{"pixel font: no glyph for U+00E9, showing '?'",
                                                          "pixel font: no glyph for U+1F4A3, showing '?'"}));
}

}  // namespace bc::test
