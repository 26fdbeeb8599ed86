#pragma once
#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/Sprite.hpp"

namespace bc {

// Draws one sprite at its object's transform (rotation about z and scale included).
class SpriteRenderer : public Component {
  public:
    std::string sprite;  // atlas name; see setSprite
    Color color;
    bool flipX = false;
    bool flipY = false;
    int sortingOrder = 0;
    bool additive = false;

    // Swaps the picture at run time (animation frames, flashes). Null hides it.
    void setSprite(const Sprite* s);
    void setSprite(const std::string& name);
    // The sprite in use, resolved from the atlas by name (magenta placeholder when missing).
    const Sprite* currentSprite() const;

    // Sprites wholly outside [viewMin, viewMax] add nothing.
    void draw(DrawList& list, Vec2 viewMin = {-1e30f, -1e30f}, Vec2 viewMax = {1e30f, 1e30f}) const;

  private:
    mutable const Sprite* m_resolved = nullptr;
    mutable std::string m_resolvedName;
    mutable bool m_hasResolved = false;
};

}  // namespace bc
