#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bc {

class Animator;

// What a state behaviour learns about the state it is called for.
struct AnimatorStateInfo {
    std::string_view name;
    int layer = 0;
    float time = 0;            // seconds in the state
    float normalizedTime = 0;  // time / clip length; passes 1 when a looping clip wraps
    float length = 0;
    bool loop = false;
    bool isName(std::string_view n) const { return name == n; }
};

// Game code attached to an animation state. For one machine in one frame the calls come in this
// order: the old state's onExit, then the new state's onEnter (when a transition or a play by name
// switches states), then onUpdate of the state that is current after the switch; so the frame a state
// is entered also updates it. A machine starting (or restarting on reactivation) calls onEnter of
// its default state. Several behaviours of one state are called in their listed order. An exception
// ends the machine's step for that frame and is logged by the frame loop.
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void onEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void onUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void onExit(Animator&, const AnimatorStateInfo&) {}

    // Behaviours named in controller data ({"type": "Name", ...settings}) are made by these
    // factories, one instance per machine; the factory receives the whole entry.
    using Factory = std::function<std::unique_ptr<StateBehaviour>(const nlohmann::json& settings)>;
    static void registerType(const std::string& name, Factory f);
    static std::unique_ptr<StateBehaviour> create(std::string_view name, const nlohmann::json& settings);
    static bool isRegistered(std::string_view name);
};

}  // namespace bc
