/*
 * Stores shader properties in maps by name and answers lookups with a neutral default when a
 * property is unset. Named materials live in one process-wide library, so callers asking for the
 * same name share one object and see each other's changes.
 */
#include "platform/render/Material.hpp"

namespace bc {

std::shared_ptr<Material> Material::named(const std::string& name) {
    static std::unordered_map<std::string, std::shared_ptr<Material>> library;
    // Indexing inserts a null entry for a new name, which the check below then fills.
    auto& m = library[name];
    if (!m) {
        m = std::make_shared<Material>();
        m->name = name;
    }
    return m;
}

void Material::setTexture(const std::string& prop, const Sprite* sprite) {
    // The sprite is copied, so the caller's need not outlive the call. Null removes the property,
    // and texture() then returns null.
    if (sprite)
        m_textures[prop] = *sprite;
    else
        m_textures.erase(prop);
}

// The pointer refers to the stored copy: it dies with the material or when the property is
// cleared.
const Sprite* Material::texture(const std::string& prop) const {
    auto it = m_textures.find(prop);
    return it == m_textures.end() ? nullptr : &it->second;
}

Vec2 Material::textureScale(const std::string& prop) const {
    auto it = m_texScale.find(prop);
    return it == m_texScale.end() ? Vec2{1, 1} : it->second;
}

Vec2 Material::textureOffset(const std::string& prop) const {
    auto it = m_texOffset.find(prop);
    return it == m_texOffset.end() ? Vec2{0, 0} : it->second;
}

Color Material::color(const std::string& prop, Color def) const {
    auto it = m_colors.find(prop);
    return it == m_colors.end() ? def : it->second;
}

float Material::getFloat(const std::string& prop, float def) const {
    auto it = m_floats.find(prop);
    return it == m_floats.end() ? def : it->second;
}

Color Material::tint() const {
    if (hasColor("_MainColor")) return color("_MainColor");
    // The outline ring is drawn in its outline colour; its HDR boost saturates at white here.
    if (hasColor("_OutlineColor")) return color("_OutlineColor");
    return color("_Color");
}

}  // namespace bc
