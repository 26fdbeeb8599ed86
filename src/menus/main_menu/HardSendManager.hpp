#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// Carries the chosen difficulty from the menu into a run: the counter lives in the preferences
// under HardName and becomes the enemy count per room and the money-tile chance. It survives the
// scene change and removes itself on the first frame of a cave scene.
class HardSendManager : public bc::Component {
  public:
    static inline bc::Ref<HardSendManager> instance;

    std::string HardName = "mHard";
    int enemySpwanF = 0;
    float moneySpwanF = 0.0f;

    void onCreated() override;
    void onFrame() override;

    // Stores the counter under HardName.
    void setHard(int hard);
    // Recomputes both numbers from the stored counter now.
    void setF();

    // The table row for a stored counter: a non-negative remainder, so a negative counter from a
    // hand-edited file still picks a row (0..3).
    static int hardIndex(int hard);
    // The counter one press later, saturating instead of overflowing at the largest int.
    static int nextHard(int hard);
    static int enemiesFor(int index);
    static float moneyChanceFor(int index);
};
