#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bc {

class GameObject;
class World;

// Builds object hierarchies from their JSON form, for scenes (into a world, created calls by
// creation priority once everything is built) and for templates (no world, no lifecycle).
//
//   {"name": "Player", "tag": "Player", "layer": "Player", "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z], "persistent": false,
//    "components": [{"type": "CharacterControl", "enabled": true, "HP_MAX": 3, ...}],
//    "children": [ ... ]}
// In a scene, {"template": "Name", "name": ..., "position": ..., "components": [...], "children": [...]}
// places a copy of a template; its "components" entries set fields of the copy's components of
// those types, and its "children" are built under the copy after the template's own. A template
// that is missing or broken is logged with the file and path, and nothing is placed.
class ObjectBuilder {
  public:
    struct Result {
        std::vector<GameObject*> roots;
        std::vector<std::string> errors;
    };
    // Scene objects into world; file names the source in error lines.
    static Result buildScene(World& world, const nlohmann::json& doc, const std::string& file);
    // One template hierarchy, owned by the template library.
    // registerRoot runs once the hierarchy exists and before references are resolved, so a
    // template can refer to itself.
    static Result buildTemplate(const std::string& name, const nlohmann::json& doc, const std::string& file,
                                const std::function<void(GameObject*)>& registerRoot);
};

}  // namespace bc
