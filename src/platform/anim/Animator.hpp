#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.hpp"
#include "platform/anim/StateBehaviour.hpp"
#include "platform/core/Component.hpp"

namespace bc {

// An animation state machine on a scene object: one layer, named bool parameters, states with
// clips, transitions on parameters and exit time, and state behaviours. It advances once per frame
// in the world's animation stage (after routines), with scaled time. Its controller is named by
// the field "controller" (assets/anim/<name>.json) or set from code.
//
// One frame of a machine:
//   1. starting (first frame, or after its object was activated again): parameters take their
//      defaults, the default state is entered (onEnter);
//   2. a state asked for by play() is entered now; otherwise time advances and the first transition
//      that holds is taken (old onExit, new onEnter; the new state starts at time 0);
//   3. the current state's clip writes its channels: a clip that does not loop writes its last
//      values once when it ends and then leaves them to game code;
//   4. onUpdate of the current state.
// If a behaviour deactivates the object, the step ends there.
class Animator : public Component {
  public:
    std::string controller;  // controller name, read when the machine first starts

    Animator() = default;
    Animator(const Animator& o);

    void setController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* controllerData() const { return m_ctl.get(); }

    // Unknown names are logged once and read false.
    bool getBool(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    // Switches to the state at the machine's next step; an unknown name is logged and ignored.
    void play(std::string_view state);
    // Layer 0 is the only layer.
    std::string_view currentStateName(int layer = 0) const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    AnimatorStateInfo stateInfo() const;
    // Behaviours added from code run after those of the controller data.
    void addBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> b);

    // One step (the animation stage calls this).
    void advance(float dt);

    void onCreated() override;
    void onEnabled() override;

  private:
    void bind();
    void enter(int state);
    void exitCurrent();
    bool transitionHolds(const AnimatorTransition& t) const;
    void applyClip();
    bool alive() const;

    std::shared_ptr<const AnimatorController> m_ctl;
    bool m_bound = false;
    std::vector<bool> m_params;
    std::vector<std::vector<std::unique_ptr<StateBehaviour>>> m_behaviours;  // per state
    int m_state = -1;
    float m_time = 0;
    int m_pending = -1;
    bool m_restart = true;
    bool m_clipDone = false;
    int m_lastFrame = -1;
    mutable std::vector<std::string> m_warned;
};

}  // namespace bc
