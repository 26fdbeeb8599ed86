/*
 * Keeps a difficulty counter in the preferences and turns it, on each frame, into one row of two
 * four-entry tables. The counter is stored as it is and wrapped only when a row is looked up, so
 * it may grow past the tables.
 */
#include "menus/main_menu/HardSendManager.hpp"

#include <climits>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Preferences.hpp"

BC_COMPONENT(HardSendManager) {
    t.field("HardName", &HardSendManager::HardName)
        .field("enemySpwanF", &HardSendManager::enemySpwanF)
        .field("moneySpwanF", &HardSendManager::moneySpwanF);
}

namespace {
constexpr int kEnemies[4] = {1, 2, 3, 4};
constexpr float kMoneyChance[4] = {0.04f, 0.11f, 0.20f, 0.28f};
}  // namespace

int HardSendManager::hardIndex(int hard) {
    // The C++ remainder takes the sign of the dividend: -3 % 4 is -3, and adding 4 gives row 1.
    int r = hard % 4;
    return r < 0 ? r + 4 : r;
}

int HardSendManager::nextHard(int hard) {
    return hard == INT_MAX ? INT_MAX : hard + 1;
}

int HardSendManager::enemiesFor(int index) {
    return kEnemies[hardIndex(index)];
}

float HardSendManager::moneyChanceFor(int index) {
    return kMoneyChance[hardIndex(index)];
}

void HardSendManager::onCreated() {
    instance = this;
    // Replaces any counter stored earlier; 1 selects the second row, with 2 enemies and a chance
    // of 0.11.
    setHard(1);
    world().dontDestroyOnLoad(&gameObject());
}

void HardSendManager::onFrame() {
    // The destruction takes effect at the end of the frame, so the cave's first frame still reads us.
    if (world().scenes().activeSceneName().find("Cave") != std::string::npos) world().destroy(&gameObject());
    setF();
}

void HardSendManager::setHard(int hard) {
    bc::Preferences::shared().setInt(HardName, hard);
}

void HardSendManager::setF() {
    const int index = hardIndex(bc::Preferences::shared().getInt(HardName, 0));
    enemySpwanF = kEnemies[index];
    moneySpwanF = kMoneyChance[index];
}
