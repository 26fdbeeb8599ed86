/*
 * Gathers images under names, packs them into one square image and tells each Sprite which
 * rectangle of it to show. Images arrive through add(), directly or from parsed sheets, and wait
 * in the map until build() places them; lookups then hand out pointers to the same Sprite objects.
 * A sprite added or replaced after a build has no right coordinates until the next one. The map
 * keeps the source pixels, so a later build can pack everything again.
 */
#include "platform/render/SpriteAtlas.hpp"

#include <algorithm>

#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Renderer.hpp"

// A private copy of the packer; it defines a helper we never call.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#pragma GCC diagnostic pop

namespace bc {

namespace {
constexpr const char* kPlaceholderName = "__missing";
constexpr const char* kWhiteName = "__white";
constexpr int kPad = 1;
constexpr int kMaxAtlas = 4096;
}  // namespace

SpriteAtlas::SpriteAtlas() {
    clear();
}

SpriteAtlas& SpriteAtlas::shared() {
    static SpriteAtlas atlas;
    return atlas;
}

// Frees every Sprite, so pointers taken earlier must be looked up again. The two built-in sprites
// are put back at once, which keeps get() and white() from returning null.
void SpriteAtlas::clear() {
    m_sprites.clear();
    m_order.clear();
    m_missingLogged.clear();
    Image magenta(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) magenta.setPixel(x, y, rgba8(255, 0, 255));
    Entry& p = add(kPlaceholderName, magenta, {0.5f, 0.5f});
    p.sprite->placeholder = true;
    m_placeholder = p.sprite.get();
    Image white(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white.setPixel(x, y, rgba8(255, 255, 255));
    m_white = add(kWhiteName, white, {0.5f, 0.5f}).sprite.get();
}

// A known name keeps its Sprite object and only gets new contents, so pointers held elsewhere
// follow the replacement. Its name is not listed a second time, which would pack it twice.
SpriteAtlas::Entry& SpriteAtlas::add(const std::string& name, Image image, Vec2 pivot) {
    auto it = m_sprites.find(name);
    if (it == m_sprites.end()) {
        it = m_sprites.emplace(name, Entry{std::make_unique<Sprite>(), {}}).first;
        it->second.sprite->name = name;
        m_order.push_back(name);
    }
    Entry& e = it->second;
    e.sprite->width = image.width;
    e.sprite->height = image.height;
    e.sprite->pivot = pivot;
    e.image = std::move(image);
    return e;
}

void SpriteAtlas::addSprites(std::vector<SpriteImage> sprites, const std::string& source) {
    for (SpriteImage& s : sprites) {
        if (m_sprites.count(s.name))
            logWarn("sprites: " + source + " redefines \"" + s.name + "\"; the later one wins");
        add(s.name, std::move(s.image), s.pivot);
    }
}

int SpriteAtlas::loadAssets(const std::string& root) {
    const std::vector<std::string> files = listAssetsFrom(root, "sprites", ".json");
    if (files.empty()) {
        logError("sprites: the asset index of " + (root.empty() ? std::string("the package") : root) +
                 " lists no sprite sheets");
        return 0;
    }
    size_t before = m_sprites.size();
    for (const std::string& f : files) {
        // "sprites/cave.json" gives "cave.json"; without a slash rfind returns npos, and npos + 1
        // wraps to 0, which keeps the whole string.
        const std::string name = f.substr(f.rfind('/') + 1);
        if (auto text = readAssetFrom(root, f))
            addSprites(SpriteSheet::parse(*text, f), name);
        else
            logError("sprites: cannot read " + f);
    }
    // Counts new names only: 10 sprites of which 2 replace existing ones give 8.
    return int(m_sprites.size() - before);
}

bool SpriteAtlas::build(Renderer* renderer) {
    std::vector<stbrp_rect> rects(m_order.size());
    for (size_t i = 0; i < m_order.size(); ++i) {
        const Image& img = m_sprites[m_order[i]].image;
        rects[i] = {};
        rects[i].id = int(i);
        rects[i].w = img.width + 2 * kPad;
        rects[i].h = img.height + 2 * kPad;
    }
    int side = 128;
    bool packed = false;
    std::vector<stbrp_node> nodes;
    while (!packed && side <= kMaxAtlas) {
        // Each try packs everything afresh into a square of twice the side, from 128 up to 4096.
        // One node per pixel of width lets the packer place rectangles without rounding their
        // widths.
        nodes.assign(size_t(side), {});
        stbrp_context ctx;
        stbrp_init_target(&ctx, side, side, nodes.data(), side);
        packed = stbrp_pack_rects(&ctx, rects.data(), int(rects.size())) == 1;
        if (!packed) side *= 2;
    }
    if (!packed) {
        logError("sprites: the sprites do not fit one " + std::to_string(kMaxAtlas) + " px atlas");
        // No coordinates or texture have been touched yet, so those of an earlier build remain.
        return false;
    }
    m_image = Image(side, side);
    for (const stbrp_rect& r : rects) {
        Entry& e = m_sprites[m_order[size_t(r.id)]];
        const Image& img = e.image;
        // Copy with the edge pixels repeated into the padding, so neighbours never bleed in.
        for (int y = -kPad; y < img.height + kPad; ++y)
            for (int x = -kPad; x < img.width + kPad; ++x)
                m_image.setPixel(
                    r.x + kPad + x, r.y + kPad + y,
                    img.pixel(std::clamp(x, 0, img.width - 1), std::clamp(y, 0, img.height - 1)));
        Sprite& s = *e.sprite;
        // The padding is left out: a 16 px wide image packed at x = 0 of a 128 px atlas spans u
        // from 1/128 to 17/128.
        s.u0 = float(r.x + kPad) / side;
        s.v0 = float(r.y + kPad) / side;
        s.u1 = float(r.x + kPad + img.width) / side;
        s.v1 = float(r.y + kPad + img.height) / side;
    }
    // Sample the middle of the white block only.
    Sprite& w = *m_sprites[kWhiteName].sprite;
    float cu = (w.u0 + w.u1) * 0.5f, cv = (w.v0 + w.v1) * 0.5f;
    w.u0 = w.u1 = cu;
    w.v0 = w.v1 = cv;

    // A fresh texture each build: the atlas may outlive the renderer it last went to (tests make
    // several), so an old handle cannot be trusted. Builds happen at start, not per frame.
    if (renderer) {
        m_texture = renderer->createTexture(m_image, false);
        // The texture has the pixels now; 4 MB of a copy would only sit there (a rebuild packs anew).
        m_image = Image();
    }
    for (auto& [name, e] : m_sprites) e.sprite->texture = m_texture;
    return true;
}

const Sprite* SpriteAtlas::find(const std::string& name) const {
    auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second.sprite.get();
}

const Sprite* SpriteAtlas::get(const std::string& name) {
    if (const Sprite* s = find(name)) return s;
    // insert reports true only the first time, so a name asked for in every frame is logged once
    // until clear().
    if (m_missingLogged.insert(name).second)
        logWarn("sprites: no sprite named \"" + name + "\"; showing magenta");
    return m_placeholder;
}

}  // namespace bc
