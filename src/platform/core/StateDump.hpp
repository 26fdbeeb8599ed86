#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>

namespace bc {

class World;

// Every live object: name, active, tag, layer, world position, and each component's registered
// fields, in creation order. Its hash identifies a game state for replay checks.
nlohmann::json dumpState(World& world);
uint64_t stateHash(World& world);

}  // namespace bc
