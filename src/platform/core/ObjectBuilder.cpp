/*
 * Turns JSON into a tree of game objects with their components, either inside a world or as a
 * template owned by the template library. Both entry points fill a Build, whose object method
 * creates one object, reads its settings and components, then recurses through children. Problems
 * are collected as error lines while the rest of the tree is still built, so a result can hold
 * both roots and errors. Work that field readers put off runs after the whole tree exists, which
 * lets a reference name an object that comes later in the document.
 */
#include "platform/core/ObjectBuilder.hpp"

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/JsonNesting.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"

namespace bc {
namespace {

// The state of one build, shared by the recursive calls. Whether world is set decides the mode
// throughout: who owns new objects, how paths are looked up and whether template copies are
// allowed.
struct Build {
    World* world = nullptr;  // null for templates
    std::vector<std::string> errors;
    std::vector<std::function<void()>> deferred;
    std::vector<GameObject*> roots;
    GameObject* templateRoot = nullptr;
    std::string file;
    std::string templateName;

    // The context points into this Build and its lookup captures this, so it must not outlive the
    // Build, and the Build must stay where it is while contexts are in use.
    FieldContext context(const std::string& path) {
        FieldContext c;
        c.file = file;
        c.path = path;
        c.errors = &errors;
        c.deferred = &deferred;
        c.findObject = [this](std::string_view p) { return findObject(p); };
        return c;
    }

    // Resolves an object path. In a template the whole path is searched from the root's transform.
    // In a scene the first segment picks a root by name and the rest is searched below it:
    // "Canvas/Panel/Text" looks for "Panel/Text" under the root "Canvas".
    GameObject* findObject(std::string_view p) {
        if (templateRoot) {
            Transform* t = templateRoot->transform().find(p);
            return t ? &t->gameObject() : nullptr;
        }
        std::string_view first = p.substr(0, p.find('/'));
        std::string_view rest = first.size() < p.size() ? p.substr(first.size() + 1) : std::string_view{};
        for (GameObject* r : roots) {
            if (r->name() != first) continue;
            if (rest.empty()) return r;
            // Roots may share a name, so a miss under one moves on to the next instead of giving
            // up.
            if (Transform* t = r->transform().find(rest)) return &t->gameObject();
        }
        return nullptr;
    }

    // The returned pointer does not own the object: the world creates it in a scene, and the
    // library takes it over for a template.
    GameObject* makeObject(const std::string& name, GameObject* parent) {
        if (world) return world->createObject(name, parent);
        auto obj = std::make_unique<GameObject>(name);
        GameObject* raw = TemplateLibrary::get().own(std::move(obj));
        if (parent) raw->transform().setParent(&parent->transform(), false);
        return raw;
    }

    // Serves both new objects and template copies. A key that is absent leaves the current value
    // alone, which is how a copy keeps what its template set.
    void readCommon(GameObject& o, const nlohmann::json& j, const FieldContext& ctx) {
        if (j.contains("tag")) {
            if (j["tag"].is_string())
                o.setTag(j["tag"].get<std::string>());
            else
                ctx.at("tag").error("expected a string");
        }
        if (j.contains("layer")) {
            const auto& l = j["layer"];
            // A layer may be given by name or by number. Any other JSON type becomes -1 and so
            // ends in the same error as an unknown name.
            int idx = l.is_string() ? ProjectSettings::get().layerIndex(l.get<std::string>())
                                    : (l.is_number_integer() ? l.get<int>() : -1);
            if (idx < 0 || idx >= 32)
                ctx.at("layer").error("unknown layer " + l.dump());
            else
                o.setLayer(idx);
        }
        // Start from the present values, so that writing all three back changes only those the
        // JSON gives.
        Vec3 p = o.transform().localPosition();
        Quat r = o.transform().localRotation();
        Vec3 s = o.transform().localScale();
        if (j.contains("position")) FieldCodec<Vec3>::read(p, j["position"], ctx.at("position"));
        if (j.contains("rotation")) FieldCodec<Quat>::read(r, j["rotation"], ctx.at("rotation"));
        if (j.contains("scale")) FieldCodec<Vec3>::read(s, j["scale"], ctx.at("scale"));
        o.transform().setLocalPosition(p);
        o.transform().setLocalRotation(r);
        o.transform().setLocalScale(s);
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                o.setActive(j["active"].get<bool>());
            else
                ctx.at("active").error("expected true or false");
        }
        // Takes effect only in a world; in a template the key is passed over.
        if (j.contains("persistent") && j["persistent"].is_boolean() && j["persistent"].get<bool>() && world)
            world->dontDestroyOnLoad(&o);
    }

    // Applies one component entry. A bad key is reported and skipped, and the others are still
    // read. nlohmann::json keeps object keys sorted, so fields are read in key order, not in the
    // order of the file.
    void readFields(Component& c, const ComponentType& t, const nlohmann::json& j, const FieldContext& ctx) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            if (key == "type") continue;
            if (key == "enabled") {
                if (it.value().is_boolean())
                    c.setEnabled(it.value().get<bool>());
                else
                    ctx.at(key).error("expected true or false");
                continue;
            }
            const FieldInfo<Component>* f = t.findField(key);
            if (!f) {
                ctx.at(key).error("unknown field \"" + key + "\" of " + t.name);
                continue;
            }
            f->read(c, it.value(), ctx.at(key));
        }
    }

    // Null means the error has already been recorded, so callers just skip the entry.
    const ComponentType* componentType(const nlohmann::json& j, const FieldContext& ctx) {
        if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
            ctx.error("a component needs a \"type\"");
            return nullptr;
        }
        const ComponentType* t = ComponentRegistry::instance().find(j["type"].get<std::string>());
        if (!t) ctx.at("type").error("unknown component type \"" + j["type"].get<std::string>() + "\"");
        return t;
    }

    // Builds one object and everything below it. Null means that nothing was made for this node,
    // with the reason reported through the context.
    GameObject* object(const nlohmann::json& j, GameObject* parent, const std::string& path, int depth = 1) {
        FieldContext ctx = context(path);
        if (!j.is_object()) {
            ctx.error("an object must be a JSON object");
            return nullptr;
        }
        // Checked before anything is created; it bounds the recursion between object and children.
        // A root has depth 1.
        if (depth > kMaxObjectNesting) {
            ctx.error("objects nested more than " + std::to_string(kMaxObjectNesting) + " levels deep");
            return nullptr;
        }
        if (j.contains("template")) return templateInstance(j, parent, ctx, depth);
        std::string name =
            j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "GameObject";
        GameObject* o = makeObject(name, parent);
        // Recorded before components and children are read, so findObject can already search from
        // this root. A template's root goes into roots later, in buildTemplate.
        if (!parent) {
            if (templateRoot == nullptr && !world) templateRoot = o;
            if (world) roots.push_back(o);
        }
        readCommon(*o, j, ctx);
        if (j.contains("components")) {
            const auto& comps = j["components"];
            if (!comps.is_array()) ctx.at("components").error("expected an array");
            for (size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
                FieldContext cctx = ctx.at("components").at(i);
                const ComponentType* t = componentType(comps[i], cctx);
                // A registered type without a create function cannot be added here, so its entry
                // is skipped.
                if (!t || !t->create) continue;
                Component* c = o->addComponent(t->create());
                readFields(*c, *t, comps[i], cctx);
            }
        }
        children(j, o, ctx, depth);
        return o;
    }

    // Child paths extend the parent's, as in "/objects/0/children/2", so an error line points at
    // the exact node. A child that fails is simply absent, and its siblings are still built.
    void children(const nlohmann::json& j, GameObject* o, const FieldContext& ctx, int depth) {
        if (!j.contains("children")) return;
        const auto& ch = j["children"];
        if (!ch.is_array()) ctx.at("children").error("expected an array");
        for (size_t i = 0; ch.is_array() && i < ch.size(); ++i)
            object(ch[i], o, ctx.path + "/children/" + std::to_string(i), depth + 1);
    }

    // Places a copy of a template and lays this entry's settings over it. Templates themselves
    // cannot contain such copies, since without a world this is refused.
    GameObject* templateInstance(const nlohmann::json& j, GameObject* parent, const FieldContext& ctx,
                                 int depth) {
        if (!world) {
            ctx.error("template copies can only be placed in scenes");
            return nullptr;
        }
        if (!j["template"].is_string()) {
            ctx.at("template").error("expected a template name");
            return nullptr;
        }
        GameObject* t = TemplateLibrary::get().find(j["template"].get<std::string>(), &ctx);
        if (!t) return nullptr;
        GameObject* o = world->instantiate(*t, std::nullopt, std::nullopt, parent);
        // The object method returns before its own root handling when it comes here, so the copy
        // is listed here instead.
        if (!parent) roots.push_back(o);
        if (j.contains("name") && j["name"].is_string()) o->setName(j["name"].get<std::string>());
        readCommon(*o, j, ctx);
        if (j.contains("components")) {
            const auto& comps = j["components"];
            if (!comps.is_array()) ctx.at("components").error("expected an array");
            for (size_t i = 0; comps.is_array() && i < comps.size(); ++i) {
                FieldContext cctx = ctx.at("components").at(i);
                const ComponentType* ct = componentType(comps[i], cctx);
                if (!ct) continue;
                Component* target = nullptr;
                // There is no break, so among several components of the same type the last one is
                // changed. Entries are matched by type only: two entries of one type both write to
                // the same component, whereas in a plain object each entry adds a new one.
                for (auto& c : o->components())
                    if (c->type() == ct) target = c.get();
                if (!target) {
                    // The template has no component of this type, so the copy gains one.
                    if (!ct->create) continue;
                    target = o->addComponent(ct->create());
                }
                readFields(*target, *ct, comps[i], cctx);
            }
        }
        // What one scene adds to its copy (a banner the others do not show), after the template's own.
        children(j, o, ctx, depth);
        return o;
    }
};

}  // namespace

// The world is told of the start before any object is created and of the end after the deferred
// work, so endBuild receives roots whose references have been resolved. A document without an
// "objects" array still passes through both calls and returns one error and no roots.
ObjectBuilder::Result ObjectBuilder::buildScene(World& world, const nlohmann::json& doc,
                                                const std::string& file) {
    Build b;
    b.world = &world;
    b.file = file;
    world.beginBuild();
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        b.context("").error("a scene needs an \"objects\" array");
    } else {
        const auto& objs = doc["objects"];
        for (size_t i = 0; i < objs.size(); ++i) b.object(objs[i], nullptr, "/objects/" + std::to_string(i));
    }
    for (size_t i = 0; i < b.deferred.size(); ++i) b.deferred[i]();
    world.endBuild(b.roots, true);
    return {b.roots, b.errors};
}

// Leaves world null, which puts the Build in template mode.
ObjectBuilder::Result ObjectBuilder::buildTemplate(const std::string& name, const nlohmann::json& doc,
                                                   const std::string& file,
                                                   const std::function<void(GameObject*)>& registerRoot) {
    Build b;
    b.file = file;
    b.templateName = name;
    GameObject* root = b.object(doc, nullptr, "");
    // Null when the document is not a JSON object or is itself a template copy; then registerRoot
    // is not called and roots stays empty. A root can also come back alongside errors, so callers
    // need to look at both.
    if (root) {
        b.roots.push_back(root);
        registerRoot(root);
    }
    for (size_t i = 0; i < b.deferred.size(); ++i) b.deferred[i]();
    return {b.roots, b.errors};
}

}  // namespace bc
