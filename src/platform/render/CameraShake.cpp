/*
 * Moves the view by a random offset whose strength falls linearly to zero: shake sets strength and
 * time, update uses up the time and stores the offset.
 */
#include "platform/render/CameraShake.hpp"

#include <algorithm>
#include <cmath>

namespace bc {

void CameraShake::shake(float intensity, float duration) {
    if (!(intensity > 0) || !(duration > 0) || !std::isfinite(intensity) || !std::isfinite(duration)) return;
    // Halfway through a shake of intensity 1 this is 0.5, so a new one of 0.4 is ignored.
    float current = m_duration > 0 ? m_intensity * (m_left / m_duration) : 0;
    if (intensity >= current) {
        m_intensity = intensity;
        m_duration = std::max(duration, m_left);
        m_left = m_duration;
    }
}

Vec2 CameraShake::update(float dt) {
    if (m_left <= 0) return m_offset = {};
    m_left = std::max(0.f, m_left - std::max(0.f, dt));
    float strength = m_duration > 0 ? m_intensity * (m_left / m_duration) : 0;
    auto next = [&] {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return float(m_state >> 8) / float(1 << 24) * 2 - 1;
    };
    float x = next(), y = next();
    float len = std::sqrt(x * x + y * y);
    // Pulls corner points of the square onto the unit circle, so the offset is never longer than
    // strength.
    if (len > 1) x /= len, y /= len;
    return m_offset = {x * strength, y * strength};
}

}  // namespace bc
