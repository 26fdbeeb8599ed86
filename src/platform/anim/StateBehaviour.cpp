/*
 * Keeps a table from type name to factory, from which the behaviours named in controller data are
 * made.
 */
#include "platform/anim/StateBehaviour.hpp"

#include <unordered_map>

namespace bc {

namespace {
// Built on first use, so types can be registered from static initialisers in any order.
std::unordered_map<std::string, StateBehaviour::Factory>& factories() {
    static std::unordered_map<std::string, StateBehaviour::Factory> f;
    return f;
}
}  // namespace

// Registering a name again replaces its factory.
void StateBehaviour::registerType(const std::string& name, Factory f) {
    factories()[name] = std::move(f);
}

// Gives null for an unknown name, which the caller must check.
std::unique_ptr<StateBehaviour> StateBehaviour::create(std::string_view name,
                                                       const nlohmann::json& settings) {
    auto it = factories().find(std::string(name));
    return it == factories().end() ? nullptr : it->second(settings);
}

bool StateBehaviour::isRegistered(std::string_view name) {
    return factories().count(std::string(name)) != 0;
}

}  // namespace bc
