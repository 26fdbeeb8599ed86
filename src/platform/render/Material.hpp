#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Color.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Sprite.hpp"

namespace bc {

// Shader properties by name ("_MainTex", "_MainColor", "_OutlineColor", ...). Renderers hold a
// shared material; instance() makes the private copy that "the renderer's material instance" means.
class Material {
  public:
    explicit Material(std::string shader = "Sprites/Default") : m_shader(std::move(shader)) {}
    std::shared_ptr<Material> instance() const { return std::make_shared<Material>(*this); }
    // The shared material of this name, made on first use (scene data names materials).
    static std::shared_ptr<Material> named(const std::string& name);

    const std::string& shader() const { return m_shader; }
    std::string name;
    BlendMode blend = BlendMode::Alpha;

    // A texture is a sprite: an atlas region, or a whole texture (Sprite::wholeTexture).
    void setTexture(const std::string& prop, const Sprite* sprite);
    const Sprite* texture(const std::string& prop = "_MainTex") const;
    void setTextureScale(const std::string& prop, Vec2 scale) { m_texScale[prop] = scale; }
    Vec2 textureScale(const std::string& prop = "_MainTex") const;
    void setTextureOffset(const std::string& prop, Vec2 offset) { m_texOffset[prop] = offset; }
    Vec2 textureOffset(const std::string& prop = "_MainTex") const;

    void setColor(const std::string& prop, Color c) { m_colors[prop] = c; }
    Color color(const std::string& prop, Color def = Color::white()) const;
    bool hasColor(const std::string& prop) const { return m_colors.count(prop) != 0; }
    void setFloat(const std::string& prop, float v) { m_floats[prop] = v; }
    float getFloat(const std::string& prop, float def = 0) const;

    // Tint of everything drawn with this material: "_MainColor", else "_OutlineColor", else
    // "_Color", white when none is set.
    Color tint() const;

  private:
    std::string m_shader;
    std::unordered_map<std::string, Sprite> m_textures;
    std::unordered_map<std::string, Vec2> m_texScale, m_texOffset;
    std::unordered_map<std::string, Color> m_colors;
    std::unordered_map<std::string, float> m_floats;
};

}  // namespace bc
