/*
 * Keeps a rectangle stocked with randomly chosen enemies. The first wave starts after dalyTime;
 * from then on each frame checks the group and starts another wave when at most one member is
 * left. The spwan flag is down while a wave runs, so waves never overlap.
 */
#include "characters/spawning/SpwanEnemy.hpp"

#include <algorithm>

#include "characters/spawning/CentredBounds.hpp"
#include "characters/spawning/playTest_EnemyListener.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(SpwanEnemy) {
    t.field("dalyTime", &SpwanEnemy::dalyTime)
        .field("enemyNum", &SpwanEnemy::enemyNum)
        .field("preEnemys", &SpwanEnemy::preEnemys)
        .field("size", &SpwanEnemy::size)
        .method("spwanEnemy", &SpwanEnemy::spwanEnemy);
}

void SpwanEnemy::calcSize() {
    centredBounds(transform().position(), size, X_MIN, X_MAX, Y_MIN, Y_MAX);
}

void SpwanEnemy::onFirstFrame() {
    calcSize();
    invoke("spwanEnemy", dalyTime);
}

void SpwanEnemy::onFrame() {
    spwanEnemyControl();
}

void SpwanEnemy::spwanEnemyControl() {
    if (checkSpwan && living() <= 1) spwanEnemy();
}

// Destroyed members leave empty refs behind; these are swept out before counting.
int SpwanEnemy::living() {
    std::erase_if(enemys, [](const bc::Ref<bc::GameObject>& e) { return !e; });
    return int(enemys.size());
}

void SpwanEnemy::spwanEnemy() {
    if (!spwan) return;
    spwan = false;
    startRoutine(I_SpwanEnemy());
}

bc::Routine SpwanEnemy::I_SpwanEnemy() {
    spwan = false;
    // Opens the per-frame check, which stays shut until the delayed first wave has begun.
    checkSpwan = true;
    // The flag is still false on the first wave, so only later waves wait 2 seconds.
    if (fristDalyTime) co_await bc::WaitForSeconds{2};
    fristDalyTime = true;
    // Tops up rather than adding a full group: with enemyNum 4 and one survivor, three are made,
    // 1.6 seconds apart.
    while (!preEnemys.empty() && living() < enemyNum) {
        const bc::GameObject* tmpl = preEnemys[bc::Random::range(0, int(preEnemys.size()))].get();
        if (!tmpl) break;
        const bc::Vec3 at{bc::Random::range(X_MIN, X_MAX), bc::Random::range(Y_MIN, Y_MAX),
                          transform().position().z};
        bc::GameObject* e = world().instantiate(*tmpl, at, transform().rotation());
        e->addComponent<playTest_EnemyListener>()->spwanEnemy = this;
        enemys.push_back(e);
        co_await bc::WaitForSeconds{1.6f};
    }
    spwan = true;
}
