/*
 * Owns the game objects and drives their components through creation, frames and destruction. step
 * runs one frame in a fixed sequence: services, first frames, physics, frame calls, routines,
 * animation, after-frame calls, destruction, rendering and pending scene work. New and destroyed
 * components are collected on the side and folded into the call lists at set points, so the lists
 * stay steady while they are walked. m_structureVersion tells the per-type caches when they are
 * stale, and Ref handles guard against objects that vanish during callbacks.
 */
#include "platform/core/World.hpp"

#include <algorithm>

#include "platform/core/ComponentRegistry.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"

namespace bc {

// One started coroutine. The raw owner pointer serves for identity comparison in stopRoutines,
// while ownerRef tells whether the component still exists. dead marks a finished or stopped
// routine whose record awaits erasure; running means its body is executing, when its frame must
// not be destroyed.
struct World::RoutineRecord {
    uint64_t id = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    Routine::Handle handle;
    bool dead = false;
    bool running = false;
};

// A function to run once after a delay in scaled time. startFrame is the frame of the request;
// time starts to count in a later frame, so the remainder of the requesting frame is not included.
struct World::DelayedCall {
    Ref<Component> owner;
    std::function<void()> fn;
    double delay = 0;
    double elapsed = 0;
    uint64_t startFrame = 0;
    bool dead = false;
};

struct World::DelayedDestroy {
    Ref<GameObject> target;
    double delay = 0;
    double elapsed = 0;
    uint64_t startFrame = 0;
};

namespace {
World* g_current = nullptr;
constexpr double kWaitEpsilon = 1e-7;

// Lower execution order comes first, and creation sequence breaks ties. Sequences are handed out
// uniquely, so the order does not depend on the sort used: order -1 with sequence 9 precedes order
// 0 with sequence 3.
bool byExecutionOrder(const Component* a, const Component* b) {
    if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
    return a->sequence() < b->sequence();
}
}  // namespace

uint64_t routineFrameCounter() {
    return g_current ? g_current->time().frameCount : 0;
}

World* World::current() {
    return g_current;
}

World& World::get() {
    if (!g_current) throw GameFault("no running world");
    return *g_current;
}

// The scene manager is constructed before g_current switches, so during its constructor
// World::current still returns the earlier world, or null.
World::World() : m_scenes(std::make_unique<SceneManager>(*this)) {
    m_previousCurrent = g_current;
    g_current = this;
}

World::~World() {
    // Destroy everything with its destroyed calls, then drop the services that may still be hooked.
    g_current = this;
    // Roots are gathered before any is destroyed because the callbacks may create objects, and
    // growing m_objects would invalidate the loop over it.
    std::vector<GameObject*> roots;
    for (auto& o : m_objects)
        if (!o->transform().parent()) roots.push_back(o.get());
    for (GameObject* r : roots) destroyNow(r);
    buryDead();
    // Records hold plain handles, so coroutine frames left over must be destroyed explicitly
    // before the records go.
    for (auto& r : m_routines)
        if (r->handle) r->handle.destroy();
    m_routines.clear();
    m_services.clear();
    g_current = m_previousCurrent == this ? nullptr : m_previousCurrent;
}

void World::addService(std::unique_ptr<WorldService> s, std::type_index t) {
    m_serviceIndex[t] = s.get();
    m_services.push_back(std::move(s));
    // Stable sorting keeps services of equal order in the sequence they were added. The index
    // stores addresses of the heap objects, which sorting does not move.
    std::stable_sort(m_services.begin(), m_services.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// Counts the fault and names its source as object.type. A null component is reported as "engine",
// one without an object as "?" plus its type.
void World::logFault(Component* c, const char* what, const char* message) {
    ++m_faults;
    std::string who = "engine";
    if (c) {
        const ComponentType* t = c->type();
        who = (c->m_object ? c->m_object->name() : std::string("?")) + "." + (t ? t->name : "component");
    }
    logError(std::string("fault in ") + who + " " + what + ": " + message);
}

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = obj.get();
    raw->m_world = this;
    m_objects.push_back(std::move(obj));
    attachObject(raw, parent);
    return raw;
}

// Links parent and child directly instead of through Transform::setParent, so no transform
// listeners are notified and the local values are kept as they are.
void World::attachObject(GameObject* obj, GameObject* parent) {
    obj->m_world = this;
    if (parent) {
        obj->transform().m_parent = parent;
        parent->transform().m_children.push_back(obj);
    }
    Transform* p = obj->transform().parent();
    obj->m_activeInHierarchy = obj->m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
    ++m_structureVersion;
}

void World::componentAdded(Component* c) {
    const ComponentType* t = c->type();
    // Sequence 0 means the component has not been registered yet, so it takes its order, priority
    // and hooks from its type. One that arrives with a sequence keeps the values it carries but
    // still gets a new sequence below.
    if (t && c->m_sequence == 0) {
        c->m_executionOrder = t->executionOrder;
        c->m_createPriority = t->createPriority;
        c->m_hooks = t->hooks;
    }
    c->m_sequence = m_nextSequence++;
    // Components are grouped by exact dynamic type. The current list count becomes the slot of a
    // new type: with three types known, the fourth gets slot 3.
    auto [slot, fresh] = m_slotOf.try_emplace(std::type_index(typeid(*c)), m_bySlot.size());
    if (fresh) m_bySlot.emplace_back();
    m_bySlot[slot->second].push_back(c);
    m_newComponents.push_back(c);
    ++m_structureVersion;
    // During a build the created call waits for endBuild, when the whole hierarchy and its
    // references are in place.
    if (m_buildDepth == 0) createComponent(*c);
}

// Brings a component as far along its start-up as its state allows; repeated calls are harmless
// because a flag guards each stage. A disabled component on an active object gets its created call
// but not the enabled one. On an inactive object nothing happens until activation.
void World::createComponent(Component& c) {
    GameObject& o = c.gameObject();
    if (!o.activeInHierarchy() || o.m_destroyPending) return;
    if (!c.m_created) {
        c.m_created = true;
        guarded(&c, "created", [&] { c.onCreated(); });
    }
    // State is read again after each callback, since onCreated or onEnabled may disable the
    // component or deactivate its object.
    bool ae = c.isActiveAndEnabled();
    if (ae && !c.m_wasActiveAndEnabled) {
        c.m_wasActiveAndEnabled = true;
        guarded(&c, "enabled", [&] { c.onEnabled(); });
    }
    if (c.isActiveAndEnabled() && !c.m_started && !c.m_firstFrameQueued) {
        c.m_firstFrameQueued = true;
        m_firstFrameQueue.emplace_back(&c);
    }
}

void World::endBuild(const std::vector<GameObject*>& roots, bool byCreatePriority) {
    // Builds nest; the outermost end alone sends the created calls.
    if (--m_buildDepth > 0) return;
    std::vector<Component*> order;
    // Pushing in reverse makes the stack yield parents first and siblings in order: roots A
    // (children B, C) and D come out as A, B, C, D. Parents first also means the parent's active
    // flag is up to date when a child reads it.
    std::vector<GameObject*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* p = o->transform().parent();
        o->m_activeInHierarchy = o->m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
        for (auto& c : o->m_components) order.push_back(c.get());
        auto& ch = o->transform().m_children;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back(*it);
    }
    if (byCreatePriority)
        std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
            return a->m_createPriority < b->m_createPriority;
        });
    // Created calls can remove components further down the list, so it is held as Refs and each is
    // checked before use.
    std::vector<Ref<Component>> refs(order.begin(), order.end());
    for (auto& r : refs)
        if (Component* c = r.get()) createComponent(*c);
    ++m_structureVersion;
}

// Copies a hierarchy in two passes: first all objects and components, then their references. A
// field may point at an object copied later, so remapping has to wait for the full source-to-copy
// table. The copy does not take over the persistent mark.
GameObject* World::instantiate(const GameObject& original, std::optional<Vec3> position,
                               std::optional<Quat> rotation, GameObject* parent) {
    RefRemap remap;
    std::vector<std::pair<Component*, const ComponentType*>> toRemap;
    beginBuild();
    // Copy the hierarchy first, without created calls, so that references can be remapped.
    std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& src,
                                                                          GameObject* dstParent) {
        auto obj = std::make_unique<GameObject>(src.name());
        GameObject* o = obj.get();
        o->m_tag = src.m_tag;
        o->m_layer = src.m_layer;
        o->m_activeSelf = src.m_activeSelf;
        o->transform().m_localPosition = src.transform().m_localPosition;
        o->transform().m_localRotation = src.transform().m_localRotation;
        o->transform().m_localScale = src.transform().m_localScale;
        o->m_world = this;
        m_objects.push_back(std::move(obj));
        attachObject(o, dstParent);
        remap[&src] = o;
        for (auto& c : src.m_components) {
            const ComponentType* t = c->type();
            // A component that cannot be cloned is logged and left out; the rest of the object is
            // still copied.
            if (!t || !t->clone) {
                logError("cannot copy component of unregistered type on '" + src.name() + "'");
                continue;
            }
            std::unique_ptr<Component> cc = t->clone(*c);
            Component* raw = cc.get();
            remap[c.get()] = raw;
            o->addComponent(std::move(cc));
            toRemap.emplace_back(raw, t);
        }
        for (GameObject* ch : src.transform().m_children) copy(*ch, o);
        return o;
    };
    GameObject* root = copy(original, parent);
    for (auto& [c, t] : toRemap)
        for (auto& f : t->fields)
            if (f.remap) f.remap(*c, remap);
    // Under a parent, the given pose is a world pose and must be converted to local values.
    // Without one, local and world coincide, so the fields are written directly.
    if (parent) {
        if (position) root->transform().setPosition(*position);
        if (rotation) root->transform().setRotation(*rotation);
    } else {
        if (position) root->transform().m_localPosition = *position;
        if (rotation) root->transform().m_localRotation = rotation->normalized();
    }
    endBuild({root}, false);
    // The pose was partly written without notification, so listeners on the copied subtree are
    // told here, after created calls had a chance to register them.
    root->transform().changed();
    return root;
}

void World::destroy(GameObject* obj, float delay) {
    if (!obj || obj->isTemplate()) {
        if (obj) logWarn("destroy: '" + obj->name() + "' is a template; templates are not destroyed");
        return;
    }
    // A positive delay only starts a timer: the object is not marked pending, stays findable, and
    // may be destroyed earlier by another call.
    if (delay > 0) {
        auto d = std::make_unique<DelayedDestroy>();
        d->target = obj;
        d->delay = delay;
        d->startFrame = m_time.frameCount;
        m_delayedDestroys.push_back(std::move(d));
        return;
    }
    if (obj->m_destroyPending) return;
    // The mark blocks a second queue entry, hides the object from find and stops createComponent
    // on it. The object itself remains in memory until runDestruction.
    obj->m_destroyPending = true;
    m_destroyQueue.emplace_back(obj);
}

void World::destroy(Component* c) {
    // Queuing a component twice does no harm: deleting it empties the second Ref, which
    // runDestruction skips.
    if (c && c->m_object && !c->m_object->isTemplate()) m_componentDestroyQueue.emplace_back(c);
}

void World::dontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // Only roots persist, as in the engine the game was designed for; a child takes its root along.
    GameObject* root = obj;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    root->m_persistent = true;
}

// Splits "a/b/c" into root name "a" and rest "b/c". Unlike the search below a root, this one moves
// on to the next root of the same name when the rest is not found. Activity is checked on the root
// alone, so a returned descendant may be inactive.
GameObject* World::find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
    for (auto& o : m_objects) {
        if (o->transform().parent() || o->m_destroyPending || !o->activeInHierarchy() || o->name() != first)
            continue;
        if (rest.empty()) return o.get();
        if (Transform* t = o->transform().find(rest)) return &t->gameObject();
    }
    return nullptr;
}

// Returns components on active objects, disabled ones included, in creation order. The list is
// rebuilt in place when the structure has changed, so a caller that creates or destroys while
// looping, and may cause another query for the same type, needs its own copy.
const std::vector<Component*>& World::componentsOfType(std::type_index t, bool (*test)(Component*)) {
    TypeCache& cache = m_typeCache[t];
    if (cache.version == m_structureVersion) return cache.items;
    cache.items.clear();
    // Per slot, -1 is untested, 0 is no match and 1 is a match. Resizing fills in new slots only,
    // so earlier answers are kept.
    cache.slotIsOne.resize(m_bySlot.size(), -1);
    const bool anyRemoved = !m_removed.empty();
    int listsUsed = 0;
    for (size_t s = 0; s < m_bySlot.size(); ++s) {
        if (cache.slotIsOne[s] == 0) continue;
        const size_t before = cache.items.size();
        for (Component* c : m_bySlot[s]) {
            // Removed components linger in the slot lists until dropRemoved and may already be
            // freed, so this check must come before any use of the pointer.
            if (anyRemoved && m_removed.count(c)) continue;
            // A slot holds one exact type, so testing a single component settles the whole list.
            if (cache.slotIsOne[s] < 0) cache.slotIsOne[s] = test(c) ? 1 : 0;
            if (cache.slotIsOne[s] == 0) break;
            if (c->gameObject().activeInHierarchy()) cache.items.push_back(c);
        }
        listsUsed += cache.items.size() > before;
    }
    // Several exact types (a base class asked for): back into creation order.
    if (listsUsed > 1)
        std::sort(cache.items.begin(), cache.items.end(),
                  [](const Component* a, const Component* b) { return a->m_sequence < b->m_sequence; });
    cache.version = m_structureVersion;
    return cache.items;
}

void World::activationChanged(GameObject& root) {
    // Recompute active-in-hierarchy below root, then bring each component's state in line.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* p = o->transform().parent();
        o->m_activeInHierarchy = o->m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
        for (GameObject* c : o->transform().m_children) stack.push_back(c);
    }
    ++m_structureVersion;
    // During a build only the flags are updated; endBuild makes the calls.
    if (m_buildDepth == 0) refreshStates(root);
}

// Acts on transitions only, by comparing with the state last announced to the component. Disabling
// a component leaves its routines running; deactivating its object stops them, in refreshStates.
void World::enabledChanged(Component& c) {
    ++m_structureVersion;
    if (m_buildDepth > 0) return;
    bool ae = c.isActiveAndEnabled();
    if (ae && !c.m_wasActiveAndEnabled) {
        createComponent(c);
    } else if (!ae && c.m_wasActiveAndEnabled) {
        c.m_wasActiveAndEnabled = false;
        guarded(&c, "disabled", [&] { c.onDisabled(); });
    }
}

void World::refreshStates(GameObject& root) {
    std::vector<Ref<GameObject>> stack{Ref<GameObject>(&root)};
    while (!stack.empty()) {
        GameObject* o = stack.back().get();
        stack.pop_back();
        if (!o) continue;
        // Callbacks may add or remove components, so the loop walks a copy made of Refs instead of
        // the object's own list.
        std::vector<Ref<Component>> comps;
        for (auto& c : o->m_components) comps.emplace_back(c.get());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            if (o->activeInHierarchy()) {
                createComponent(*c);
            } else {
                if (c->m_wasActiveAndEnabled) {
                    c->m_wasActiveAndEnabled = false;
                    guarded(c, "disabled", [&] { c->onDisabled(); });
                }
                stopRoutines(*c);
            }
        }
        for (GameObject* ch : o->transform().m_children) stack.emplace_back(ch);
    }
}

// Runs the routine up to its first wait before returning. An empty routine gives an empty handle.
RoutineHandle World::startRoutine(Component& owner, Routine routine) {
    auto rec = std::make_unique<RoutineRecord>();
    rec->id = m_nextRoutineId++;
    rec->owner = &owner;
    rec->ownerRef = &owner;
    rec->handle = routine.release();
    if (!rec->handle) return {};
    RoutineRecord& r = *rec;
    // Stored before the first resume so that the body can already be stopped from within. The
    // reference r stays valid when the vector grows, because the record lives on the heap.
    m_routines.push_back(std::move(rec));
    RoutineHandle h{r.id};
    resume(r);
    return h;
}

void World::resume(RoutineRecord& r) {
    // While this is set, a stop request only marks the record dead; destroying a coroutine that is
    // executing is undefined. The cleanup at the end of resume then frees it.
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) {
        if (auto err = r.handle.promise().error) {
            try {
                // The stored exception is rethrown merely to get at its message for the log.
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                logFault(r.ownerRef.get(), "routine", e.what());
            } catch (...) {
                logFault(r.ownerRef.get(), "routine", "unknown failure");
            }
        }
        r.dead = true;
    }
    if (r.dead && r.handle) {
        r.handle.destroy();
        r.handle = {};
    }
}

// An unknown id, or one already finished, has no effect.
void World::stopRoutine(RoutineHandle h) {
    for (auto& r : m_routines)
        if (r->id == h.id && !r->dead) {
            r->dead = true;
            if (!r->running && r->handle) {
                r->handle.destroy();
                r->handle = {};
            }
        }
}

void World::stopRoutines(Component& owner) {
    for (auto& r : m_routines)
        if (r->owner == &owner && !r->dead) {
            r->dead = true;
            if (!r->running && r->handle) {
                r->handle.destroy();
                r->handle = {};
            }
        }
}

// Even a delay of 0 waits for a later frame. Requested in frame 10 with delay 0.5 and frames of
// 0.25, the call sums 0.25 in frame 11 and runs in frame 12.
void World::invoke(Component& owner, std::function<void()> fn, float delay) {
    auto d = std::make_unique<DelayedCall>();
    d->owner = &owner;
    d->fn = std::move(fn);
    d->delay = delay;
    d->startFrame = m_time.frameCount;
    m_invokes.push_back(std::move(d));
}

void World::cancelInvokes(Component& owner) {
    for (auto& d : m_invokes)
        if (d->owner.get() == &owner) d->dead = true;
}

void World::mergeNewComponents() {
    if (m_newComponents.empty()) return;
    std::vector<Component*> fresh;
    fresh.swap(m_newComponents);
    // Removed components may be freed already, so they must go before the sort reads their order.
    fresh.erase(
        std::remove_if(fresh.begin(), fresh.end(), [&](Component* c) { return m_removed.count(c) > 0; }),
        fresh.end());
    std::sort(fresh.begin(), fresh.end(), byExecutionOrder);
    auto merge = [&](std::vector<Component*>& list, uint8_t hook) {
        size_t mid = list.size();
        for (Component* c : fresh)
            if (c->m_hooks & hook) list.push_back(c);
        if (list.size() == mid) return;
        // Both halves are sorted, so a merge suffices: orders [0, 5] plus a new [3] become [0, 3,
        // 5].
        std::inplace_merge(list.begin(), list.begin() + ptrdiff_t(mid), list.end(), byExecutionOrder);
    };
    merge(m_frameList, kHookFrame);
    merge(m_physicsList, kHookPhysics);
    merge(m_afterList, kHookAfterFrame);
}

void World::dropRemoved() {
    if (m_removed.empty()) return;
    // Compares addresses without dereferencing, so it also works after the components are deleted.
    // The set is cleared only once no list holds them.
    auto gone = [&](Component* c) { return m_removed.count(c) > 0; };
    for (auto* list : {&m_frameList, &m_physicsList, &m_afterList, &m_newComponents})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    for (auto& list : m_bySlot) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    m_removed.clear();
}

void World::runFirstFrames() {
    std::vector<Ref<Component>> queue;
    // Swapping the queue out means components queued by these callbacks wait for the next step.
    queue.swap(m_firstFrameQueue);
    for (auto& r : queue) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared even if the component is inactive now, so that enabling it later can queue it
        // again.
        c->m_firstFrameQueued = false;
        if (c->m_started || !c->isActiveAndEnabled()) continue;
        c->m_started = true;
        guarded(c, "first frame", [&] { c->onFirstFrame(); });
    }
}

// Converts variable frame time into fixed steps and carries the remainder over. With a step of
// 0.02, a frame of 0.05 runs two steps and leaves 0.01; the next such frame starts from 0.06 and
// runs three. At time scale 0 nothing accumulates.
void World::runPhysics() {
    m_time.physicsAccumulator += m_time.deltaTime;
    const double step = m_time.fixedDeltaTime;
    while (m_time.physicsAccumulator + kWaitEpsilon >= step) {
        m_time.physicsAccumulator -= step;
        m_time.inPhysicsStep = true;
        for (size_t i = 0; i < m_physicsList.size(); ++i) {
            Component* c = m_physicsList[i];
            if (c->m_started && c->m_wasActiveAndEnabled)
                guarded(c, "physics step", [&] { c->onPhysicsStep(); });
        }
        for (size_t i = 0; i < m_services.size(); ++i) {
            WorldService* s = m_services[i].get();
            guarded(nullptr, "physics service", [&] { s->onPhysicsStep(*this, float(step)); });
        }
        m_time.inPhysicsStep = false;
    }
}

void World::runRoutines() {
    const uint64_t frame = m_time.frameCount;
    const double dt = m_time.deltaTime;
    // Routines started during this pass have already run to their first wait, so the count is
    // fixed beforehand and they are next looked at in a later frame.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord& r = *m_routines[i];
        if (r.dead) continue;
        Component* owner = r.ownerRef.get();
        // A routine whose owner is gone or inactive is stopped for good, not paused.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            stopRoutine({r.id});
            continue;
        }
        RoutineWait& w = r.handle.promise().wait;
        // A wait begun in this frame does not count this frame's time; a next-frame wait set in
        // frame 10 ends in frame 11.
        if (w.startFrame >= frame) continue;
        bool ready = false;
        switch (w.kind) {
            case RoutineWait::Kind::Seconds:
                w.elapsed += dt;
                ready = w.elapsed + kWaitEpsilon >= w.seconds;
                break;
            case RoutineWait::Kind::NextFrame:
            case RoutineWait::Kind::None:
                ready = true;
                break;
            case RoutineWait::Kind::Until:
                // An empty condition counts as met.
                guarded(owner, "routine condition", [&] { ready = !w.until || w.until(); });
                break;
        }
        if (ready) resume(r);
    }
    m_routines.erase(
        std::remove_if(m_routines.begin(), m_routines.end(), [](auto& r) { return r->dead && !r->running; }),
        m_routines.end());

    const size_t m = m_invokes.size();
    for (size_t i = 0; i < m; ++i) {
        DelayedCall& d = *m_invokes[i];
        if (d.dead) continue;
        Component* owner = d.owner.get();
        if (!owner) {
            d.dead = true;
            continue;
        }
        if (d.startFrame >= frame) continue;
        d.elapsed += dt;
        if (d.elapsed + kWaitEpsilon >= d.delay) {
            // Marked dead and moved out first, so the function can cancel its owner's calls or
            // queue new ones while it runs. An inactive owner does not hold the call back, unlike
            // a routine.
            d.dead = true;
            auto fn = std::move(d.fn);
            guarded(owner, "delayed call", fn);
        }
    }
    m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(), [](auto& d) { return d->dead; }),
                    m_invokes.end());
}

// Sends the disabled and destroyed calls for a whole subtree, parents before children, and marks
// it for buryDead. Memory stays valid until then, so callbacks can still reach other objects of
// the subtree.
void World::destroyNow(GameObject* root) {
    if (!root || m_graveyard.count(root)) return;  // already gone with its parent this stage
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        subtree.push_back(o);
        for (GameObject* c : o->transform().m_children) stack.push_back(c);
    }
    for (GameObject* o : subtree) {
        o->m_destroyPending = true;
        for (auto& c : o->m_components) {
            Component* cp = c.get();
            if (cp->m_wasActiveAndEnabled) {
                cp->m_wasActiveAndEnabled = false;
                guarded(cp, "disabled", [&] { cp->onDisabled(); });
            }
            // A component that never had its created call gets no destroyed call either.
            if (cp->m_created) guarded(cp, "destroyed", [&] { cp->onDestroyed(); });
            stopRoutines(*cp);
            cancelInvokes(*cp);
            m_removed.insert(cp);
        }
    }
    if (Transform* p = root->transform().parent()) p->detachChild(root);
    root->transform().m_parent = nullptr;
    m_graveyard.insert(subtree.begin(), subtree.end());
    ++m_structureVersion;
}

void World::buryDead() {
    if (m_graveyard.empty()) return;
    // One pass for everything destroyed in this stage; deleting expires every Ref to them.
    for (auto& o : m_objects)
        if (m_graveyard.count(o.get())) o.reset();
    // Deletion left null slots, so the vector kept its size while destructors ran; the survivors
    // keep their creation order.
    m_objects.erase(std::remove(m_objects.begin(), m_objects.end(), nullptr), m_objects.end());
    m_graveyard.clear();
}

// Handles expired timers first, then single components, then whole objects. A timer that runs out
// therefore feeds the object queue and takes effect in the same frame.
void World::runDestruction() {
    const uint64_t frame = m_time.frameCount;
    for (auto& d : m_delayedDestroys) {
        if (!d->target || d->startFrame >= frame) continue;
        d->elapsed += m_time.deltaTime;
        if (d->elapsed + kWaitEpsilon >= d->delay) {
            destroy(d->target.get());
            d->target.reset();
        }
    }
    m_delayedDestroys.erase(std::remove_if(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                           [](auto& d) { return !d->target; }),
                            m_delayedDestroys.end());

    std::vector<Ref<Component>> comps;
    comps.swap(m_componentDestroyQueue);
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        if (c->m_wasActiveAndEnabled) {
            c->m_wasActiveAndEnabled = false;
            guarded(c, "disabled", [&] { c->onDisabled(); });
        }
        if (c->m_created) guarded(c, "destroyed", [&] { c->onDestroyed(); });
        stopRoutines(*c);
        cancelInvokes(*c);
        m_removed.insert(c);
        auto& list = c->m_object->m_components;
        // The listener entry must go before the component is deleted, or a later move would call
        // into freed memory.
        c->m_object->removeTransformListener(c);
        for (auto& u : list)
            if (u.get() == c) u.reset();
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        ++m_structureVersion;
    }

    // Destroyed calls may destroy more; keep going until the queue is empty.
    while (!m_destroyQueue.empty()) {
        std::vector<Ref<GameObject>> q;
        q.swap(m_destroyQueue);
        for (auto& r : q)
            if (GameObject* o = r.get()) destroyNow(o);
    }
    // dropRemoved follows the deletions because m_removed is what keeps type queries away from
    // stale pointers until the lists are cleaned.
    buryDead();
    dropRemoved();
}

void World::unloadSceneObjects() {
    // Services hear of the unload first, while the objects still exist.
    for (size_t i = 0; i < m_services.size(); ++i) m_services[i]->onSceneUnloading(*this);
    std::vector<GameObject*> roots;
    for (auto& o : m_objects)
        if (!o->transform().parent() && !o->m_persistent) roots.push_back(o.get());
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* o = r.get()) destroyNow(o);
    buryDead();
    // Entries for objects just deleted are dropped; a pending destroy of a persistent object stays
    // queued.
    m_destroyQueue.erase(
        std::remove_if(m_destroyQueue.begin(), m_destroyQueue.end(), [](auto& r) { return !r; }),
        m_destroyQueue.end());
    dropRemoved();
}

void World::step(float unscaledDelta) {
    World* previous = g_current;
    g_current = this;
    ++m_time.frameCount;
    // Caps a hitch: a 2 second stall counts as a third of a second, which also bounds the physics
    // steps it can trigger.
    m_time.unscaledDeltaTime = std::min(unscaledDelta, 1.f / 3.f);
    m_time.deltaTime = m_time.unscaledDeltaTime * std::max(0.f, m_time.timeScale);
    m_time.unscaledTime += m_time.unscaledDeltaTime;
    m_time.time += m_time.deltaTime;

    // Indexing and rereading the size allow a service to be added during the call, which could
    // reallocate the vector.
    for (size_t i = 0; i < m_services.size(); ++i) {
        WorldService* s = m_services[i].get();
        guarded(nullptr, "begin-frame service", [&] { s->onBeginFrame(*this); });
    }
    // Merging before the first-frame calls lets a new component get its first-frame call and its
    // first frame call in the same step.
    mergeNewComponents();
    runFirstFrames();
    runPhysics();
    for (size_t i = 0; i < m_frameList.size(); ++i) {
        Component* c = m_frameList[i];
        if (c->m_started && c->m_wasActiveAndEnabled) guarded(c, "frame", [&] { c->onFrame(); });
    }
    runRoutines();
    for (size_t i = 0; i < m_services.size(); ++i) {
        WorldService* s = m_services[i].get();
        guarded(nullptr, "animation service", [&] { s->onAnimate(*this, m_time.deltaTime); });
    }
    for (size_t i = 0; i < m_afterList.size(); ++i) {
        Component* c = m_afterList[i];
        if (c->m_started && c->m_wasActiveAndEnabled) guarded(c, "after frame", [&] { c->onAfterFrame(); });
    }
    // Destruction comes after the component calls, so they still see objects condemned this frame,
    // and before rendering, so those are gone when services draw.
    runDestruction();
    for (size_t i = 0; i < m_services.size(); ++i) {
        WorldService* s = m_services[i].get();
        guarded(nullptr, "render service", [&] { s->onRender(*this); });
    }
    // Runs after the loops above, so scene work cannot disturb a list being walked.
    m_scenes->applyPending();
    // A world that was current before gets its place back; otherwise this one remains current
    // between steps.
    g_current = previous ? previous : this;
}

}  // namespace bc
