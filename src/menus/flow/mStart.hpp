#pragma once

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

// The title screen: starts the menu music, and after half a second any key, button or touch
// opens the menu.
class mStart : public bc::Component {
  public:
    bool start = false;
    bc::Ref<bc::AudioSource> bgmAudioS;

    void onFirstFrame() override;
    void onFrame() override;

  private:
    bc::Routine waitForInput();
};
