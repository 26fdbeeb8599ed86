/*
 * Sets up a bomb whose end action may scatter fragments and whose blast area may double; both are
 * settled on the first frame, once the base setup has run. Each fragment takes over this bomb's
 * thrower and side.
 */
#include "bombs/Boom_Normal.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"

BC_COMPONENT(Boom_Normal) {
    t.base(&bcDescribe_BoomBase)
        .field("Breaks", &Boom_Normal::Breaks)
        .field("BoomBreaks", &Boom_Normal::BoomBreaks)
        .field("addForce", &Boom_Normal::addForce)
        .field("boomNum", &Boom_Normal::boomNum)
        .field("ResizeBomb", &Boom_Normal::ResizeBomb);
}

void Boom_Normal::onFirstFrame() {
    BoomBase::onFirstFrame();
    // The unscaled area is kept apart: with ResizeBomb on, an area of 1.5 becomes 3 while
    // pre_BombArea stays 1.5.
    pre_BombArea = BoomArea;
    if (Breaks) EndAction = [this] { BoomBreak(); };
    BoomArea = ResizeBomb ? 2 * pre_BombArea : pre_BombArea;
}

void Boom_Normal::BoomBreak() {
    if (!BoomBreaks) {
        bc::logWarn("Boom_Normal on \"" + gameObject().name() +
                    "\": Breaks is on but there is no fragment template");
        return;
    }
    const bc::Vec3 pos = transform().position();
    for (int i = 0; i < boomNum; ++i) {
        bc::GameObject* copy = spawnFragment(BoomBreaks.get(), pos, addForce);
        if (!copy) return;
        Boom_Normal* fragment = copy->getComponent<Boom_Normal>();
        if (!fragment) {
            // One warning is enough, as all copies come from the same template; the copies stay in
            // the world and the loop goes on.
            if (i == 0)
                bc::logWarn("Boom_Normal: fragment template \"" + copy->name() + "\" carries no Boom_Normal");
            continue;
        }
        fragment->fireCharacter = fireCharacter;
        // The fragment hurts the side this bomb hurts, even once the thrower is gone.
        fragment->_fireKind = _fireKind;
        fragment->_fireKindTaken = true;
    }
}
