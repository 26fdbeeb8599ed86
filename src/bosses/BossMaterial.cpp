/*
 * Finds a material by name and fills a missing texture in place; an empty name gives null.
 */
#include "bosses/BossMaterial.hpp"

#include "platform/render/SpriteAtlas.hpp"

std::shared_ptr<bc::Material> bossMaterial(const std::string& name) {
    if (name.empty()) return nullptr;
    auto m = bc::Material::named(name);
    if (!m->texture("_MainTex"))
        if (const bc::Sprite* s = bc::SpriteAtlas::shared().find(name)) m->setTexture("_MainTex", s);
    return m;
}
