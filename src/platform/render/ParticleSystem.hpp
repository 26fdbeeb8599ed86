#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/render/ParticleEmitter.hpp"

namespace bc {

// A particle emitter on its object: emits along the object's forward axis turned by the shape
// rotation, simulated in 3D with scaled time and drawn flat.
// Its settings are its own fields (scene data sets them by name).
class ParticleSystem : public Component, public ParticleEmitterDef {
  public:
    ParticleEmitterDef& def() { return *this; }
    const ParticleEmitterDef& def() const { return *this; }
    std::string sprite = "particle_dot";
    int sortingOrder = 0;
    bool playOnAwake = true;
    bool additive = false;
    float burstTime = 0;
    int burstCount = 0;

    void play() { m_emitter.play(); }
    void stop(bool clear = false) { m_emitter.stop(clear); }
    bool isPlaying() const { return m_emitter.isPlaying(); }
    // Shape rotation as Euler angles (degrees).
    Vec3 shapeRotationEuler() const { return shapeRotation; }
    void setShapeRotation(Vec3 e) { shapeRotation = e; }
    const ParticleEmitter& emitter() const { return m_emitter; }

    void onEnabled() override;
    void onFrame() override;
    void draw(DrawList& list) const;

  private:
    void syncDef();
    ParticleEmitter m_emitter;
};

}  // namespace bc
