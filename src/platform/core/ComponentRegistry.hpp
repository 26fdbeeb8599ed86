#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bc {

class Component;

enum ComponentHooks : uint8_t { kHookFrame = 1, kHookPhysics = 2, kHookAfterFrame = 4 };
class GameObject;
class Tracked;
using Json = nlohmann::json;

// Where a value being read sits (file and JSON path), where errors go, and how references by
// name are found once every object of the file exists.
class FieldContext {
  public:
    std::string file;
    std::string path;
    std::vector<std::string>* errors = nullptr;
    // Resolves {"object": "a/b"} / "a/b" within the file being loaded; set by the loader.
    std::function<GameObject*(std::string_view path)> findObject;
    // Deferred work (reference resolution) run after the whole file is built.
    std::vector<std::function<void()>>* deferred = nullptr;

    void error(const std::string& message) const;
    FieldContext at(std::string_view key) const;
    FieldContext at(size_t index) const;
};

// Maps originals to copies while a hierarchy is copied, so references inside it follow.
using RefRemap = std::unordered_map<const Tracked*, Tracked*>;

// One registered field of a component or record type, by its design name.
template <class Owner>
struct FieldInfo {
    std::string name;
    std::function<void(Owner&, const Json&, const FieldContext&)> read;
    std::function<Json(const Owner&)> write;
    std::function<void(Owner&, const RefRemap&)> remap;  // may be empty
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    int createPriority = 0;  // lower runs its created call first within one load
    int executionOrder = 0;  // lower runs first in every stage of a frame
    // Which per-frame calls the type overrides (ComponentHooks bits); the frame loop skips the rest.
    uint8_t hooks = 0xff;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo<Component>> fields;
    std::unordered_map<std::string, std::function<void(Component&)>> methods;

    const FieldInfo<Component>* findField(std::string_view n) const;
    const std::function<void(Component&)>* findMethod(std::string_view n) const;
};

class ComponentRegistry {
  public:
    static ComponentRegistry& instance();
    void add(std::unique_ptr<ComponentType> t);
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index t) const;
    std::vector<const ComponentType*> all() const;

  private:
    std::unordered_map<std::string, ComponentType*> m_byName;
    std::unordered_map<std::type_index, ComponentType*> m_byType;
    std::vector<std::unique_ptr<ComponentType>> m_types;
};

}  // namespace bc
