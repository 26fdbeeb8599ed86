#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// Writes the first document of a new installation: the starting money, 100 bombs and the market's
// full item list. Created after Save and CollectionManager.
class InitDataSave : public bc::Component {
  public:
    static bc::Ref<InitDataSave> instance;

    // Money of a new game.
    int Money = 1000;
    // Developer toggle: the next start writes a fresh document again.
    bool Reset = false;

    void onCreated() override;
    void onFrame() override;
    void onDestroyed() override;
};
