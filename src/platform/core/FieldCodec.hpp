/*
 * Converts C++ values to and from JSON by picking a FieldCodec from the member's static type at
 * compile time. The builders wrap each member pointer in closures that read, write and, where the
 * codec supports it, remap that member, so the registry can handle fields without knowing their
 * types. Lists and described records recurse through the codecs of their elements, and the
 * FieldContext passed down carries the error position and the deferred list. References are the
 * exception to immediate reading: they queue closures holding raw pointers to their destination,
 * so the object being filled must stay at its address until that queue has run.
 */
#pragma once
// Reading, writing and remapping of registered fields. Include this in the .cpp that registers a
// component type (BC_COMPONENT), not in headers.
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/Quat.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

namespace bc {

// Left undefined on purpose of the dispatch: a field whose type matches no specialization below
// fails to compile. A codec supplies static read and write, and may add remap, which the builders
// detect with a requires expression.
template <class T, class = void>
struct FieldCodec;

template <class R>
class RecordBuilder;

// A plain record (a struct of values edited in lists) opts in with
//   static void describe(bc::RecordBuilder<R>& b) { b.field("name", &R::name); ... }
template <class R>
concept DescribedRecord = requires(RecordBuilder<R>& b) {
    R::describe(b);
};

// Declared ahead because the record codec calls it before RecordBuilder, which its body needs, is
// complete.
template <class R>
const std::vector<FieldInfo<R>>& recordFields();

namespace detail {
// Writes out only when it returns true; otherwise the error has already been reported and the
// caller just leaves its value alone.
inline bool readNumber(const Json& j, double& out, const FieldContext& ctx) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1 : 0;
        return true;
    }
    ctx.error("expected a number, got " + std::string(j.type_name()));
    return false;
}
// A number out of the field's range is refused (its cast would be undefined, or infinite).
template <class T>
bool fits(double d, const Json& j, const FieldContext& ctx) {
    bool ok;
    // NaN fails both comparisons in either branch and is refused. For int8_t the integer branch
    // computes 127 / 2 + 1 = 64, times 2.0 = 128, so it accepts -128 <= d < 128: 127.9 passes and
    // later truncates to 127, while 128 is refused.
    if constexpr (std::is_floating_point_v<T>)
        ok = d >= -double(std::numeric_limits<T>::max()) && d <= double(std::numeric_limits<T>::max());
    else  // max + 1 is a power of two, exact as a double where max itself may not be
        ok = d >= double(std::numeric_limits<T>::min()) && d < double(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (!ok) ctx.error("the number " + j.dump() + " does not fit the field");
    return ok;
}
// Callers fill out with the current values first, because slots that the JSON does not supply are
// left as they are. An array can fail after some slots were written, so callers pass a local copy
// and store it back only on true.
inline bool readFloats(const Json& j, float* out, size_t n, const FieldContext& ctx) {
    // The object form is a partial update: a key that is absent, not a number or out of float
    // range leaves its slot unchanged, and the result is still true.
    if (j.is_object()) {
        static const char* keys[] = {"x", "y", "z", "w"};
        for (size_t i = 0; i < n; ++i)
            if (j.contains(keys[i]) && j[keys[i]].is_number() && fits<float>(j[keys[i]].get<double>(), j[keys[i]], ctx))
                out[i] = j[keys[i]].get<float>();
        return true;
    }
    // Two entries are enough whatever n is: [5, 6] read into a Vec3 of (1, 2, 3) gives (5, 6, 3).
    if (!j.is_array() || j.size() < 2 || j.size() > n) {
        ctx.error("expected an array of up to " + std::to_string(n) + " numbers");
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            ctx.error("expected numbers in the array");
            return false;
        }
        if (!fits<float>(j[i].get<double>(), j[i], ctx)) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace detail

// Both kinds are read through a double, range-checked and then cast. A refused value leaves v as
// it was.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static void read(T& v, const Json& j, const FieldContext& ctx) {
        double d;
        if (!detail::readNumber(j, d, ctx)) return;
        // bool is tested first because it is arithmetic too: here 5 reads as true, whereas
        // fits<bool> would refuse it, its upper bound being 2.
        if constexpr (std::is_same_v<T, bool>) {
            v = d != 0;
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // The range checked is that of the underlying type; whether the number matches a
            // declared enumerator is not looked at.
            if (detail::fits<U>(d, j, ctx)) v = static_cast<T>(static_cast<U>(d));
        } else {
            // The cast drops the fraction, so 2.9 becomes 2 in an int field.
            if (detail::fits<T>(d, j, ctx)) v = static_cast<T>(d);
        }
    }
    static Json write(const T& v) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<std::underlying_type_t<T>>(v);
        else
            return v;
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, const FieldContext& ctx) {
        if (!j.is_string()) return ctx.error("expected a string");
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static void read(Vec2& v, const Json& j, const FieldContext& ctx) {
        // Seeded with the current value so that {"y": 3} on (1, 2) yields (1, 3).
        float f[2] = {v.x, v.y};
        if (detail::readFloats(j, f, 2, ctx)) v = {f[0], f[1]};
    }
    static Json write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static void read(Vec3& v, const Json& j, const FieldContext& ctx) {
        float f[3] = {v.x, v.y, v.z};
        if (detail::readFloats(j, f, 3, ctx)) v = {f[0], f[1], f[2]};
    }
    static Json write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static void read(Quat& v, const Json& j, const FieldContext& ctx) {
        // Going through the current angles lets {"y": 90} change one angle and keep the other two.
        // If the Vec3 read fails, e still holds those current angles and the rotation is rebuilt
        // from them.
        Vec3 e = v.eulerAngles();
        FieldCodec<Vec3>::read(e, j, ctx);
        v = Quat::euler(e);
    }
    static Json write(const Quat& v) { return FieldCodec<Vec3>::write(v.eulerAngles()); }
};

// Colours: [r, g, b, a] in 0..1, or "#rrggbb(aa)".
template <>
struct FieldCodec<Color> {
    static void read(Color& v, const Json& j, const FieldContext& ctx) {
        if (j.is_string()) {
            v = Color::fromHex(j.get<std::string>().c_str());
            return;
        }
        if (!j.is_array() || j.size() < 3 || j.size() > 4) return ctx.error("expected a colour");
        // Starts from ones rather than from the current colour, so [1, 0, 0] means opaque red
        // whatever alpha v had. v is assigned only after the whole array has passed.
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return ctx.error("expected a colour");
            if (!detail::fits<float>(j[i].get<double>(), j[i], ctx)) return;
            f[i] = j[i].get<float>();
        }
        v = {f[0], f[1], f[2], f[3]};
    }
    static Json write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Layer masks: a bit value, or a list of layer names from the project settings.
template <>
struct FieldCodec<LayerMask> {
    static void read(LayerMask& v, const Json& j, const FieldContext& ctx) {
        // The number is used as the bits themselves, not as a layer index: 5 selects layers 0 and
        // 2.
        if (j.is_number_integer()) {
            v = LayerMask(j.get<uint32_t>());
            return;
        }
        if (!j.is_array()) return ctx.error("expected a layer mask (number or list of layer names)");
        // The list replaces the old mask instead of adding to it, and an empty list selects no
        // layer. An unknown or non-string entry is reported at its own index and skipped; the
        // other names still count.
        uint32_t bits = 0;
        for (size_t i = 0; i < j.size(); ++i) {
            int layer = j[i].is_string() ? ProjectSettings::get().layerIndex(j[i].get<std::string>()) : -1;
            if (layer < 0)
                ctx.at(i).error("unknown layer " + j[i].dump());
            else
                bits |= 1u << layer;
        }
        v = LayerMask(bits);
    }
    // Masks are written as the number, even when they were read from layer names.
    static Json write(const LayerMask& v) { return v.value; }
};

// References: "path/in/file" or {"object": "path"} for objects of the same file (the empty path or
// "." is a template's own root), {"template": "Name"} for a template, null for none. A component
// reference finds the first component of its type on the named object.
template <class T>
struct FieldCodec<Ref<T>> {
    // Null clears the reference at once. The template and object forms may be resolved after this
    // call returns, so v has to keep its address until the deferred list has run.
    static void read(Ref<T>& v, const Json& j, const FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        // Tested before the path forms, so an object holding both keys is taken as a template
        // reference.
        if (j.is_object() && j.contains("template")) {
            if (!j["template"].is_string()) return ctx.error("template name must be a string");
            std::string name = j["template"].get<std::string>();
            Ref<T>* target = &v;
            // The context and the name are captured by value, since the closure can outlive the
            // arguments of this call; only the target is held by pointer.
            FieldContext c = ctx;
            auto resolve = [target, name, c] {
                // When the lookup returns null the reference keeps its earlier value.
                if (GameObject* t = TemplateLibrary::get().find(name, &c)) assign(*target, t, c);
            };
            // Deferred while a file is built, so a template may refer to itself or to one that
            // refers back.
            if (ctx.deferred)
                ctx.deferred->push_back(resolve);
            else
                resolve();
            return;
        }
        std::string path;
        if (j.is_string())
            path = j.get<std::string>();
        else if (j.is_object() && j.contains("object") && j["object"].is_string())
            path = j["object"].get<std::string>();
        else
            return ctx.error("expected a reference: \"path\", {\"object\": path} or {\"template\": name}");
        // A path needs both the deferred list and a lookup function, unlike a template name, which
        // can be resolved on the spot when there is no list.
        if (!ctx.deferred || !ctx.findObject) return ctx.error("references cannot be resolved here");
        Ref<T>* target = &v;
        FieldContext c = ctx;
        // The lookup runs with the deferred list, so a path may name an object that is built later
        // than the one holding the reference.
        ctx.deferred->push_back([target, path, c] {
            GameObject* o = c.findObject(path);
            if (!o) return c.error("no object at path \"" + path + "\"");
            assign(*target, o, c);
        });
    }
    // Expects a non-null o, which both callers check. If the object lacks the wanted component,
    // the error is reported and v keeps its old target.
    static void assign(Ref<T>& v, GameObject* o, const FieldContext& ctx) {
        if constexpr (std::is_same_v<T, GameObject>) {
            v.reset(o);
        } else {
            T* comp = o->getComponent<T>();
            if (!comp) return ctx.error("object \"" + o->name() + "\" has no component of the field's type");
            v.reset(comp);
        }
    }
    static Json write(const Ref<T>& v) {
        T* p = v.get();
        if (!p) return nullptr;
        const GameObject* o;
        if constexpr (std::is_same_v<T, GameObject>)
            o = p;
        else
            o = &p->gameObject();
        if (o->isTemplate()) return Json{{"template", o->name()}};
        return o->name();
    }
    // Redirects a reference whose target is a key in m to the object mapped to it. A target
    // without an entry is left alone, so references that point outside the mapped set survive.
    static void remap(Ref<T>& v, const RefRemap& m) {
        T* t = v.target();
        if (!t || !v) return;
        // The map is keyed by the Tracked base pointer, so the target is converted to that base
        // before the lookup.
        auto it = m.find(static_cast<const Tracked*>(t));
        if (it != m.end()) v.reset(dynamic_cast<T*>(it->second));
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& v, const Json& j, const FieldContext& ctx) {
        if (!j.is_array()) return ctx.error("expected an array");
        // Resize first: deferred reference fixes keep pointers into the elements.
        v.clear();
        // The clear before this makes each element start from its default, not from an old value.
        // An element that cannot be read keeps that default: [1, "x", 3] into ints gives 1, 0, 3.
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::read(v[i], j[i], ctx.at(i));
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
    // Present for vectors of any element type, so a vector field gets a remap closure even when
    // its elements have none; the body is then empty.
    static void remap(std::vector<T>& v, const RefRemap& m) {
        if constexpr (requires(T & e) { FieldCodec<T>::remap(e, m); })
            for (auto& e : v) FieldCodec<T>::remap(e, m);
    }
};

template <class R>
requires DescribedRecord<R>
struct FieldCodec<R> {
    // Walks the JSON keys rather than the fields, so a field that the JSON omits keeps its current
    // value. An unknown key is reported and the remaining keys are still read.
    static void read(R& v, const Json& j, const FieldContext& ctx) {
        if (!j.is_object()) return ctx.error("expected an object");
        const auto& fields = recordFields<R>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The search does not stop at a match, so if two fields share a name the one described
            // last is used.
            const FieldInfo<R>* f = nullptr;
            for (auto& fi : fields)
                if (fi.name == it.key()) f = &fi;
            if (!f) {
                ctx.at(it.key()).error("unknown field \"" + it.key() + "\"");
                continue;
            }
            f->read(v, it.value(), ctx.at(it.key()));
        }
    }
    static Json write(const R& v) {
        Json o = Json::object();
        for (auto& f : recordFields<R>()) o[f.name] = f.write(v);
        return o;
    }
    static void remap(R& v, const RefRemap& m) {
        // remap is empty for fields whose codec has none, hence the test before the call.
        for (auto& f : recordFields<R>())
            if (f.remap) f.remap(v, m);
    }
};

// Erases the member's type: the closures capture only the member pointer, and F fixes the codec
// when they are compiled.
template <class Owner, class F>
FieldInfo<Owner> makeField(std::string name, F Owner::*member) {
    FieldInfo<Owner> fi;
    fi.name = std::move(name);
    fi.read = [member](Owner& o, const Json& j, const FieldContext& ctx) {
        FieldCodec<F>::read(o.*member, j, ctx);
    };
    fi.write = [member](const Owner& o) { return FieldCodec<F>::write(o.*member); };
    if constexpr (requires(F & f, const RefRemap& m) { FieldCodec<F>::remap(f, m); })
        fi.remap = [member](Owner& o, const RefRemap& m) { FieldCodec<F>::remap(o.*member, m); };
    return fi;
}

template <class R>
class RecordBuilder {
  public:
    template <class F>
    RecordBuilder& field(std::string name, F R::*member) {
        fields.push_back(makeField<R, F>(std::move(name), member));
        return *this;
    }
    std::vector<FieldInfo<R>> fields;
};

template <class R>
const std::vector<FieldInfo<R>>& recordFields() {
    // describe runs once, on first use, and the returned reference stays valid from then on. The
    // move is spelled out because b.fields is a member, which a plain return would copy.
    static const std::vector<FieldInfo<R>> fields = [] {
        RecordBuilder<R> b;
        R::describe(b);
        return std::move(b.fields);
    }();
    return fields;
}

// Describes a component type for the registry: fields by design name, callable methods, order.
template <class C>
class TypeBuilder {
  public:
    // Keeps a reference, so the ComponentType must outlive the builder.
    explicit TypeBuilder(ComponentType& t) : m_t(t) {}
    // Base is deduced separately because &C::member has the type of the class that declares the
    // member, which may be a base of C.
    template <class F, class Base>
    TypeBuilder& field(std::string name, F Base::*member) {
        static_assert(std::is_base_of_v<Base, C>);
        FieldInfo<Component> fi;
        fi.name = std::move(name);
        fi.read = [member](Component& o, const Json& j, const FieldContext& ctx) {
            // The downcast is unchecked: this accessor must only be given components that are a C
            // or derived from it.
            FieldCodec<F>::read(static_cast<C&>(o).*member, j, ctx);
        };
        fi.write = [member](const Component& o) {
            return FieldCodec<F>::write(static_cast<const C&>(o).*member);
        };
        if constexpr (requires(F & f, const RefRemap& m) { FieldCodec<F>::remap(f, m); })
            fi.remap = [member](Component& o, const RefRemap& m) {
                FieldCodec<F>::remap(static_cast<C&>(o).*member, m);
            };
        m_t.fields.push_back(std::move(fi));
        return *this;
    }
    // A method callable by name after a delay (Component::invoke).
    template <class Base>
    TypeBuilder& method(std::string name, void (Base::*fn)()) {
        // Registering a name again replaces the earlier method, so a type that calls base first
        // can then substitute its own.
        m_t.methods[std::move(name)] = [fn](Component& c) { (static_cast<C&>(c).*fn)(); };
        return *this;
    }
    TypeBuilder& createPriority(int p) {
        m_t.createPriority = p;
        return *this;
    }
    TypeBuilder& executionOrder(int o) {
        m_t.executionOrder = o;
        return *this;
    }
    // Inherit the fields and methods of a registered base type's builder function.
    template <class B>
    TypeBuilder& base(void (*describeBase)(TypeBuilder<B>&)) {
        static_assert(std::is_base_of_v<B, C>);
        // The base's function takes a TypeBuilder<B>, so it fills a temporary description whose
        // contents are then merged into this one.
        ComponentType tmp;
        TypeBuilder<B> b(tmp);
        describeBase(b);
        for (auto& f : tmp.fields) {
            FieldInfo<Component> fi = f;  // the base's accessors cast to B&, valid for C too
            m_t.fields.push_back(std::move(fi));
        }
        for (auto& [n, m] : tmp.methods) m_t.methods[n] = m;
        // Zero counts as not set. A non-zero value from the base overwrites one set earlier: with
        // a base order of 10, executionOrder(5).base(f) ends at 10, while
        // base(f).executionOrder(5) ends at 5.
        if (tmp.executionOrder) m_t.executionOrder = tmp.executionOrder;
        if (tmp.createPriority) m_t.createPriority = tmp.createPriority;
        return *this;
    }

  private:
    ComponentType& m_t;
};

template <class C>
struct Registrar {
    // Does its work in the constructor, so defining a static Registrar is enough to register the
    // type during static initialization.
    Registrar(const char* name, void (*describe)(TypeBuilder<C>&)) {
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->type = typeid(C);
        // create stays unset for a type that is abstract or has no default constructor, and clone
        // below stays unset for one that cannot be copied.
        if constexpr (std::is_default_constructible_v<C>) t->create = [] { return std::make_unique<C>(); };
        if constexpr (std::is_copy_constructible_v<C>)
            t->clone = [](const Component& c) { return std::make_unique<C>(static_cast<const C&>(c)); };
        // A type that does not override a per-frame call is left out of that stage's list.
        uint8_t hooks = 0;
        // The type of &C::onFrame names the class that declares it: void (Component::*)() when
        // merely inherited, something else once C or a class between them overrides it.
        if constexpr (!std::is_same_v<decltype(&C::onFrame), void (Component::*)()>) hooks |= kHookFrame;
        if constexpr (!std::is_same_v<decltype(&C::onPhysicsStep), void (Component::*)()>)
            hooks |= kHookPhysics;
        if constexpr (!std::is_same_v<decltype(&C::onAfterFrame), void (Component::*)()>)
            hooks |= kHookAfterFrame;
        t->hooks = hooks;
        TypeBuilder<C> b(*t);
        describe(b);
        // Ownership passes to the registry, so this comes after describe has filled in the type
        // through the builder's reference.
        ComponentRegistry::instance().add(std::move(t));
    }
};

}  // namespace bc

// Registers a component type under its class name (in its own namespace):
//   BC_COMPONENT(GameManager) { t.field("player", &GameManager::player).method("showEndUI",
//   &GameManager::showEndUI); }
// The describe function is also named bcDescribe_<Type>, so a subclass can reuse it with t.base(...).
#define BC_COMPONENT(Type)                                                            \
    void bcDescribe_##Type(::bc::TypeBuilder<Type>& t);                               \
    static const ::bc::Registrar<Type> bcRegistrar_##Type(#Type, &bcDescribe_##Type); \
    void bcDescribe_##Type([[maybe_unused]] ::bc::TypeBuilder<Type>& t)
