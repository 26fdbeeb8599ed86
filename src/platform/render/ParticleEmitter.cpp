/*
 * Simulates short-lived particles and draws them as one batch of flat quads. Each update first
 * ages and moves the living particles, then removes the expired ones, then emits bursts and the
 * steady rate, so a new particle is first drawn at its birth position with age zero. Emission
 * follows a clock that play() rewinds, while draw() only reads what the last update left behind.
 */
#include "platform/render/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/DetMath.hpp"
#include "platform/core/MathUtil.hpp"

namespace bc {

// Xorshift never leaves a zero state, so the lowest bit is forced on. Seeds 2 and 3 therefore give
// the same stream.
ParticleEmitter::ParticleEmitter(ParticleEmitterDef def, uint32_t seed)
    : m_def(std::move(def)), m_state(seed | 1) {}

float ParticleEmitter::random01() {
    // xorshift32: cheap and private to this emitter.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just below 1 and never
    // rounds up to 1.
    return float(m_state >> 8) / float(1 << 24);
}

void ParticleEmitter::play() {
    // Calling this again while emitting changes nothing. Once emission has ended it restarts the
    // clock and bursts, and particles still alive stay.
    if (m_playing && m_emitting) return;
    m_playing = m_emitting = true;
    m_time = 0;
    m_rateCarry = 0;
    m_nextBurst = 0;
}

void ParticleEmitter::stop(bool clear) {
    m_playing = m_emitting = false;
    if (clear) m_particles.clear();
}

void ParticleEmitter::emit(int count, Vec3 position, Quat rotation) {
    Quat shape = rotation * Quat::euler(m_def.shapeRotation);
    for (int i = 0; i < count && int(m_particles.size()) < m_def.maxParticles; ++i) {
        // A direction inside the cone around +z, then turned by the emitter and its shape.
        float spread = m_def.coneAngle * kPi / 180.f * std::sqrt(random01());
        float around = random01() * 2 * kPi;
        Vec3 local{detmath::sin(spread) * detmath::cos(around), detmath::sin(spread) * detmath::sin(around),
                   detmath::cos(spread)};
        Vec3 dir = shape * local;
        Vec3 offset;
        if (m_def.radius > 0) {
            // The square root spreads births evenly over the disc: a draw of 0.25 lands at half
            // the radius, and the disc inside that holds a quarter of the area.
            float r = m_def.radius * std::sqrt(random01()), a = random01() * 2 * kPi;
            offset = shape * Vec3{r * detmath::cos(a), r * detmath::sin(a), 0};
        }
        Particle p;
        p.position = position + offset;
        p.velocity = dir * lerp(m_def.speedMin, m_def.speedMax, random01());
        p.lifetime = std::max(0.01f, lerp(m_def.lifetimeMin, m_def.lifetimeMax, random01()));
        p.size = lerp(m_def.sizeMin, m_def.sizeMax, random01());
        m_particles.push_back(p);
    }
}

void ParticleEmitter::update(float dt, Vec3 position, Quat rotation) {
    if (dt < 0 || !std::isfinite(dt)) dt = 0;
    Vec3 moved = position - m_lastPosition;
    m_lastPosition = position;
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y -= m_def.gravity * dt;
        // Held at zero because a long step would otherwise reverse the motion: drag 3 with dt 0.5
        // gives 1 - 1.5 = -0.5.
        if (m_def.drag > 0) p.velocity = p.velocity * std::max(0.f, 1 - m_def.drag * dt);
        p.position += p.velocity * dt;
        if (!m_def.worldSpace) p.position += moved;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      m_particles.end());
    if (m_emitting) {
        // The burst loop below stops at the first burst not yet due, so it needs time order. def()
        // lets callers change the list between updates, hence the check each time.
        auto byTime = [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; };
        if (!std::is_sorted(m_def.bursts.begin(), m_def.bursts.end(), byTime))
            std::sort(m_def.bursts.begin(), m_def.bursts.end(), byTime);
        float before = m_time;
        m_time += dt;
        for (; m_nextBurst < m_def.bursts.size() && m_def.bursts[m_nextBurst].time <= m_time; ++m_nextBurst)
            emit(m_def.bursts[m_nextBurst].count, position, rotation);
        // Counts only the part of the step inside the duration: going from 0.9 to 1.1 with
        // duration 1 counts 0.1 s. Fractions of a particle carry over, so low rates still emit at
        // short steps.
        float emitTime = std::min(m_time, m_def.duration) - std::min(before, m_def.duration);
        m_rateCarry += std::max(0.f, emitTime) * m_def.ratePerSecond;
        int n = int(m_rateCarry);
        m_rateCarry -= float(n);
        emit(n, position, rotation);
        if (m_time >= m_def.duration) {
            if (m_def.looping) {
                // Keeps the overshoot, so 1.1 with duration 1 restarts at 0.1. The lower bound
                // keeps a zero duration from making the time NaN.
                m_time = std::fmod(m_time, std::max(1e-3f, m_def.duration));
                m_nextBurst = 0;
            } else {
                m_emitting = false;
            }
        }
    }
    if (m_playing && !m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleEmitter::draw(DrawList& list, const Sprite* sprite, int order, uint64_t seq,
                           BlendMode blend) const {
    if (!sprite || m_particles.empty()) return;
    std::vector<Vertex> quads;
    quads.reserve(m_particles.size() * 4);
    for (const Particle& p : m_particles) {
        // Stays below 1, since update() removes particles that reach their lifetime, and emit()
        // keeps lifetimes at 0.01 or more, so this never divides by zero.
        float t = p.age / p.lifetime;
        float half = p.size * lerp(1.f, m_def.endSizeFactor, t) * 0.5f;
        uint32_t col = packColor(lerp(m_def.startColor, m_def.endColor, t));
        float x = p.position.x, y = p.position.y;
        quads.push_back({x - half, y - half, sprite->u0, sprite->v1, {}, col});
        quads.push_back({x - half, y + half, sprite->u0, sprite->v0, {}, col});
        quads.push_back({x + half, y + half, sprite->u1, sprite->v0, {}, col});
        quads.push_back({x + half, y - half, sprite->u1, sprite->v1, {}, col});
    }
    // The whole batch sorts at the emitter's depth, not at the depth of single particles.
    list.addQuads({order, m_lastPosition.z, seq, sprite->texture, blend}, quads.data(),
                  uint32_t(m_particles.size()));
}

}  // namespace bc
