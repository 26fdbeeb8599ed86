/*
 * Swaps the base bomb's end action for one that throws out up to boomNum fragments from the bomb's
 * position, stopping at the first that fails to spawn.
 */
#include "bombs/Boom_Break.hpp"

#include "platform/core/FieldCodec.hpp"

BC_COMPONENT(Boom_Break) {
    t.base(&bcDescribe_BoomBase)
        .field("BoomBreaks", &Boom_Break::BoomBreaks)
        .field("addForce", &Boom_Break::addForce)
        .field("boomNum", &Boom_Break::boomNum);
}

void Boom_Break::onFirstFrame() {
    BoomBase::onFirstFrame();
    EndAction = [this] { BoomBreak(); };
}

void Boom_Break::BoomBreak() {
    const bc::Vec3 pos = transform().position();
    for (int i = 0; i < boomNum; ++i)
        if (!spawnFragment(BoomBreaks.get(), pos, addForce)) return;
}
