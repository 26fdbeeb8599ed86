#pragma once
#include <cstdint>

#include "platform/core/Vec2.hpp"

namespace bc {

// Camera shake as an offset added to the view: a random point within intensity world units that
// fades to nothing over duration seconds. A new shake replaces a weaker one and never shortens one.
class CameraShake {
  public:
    void shake(float intensity, float duration);
    // Advances by dt and returns this frame's offset.
    Vec2 update(float dt);
    bool active() const { return m_left > 0; }
    Vec2 offset() const { return m_offset; }

  private:
    float m_intensity = 0, m_duration = 0, m_left = 0;
    Vec2 m_offset;
    uint32_t m_state = 0x9e3779b9u;
};

}  // namespace bc
