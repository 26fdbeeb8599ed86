/*
 * Runs a state machine whose read-only data is shared through AnimatorController, while
 * parameters, current state, time and behaviour instances belong to each component. bind() builds
 * that per-machine part on demand, and the calls that look up names run it first. play() and
 * setBool() only record what is wanted; advance() acts on it through enter(), exitCurrent() and
 * applyClip(). Behaviours called on the way may deactivate the object, so alive() is asked again
 * before the step goes on.
 */
#include "platform/anim/Animator.hpp"

#include <algorithm>

#include "platform/anim/AnimationTargets.hpp"
#include "platform/anim/AnimatorSystem.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"

namespace bc {

BC_COMPONENT(Animator) {
    t.field("controller", &Animator::controller);
}

namespace {
// A copy made in the middle of play (an enemy spawning, a blast) finds its controller read already.
const bool kControllersReadWithTemplates = [] {
    // The result of load() is dropped on purpose: it stays in the name cache, where the bind() of
    // a later copy finds it.
    TemplateLibrary::onTemplateRead([](GameObject& root) {
        for (Animator* a : root.getComponentsInChildren<Animator>(true))
            if (!a->controller.empty()) AnimatorController::load(a->controller);
    });
    // The value has no meaning; initialising the constant is what runs the registration.
    return true;
}();
}  // namespace

// A copy starts fresh with the same controller; behaviours added from code stay with the original.
Animator::Animator(const Animator& o) : Component(o), controller(o.controller), m_ctl(o.m_ctl) {}

// Clearing m_bound makes bind() rebuild everything for the new data, and behaviours added from
// code are dropped. With null, bind() falls back to the controller named by the field.
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    m_ctl = std::move(c);
    m_bound = false;
    m_behaviours.clear();
    bind();
}

// Does nothing once bound. Without a controller m_bound stays false, so the next call tries again.
void Animator::bind() {
    if (m_bound) return;
    if (!m_ctl && !controller.empty()) m_ctl = AnimatorController::load(controller);
    if (!m_ctl) return;
    m_bound = true;
    m_params.clear();
    // Same order as the controller's parameters, so an index from parameterIndex() fits both
    // lists.
    for (auto& p : m_ctl->parameters) m_params.push_back(p.second);
    m_behaviours.clear();
    // One list per state, even if empty, because enter(), exitCurrent() and advance() index by
    // state without a check.
    m_behaviours.resize(m_ctl->states.size());
    for (size_t s = 0; s < m_ctl->states.size(); ++s)
        for (auto& entry : m_ctl->states[s].behaviours)
            if (auto b = StateBehaviour::create(entry["type"].get<std::string>(), entry))
                m_behaviours[s].push_back(std::move(b));
    m_state = m_ctl->states.empty() ? -1 : m_ctl->defaultState;
    m_time = 0;
    m_pending = -1;
    // The default state is only marked here; its onEnter waits for advance(), so binding calls no
    // behaviour.
    m_restart = true;
}

void Animator::onCreated() {
    world().service<AnimatorSystem>();
}

// Reactivation restarts the machine: default parameters now (so a caller may set one right after
// activating the object), default state entered at the next step.
void Animator::onEnabled() {
    // On a later activation bind() returns at once, so the reset below is what restarts the
    // machine. It also drops a play() request made before the activation.
    bind();
    if (!m_ctl) return;
    for (size_t i = 0; i < m_params.size(); ++i) m_params[i] = m_ctl->parameters[i].second;
    m_state = m_ctl->states.empty() ? -1 : m_ctl->defaultState;
    m_time = 0;
    m_pending = -1;
    m_restart = true;
    m_clipDone = false;
    m_lastFrame = -1;
}

// Binds even though it is const, so a parameter can be read before the first step. m_warned is
// mutable to remember names already logged.
bool Animator::getBool(std::string_view name) const {
    const_cast<Animator*>(this)->bind();
    int i = m_ctl ? m_ctl->parameterIndex(name) : -1;
    if (i >= 0) return m_params[size_t(i)];
    if (std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
        m_warned.emplace_back(name);
        logWarn("animator on \"" + gameObject().name() + "\": no parameter \"" + std::string(name) + "\"");
    }
    return false;
}

void Animator::setBool(std::string_view name, bool value) {
    bind();
    int i = m_ctl ? m_ctl->parameterIndex(name) : -1;
    if (i >= 0)
        m_params[size_t(i)] = value;
    else
        getBool(name);  // logs the unknown name once
}

// A later call before the next step replaces an earlier one. Asking for the current state is
// allowed and restarts it, with onExit and onEnter.
void Animator::play(std::string_view state) {
    bind();
    int s = m_ctl ? m_ctl->stateIndex(state) : -1;
    if (s < 0) {
        logWarn("animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) +
                "\" to play");
        return;
    }
    m_pending = s;
}

// Does not bind: the name is empty until something else has bound the machine.
std::string_view Animator::currentStateName(int layer) const {
    if (layer != 0 || !m_ctl || m_state < 0) return {};
    return m_ctl->states[size_t(m_state)].name;
}

AnimatorStateInfo Animator::stateInfo() const {
    AnimatorStateInfo info;
    if (!m_ctl || m_state < 0) return info;
    const AnimatorStateDef& s = m_ctl->states[size_t(m_state)];
    info.name = s.name;
    info.time = m_time;
    info.length = s.clip.length;
    info.loop = s.clip.loop;
    // Not wrapped: 1.5 s into a looping 1 s clip gives 1.5. A clip of length 0 counts as finished
    // at once, so an exit time of 1 holds immediately.
    info.normalizedTime = s.clip.length > 0 ? m_time / s.clip.length : 1.f;
    return info;
}

void Animator::addBehaviour(std::string_view state, std::unique_ptr<StateBehaviour> b) {
    // Must come before the push: binding later would clear the behaviour lists and lose the new
    // one.
    bind();
    int s = m_ctl ? m_ctl->stateIndex(state) : -1;
    if (s < 0) {
        logWarn("animator on \"" + gameObject().name() + "\": no state \"" + std::string(state) +
                "\" for a behaviour");
        return;
    }
    m_behaviours[size_t(s)].push_back(std::move(b));
}

bool Animator::alive() const {
    return isActiveAndEnabled();
}

// Behaviour lists are walked by index: a behaviour may add another while being called.
void Animator::enter(int state) {
    m_state = state;
    m_time = 0;
    m_clipDone = false;
    m_lastFrame = -1;
    auto& list = m_behaviours[size_t(state)];
    // Stops as soon as a behaviour deactivates the object or the current state is no longer the
    // one being entered.
    for (size_t i = 0; i < list.size() && alive() && m_state == state; ++i)
        list[i]->onEnter(*this, stateInfo());
}

// Runs while m_state and m_time still belong to the old state, so onExit sees how long it lasted.
// It must therefore come before enter().
void Animator::exitCurrent() {
    int state = m_state;
    auto& list = m_behaviours[size_t(state)];
    for (size_t i = 0; i < list.size() && alive(); ++i) list[i]->onExit(*this, stateInfo());
}

// Every condition must match. The small tolerance absorbs float rounding: with exit time 1, a
// normalised time of 0.999995 already passes.
bool Animator::transitionHolds(const AnimatorTransition& t) const {
    for (auto& [p, v] : t.conditions)
        if (m_params[size_t(p)] != v) return false;
    return !t.hasExitTime || stateInfo().normalizedTime >= t.exitTime - 1e-5f;
}

void Animator::applyClip() {
    const AnimationClip& c = m_ctl->states[size_t(m_state)].clip;
    if (m_clipDone) return;
    float t = c.clipTime(m_time);
    GameObject& o = gameObject();
    int f = c.frameAt(t);
    // The sprite is written only when the frame index changes; enter() sets m_lastFrame to -1 so
    // the first frame of a state is always written.
    if (f >= 0 && f != m_lastFrame) {
        m_lastFrame = f;
        AnimationTargets::writeSprite(o, c.frames[size_t(f)]);
    }
    if (!c.position.empty()) AnimationTargets::writePosition(o, AnimationClip::sample(c.position, t));
    if (!c.scale.empty()) AnimationTargets::writeScale(o, AnimationClip::sample(c.scale, t));
    if (!c.alpha.empty()) AnimationTargets::writeAlpha(o, AnimationClip::sample(c.alpha, t));
    // Set after the writes, so the end values still go out: a 1 s clip first seen past its end at
    // 1.02 s writes its values for 1 s, then stays silent until enter() clears the flag.
    if (!c.loop && m_time >= c.length) m_clipDone = true;
}

void Animator::advance(float dt) {
    bind();
    if (!m_ctl || m_state < 0) return;
    bool entered = false;
    if (m_restart) {
        m_restart = false;
        enter(m_state);
        if (!alive()) return;
        entered = true;
    }
    if (m_pending >= 0) {
        int next = m_pending;
        // Cleared before the behaviours run, so a play() made in onExit or onEnter survives as the
        // request for the next step.
        m_pending = -1;
        exitCurrent();
        if (!alive()) return;
        enter(next);
        if (!alive()) return;
    } else {
        // A state entered in this step stays at time 0 so its clip shows from the start. Otherwise
        // speed scales time: dt 0.02 at speed 2 adds 0.04 s. The transitions below are tested in
        // both cases, so the default state can be left in the step that entered it.
        if (!entered) m_time += dt * m_ctl->states[size_t(m_state)].speed;
        const AnimatorTransition* taken = nullptr;
        // Any-state transitions skip the current state as target; otherwise a parameter that stays
        // true would restart that state every frame. A transition naming its source state has no
        // such test and may lead back to itself.
        for (auto& t : m_ctl->transitions)
            if (t.from < 0 && t.to != m_state && transitionHolds(t)) {
                taken = &t;
                break;
            }
        if (!taken)
            for (auto& t : m_ctl->transitions)
                if (t.from == m_state && transitionHolds(t)) {
                    taken = &t;
                    break;
                }
        if (taken) {
            int next = taken->to;
            exitCurrent();
            if (!alive()) return;
            enter(next);
            if (!alive()) return;
        }
    }
    // A behaviour's play() during enter waits for the next step, like any other call.
    applyClip();
    // Looked up after the switch, so the state just entered gets its onUpdate in the same step.
    auto& list = m_behaviours[size_t(m_state)];
    int state = m_state;
    for (size_t i = 0; i < list.size() && alive() && m_state == state; ++i)
        list[i]->onUpdate(*this, stateInfo());
}

}  // namespace bc
