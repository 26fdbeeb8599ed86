/*
 * Connects a ParticleEmitter to an object: the component's fields are the settings, and they are
 * copied into the emitter when it is enabled and again before each frame's update. Changes to the
 * fields therefore take effect on the next frame, while changes made directly to the emitter's
 * definition would be overwritten.
 */
#include "platform/render/ParticleSystem.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteAtlas.hpp"

namespace bc {

BC_COMPONENT(ParticleSystem) {
    t.field("sprite", &ParticleSystem::sprite)
        .field("sortingOrder", &ParticleSystem::sortingOrder)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("additive", &ParticleSystem::additive)
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("lifetimeMin", &ParticleSystem::lifetimeMin)
        .field("lifetimeMax", &ParticleSystem::lifetimeMax)
        .field("speedMin", &ParticleSystem::speedMin)
        .field("speedMax", &ParticleSystem::speedMax)
        .field("sizeMin", &ParticleSystem::sizeMin)
        .field("sizeMax", &ParticleSystem::sizeMax)
        .field("endSizeFactor", &ParticleSystem::endSizeFactor)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("ratePerSecond", &ParticleSystem::ratePerSecond)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("radius", &ParticleSystem::radius)
        .field("shapeRotation", &ParticleSystem::shapeRotation)
        .field("worldSpace", &ParticleSystem::worldSpace)
        .field("burstTime", &ParticleSystem::burstTime)
        .field("burstCount", &ParticleSystem::burstCount);
}

void ParticleSystem::syncDef() {
    // Assigning the whole definition also resets the burst list. Without that, the push below
    // would add another burst each frame.
    m_emitter.def() = def();
    // One burst from scene data, on top of any set from code.
    if (burstCount > 0) m_emitter.def().bursts.push_back({burstTime, burstCount});
}

void ParticleSystem::onEnabled() {
    syncDef();
    // Play leaves an emitter that is already emitting alone, so enabling again does not restart
    // it.
    if (playOnAwake) m_emitter.play();
}

void ParticleSystem::onFrame() {
    syncDef();
    // Runs even after stop(), so the remaining particles can age and disappear.
    m_emitter.update(world().time().deltaTime, transform().position(), transform().rotation());
}

void ParticleSystem::draw(DrawList& list) const {
    // The sprite is looked up by name at each draw, so a new name shows at once. If the lookup
    // gives null, the emitter draws nothing.
    m_emitter.draw(list, SpriteAtlas::shared().get(sprite), sortingOrder, sequence(),
                   additive ? BlendMode::Additive : BlendMode::Alpha);
}

}  // namespace bc
