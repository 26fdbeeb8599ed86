#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// How many runs were started since the app started; the menu shows an interstitial advertisement
// on every second start. Lives for the whole application.
class PlayerGameCounter : public bc::Component {
  public:
    static inline bc::Ref<PlayerGameCounter> instance;

    int count = 0;

    void onCreated() override;
    void onDestroyed() override;
};
