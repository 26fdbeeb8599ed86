#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/Image.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteSheet.hpp"

namespace bc {

class Renderer;

// Every sprite of the game packed into one texture, so a frame of sprites and tiles batches into a
// few draw calls. Sprite pointers stay valid for the atlas's life, also across rebuilds.
class SpriteAtlas {
  public:
    SpriteAtlas();
    static SpriteAtlas& shared();

    // Every *.json sheet that the asset index of root lists under sprites/, in name order. Returns
    // the number of sprites added.
    int loadAssets(const std::string& root);
    void addSprites(std::vector<SpriteImage> sprites, const std::string& source);
    // Packs everything added so far and uploads it (again) to the renderer, if given.
    bool build(Renderer* renderer);

    // Null when absent.
    const Sprite* find(const std::string& name) const;
    // A magenta placeholder when absent, with one log line per missing name.
    const Sprite* get(const std::string& name);
    const Sprite* placeholder() const { return m_placeholder; }
    // A small white area for untextured pieces that should still batch with sprites.
    const Sprite* white() const { return m_white; }
    TextureHandle texture() const { return m_texture; }
    // The packed pixels of a build without a renderer; empty once they went to a renderer.
    const Image& image() const { return m_image; }
    size_t size() const { return m_sprites.size(); }
    void clear();

  private:
    struct Entry {
        std::unique_ptr<Sprite> sprite;
        Image image;
    };
    Entry& add(const std::string& name, Image image, Vec2 pivot);

    std::unordered_map<std::string, Entry> m_sprites;
    std::vector<std::string> m_order;
    std::unordered_set<std::string> m_missingLogged;
    const Sprite* m_placeholder = nullptr;
    const Sprite* m_white = nullptr;
    Image m_image;
    TextureHandle m_texture;
};

}  // namespace bc
