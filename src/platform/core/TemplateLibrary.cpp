/*
 * Keeps prototype object hierarchies by name, building each from its JSON file when it is first
 * asked for. m_objects owns the objects, while m_roots only points at the root for each name, so a
 * pointer handed out stays good until clear. The hooks are shared by the whole process and run
 * after a file has been built, not for templates added from code.
 */
#include "platform/core/TemplateLibrary.hpp"

#include "platform/core/Assets.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ObjectBuilder.hpp"

namespace bc {

TemplateLibrary& TemplateLibrary::get() {
    static TemplateLibrary lib;
    return lib;
}

// The vector may move its pointers as it grows, but the object itself stays put, so the returned
// address remains valid.
GameObject* TemplateLibrary::own(std::unique_ptr<GameObject> obj) {
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    return raw;
}

// The hierarchy replaced stays in m_objects, so pointers to it still work. A null root leaves an
// entry that find treats as absent, and find then turns to the file.
GameObject* TemplateLibrary::add(const std::string& name, std::unique_ptr<GameObject> root) {
    GameObject* raw = root ? own(std::move(root)) : nullptr;
    m_roots[name] = raw;
    return raw;
}

// Looks in m_roots first and reads the file only on a miss. A name whose file is missing or is not
// valid JSON gets no entry, so the next call tries again.
GameObject* TemplateLibrary::find(const std::string& name, const FieldContext* ctx) {
    auto it = m_roots.find(name);
    if (it != m_roots.end() && it->second) return it->second;
    auto fail = [&](const std::string& msg) -> GameObject* {
        if (ctx)
            ctx->error(msg);
        else
            logError(msg);
        return nullptr;
    };
    bool safe = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
    if (!safe) return fail("bad template name \"" + name + "\"");
    std::string rel = "templates/" + name + ".json";
    auto text = readAssetText(rel);
    if (!text) return fail("unknown template \"" + name + "\" (no assets/" + rel + ")");
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) return fail("assets/" + rel + ": not valid JSON");
    // The callback records the root as soon as the builder passes it on, so a later lookup of this
    // name, even during the rest of the build, does not read the file again.
    auto result = ObjectBuilder::buildTemplate(name, doc, "assets/" + rel,
                                               [&](GameObject* root) { m_roots[name] = root; });
    if (result.roots.empty()) return fail("assets/" + rel + ": no object built");
    for (auto& hook : readHooks()) hook(*result.roots.front());
    return result.roots.front();
}

std::vector<std::string> TemplateLibrary::availableNames() const {
    std::vector<std::string> names;
    // 10 is the length of the prefix and 15 adds the 5 of the suffix: "templates/bat.json" has 18
    // characters, so 3 are kept from position 10, "bat".
    for (const std::string& file : listAssets("templates", ".json"))
        names.push_back(file.substr(10, file.size() - 15));  // without "templates/" and ".json"
    return names;
}

// A static inside the function is made on first call, so hooks can be registered during static
// initialization of other files.
std::vector<std::function<void(GameObject&)>>& TemplateLibrary::readHooks() {
    static std::vector<std::function<void(GameObject&)>> hooks;
    return hooks;
}

void TemplateLibrary::onTemplateRead(std::function<void(GameObject& root)> hook) {
    readHooks().push_back(std::move(hook));
}

// Ends the life of every template, so pointers from find or add must not be used afterwards. Hooks
// stay registered and run again when files are read anew.
void TemplateLibrary::clear() {
    m_roots.clear();
    m_objects.clear();
}

}  // namespace bc
