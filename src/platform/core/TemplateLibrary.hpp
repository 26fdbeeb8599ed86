#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bc {

class GameObject;
class FieldContext;

// Object templates (assets/templates/NAME.json), loaded on first use and kept for the process.
// They are live prototypes: game code may change a template's fields, and every later copy
// inherits the change.
class TemplateLibrary {
  public:
    static TemplateLibrary& get();
    // The template, or null with an error naming the referring file and path (ctx may be null).
    GameObject* find(const std::string& name, const FieldContext* ctx = nullptr);
    // Registers a template built in code (tests, generated content); replaces one of the same name.
    GameObject* add(const std::string& name, std::unique_ptr<GameObject> root);
    // Names of every template file in assets/templates.
    std::vector<std::string> availableNames() const;
    void clear();
    // Objects of the hierarchies, owned here (children included).
    GameObject* own(std::unique_ptr<GameObject> obj);
    // Called with every template read from its file, when a scene first names it: what the
    // template's copies will need from disk is read then, not on the frame a copy is made.
    static void onTemplateRead(std::function<void(GameObject& root)> hook);

  private:
    static std::vector<std::function<void(GameObject&)>>& readHooks();
    std::unordered_map<std::string, GameObject*> m_roots;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

}  // namespace bc
