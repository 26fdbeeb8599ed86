#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Animator.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/render/AnalogGlitch.hpp"
#include "platform/render/DigitalGlitch.hpp"
#include "platform/ui/UiImage.hpp"

// Every scene change after the title: a full-screen block fades in, the next scene loads (at once,
// or in the background behind the to-play animation), and the next scene fades its block out.
// One per scene. While one of its loads runs, further load requests are ignored, so a second tap
// cannot repeat a payout or a music start; a scene that does not load fades the block back out.
class SceneTransitionManager : public bc::Component {
  public:
    static inline bc::Ref<SceneTransitionManager> instance;

    bc::Ref<bc::UiImage> Block;
    bc::Ref<bc::DigitalGlitch> digitalGlitch;
    bc::Ref<bc::AnalogGlitch> analogGlitch;
    bc::Ref<bc::Animator> ToPalyAnim;

    void onCreated() override;

    void LoadScene(const std::string& sceneName, const std::function<void()>& action);
    void LoadScene_Async(const std::string& sceneName, const std::function<void()>& action);
    void LoadScene_Start(std::function<void()> action);

    // A load of this scene's is under way (from the first fade step until the scene changes).
    bool loading() const { return m_loading; }

  private:
    bc::Routine load(std::string sceneName);
    bc::Routine load_Async(std::string sceneName);
    bc::Routine load_start(std::function<void()> action);
    bool beginLoad(const std::string& sceneName);
    void prepareBlock();
    void setBlockAlpha(float a);
    // The scene did not come: the to-play picture goes, the block fades out, loads are taken again.
    void recover();

    bool m_loading = false;
    bc::RoutineHandle m_fadeOut;
};
