#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.hpp"

namespace bc {

struct AnimatorTransition {
    int from = -1;  // -1: from any state (never into the state it is in)
    int to = 0;
    std::vector<std::pair<int, bool>> conditions;  // parameter index, required value
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

struct AnimatorStateDef {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<nlohmann::json> behaviours;  // {"type": ..., settings}
};

// A state machine as data, shared by every Animator that names it. File format (assets/anim/*.json):
//   {"parameters": {"PLAY": false},
//    "default": "IDLE",                                  (else the first state)
//    "states": [{"name": "IDLE", "speed": 1,
//                "clip": {"frames": ["spark_0", "spark_1"], "fps": 12, "loop": true,
//                         "position": [[0, [0, 0, 0]], [0.5, [0, 1, 0]]],   (time, value) keys
//                         "scale": [...], "alpha": [[0, 1], [1, 0]], "length": 1},
//                "behaviours": [{"type": "TakeMoneyPlay"}]}],
//    "transitions": [{"from": "IDLE", "to": "PLAY", "conditions": {"PLAY": true}},
//                    {"from": "PLAY", "to": "IDLE", "exitTime": 1},
//                    {"from": "*", "to": "HIT", "conditions": {"HURT": true}}]}
// Transitions are checked any-state ones first, then the current state's, in file order; the first
// whose conditions all hold (and whose exit time has passed, if it has one) is taken, one per frame.
class AnimatorController {
  public:
    std::string name;
    std::vector<std::pair<std::string, bool>> parameters;  // name, default
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;

    int stateIndex(std::string_view n) const;
    int parameterIndex(std::string_view n) const;

    // Bad entries are reported in errors ("where: what") and left out.
    static std::shared_ptr<const AnimatorController> fromJson(const nlohmann::json& j,
                                                              const std::string& name,
                                                              std::vector<std::string>& errors);
    // assets/anim/<name>.json, loaded once; null (logged once) when missing or unreadable.
    static std::shared_ptr<const AnimatorController> load(const std::string& name);
    // Controllers made in code (tests, tools) can be offered under a name.
    static void provide(const std::string& name, std::shared_ptr<const AnimatorController> c);
    static void clearCache();
};

}  // namespace bc
