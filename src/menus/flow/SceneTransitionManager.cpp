/*
 * Runs scene changes as routines that drive the alpha of one block. The public load calls check
 * m_loading, run the caller's action and let beginLoad claim the manager before load or load_Async
 * starts. LoadScene_Start plays the opposite fade and keeps its handle in m_fadeOut, so that
 * beginLoad can stop it. When a scene does not load, recover reuses that fade-out and clears
 * m_loading only at its end, so requests are refused until the block has gone.
 */
#include "menus/flow/SceneTransitionManager.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/World.hpp"

BC_COMPONENT(SceneTransitionManager) {
    t.field("Block", &SceneTransitionManager::Block)
        .field("digitalGlitch", &SceneTransitionManager::digitalGlitch)
        .field("analogGlitch", &SceneTransitionManager::analogGlitch)
        .field("ToPalyAnim", &SceneTransitionManager::ToPalyAnim);
}

namespace {
bc::UiImage* imageOf(bc::Animator* anim) {
    return anim ? anim->gameObject().getComponent<bc::UiImage>() : nullptr;
}
}  // namespace

void SceneTransitionManager::onCreated() {
    instance = this;
}

void SceneTransitionManager::LoadScene(const std::string& sceneName, const std::function<void()>& action) {
    if (m_loading) return;
    // Runs before beginLoad, so the action has taken effect even when the object is inactive and
    // the scene loads without a fade.
    if (action) action();
    if (beginLoad(sceneName)) startRoutine(load(sceneName));
}

void SceneTransitionManager::LoadScene_Async(const std::string& sceneName,
                                             const std::function<void()>& action) {
    if (m_loading) return;
    if (action) action();
    if (beginLoad(sceneName)) startRoutine(load_Async(sceneName));
}

void SceneTransitionManager::LoadScene_Start(std::function<void()> action) {
    setBlockAlpha(1);
    m_fadeOut = startRoutine(load_start(std::move(action)));
}

bool SceneTransitionManager::beginLoad(const std::string& sceneName) {
    if (!gameObject().activeInHierarchy()) {
        // No routine can run here: change scenes without the fade rather than not at all.
        bc::logWarn("SceneTransitionManager on an inactive object: loading \"" + sceneName + "\" at once");
        world().scenes().loadScene(sceneName);
        return false;
    }
    // A fade-out still running from the scene's start gives way to the fade-in.
    if (m_fadeOut) stopRoutine(m_fadeOut);
    m_fadeOut = {};
    m_loading = true;
    return true;
}

void SceneTransitionManager::prepareBlock() {
    if (Block) {
        if (bc::Transform* p = Block->transform().parent()) p->gameObject().setActive(true);
        Block->setEnabled(true);
    }
    setBlockAlpha(0);
    if (digitalGlitch) digitalGlitch->intensity = 0;
    if (analogGlitch) {
        analogGlitch->scanLineJitter = 0;
        analogGlitch->verticalJump = 0;
        analogGlitch->horizontalShake = 0;
        analogGlitch->colorDrift = 0;
    }
}

void SceneTransitionManager::setBlockAlpha(float a) {
    if (Block) Block->setAlpha(a);
}

// Takes the name by value because a coroutine keeps its own copy across suspensions, while a
// reference could outlive the caller's string.
bc::Routine SceneTransitionManager::load(std::string sceneName) {
    prepareBlock();
    float a = 0, r = 0.02f;
    // The step starts at 0.02 and grows by 0.01 a pass, so alpha runs 0.02, 0.05, 0.09 and so on
    // to 0.90 after twelve passes and 1.04 after thirteen, which ends the loop. The exact 1 is set
    // afterwards.
    while (a <= 0.98f) {
        a += r;
        r += 0.01f;
        setBlockAlpha(a);
        co_await bc::WaitForSeconds{0.01f};
    }
    setBlockAlpha(1);
    co_await bc::WaitForSeconds{0};
    // The change happens at the end of this frame and ends this routine with its scene; a routine
    // that wakes again was left behind by a name or a file that did not load.
    if (world().scenes().loadScene(sceneName)) co_await bc::NextFrame{};
    recover();
}

bc::Routine SceneTransitionManager::load_Async(std::string sceneName) {
    if (ToPalyAnim) ToPalyAnim->gameObject().setActive(true);
    prepareBlock();
    float a = 0, r = 0.02f;
    while (a <= 0.98f) {
        a += r;
        r += 0.01f;
        setBlockAlpha(a);
        co_await bc::WaitForSeconds{0.01f};
    }
    setBlockAlpha(1);
    if (ToPalyAnim) ToPalyAnim->gameObject().setActive(true);
    std::shared_ptr<bc::AsyncSceneLoad> op = world().scenes().loadSceneAsync(sceneName);
    op->allowSceneActivation = false;
    // Named awaiters: GCC 12 mishandles a temporary holding a capturing lambda across a suspension.
    const bc::WaitUntil ready{[op] { return op->isDone || op->progress >= 0.9f || op->failed; }};
    // Failure also ends this wait; otherwise a load that never got to 0.9 would keep the block up
    // and m_loading set for good.
    co_await ready;
    if (op->failed) {
        recover();
        co_return;
    }
    co_await bc::WaitForSeconds{1};
    if (ToPalyAnim) ToPalyAnim->setBool("END", true);
    co_await bc::WaitForSeconds{1.3f};
    if (bc::UiImage* img = imageOf(ToPalyAnim.get())) {
        float alpha = img->color.a;
        while (alpha > 0.05f) alpha += (0 - alpha) * 0.1f;
        img->setAlpha(alpha);
    }
    op->allowSceneActivation = true;
    const bc::WaitUntil failed{[op] { return op->failed; }};
    // A successful activation ends this routine together with its scene, so waking here means that
    // the activation failed.
    co_await failed;
    recover();
}

bc::Routine SceneTransitionManager::load_start(std::function<void()> action) {
    if (Block) {
        if (bc::Transform* p = Block->transform().parent()) p->gameObject().setActive(true);
    }
    setBlockAlpha(1);
    float a = 1, r = 0.02f;
    // The fade-in reversed: alpha goes 0.98, 0.95, 0.91 and so on to 0.10 after twelve passes, and
    // the thirteenth takes it to about -0.04, hence the exact 0 after the loop.
    do {
        a -= r;
        r += 0.01f;
        setBlockAlpha(a);
        co_await bc::WaitForSeconds{0.01f};
    } while (a > 0.01f);
    setBlockAlpha(0);
    co_await bc::WaitForSeconds{0};
    // The handle is dropped before the action runs, so a load requested from inside the action
    // does not stop the routine that is still executing it.
    m_fadeOut = {};
    if (action) action();
}

void SceneTransitionManager::recover() {
    if (ToPalyAnim) {
        // Puts back what load_Async changed on the animation, so that a later attempt starts from
        // the same state.
        ToPalyAnim->setBool("END", false);
        if (bc::UiImage* img = imageOf(ToPalyAnim.get())) img->setAlpha(1);
        ToPalyAnim->gameObject().setActive(false);
    }
    m_fadeOut = startRoutine(load_start([this] {
        m_loading = false;
        if (Block)
            if (bc::Transform* p = Block->transform().parent()) p->gameObject().setActive(false);
    }));
}
