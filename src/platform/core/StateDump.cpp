/*
 * Turns a world into JSON and condenses that JSON into one 64-bit number. stateHash hashes the
 * printed text of dumpState, so a field added to a component's registered list changes both
 * results.
 */
#include "platform/core/StateDump.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"

namespace bc {

nlohmann::json dumpState(World& world) {
    nlohmann::json objs = nlohmann::json::array();
    for (auto& o : world.objects()) {
        Vec3 p = o->transform().position();
        // Position is the composed world value, so moving a parent shows up in its children's
        // entries too.
        nlohmann::json jo = {{"name", o->name()},
                             {"active", o->activeInHierarchy()},
                             {"tag", o->tag()},
                             {"layer", o->layer()},
                             {"position", {p.x, p.y, p.z}}};
        nlohmann::json comps = nlohmann::json::array();
        for (auto& c : o->components()) {
            const ComponentType* t = c->type();
            // An unregistered component still gets an entry, with type "?" and no fields.
            nlohmann::json jc = {{"type", t ? t->name : std::string("?")}, {"enabled", c->enabled()}};
            if (t)
                for (auto& f : t->fields) jc[f.name] = f.write(*c);
            comps.push_back(std::move(jc));
        }
        jo["components"] = std::move(comps);
        objs.push_back(std::move(jo));
    }
    return {
        {"frame", world.time().frameCount}, {"scene", world.scenes().activeSceneName()}, {"objects", objs}};
}

uint64_t stateHash(World& world) {
    std::string text = dumpState(world).dump();
    // Each byte is xored in before the multiply, which makes the result depend on byte order: "ab"
    // and "ba" hash differently.
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // The generator's position is part of the state: two runs that drew differently differ.
    h ^= Random::stateDigest();
    h *= 1099511628211ull;
    return h;
}

}  // namespace bc
