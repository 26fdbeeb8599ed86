/*
 * Builds animator state behaviours from controller data and forwards their enter, update and exit
 * calls to a list of abilities. A static initialiser registers the factories, which take abilities
 * from one shared table, so two states that name "Idle" run the same ability object. For that
 * reason the calling state and animator go along with each call.
 */
#include "characters/CharacterState.hpp"

#include <unordered_map>

#include "characters/Abilities.hpp"
#include "characters/CharacterControl.hpp"
#include "platform/core/Log.hpp"

namespace Fernkit {

namespace {

template <class T>
std::shared_ptr<StateData> make() {
    return std::make_shared<T>();
}

// The table is a function-local static, so it is built on first use and is ready even when a
// static initialiser asks for it.
std::unordered_map<std::string, std::shared_ptr<StateData>>& assets() {
    static std::unordered_map<std::string, std::shared_ptr<StateData>> table = {
        {"Idle", make<Idle>()},           {"Move", make<Move>()},
        {"Jump", make<Jump>()},           {"Landing", make<Landing>()},
        {"Landed", make<Landed>()},       {"TakeMoneyPlay", make<TakeMoneyPlay>()},
        {"WallSlide", make<WallSlide>()},
    };
    return table;
}

// Bad data costs abilities, not the state: a missing or malformed list gives a state with none,
// and an unknown entry is logged and skipped. ["Idle", "Fly", "Move"] yields Idle and Move, in
// that order.
std::unique_ptr<bc::StateBehaviour> fromSettings(const nlohmann::json& settings) {
    auto state = std::make_unique<CharacterState>();
    if (!settings.contains("ListAbilityData")) return state;
    const nlohmann::json& list = settings["ListAbilityData"];
    if (!list.is_array()) {
        bc::logError("CharacterState: ListAbilityData must be a list of ability names");
        return state;
    }
    for (const nlohmann::json& n : list) {
        std::shared_ptr<StateData> a = n.is_string() ? StateData::asset(n.get<std::string>()) : nullptr;
        if (a)
            state->ListAbilityData.push_back(std::move(a));
        else
            bc::logError("CharacterState: unknown ability " + n.dump());
    }
    return state;
}

// Controller data names the state behaviour, or one ability alone as shorthand.
const bool registered = [] {
    bc::StateBehaviour::registerType("CharacterState", fromSettings);
    for (auto& [name, asset] : assets()) {
        // Before C++20 a lambda cannot capture a structured binding by name, hence the plain
        // local. The lambda's copy shares ownership of the ability.
        std::shared_ptr<StateData> a = asset;
        bc::StateBehaviour::registerType(name, [a](const nlohmann::json&) {
            auto state = std::make_unique<CharacterState>();
            state->ListAbilityData.push_back(a);
            return state;
        });
    }
    return true;
}();

}  // namespace

std::shared_ptr<StateData> StateData::asset(std::string_view name) {
    auto it = assets().find(std::string(name));
    return it == assets().end() ? nullptr : it->second;
}

// Replaces a cached reference that was left by another character's call, so that an ability shared
// between characters works on the one being animated.
void StateData::refresh(bc::Ref<CharacterControl>& c, bc::Animator& animator) {
    CharacterControl* own = animator.gameObject().getComponent<CharacterControl>();
    if (c.get() != own) c = own;
}

void CharacterState::onEnter(bc::Animator& animator, const bc::AnimatorStateInfo& info) {
    for (auto& a : ListAbilityData) a->OnEnter(*this, animator, info);
}

void CharacterState::UpdateAll(bc::Animator& animator, const bc::AnimatorStateInfo& info) {
    for (auto& a : ListAbilityData) a->UpdateAbility(*this, animator, info);
}

void CharacterState::onExit(bc::Animator& animator, const bc::AnimatorStateInfo& info) {
    for (auto& a : ListAbilityData) a->OnExit(*this, animator, info);
}

// The lookup result is kept, and the animator is consulted again only while the reference is
// empty. One state object must therefore serve a single animator.
CharacterControl* CharacterState::GetCharacterControl(bc::Animator& animator) {
    if (!Control) Control = animator.gameObject().getComponent<CharacterControl>();
    return Control.get();
}

}  // namespace Fernkit
