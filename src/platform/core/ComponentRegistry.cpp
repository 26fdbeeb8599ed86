/*
 * Looks up component types by name or by C++ type, and reports field errors with the file and JSON
 * path they came from. The registry owns its types in one list, and both maps hold plain pointers
 * into it. Nested contexts are copies that share the same error list.
 */
#include "platform/core/ComponentRegistry.hpp"

#include "platform/core/Log.hpp"

namespace bc {

void FieldContext::error(const std::string& message) const {
    std::string line = file + ": " + (path.empty() ? "/" : path) + ": " + message;
    if (errors) errors->push_back(line);
    logError(line);
}

FieldContext FieldContext::at(std::string_view key) const {
    FieldContext c = *this;
    c.path += "/";
    c.path += key;
    return c;
}

FieldContext FieldContext::at(size_t index) const {
    FieldContext c = *this;
    c.path += '/';
    c.path += std::to_string(index);
    return c;
}

const FieldInfo<Component>* ComponentType::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const std::function<void(Component&)>* ComponentType::findMethod(std::string_view n) const {
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

ComponentRegistry& ComponentRegistry::instance() {
    // Built on first use, so static registrars in other source files can call it in whatever order
    // they start.
    static ComponentRegistry r;
    return r;
}

void ComponentRegistry::add(std::unique_ptr<ComponentType> t) {
    // The first registration of a name wins; the later type is freed on return.
    if (m_byName.count(t->name)) {
        logError("component type registered twice: " + t->name);
        return;
    }
    // Moving the unique_ptr below leaves the type at the same address, so the pointers stored here
    // stay good.
    m_byName[t->name] = t.get();
    m_byType.emplace(t->type, t.get());
    m_types.push_back(std::move(t));
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(std::type_index t) const {
    auto it = m_byType.find(t);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::all() const {
    std::vector<const ComponentType*> v;
    for (auto& t : m_types) v.push_back(t.get());
    return v;
}

}  // namespace bc
