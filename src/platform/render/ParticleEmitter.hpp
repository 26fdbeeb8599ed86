#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/DrawList.hpp"

namespace bc {

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

struct ParticleEmitterDef {
    float duration = 1;
    bool looping = true;
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 2, speedMax = 2;
    float sizeMin = 0.25f, sizeMax = 0.25f;  // world units
    float endSizeFactor = 1;                 // size over life: 1 at birth, this at death
    Color startColor, endColor{1, 1, 1, 0};
    float gravity = 0;  // world units / s^2, pulls towards -y
    float drag = 0;     // fraction of speed lost per second
    float ratePerSecond = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 256;
    float coneAngle = 25;    // degrees from the shape's forward (+z), 0 is a straight jet
    float radius = 0;        // emission disc radius around the emitter
    Vec3 shapeRotation;      // Euler degrees, turns the cone relative to the emitter
    bool worldSpace = true;  // particles stay where they were born when the emitter moves
};

// A simple 3D particle simulation drawn with an orthographic projection (x and y; z only sorts).
// It has its own random stream so effects never change the game's random sequence.
class ParticleEmitter {
  public:
    explicit ParticleEmitter(ParticleEmitterDef def = {}, uint32_t seed = 1);

    ParticleEmitterDef& def() { return m_def; }
    const ParticleEmitterDef& def() const { return m_def; }
    void setShapeRotation(Vec3 euler) { m_def.shapeRotation = euler; }

    void play();
    // Stops emitting; live particles run out unless clear is set.
    void stop(bool clear = false);
    // True from play until stopped, or until a one-shot system has finished and its particles died.
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing && m_emitting; }
    size_t aliveCount() const { return m_particles.size(); }

    // Advances by dt seconds with the emitter at this pose.
    void update(float dt, Vec3 emitterPosition, Quat emitterRotation);
    void draw(DrawList& list, const Sprite* sprite, int order, uint64_t seq,
              BlendMode blend = BlendMode::Alpha) const;

    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1, size = 0.25f;
    };
    const std::vector<Particle>& particles() const { return m_particles; }

  private:
    float random01();
    void emit(int count, Vec3 position, Quat rotation);

    ParticleEmitterDef m_def;
    std::vector<Particle> m_particles;
    uint32_t m_state;
    bool m_playing = false, m_emitting = false;
    float m_time = 0, m_rateCarry = 0;
    size_t m_nextBurst = 0;
    Vec3 m_lastPosition;
};

}  // namespace bc
