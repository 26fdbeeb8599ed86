#include "characters/spawning/LVLManager.hpp"

#include <algorithm>

#include "characters/spawning/CentredBounds.hpp"
#include "characters/spawning/LVLManagerLink.hpp"
#include "menus/main_menu/HardSendManager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SilentDrop.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(LVLManager) {
    t.field("spwan", &LVLManager::spwan)
        .field("spwanDalyTime", &LVLManager::spwanDalyTime)
        .field("kind", &LVLManager::kind)
        .field("enemyNum", &LVLManager::enemyNum)
        .field("BossPre", &LVLManager::BossPre)
        .field("EnemyPre", &LVLManager::EnemyPre)
        .field("sps", &LVLManager::sps)
        .field("playTime", &LVLManager::playTime)
        .field("size", &LVLManager::size);
}

void LVLManager::onCreated() {
    calcSize();
    // Entered without the menu (a run scene loaded directly), or from a carrier that has not
    // worked out its numbers yet: the room keeps the count its scene gives it.
    if (HardSendManager* hard = HardSendManager::instance.get())
        if (hard->enemySpwanF > 0) enemyNum = hard->enemySpwanF;
}

void LVLManager::calcSize() {
    centredBounds(transform().position(), size, X_MIN, X_MAX, Y_MIN, Y_MAX);
}

void LVLManager::onPhysicsStep() {
    // A room without a player (or any other slip) just waits for the next step.
    bc::dropSilently([this] { checkPlayerEnter(); });
}

void LVLManager::checkPlayerEnter() {
    const bc::Vec3 q = GameManager::instance->player->transform().position();
    if (!(X_MIN < q.x && q.x < X_MAX && Y_MIN < q.y && q.y < Y_MAX)) return;
    if (!spwan) return;
    const std::vector<bc::Ref<bc::GameObject>>& list = kind == boss ? BossPre : EnemyPre;
    if (!usable(list)) return;
    std::vector<bc::Vec2> points;
    spwanEnemyPos(points, list);
}

bool LVLManager::usable(const std::vector<bc::Ref<bc::GameObject>>& list) {
    if (!list.empty() && !sps.empty()) return true;
    if (!m_warned)
        bc::logError("LVLManager '" + gameObject().name() + "': no " +
                     (list.empty() ? "templates" : "flash frames") + ", so the room does not fire");
    m_warned = true;
    return false;
}

void LVLManager::spwanEnemyPos(std::vector<bc::Vec2>& spawnPos,
                               const std::vector<bc::Ref<bc::GameObject>>& spwanList) {
    if (spwanDalyTime >= 0) {
        spwanDalyTime -= world().time().fixedDeltaTime;
        return;
    }
    spwan = false;
    // A boss room makes one boss at every difficulty: the run follows only the last boss to
    // register, so a second one could never be beaten.
    if (kind == boss) enemyNum = 1;
    const bc::PhysicsWorld& physics = bc::PhysicsService::of(world()).world();
    // Before blasting, a room's rectangle may be rock through and through: the draws are bounded,
    // and the room makes what it found.
    const int wanted = enemyNum - _enemyNum;
    for (int draws = 0; _enemyNum < enemyNum && draws < wanted * kDrawsPerPoint; ++draws) {
        const bc::Vec2 p{bc::Random::range(X_MIN, X_MAX), bc::Random::range(Y_MIN, Y_MAX)};
        if (physics.overlapPoint(p)) continue;
        _enemyNum += 1;
        spawnPos.push_back(p);
    }
    if (_enemyNum < enemyNum)
        bc::logWarn("LVLManager '" + gameObject().name() + "': " + std::to_string(_enemyNum) + " of " +
                    std::to_string(enemyNum) + " spawn points free");
    spwanEnemyFX(spawnPos, spwan, spwanList);
}

void LVLManager::spwanEnemyFX(const std::vector<bc::Vec2>& pos, bool spwan_,
                              const std::vector<bc::Ref<bc::GameObject>>& spwanList) {
    if (spwan_) return;
    de_playTime = playTime / float(sps.size());
    std::vector<::playSp> records;
    for (const bc::Vec2 p : pos) {
        bc::GameObject* flash = world().createObject("SpawnFlash");
        flash->transform().setPosition({p.x, p.y, 0});
        auto* sp = flash->addComponent<bc::SpriteRenderer>();
        sp->sortingOrder = 15;
        sp->setSprite(nullptr);
        bc::GameObject* shadow = world().createObject("Shadow", flash);
        shadow->transform().setLocalPosition({0.2f, -0.2f, 0});
        auto* sp_s = shadow->addComponent<bc::SpriteRenderer>();
        sp_s->color = {0, 0, 0, 1};
        sp_s->sortingOrder = 14;
        sp_s->setSprite(nullptr);
        records.emplace_back(sp, sp_s, de_playTime);
    }
    for (size_t k = 0; k < records.size(); ++k) startRoutine(playSp(records[k], pos[k], spwanList));
}

bc::Routine LVLManager::playSp(::playSp sp, bc::Vec2 pos, std::vector<bc::Ref<bc::GameObject>> spwanList) {
    int i = 0;
    while (sp.sp && !sps.empty() && sp.sp->sprite != sps.back()) {
        co_await bc::WaitForSeconds{sp.deTime};
        // The frames are scene data and may have been changed while the flash waited.
        if (!sp.sp || sps.empty()) break;
        i = std::min(i, int(sps.size()) - 1);
        sp.sp->setSprite(sps[i]);
        if (sp.sp_s) sp.sp_s->setSprite(sps[i]);
        i += 1;
    }
    if (sp.sp) world().destroy(&sp.sp->gameObject());
    spwanEnemy(pos, spwanList);
}

void LVLManager::spwanEnemy(bc::Vec2 pos, const std::vector<bc::Ref<bc::GameObject>>& spwanList) {
    const bc::GameObject* tmpl = spwanList[bc::Random::range(0, int(spwanList.size()))].get();
    if (!tmpl) return;
    const bc::Vec3 at{pos.x, pos.y, tmpl->transform().position().z};
    bc::GameObject* copy = world().instantiate(*tmpl, at, tmpl->transform().rotation());
    if (kind != boss) return;
    for (bc::Component* c : copy->getComponents<bc::Component>())
        if (auto* link = dynamic_cast<LVLManagerLink*>(c)) link->lvlmanager = this;
}
