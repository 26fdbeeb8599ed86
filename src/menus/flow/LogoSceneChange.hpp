#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/SceneManager.hpp"

// The logo scene: loads the title in the background from the first frame and shows it once the
// logo has been shown (change, raised by the end of the logo animation) and the load is ready.
class LogoSceneChange : public bc::Component {
  public:
    bool change = false;
    bool _change = true;
    std::shared_ptr<bc::AsyncSceneLoad> async;

    void onFirstFrame() override;
    void onFrame() override;
};
