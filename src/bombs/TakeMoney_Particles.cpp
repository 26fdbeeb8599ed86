/*
 * Keeps a set of hidden sparkle objects and lends one out for each payout. The pool is filled
 * once, by the first frame or by an earlier Play, which then takes a free sparkle, moves it, shows
 * it and sets its PLAY flag. That flag is also the busy mark, so it must be cleared before the
 * sparkle can be used again.
 */
#include "bombs/TakeMoney_Particles.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"
#include "platform/render/SpriteRenderer.hpp"

BC_COMPONENT(TakeMoney_Particles) {
    t.field("initParticlesNum", &TakeMoney_Particles::initParticlesNum)
        .field("layerOrder", &TakeMoney_Particles::layerOrder)
        .field("particlePre", &TakeMoney_Particles::particlePre)
        .field("particleSystems", &TakeMoney_Particles::particleSystems);
}

void TakeMoney_Particles::onFirstFrame() {
    initParticles();
}

void TakeMoney_Particles::onDestroyed() {
    for (auto& a : particleSystems)
        if (a) world().destroy(&a->gameObject());
}

void TakeMoney_Particles::initParticles() {
    if (m_made) return;
    // Set before the template check, so a pool without a template stays unfilled and is not tried
    // again.
    m_made = true;
    bc::GameObject* pre = particlePre.get();
    if (!pre) return;
    for (int i = 0; i < initParticlesNum; ++i) {
        bc::GameObject* o = world().instantiate(*pre);
        o->setActive(false);
        if (auto* sr = o->getComponentInChildren<bc::SpriteRenderer>(true)) sr->sortingOrder = layerOrder;
        if (auto* a = o->getComponent<bc::Animator>()) particleSystems.emplace_back(a);
    }
}

void TakeMoney_Particles::Play(bc::Vec3 pos) {
    // Money collected before the pool's first frame still shows its sparkle.
    initParticles();
    for (auto& ref : particleSystems) {
        bc::Animator* a = ref.get();
        // Sparkles whose object is gone are passed over, as are those still playing.
        if (!a || a->getBool("PLAY")) continue;
        a->transform().setPosition(pos);
        a->gameObject().setActive(true);
        a->setBool("PLAY", true);
        return;
    }
}
