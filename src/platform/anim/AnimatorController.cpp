/*
 * Turns controller JSON into AnimatorController data and keeps the results by name. fromJson()
 * reads parameters first, then states, then the default and the transitions, because the later
 * parts name earlier ones and are stored as indices into them. Problems are collected as text and
 * reading goes on, so one bad entry does not cost the whole controller. load() adds the file
 * access, the logging and the cache, which provide() and clearCache() change directly.
 */
#include "platform/anim/AnimatorController.hpp"

#include <map>

#include "platform/anim/StateBehaviour.hpp"
#include "platform/core/Assets.hpp"
#include "platform/core/Log.hpp"

namespace bc {

using nlohmann::json;

namespace {

// Refers to the caller's error list and does not own it, so the list must outlive the reader.
struct Reader {
    std::vector<std::string>& errors;
    void error(const std::string& where, const std::string& what) { errors.push_back(where + ": " + what); }
};

// Accepts two or three numbers; [1, 2] becomes (1, 2, 0). The output is assigned only when all of
// them are valid.
bool readVec3(const json& j, Vec3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    float f[3] = {0, 0, 0};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        f[i] = j[i].get<float>();
    }
    out = {f[0], f[1], f[2]};
    return true;
}

// Keys as [[time, value], ...] with rising times.
template <class K, class F>
void readKeys(Reader& r, const json& j, const std::string& where, std::vector<K>& out, F readValue) {
    if (!j.is_array()) return r.error(where, "expected a list of [time, value] keys");
    for (size_t i = 0; i < j.size(); ++i) {
        const json& k = j[i];
        K key;
        std::string at = where + "[" + std::to_string(i) + "]";
        // The tests run left to right, so the elements are looked at only once the key is known to
        // be a pair. readValue both checks the value and stores it in the key.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !readValue(k[1], key.value)) {
            r.error(at, "expected [time, value]");
            continue;
        }
        key.time = k[0].get<float>();
        // Compared with the last accepted key, and equal times pass. Times 0, 0.5, 0.3, 0.6 lose
        // only 0.3, since 0.6 is then compared with 0.5.
        if (!out.empty() && key.time < out.back().time) {
            r.error(at, "key times must rise");
            continue;
        }
        out.push_back(key);
    }
}

// A bad setting is reported and leaves the field at its default, so the clip stays usable. Unknown
// settings are reported too, which catches misspelt names.
AnimationClip readClip(Reader& r, const json& j, const std::string& where) {
    AnimationClip c;
    if (!j.is_object()) {
        r.error(where, "expected an object");
        return c;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        std::string at = where + "." + k;
        if (k == "frames") {
            if (!v.is_array()) {
                r.error(at, "expected a list of sprite names");
                continue;
            }
            // A name that is not a string is left out, so the frames after it move up by one.
            for (auto& f : v)
                if (f.is_string())
                    c.frames.push_back(f.get<std::string>());
                else
                    r.error(at, "sprite names must be strings");
        } else if (k == "fps") {
            if (v.is_number() && v.get<float>() > 0)
                c.frameRate = v.get<float>();
            else
                r.error(at, "must be a number > 0");
        } else if (k == "loop") {
            if (v.is_boolean())
                c.loop = v.get<bool>();
            else
                r.error(at, "must be true or false");
        } else if (k == "length") {
            if (v.is_number() && v.get<float>() >= 0)
                c.length = v.get<float>();
            else
                r.error(at, "must be a number >= 0");
        } else if (k == "position" || k == "scale") {
            readKeys(r, v, at, k == "position" ? c.position : c.scale, readVec3);
        } else if (k == "alpha") {
            readKeys(r, v, at, c.alpha, [](const json& x, float& out) {
                if (!x.is_number()) return false;
                out = x.get<float>();
                return true;
            });
        } else {
            r.error(at, "unknown clip setting");
        }
    }
    // Must wait until the whole object is read: the loop follows the order of the JSON keys, and
    // an authored length may be seen before the curves that have to extend it.
    c.finish();
    return c;
}

// Built on first use, so it can be used during static initialisation. A stored null is a valid
// entry and marks a name that could not be loaded.
std::map<std::string, std::shared_ptr<const AnimatorController>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> c;
    return c;
}

}  // namespace

// Gives the first match or -1. fromJson() also uses it while the list is still growing, to find
// duplicates.
int AnimatorController::stateIndex(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return int(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].first == n) return int(i);
    return -1;
}

// The result is never null, even for a document that is not an object; callers learn of trouble
// from errors alone.
std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const json& j, const std::string& name,
                                                                       std::vector<std::string>& errors) {
    Reader r{errors};
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (!j.is_object()) {
        r.error(name, "expected an object");
        return c;
    }
    if (j.contains("parameters")) {
        const json& p = j["parameters"];
        if (!p.is_object()) r.error("parameters", "expected an object of name: default");
        // nlohmann::json iterates objects sorted by key, so indices follow the names and not the
        // file: PLAY written before HURT still gets index 1, after HURT at 0.
        for (auto it = p.begin(); p.is_object() && it != p.end(); ++it) {
            if (!it.value().is_boolean())
                r.error("parameters." + it.key(), "must be true or false");
            else
                c->parameters.emplace_back(it.key(), it.value().get<bool>());
        }
    }
    const json* states = j.contains("states") ? &j["states"] : nullptr;
    if (!states || !states->is_array() || states->empty()) r.error("states", "expected a list of states");
    // Messages use the position in the file, which can differ from the stored index: if states[1]
    // has no name, states[2] is stored at index 1. References between entries therefore go by
    // name.
    for (size_t i = 0; states && states->is_array() && i < states->size(); ++i) {
        const json& s = (*states)[i];
        std::string at = "states[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            r.error(at, "a state needs a name");
            continue;
        }
        AnimatorStateDef d;
        d.name = s["name"].get<std::string>();
        // The first state of a name wins; a second could never be reached, as lookups stop at the
        // first.
        if (c->stateIndex(d.name) >= 0) {
            r.error(at, "a second state named \"" + d.name + "\"");
            continue;
        }
        if (s.contains("clip")) d.clip = readClip(r, s["clip"], at + ".clip");
        if (s.contains("speed")) {
            if (s["speed"].is_number() && s["speed"].get<float>() >= 0)
                d.speed = s["speed"].get<float>();
            else
                r.error(at + ".speed", "must be a number >= 0");
        }
        if (s.contains("behaviours")) {
            const json& b = s["behaviours"];
            for (size_t k = 0; b.is_array() && k < b.size(); ++k) {
                std::string bat = at + ".behaviours[" + std::to_string(k) + "]";
                // Types are checked while reading, so a behaviour must be registered before its
                // controller is loaded. An entry dropped here stays missing from the cached
                // controller.
                if (!b[k].is_object() || !b[k].contains("type") || !b[k]["type"].is_string())
                    r.error(bat, "a behaviour needs a type");
                else if (!StateBehaviour::isRegistered(b[k]["type"].get<std::string>()))
                    r.error(bat, "unknown behaviour type \"" + b[k]["type"].get<std::string>() + "\"");
                else
                    d.behaviours.push_back(b[k]);
            }
            if (!b.is_array()) r.error(at + ".behaviours", "expected a list");
        }
        c->states.push_back(std::move(d));
    }
    // Needs the finished state list. Without a usable default, defaultState keeps its 0, the first
    // state.
    if (j.contains("default")) {
        int d = j["default"].is_string() ? c->stateIndex(j["default"].get<std::string>()) : -1;
        if (d < 0)
            r.error("default", "no such state");
        else
            c->defaultState = d;
    }
    if (j.contains("transitions")) {
        const json& ts = j["transitions"];
        if (!ts.is_array()) r.error("transitions", "expected a list");
        for (size_t i = 0; ts.is_array() && i < ts.size(); ++i) {
            const json& t = ts[i];
            std::string at = "transitions[" + std::to_string(i) + "]";
            if (!t.is_object()) {
                r.error(at, "expected an object");
                continue;
            }
            AnimatorTransition tr;
            // A missing "from" means the same as "*", any state.
            std::string from = t.value("from", std::string("*"));
            tr.from = from == "*" ? -1 : c->stateIndex(from);
            tr.to = t.contains("to") && t["to"].is_string() ? c->stateIndex(t["to"].get<std::string>()) : -1;
            // An unknown source and "*" both give -1, so the text is compared as well; otherwise a
            // misspelt state name would turn into an any-state transition.
            if ((from != "*" && tr.from < 0) || tr.to < 0) {
                r.error(at, "from and to must name states");
                continue;
            }
            // One bad condition or exit time drops the whole transition. Keeping it with the
            // remaining conditions would let it fire more often than the file says.
            bool ok = true;
            if (t.contains("conditions")) {
                const json& cs = t["conditions"];
                for (auto it = cs.begin(); cs.is_object() && it != cs.end(); ++it) {
                    int p = c->parameterIndex(it.key());
                    if (p < 0 || !it.value().is_boolean()) {
                        r.error(at + ".conditions." + it.key(),
                                "must be a declared parameter with true or false");
                        ok = false;
                    } else {
                        tr.conditions.emplace_back(p, it.value().get<bool>());
                    }
                }
                if (!cs.is_object()) {
                    r.error(at + ".conditions", "expected an object of parameter: value");
                    ok = false;
                }
            }
            if (t.contains("exitTime")) {
                // An exit time of 0 is allowed and holds from the moment the state is entered.
                if (t["exitTime"].is_number() && t["exitTime"].get<float>() >= 0) {
                    tr.hasExitTime = true;
                    tr.exitTime = t["exitTime"].get<float>();
                } else {
                    r.error(at + ".exitTime", "must be a number >= 0");
                    ok = false;
                }
            }
            if (ok && tr.conditions.empty() && !tr.hasExitTime) {
                // It would fire every frame; the author most likely meant "at the end of the clip".
                r.error(at, "needs conditions or an exit time; using exit time 1");
                // exitTime still has its default of 1 here, so only the flag needs setting. An
                // empty conditions object ends up here too.
                tr.hasExitTime = true;
            }
            // Appending keeps the file order, which decides between transitions that hold at the
            // same time: the Animator takes the first.
            if (ok) c->transitions.push_back(tr);
        }
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    // May return null for a name that failed earlier; the file is not tried again until
    // clearCache() or provide() changes the entry.
    if (it != c.end()) return it->second;
    std::shared_ptr<const AnimatorController> result;
    std::string file = "anim/" + name + ".json";
    auto text = readAssetText(file);
    if (!text) {
        logError("animator controller " + file + ": file not found");
    } else {
        // The last argument turns exceptions off, so bad syntax gives a discarded value to test
        // for.
        json j = json::parse(*text, nullptr, false);
        if (j.is_discarded()) {
            logError("animator controller " + file + ": not valid JSON");
        } else {
            std::vector<std::string> errors;
            // Errors in single entries are logged below, but the controller is still cached and
            // returned with what could be read.
            result = fromJson(j, name, errors);
            for (auto& e : errors) logError("animator controller " + file + ": " + e);
        }
    }
    c[name] = result;  // a missing file is reported once
    return result;
}

// Replaces an entry of the same name for later loads. Animators already bound keep the controller
// they hold.
void AnimatorController::provide(const std::string& name, std::shared_ptr<const AnimatorController> ctl) {
    cache()[name] = std::move(ctl);
}

// Controllers in use live on through their shared pointers. Those offered by provide() are
// forgotten as well and must be offered again.
void AnimatorController::clearCache() {
    cache().clear();
}

}  // namespace bc
