/*
 * Checks the character's two flags once per frame. Fire throws a copy of the bomb template, for a
 * player only if playerMayThrow agrees; SelfBoom turns a copy into a charge tied to this object.
 * onFire tests control and boom first, and the methods that make bombs rely on that instead of
 * testing again. In both paths the bomb learns its thrower right after it is made.
 */
#include "bombs/BoomWeaponManager.hpp"

#include <algorithm>

#include "bombs/BoomBase.hpp"
#include "bombs/Boom_Normal.hpp"
#include "characters/CharacterControl.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(BoomWeaponManager) {
    t.field("boom", &BoomWeaponManager::boom)
        .field("control", &BoomWeaponManager::control)
        .field("FireForce", &BoomWeaponManager::FireForce)
        .field("changeBombNum", &BoomWeaponManager::changeBombNum);
}

void BoomWeaponManager::onFrame() {
    onFire();
}

void BoomWeaponManager::onFire() {
    CharacterControl* c = control.get();
    if (!c) return;
    if (!boom && (c->Fire || c->SelfBoom)) {
        // Nothing to throw: spend nothing rather than a bomb that never appears.
        if (!m_warned) bc::logError("BoomWeaponManager on \"" + gameObject().name() + "\": no bomb template");
        m_warned = true;
        return;
    }
    // Fire is read but not cleared in this class, so a flag left on throws again next frame.
    if (c->Fire) {
        if (c->kind != CharacterControl::PLAYER) {
            throwBomb();
        } else if (playerMayThrow()) {
            GameManager* gm = GameManager::instance.get();
            if (gm) gm->BombNum_Now = std::max(0, gm->BombNum_Now - 1);
            throwBomb();
            if (gm) gm->PlayerFireBombNum = bc::saturatingAdd(gm->PlayerFireBombNum, 1);
            // With changeBombNum off the saved stock must still hold a bomb, but it isn't reduced;
            // the magazine loses one either way.
            if (changeBombNum) spendStock();
        }
    }
    if (c->SelfBoom) selfBoomCharge();
}

bool BoomWeaponManager::playerMayThrow() const {
    if (!Save::instance) {
        bc::logWarn("BoomWeaponManager: no Save in the scene, so no bomb stock to throw from");
        return false;
    }
    if (Save::instance->bombNum() < 1) return false;
    GameManager* gm = GameManager::instance.get();
    return !gm || gm->BombNum_Now >= 1;
}

BoomBase* BoomWeaponManager::throwBomb() {
    bc::GameObject* tmpl = boom.get();
    bc::GameObject* copy = world().instantiate(*tmpl, transform().position(), tmpl->transform().rotation());
    if (auto* rb = copy->getComponent<bc::Rigidbody2D>())
        rb->addForce(control->fireDir * FireForce, bc::ForceMode2D::Force);
    BoomBase* bomb = copy->getComponent<BoomBase>();
    if (bomb) {
        bomb->fireCharacter = control;
        bomb->takeFireKind();
    }
    return bomb;
}

// Relies on playerMayThrow having found Save::instance. The whole record is loaded, changed and
// saved, and item 0 of each list mirrors the stock: 5 bombs become 4 in MyBombNum and in both
// lists.
void BoomWeaponManager::spendStock() {
    SaveData record = Save::instance->mLoad();
    record.MyBombNum = std::max(0, record.MyBombNum - 1);
    // Every copy gets the same number, so a copy that had drifted is set right as well.
    if (!record.collectionItems_tatol.empty()) record.collectionItems_tatol[0].youHave = record.MyBombNum;
    if (CollectionManager* market = CollectionManager::instance.get())
        if (!market->collectionItems_Total.empty())
            market->collectionItems_Total[0].youHave = record.MyBombNum;
    // Off the frame: the stock in memory is lower at once, and the file follows on the save writer's
    // thread (a failed write is tried again by the next one). False only while the file is held.
    if (!Save::instance->mSaveInBackground(record))
        bc::logError("BoomWeaponManager: the bomb stock of " + std::to_string(record.MyBombNum) +
                     " could not be saved");
}

void BoomWeaponManager::selfBoomCharge() {
    CharacterControl* c = control.get();
    // Cleared at once, so one order makes one charge rather than one per frame.
    c->SelfBoom = false;
    if (c->enemyAI) c->enemyAI->checkEnable = false;
    bc::GameObject* tmpl = boom.get();
    bc::GameObject* copy = world().instantiate(*tmpl, transform().position(), tmpl->transform().rotation());
    if (auto* bomb = copy->getComponent<Boom_Normal>()) {
        bc::Ref<CharacterControl> carrier = control;
        // The carrier may already be gone, killed by another blast.
        bomb->EndAction = [carrier] {
            if (CharacterControl* cc = carrier.get()) cc->HP_NOW(0);
        };
        // From here the carrier is the bomb's visible body: the bomb trails this object, hides its
        // own sprite object and pulses this one through SP. SP has to be switched before the
        // bomb's first frame, which takes the sprite renderer from it.
        bomb->follow = &gameObject();
        if (bc::GameObject* own = bomb->SP.get()) own->setActive(false);
        bomb->SP = &gameObject();
        bomb->fireCharacter = control;
        bomb->takeFireKind();
    }
    // A kinematic body isn't moved by gravity or forces, so they can't pull the charge off its
    // carrier.
    if (auto* rb = copy->getComponent<bc::Rigidbody2D>()) rb->setBodyType(bc::RigidbodyType2D::Kinematic);
}
